# Sources of sdk/, part of the system library, by family.
set(_sdk ${CMAKE_CURRENT_LIST_DIR})
list(APPEND ZEMORA_SYSTEM_SOURCES
  # Payload crypto, string and number utilities, dates.
  ${_sdk}/util/Crypto.cpp
  ${_sdk}/util/DateTime.cpp
  ${_sdk}/util/DailyCount.cpp
  ${_sdk}/util/EncryUtil.cpp
  ${_sdk}/util/StringCategory.cpp
  ${_sdk}/util/Utils.cpp
  ${_sdk}/util/LogMask.cpp
  # Configuration, logging, server time, main-thread dispatch.
  ${_sdk}/QORConfig.cpp
  ${_sdk}/QORLog.cpp
  ${_sdk}/ServerTimeMgr.cpp
  ${_sdk}/MainThreadDispatcher.cpp
  # The HTTP pipeline and its API clients.
  ${_sdk}/http/BaseHttp.cpp
  ${_sdk}/http/ClientHeaders.cpp
  ${_sdk}/http/HttpRecords.cpp
  ${_sdk}/http/HttpStat.cpp
  ${_sdk}/http/HttpStrategy.cpp
  ${_sdk}/http/RequestFactSources.cpp
  ${_sdk}/http/api/BigData.cpp
  ${_sdk}/http/api/HttpGame.cpp
  ${_sdk}/http/api/HttpPEV.cpp
  ${_sdk}/http/api/NetConfigMgr.cpp
  ${_sdk}/http/api/NetConfigRecords.cpp
  ${_sdk}/http/api/PEVRecords.cpp
  # Device facts per platform.
  ${_sdk}/device/AndroidDeviceInfo.cpp
  ${_sdk}/device/EditorDeviceInfo.cpp
  ${_sdk}/device/IOSPhoneInfo.cpp
  ${_sdk}/device/QORDeviceMgr.cpp
  ${_sdk}/device/iDeviceInfo.cpp
  # Tracking and the batched upload.
  ${_sdk}/tracking/Analytics.cpp
  ${_sdk}/tracking/BigDataJournal.cpp
  ${_sdk}/tracking/BigDataManager.cpp
  ${_sdk}/tracking/BigDataRecords.cpp
  # Attribution.
  ${_sdk}/attribution/AFConversionInfo.cpp
  ${_sdk}/attribution/ConversionRecord.cpp
  ${_sdk}/attribution/QORAppsflyerAdapter.cpp
  # Messaging.
  ${_sdk}/messaging/QORFirebaseAdapter.cpp
  # The facade and its start-up.
  ${_sdk}/Events.cpp
  ${_sdk}/QORSDK.cpp
  ${_sdk}/QORSDKMgr.cpp
  ${_sdk}/QORUserInfo.cpp
  # The SDK test scene.
  ${_sdk}/demo/Demo.cpp
)
list(APPEND ZEMORA_SYSTEM_LIBS OpenSSL::Crypto ZLIB::ZLIB nlohmann_json::nlohmann_json fmt::fmt)

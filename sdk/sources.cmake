# Sources of sdk/, part of the system library.
list(APPEND ZEMORA_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseHttp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Crypto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EncryUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QORConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QORLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerTimeMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringCategory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BigData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClientHeaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpGame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpPEV.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpStat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpStrategy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetConfigMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetConfigRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PEVRecords.cpp
)
list(APPEND ZEMORA_SYSTEM_LIBS OpenSSL::Crypto ZLIB::ZLIB nlohmann_json::nlohmann_json fmt::fmt)
# Device facts and the main-thread dispatcher.
list(APPEND ZEMORA_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AndroidDeviceInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorDeviceInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IOSPhoneInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainThreadDispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QORDeviceMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iDeviceInfo.cpp
)
# Tracking and the batched upload.
list(APPEND ZEMORA_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Analytics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BigDataManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BigDataRecords.cpp
)
# Attribution adapter and the SDK facade with its start-up.
list(APPEND ZEMORA_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AFConversionInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FacadePlaceholders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QORAppsflyerAdapter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QORSDK.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QORSDKMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QORUserInfo.cpp
)

# Sources of sdk/, part of the system library.
list(APPEND ZEMORA_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseHttp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Crypto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EncryUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QORConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QORLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdkPlaceholders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerTimeMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringCategory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utils.cpp
)
list(APPEND ZEMORA_SYSTEM_LIBS OpenSSL::Crypto ZLIB::ZLIB nlohmann_json::nlohmann_json fmt::fmt)

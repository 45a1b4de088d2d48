# Sources of features/, part of the system library.
list(APPEND ZEMORA_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/WithdrawManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/WithdrawRecords.cpp
)

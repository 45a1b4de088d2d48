# Sources of the app shell (subsystem 1), part of the system library.
list(APPEND ZEMORA_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SystemTypes.cpp
)

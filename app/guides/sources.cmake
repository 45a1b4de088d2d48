# Tutorial guide tips: mask with a hole, dialog, finger, and how a tip ends.
list(APPEND ZEMORA_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GuideBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuideController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuideTipsBuilder.cpp
)

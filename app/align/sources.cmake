# The align and distribute tool's vocabulary.
list(APPEND ZEMORA_SYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/TransformAlignTool.cpp)

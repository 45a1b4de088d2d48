# Pictures by address and the GIF decoder.
list(APPEND ZEMORA_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GifParse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifLzw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifComposer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifDecodeThread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebImageManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebImage.cpp
)

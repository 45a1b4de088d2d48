# Sources of features/, part of the system library.
set(_features ${CMAKE_CURRENT_LIST_DIR})
list(APPEND ZEMORA_SYSTEM_SOURCES
  # The H5 entrance.
  ${_features}/RewardFlyIn.cpp
  ${_features}/H5RewardRecord.cpp
  ${_features}/ZEMORA_H5Entrance.cpp
  ${_features}/H5EntranceHost.cpp
)

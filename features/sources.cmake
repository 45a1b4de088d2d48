# Sources of features/, part of the system library.
list(APPEND ZEMORA_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FeatureTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rewards/ZEMORA_CashTips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rewards/ZEMORA_CollectRewardView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rewards/ZEMORA_ComboShow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wheel/WheelTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wheel/ZEMORA_WheelItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wheel/ZEMORA_WheelView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/H5RewardRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZEMORA_H5Entrance.cpp
)

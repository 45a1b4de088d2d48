# Sources of game/, part of the system library.
list(APPEND ZEMORA_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigRecordReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZEMORA_CurrencyToast.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameConfigRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameConfigs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/H5ControlConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardPopupCalls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShippedConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpawnConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZEMORA_FxLifetime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZEMORA_GameScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZEMORA_GameView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZEMORA_GuideMask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZEMORA_Piece.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZEMORA_PieceSpawner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZEMORA_PoolManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZEMORA_PropButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZEMORA_RateUsView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZEMORA_Raycast.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZEMORA_SettingView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZEMORA_StageChest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZEMORA_WatermelonView.cpp
)

# Sources of game/, part of the system library.
list(APPEND ZEMORA_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/board/BoardTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/ZEMORA_FxLifetime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/ZEMORA_GameScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/ZEMORA_GuideMask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/ZEMORA_Piece.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/ZEMORA_PieceSpawner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/ZEMORA_PoolManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board/ZEMORA_Raycast.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config/ConfigRecordReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config/GameConfigRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config/GameConfigs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config/H5ControlConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config/ShippedConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config/SpawnConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/economy/AdHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/economy/CurrencyManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/economy/RewardRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/ZEMORA_CurrencyToast.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/ZEMORA_GameView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/ZEMORA_PropButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/ZEMORA_RateUsView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/ZEMORA_SettingView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/ZEMORA_StageChest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/ZEMORA_WatermelonView.cpp
)

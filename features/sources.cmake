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
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/AccountFormCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/WithdrawItemStateMachine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/WithdrawManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/WithdrawRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/WithdrawTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/WithdrawTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/ZEMORA_AccountFill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/ZEMORA_CompeleteState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/ZEMORA_ConditionState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/ZEMORA_ConfirmAccountView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/ZEMORA_FillAccountView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/ZEMORA_VerificationCodeView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/ZEMORA_WithdrawEntrance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/ZEMORA_WithdrawItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/ZEMORA_WithdrawItemCondition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/withdraw/ZEMORA_WithdrawView.cpp
)

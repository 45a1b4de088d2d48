#pragma once

namespace zemora {

// Ids of the event bus (EventCenter) and the arguments their handlers take.
enum GameEvent : int {
  PayoutAccountSaved = 1,          // none
  WithdrawOptionCompleted = 3,     // none
  CompletionAnimationStarted = 4,  // none
  NoMergeLeft = 7,                 // none
  FreeRescueShuffleGiven = 8,      // none
  MergeChainEnded = 3000,          // int: the final combo count
  MergeStep = 3001,                // int: the combo count after this step
  RewardCoinFlight = 5000,         // FlyLevel, engine::Vector3 start position, double amount
  MergeRewardTip = 5001,           // engine::Vector3 position, double amount
};

// How many coins a reward flight shows; carried by RewardCoinFlight.
enum class FlyLevel { Level1 = 1, Level2 = 2, Level3 = 3 };

}  // namespace zemora

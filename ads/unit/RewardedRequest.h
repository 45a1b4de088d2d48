#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/iAd.h"

namespace QOR {

// One show of a rewarded unit from the moment it goes to the network until
// its outcome, which is one of its callbacks, once: the reward, or the fail.
// A reward reported before the close pays at the close; one reported within
// kLateRewardMs after the close pays then, with no fail; without one the
// request fails with kNotRewarded, and a reward reported later still pays,
// after that fail. The hide callback runs at the close. Main thread.
class RewardedRequest : public std::enable_shared_from_this<RewardedRequest> {
 public:
  static constexpr int kLateRewardMs = 1000;

  struct Callbacks {
    ADDelegate reward, fail, hide;
  };
  // What the unit does beside the callbacks: when the request takes the
  // network's reward, when it pays, and when it fails for want of a reward.
  struct Hooks {
    std::function<void()> rewarded, paid, notRewarded;
  };

  RewardedRequest(std::string scene, Callbacks callbacks, Hooks hooks);

  // The network reported the reward. False when this request took one
  // before or has ended.
  bool Reward();
  // The ad closed; a second close is ignored.
  void Close();
  // The ad could not be shown: the fail callback with the scene, unless the
  // request has ended.
  void ShowFailed();
  // A newer show takes the unit: this request ends now, paid when its reward
  // came and failed otherwise; nothing reaches it after.
  void Supersede();

 private:
  enum class State {
    Showing,         // on screen, no reward yet
    Rewarded,        // on screen, reward reported
    AwaitingReward,  // closed, within the wait for a late reward
    NotRewarded,     // failed for want of a reward; a late one still pays
    Ended,
  };

  void Pay();
  void FailNotRewarded();
  void LateRewardWaitOver();

  const std::string scene_;
  Callbacks callbacks_;
  Hooks hooks_;
  State state_ = State::Showing;
};

}  // namespace QOR

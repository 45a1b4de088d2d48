/*
 * Carries one rewarded show through its states and runs its callbacks. Reward and close may come
 * in either order: payment follows once both are in, or when a newer show replaces a rewarded one,
 * while a close alone starts a wait that ends in failure. Ended is set before the final callbacks,
 * so a repeated report finds the show settled.
 */
#include "ads/unit/RewardedRequest.h"

#include "engine/routine/DelayAsync.h"

namespace QOR {
namespace {

void Run(const ADDelegate& callback, const std::string& text) {
  if (callback) callback(text);
}

void Run(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

RewardedRequest::RewardedRequest(std::string scene, Callbacks callbacks, Hooks hooks)
    : scene_(std::move(scene)), callbacks_(std::move(callbacks)), hooks_(std::move(hooks)) {}

bool RewardedRequest::Reward() {
  switch (state_) {
    case State::Showing:
      // Only counted for now; the reward callback waits for the close.
      state_ = State::Rewarded;
      Run(hooks_.rewarded);
      return true;
    case State::AwaitingReward:
    case State::NotRewarded:
      // The close has passed, so this pays at once, even after the fail callback has run.
      Run(hooks_.rewarded);
      Pay();
      return true;
    case State::Rewarded:
    case State::Ended:
      return false;
  }
  return false;
}

void RewardedRequest::Close() {
  if (state_ != State::Showing && state_ != State::Rewarded) return;
  Run(callbacks_.hide, scene_);
  if (state_ == State::Ended) return;  // the hide callback began a newer show
  if (state_ == State::Rewarded) return Pay();
  // Networks may report the reward just after the close.
  state_ = State::AwaitingReward;
  engine::DelayAsync(kLateRewardMs, [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->LateRewardWaitOver();
  });
}

void RewardedRequest::LateRewardWaitOver() {
  // A reward or a newer show during the wait has already settled it.
  if (state_ != State::AwaitingReward) return;
  state_ = State::NotRewarded;
  FailNotRewarded();
}

void RewardedRequest::ShowFailed() {
  if (state_ != State::Showing && state_ != State::Rewarded) return;
  state_ = State::Ended;
  Run(callbacks_.fail, scene_);
}

void RewardedRequest::Supersede() {
  const State was = state_;
  state_ = State::Ended;
  switch (was) {
    case State::Rewarded:
      Pay();
      break;
    case State::Showing:
    case State::AwaitingReward:
      FailNotRewarded();
      break;
    case State::NotRewarded:
    case State::Ended:
      break;
  }
}

void RewardedRequest::Pay() {
  state_ = State::Ended;
  Run(hooks_.paid);
  Run(callbacks_.reward, scene_);
}

void RewardedRequest::FailNotRewarded() {
  Run(hooks_.notRewarded);
  // Passes the reason as text, whereas ShowFailed passes the scene.
  Run(callbacks_.fail, std::string(kNotRewarded));
}

}  // namespace QOR

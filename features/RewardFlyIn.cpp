/*
 * Announces a reward to the fly-in toast; it credits nothing itself.
 */
#include "features/RewardFlyIn.h"

#include <fmt/format.h>

#include "app/EventCenter.h"
#include "app/GameEvents.h"
#include "engine/core/Log.h"

namespace zemora {

void FlyInReward(engine::Vector3 from, double amount) {
  if (!EventCenter::Listeners().count(GameEvent::RewardCoinFlight)) {
    engine::Log::Info(fmt::format("reward {} credited; no fly-in toast to fly it in", amount));
  }
  // Sent with or without a listener; the check above only adds the log line.
  EventCenter::Send(GameEvent::RewardCoinFlight, FlyLevel::Level1, from, amount);
}

}  // namespace zemora

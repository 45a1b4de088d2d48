#pragma once
#include "engine/core/Math.h"

namespace zemora {

// A reward the player was just paid, flown in to the cash counter by the
// fly-in toast (event 5000, Level1); without a toast to hear it, the credit
// is logged.
void FlyInReward(engine::Vector3 from, double amount);

}  // namespace zemora

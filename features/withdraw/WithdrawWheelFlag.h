#pragma once
#include "engine/core/PerEngine.h"

namespace zemora::withdraw_view {

// Set when a paid option opens the wheel after it; the withdraw screen's
// close reads and clears it.
inline engine::PerEngine<bool> ShowWheelView;

}  // namespace zemora::withdraw_view

#pragma once

namespace zemora::withdraw_view {

// Set when a paid option opens the wheel after it; the withdraw screen's
// close reads and clears it.
inline bool ShowWheelView = false;

}  // namespace zemora::withdraw_view

#pragma once

// Stand-ins for what the board calls that is not built yet: the rate-us
// view. The class that replaces one removes it from here and from its callers.
namespace zemora::board_placeholder {

// ZEMORA_RateUsView: only its name, by which the reward root queues it.
struct ZEMORA_RateUsView {
  static constexpr const char* kTypeName = "ZEMORA_RateUsView";
};

}  // namespace zemora::board_placeholder

#pragma once
#include <string>
#include <vector>

// Stand-ins for what the board calls that is not built yet: analytics
// tracking and the rate-us view. The tracking stand-in records what it was
// asked, reset with every engine. The classes that replace one remove it
// from here and from its callers.
namespace zemora::board_placeholder {

// Analytics.Track with no parameters.
void AnalyticsTrack(const std::string& eventName);
// What AnalyticsTrack was asked, in order.
std::vector<std::string>& Tracked();

// ZEMORA_RateUsView: only its name, by which the reward root queues it.
struct ZEMORA_RateUsView {
  static constexpr const char* kTypeName = "ZEMORA_RateUsView";
};

}  // namespace zemora::board_placeholder

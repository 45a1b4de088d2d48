#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "ads/unit/FullscreenUnit.h"
#include "engine/vendor/MaxSdk.h"

namespace QOR {

// The rewarded, interstitial and app-open MAX units: a mediator that calls
// back on the main thread, each event naming the network of its ad.
class MaxFullscreenAd : public FullscreenUnit {
 public:
  static constexpr std::string_view kNetworkLabel = "MAX";
  static constexpr std::string_view kRewardCountKey = "Max_RewardCount";

  bool IsReady() override;

 protected:
  // Which events of the format a unit takes.
  enum class EventScope {
    OwnUnit,  // those of its unit id: several units may wrap ids of one format
    // every unit id's: there is one such unit. An event of another id names
    // that ad's network, so the unit names its own loaded ad's instead.
    EveryUnit,
  };
  MaxFullscreenAd(UnitFormat format, std::string unitType, EventScope events, bool queuesHide = false);

 private:
  // MAX's calls for one format.
  struct FormatCalls {
    engine::MaxAdEvents& (*events)();
    void (*load)(const std::string& unitId);
    bool (*isReady)(const std::string& unitId);
    void (*show)(const std::string& unitId, const std::string& placement, const std::string& customData);
  };
  static const FormatCalls& CallsOf(UnitFormat format);

  void Connect() override;
  void NetworkLoad() override;
  void NetworkShow() override;
  // The network of the ad on screen, as this unit names it.
  std::string ShownBy(const engine::MaxAdInfo& info) { return everyUnit_ ? GetNetworkName() : info.NetworkName; }

  const FormatCalls& calls_;
  const bool everyUnit_;
};

}  // namespace QOR

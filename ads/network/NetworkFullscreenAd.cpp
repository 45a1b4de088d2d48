/*
 * Builds the options for units of self-serving networks: identity from the caller, behaviour
 * switches fixed here.
 */
#include "ads/network/NetworkFullscreenAd.h"

namespace QOR {

UnitOptions NetworkFullscreenAd::Options(UnitFormat format, std::string unitType, std::string network,
                                         std::string rewardCountKey) {
  UnitOptions options;
  options.format = format;
  options.unitType = std::move(unitType);
  options.network = std::move(network);
  options.rewardCountKey = std::move(rewardCountKey);
  options.bidsOverFloor = true;
  options.reportsImpressionRevenue = true;
  options.queuesLoadRequest = true;
  options.queuesHide = true;
  // Lets OnPause(false) finish a show before the network reports its close, which is then ignored.
  options.closesOnResume = true;
  return options;
}

}  // namespace QOR

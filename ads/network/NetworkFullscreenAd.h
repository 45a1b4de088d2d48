#pragma once
#include <string>

#include "ads/unit/FullscreenUnit.h"

namespace QOR {

// The units of the networks that serve their own ads and call back on their
// own thread (Bigo, NetMarvel). Each callback is handed whole to the main
// thread (OnMain) before it reaches a Handle* call.
class NetworkFullscreenAd : public FullscreenUnit {
 public:
  // What these networks' units share.
  static UnitOptions Options(UnitFormat format, std::string unitType, std::string network, std::string rewardCountKey);

 protected:
  explicit NetworkFullscreenAd(UnitOptions options) : FullscreenUnit(std::move(options)) {}
};

}  // namespace QOR

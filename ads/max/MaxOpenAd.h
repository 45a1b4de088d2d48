#pragma once
#include <string_view>

#include "ads/max/MaxFullscreenAd.h"

namespace QOR {

// The MAX app-open unit. It takes every app-open event, and its caller hears
// the hide a frame after the close.
class MaxOpenAd : public MaxFullscreenAd, public iOpenAd {
 public:
  static constexpr std::string_view kUnitType = "max_app_open";

  MaxOpenAd()
      : MaxFullscreenAd(UnitFormat::AppOpen, std::string(kUnitType), EventScope::EveryUnit, /*queuesHide=*/true) {}

  void Show(const std::string& scene, ADDelegate onFail, ADDelegate onHide) override {
    ShowAd(scene, nullptr, std::move(onFail), std::move(onHide));
  }
};

}  // namespace QOR

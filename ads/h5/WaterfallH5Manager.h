#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "ads/h5/WaterfallH5Config.h"

namespace QOR {

// Decides which H5 reward page an ad scene opens, opens it through the web
// SDK bridge, and falls back to a rewarded video or an interstitial when no
// page is eligible. Its configuration is the waterfall's members of the
// "h5Control" module, read once; a missing or malformed one reads as no
// pages and no scenes. Main thread.
class WaterfallH5Manager {
 public:
  static constexpr std::string_view kModuleName = "h5Control";

  // The engine's one instance, made and initialised on first use.
  static WaterfallH5Manager& GetWaterfallInstance();

  // Not initialised: nothing happens and neither callback runs; the same
  // for a scene whose fallback type is neither 0 nor 1 when no page is
  // eligible. Both fallbacks pay reward(true). Absent callbacks are skipped.
  H5ShowResult ShowH5Page(const std::string& sceneName, float rewardAmount, std::function<void()> close,
                          std::function<void(bool isDouble)> reward);
  // The page ShowH5Page would open now; no count or position moves. Valid
  // while the manager lives.
  const H5UrlConfig* PeekUrl(const std::string& sceneName) const;
  const WaterfallH5Config& GetConfig() const { return Config; }

  // What GetWaterfallInstance runs on creation.
  void InitWaterfall();

  WaterfallH5Config Config;
  H5TxtConfig Texts;
  bool IsInitialized = false;

 private:
  void LoadWaterfallConfig();
  void SelectTexts();
  // False: the scene has no fallback, and nothing was shown.
  bool Fallback(const std::string& sceneName, const std::function<void()>& close,
                const std::function<void(bool)>& reward);
  void OpenPage(const std::string& sceneName, const H5UrlConfig& page, float rewardAmount, std::function<void()> close,
                std::function<void(bool)> reward);
};

}  // namespace QOR

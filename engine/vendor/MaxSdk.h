#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/vendor/CallRecorder.h"
#include "engine/vendor/VendorEvent.h"

namespace engine {

struct MaxWaterfallInfo {
  std::string Name;
  std::string TestName;
  std::int64_t LatencyMillis = 0;
};
void to_json(nlohmann::ordered_json& j, const MaxWaterfallInfo& w);

// What the mediation SDK tells about one loaded ad.
struct MaxAdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;
  std::string NetworkName;
  std::string NetworkPlacement;
  std::string Placement;
  std::string CreativeIdentifier;
  double Revenue = 0;
  std::string RevenuePrecision;
  std::string DspName;
  MaxWaterfallInfo WaterfallInfo;
};

enum class MaxErrorCode {
  Unspecified = -1,
  NoFill = 204,
  AdLoadFailed = -5001,
  AdDisplayFailed = -4205,
  NetworkError = -1000,
  NoNetwork = -1009,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
};
// "NoFill", "NetworkError", ...
const char* MaxErrorCodeName(MaxErrorCode code);

struct MaxErrorInfo {
  MaxErrorCode Code = MaxErrorCode::Unspecified;
  std::string Message;
};

struct MaxReward {
  std::string Label;
  int Amount = 0;
};

struct MaxSdkConfiguration {
  bool IsSuccessfullyInitialized = true;
  std::string CountryCode;
};

// The event sources of one ad format. Full-screen formats raise all but
// expanded and collapsed; only rewarded raises the reward; banners raise
// loaded, load failed, clicked, expanded, collapsed and revenue.
struct MaxAdEvents {
  using Unit = const std::string&;
  VendorEvent<Unit, const MaxAdInfo&> OnAdLoadedEvent;
  VendorEvent<Unit, const MaxErrorInfo&> OnAdLoadFailedEvent;
  VendorEvent<Unit, const MaxErrorInfo&, const MaxAdInfo&> OnAdDisplayFailedEvent;
  VendorEvent<Unit, const MaxAdInfo&> OnAdDisplayedEvent;
  VendorEvent<Unit, const MaxAdInfo&> OnAdClickedEvent;
  VendorEvent<Unit, const MaxAdInfo&> OnAdHiddenEvent;
  VendorEvent<Unit, const MaxReward&, const MaxAdInfo&> OnAdReceivedRewardEvent;
  VendorEvent<Unit, const MaxAdInfo&> OnAdRevenuePaidEvent;
  VendorEvent<Unit, const MaxAdInfo&> OnAdExpandedEvent;
  VendorEvent<Unit, const MaxAdInfo&> OnAdCollapsedEvent;
};

// The ad mediation SDK stand-in. There are no ad networks here: a simulator
// answers every load and plays every show (MaxSimulator). Every event is
// raised on the main thread in a later frame, never inside the call that
// caused it. A displayed ad's revenue is paid right after its display.
// Main thread. Every call is recorded:
//   setSdkKey(key) setVerboseLogging(true) initializeSdk() showMediationDebugger()
//   loadRewardedAd(id) showRewardedAd(id) loadInterstitial(id) showInterstitial(id)
//   loadAppOpenAd(id) showAppOpenAd(id) hideBanner(id)
// A load while the unit's load is in flight, or while its ad is ready, is
// ignored: the ad in flight or on hand answers.
class MaxSdk {
 public:
  static void SetSdkKey(const std::string& key);
  static void SetVerboseLogging(bool verbose);
  static void InitializeSdk();
  static bool IsInitialized();
  static VendorEvent<const MaxSdkConfiguration&>& OnSdkInitializedEvent();
  static void ShowMediationDebugger();

  static void LoadRewardedAd(const std::string& unitId);
  static bool IsRewardedAdReady(const std::string& unitId);
  static void ShowRewardedAd(const std::string& unitId, const std::string& placement = "",
                             const std::string& customData = "");
  static void LoadInterstitial(const std::string& unitId);
  static bool IsInterstitialReady(const std::string& unitId);
  static void ShowInterstitial(const std::string& unitId, const std::string& placement = "",
                               const std::string& customData = "");
  static void LoadAppOpenAd(const std::string& unitId);
  static bool IsAppOpenAdReady(const std::string& unitId);
  static void ShowAppOpenAd(const std::string& unitId, const std::string& placement = "",
                            const std::string& customData = "");
  static void HideBanner(const std::string& unitId);

  static MaxAdEvents& Rewarded();
  static MaxAdEvents& Interstitial();
  static MaxAdEvents& AppOpen();
  static MaxAdEvents& Banner();
};

// How a load is answered.
struct MaxLoadOutcome {
  bool fill = true;
  double revenue = 0;
  std::string network;
  MaxErrorInfo error;

  static MaxLoadOutcome Fill(double revenue, std::string network) { return {true, revenue, std::move(network), {}}; }
  static MaxLoadOutcome Error(MaxErrorCode code, std::string message) {
    return {false, 0, "", {code, std::move(message)}};
  }
};

// The test and program side of the stand-in. Reset with every engine.
class MaxSimulator {
 public:
  enum class Mode {
    Hold,   // a load stays in flight until ScriptLoad answers it
    Fill,   // a load fills with a revenue and a network drawn from the engine's generator
    Empty,  // a load answers no fill
    // A unit's loads fail with a network error and fill in turn, the first
    // failing; an ad that filled fails to display when shown.
    Fail,
  };
  struct Settings {
    Mode mode = Mode::Hold;
    int loadDelayMs = 0;  // 0: the next frame
    double minRevenue = 0.001;
    double maxRevenue = 0.05;
    std::vector<std::string> networks{"SimNetA", "SimNetB", "SimNetC"};
    // At or above 0: a shown ad plays this long, a rewarded one pays just
    // before the end, then it closes. Below 0: it stays until Hide.
    double playSeconds = -1;
    // The initialised event waits for CompleteInit.
    bool holdInit = false;
  };
  static Settings& settings();

  // The answer to the unit's next load; answers a load in flight at once
  // (after the load delay) when nothing else is due for it.
  static void ScriptLoad(const std::string& unitId, MaxLoadOutcome outcome);
  static void CompleteInit();

  // What the player and the network do to the ad on screen (or, for a
  // banner, the loaded one); each raises its event in a later frame.
  static void Click(const std::string& unitId);
  static void Reward(const std::string& unitId, const std::string& label = "coins", int amount = 1);
  static void Hide(const std::string& unitId);
  static void DisplayFail(const std::string& unitId, MaxErrorInfo error);
  static void RevenuePaid(const std::string& unitId);

  static bool IsShowing(const std::string& unitId);
  static bool IsLoading(const std::string& unitId);
  static int DebuggerOpens();
  static CallRecorder& Recorder();
};

}  // namespace engine

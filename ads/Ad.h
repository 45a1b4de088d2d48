#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdRecords.h"
#include "ads/ThrottleConfig.h"
#include "ads/iAd.h"
#include "engine/core/Component.h"
#include "engine/vendor/MaxSdk.h"
#include "sdk/http/api/NetConfigRecords.h"

namespace QOR {

// The one facade of the ad layer, hosted on the scene object "Ad". It owns
// every unit of every network by format, starts the networks from the
// configuration and the strategy service, and chooses the unit to show by
// price. Its state is static (one per process) and resets with every engine.
class Ad : public engine::Component {
 public:
  static constexpr const char* kObjectName = "Ad";

  // Strategy business codes and the keys looked for in their answers.
  static constexpr std::string_view kAdStrategyCode = "ad_strategy";
  static constexpr std::string_view kBiddingCode = "ad_bidding";
  static constexpr std::string_view kCommonCode = "ad_common";
  static constexpr std::string_view kThrottleCode = "ad_throttle";
  static constexpr std::string_view kAdStrategyKey = "ad_strategy";
  static constexpr std::string_view kBiddingKey = "ad_bidding";
  static constexpr std::string_view kCommonKey = "ad_common";
  static constexpr std::string_view kThrottleKey = "ad_throttle";
  static constexpr std::string_view kConfigListMember = "configs";
  static constexpr std::string_view kBigoTag = "bigo";
  // Also the network name of the NetMarvel units, compared exactly.
  static constexpr std::string_view kNetMarvelTag = "NetMarvel";
  static constexpr std::string_view kBigoExtraKey = "extra";
  static constexpr std::string_view kDefaultClickRateRule = "20#50";
  static constexpr std::string_view kDefaultMultiClickRule = "3#3";

  // Choice and auction texts.
  static constexpr std::string_view kBiddingEvent = "ad_bidding";
  static constexpr std::string_view kBiddingSceneKey = "scene";
  static constexpr std::string_view kBiddingLabelKey = "label";
  static constexpr std::string_view kBiddingRecordKey = "record";
  static constexpr std::string_view kBidLabel = "bid";
  static constexpr std::string_view kRewardedChoice = "rewarded_choice";
  static constexpr std::string_view kInterstitialChoice = "interstitial_choice";
  static constexpr std::string_view kOpenAdChoice = "open_choice";
  static constexpr std::string_view kRewardedReport = "rewarded";
  static constexpr std::string_view kInterstitialReport = "interstitial";
  static constexpr std::string_view kOpenAdReport = "open";
  static constexpr std::string_view kVideoCrossLabel = "video_cross";
  static constexpr std::string_view kInterstitialCrossLabel = "interstitial_cross";
  static constexpr std::string_view kFallbackSuffix = "_fallback";
  static constexpr std::string_view kInterstitialSubstituteSuffix = "_ins_sub";
  static constexpr std::string_view kOpenAdSubstituteSuffix = "_open_sub";

  using Callback = std::function<void()>;
  using StrategyFetch = AdStrategyFetch;

  const char* TypeName() const override { return "Ad"; }
  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // Start-up.
  static void Init();
  static void StartThrottle();
  static void ShowMaxMediationDebugger();
  static bool CheckBackFromAndroidActivity();
  static void AddCommonConfigListener(std::function<void()> listener);

  // The current unit of a format; a missing one is logged and null.
  static iRewarVideoAd* RewardVideo();
  static iInterstitialAd* Interstitial();
  static iOpenAd* OpenAd();
  static iBannerAds* Banner();
  static bool isInitialized();
  static Ad* instance();

  // Showing; any callback may be empty.
  static void ShowVideo(const std::string& scene, Callback didReward, Callback didFail);
  static void ShowVideoBidding(const std::string& scene, Callback didReward, Callback didFail);
  static void ShowInterstitial(const std::string& scene, Callback didHide, Callback didFail);
  static void ShowInterstitialBidding(const std::string& scene, Callback didHide, Callback didFail);
  static void ShowOpenAd(const std::string& scene, Callback didHide, Callback didFail);
  static bool IsVideoAvailable();
  static bool IsInterstitialAvailable();
  static bool IsOpenAdAvailable();

  static bool IsInterstitialSubstituteAllowed();
  static bool IsOpenAdSubstituteAllowed();

  // What start-up made, for the choice and for tests.
  static const std::vector<std::shared_ptr<iRewarVideoAd>>& rewardedUnits();
  static const std::vector<std::shared_ptr<iInterstitialAd>>& interstitialUnits();
  static const std::vector<std::shared_ptr<iOpenAd>>& openAdUnits();
  static const TypeBidding& biddingSwitch();
  static const std::optional<AdCommonConfig>& commonConfig();
  static const std::vector<ThrottleConfig>& throttleConfigs();
  static const std::string& code();

  // Tests: units of their own, and the strategy answers. Empty restores the
  // strategy service.
  static void AddUnit(std::shared_ptr<iRewarVideoAd> unit);
  static void AddUnit(std::shared_ptr<iInterstitialAd> unit);
  static void AddUnit(std::shared_ptr<iOpenAd> unit);
  static void SetBiddingSwitch(const TypeBidding& caps);
  static void SetStrategyFetch(StrategyFetch fetch);

  // The strategy's configurations, from the last ad-strategy answer.
  std::vector<ThrottleConfig> strategyConfigs;

 private:
  void InitMaxMediation();
  void FetchAdStrategy();
  void ApplyAdStrategy(bool success, const std::vector<VokData>* entries);
  void StartBigo(const ThrottleConfig& config);
  void OnBigoInitialized();
  void InitNetMarvel(ThrottleConfig config);
  static void OnMaxSdkInitialized(const ThrottleConfig& config);
  static void FetchBiddingSwitch();
  static void ApplyBiddingSwitch(bool success, const std::vector<VokData>* entries);
  static void FetchCommonConfig();
  static void ApplyCommonConfig(bool success, const std::vector<VokData>* entries);
  static void EnableRevenueForwarding();
  static void ForwardRevenueToMBridge(const std::string& unitId, const engine::MaxAdInfo& info);
  static void ApplyThrottleStrategy(const std::string& value);
  static void NotifyPauseToAds(bool paused);
};

}  // namespace QOR

#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/vendor/MaxSdk.h"
#include "sdk/http/HttpRecords.h"

namespace QOR {

// One impression as the revenue event reports it, in this order.
struct AdInfoExtra {
  std::string requestId;
  std::string adUnitId;
  std::string adFormat;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeId;
  double revenue = 0;
  std::string revenuePrecision;
  std::string dspName;
  // Only MAX tells the waterfall; the other networks leave it out.
  std::optional<engine::MaxWaterfallInfo> waterfallInfo;

  AdInfoExtra() = default;
  AdInfoExtra(const std::string& requestId, const engine::MaxAdInfo& info);
};
void to_json(Json& j, const AdInfoExtra& r);

// Where each impression's revenue goes: analytics, the Firebase events, the
// SDK's event hub and attribution. Main thread.
class AdRevenue {
 public:
  static constexpr std::string_view kInterstitialRevenueEvent = "ad_revenue_interstitial";
  static constexpr std::string_view kRewardedRevenueEvent = "ad_revenue_rewarded";
  static constexpr std::string_view kBannerRevenueEvent = "ad_revenue_banner";
  static constexpr std::string_view kOpenAdRevenueEvent = "ad_revenue_open";
  static constexpr std::string_view kImpressionEvent = "ad_impression_revenue";
  static constexpr std::string_view kValueParameter = "value";
  static constexpr std::string_view kCurrencyParameter = "currency";
  static constexpr std::string_view kCurrency = "USD";
  static constexpr std::string_view kNetworkParameter = "ad_network";
  static constexpr std::string_view kFormatParameter = "ad_format";
  static constexpr std::string_view kTroasCacheKey = "Ad_tRoasCache";
  static constexpr std::string_view kTroasCacheDefault = "0";
  static constexpr std::string_view kTroasFirebaseEvent = "taichi_troas_ad_revenue";
  static constexpr std::string_view kTroasTrackEvent = "taichi_troas";
  static constexpr std::string_view kTroasTrackKey = "revenue";
  static constexpr std::string_view kAttributionEvent = "ad_revenue";
  static constexpr std::string_view kBucketPrefix = "ad_revenue_bucket_";
  static constexpr std::string_view kDayOnePrefix = "ad_revenue_day1_";
  static constexpr std::string_view kSourceKey = "source";
  static constexpr std::string_view kSourceValue = "ad";
  static constexpr std::string_view kRevenueKey = "af_revenue";
  static constexpr std::string_view kDayOneTotalKey = "Ad_DayOneRevenue";
  static constexpr std::string_view kLtvPrefix = "Ad_AdsLTV_";
  static constexpr std::string_view kPreviousLtvPrefix = "Ad_PreviousAdsLTV_";

  // The MAX revenue events of each format.
  static void OnInterstitialRevenuePaid(const std::string& unitId, const engine::MaxAdInfo& info);
  static void OnRewardedRevenuePaid(const std::string& unitId, const engine::MaxAdInfo& info);
  static void OnBannerRevenuePaid(const std::string& unitId, const engine::MaxAdInfo& info);
  static void OnOpenAdRevenuePaid(const std::string& unitId, const engine::MaxAdInfo& info);

  // One impression of any network: the analytics event, Firebase, the
  // tROAS sum, the event hub (when raiseRevenuePaid) and attribution.
  static void ReportImpression(std::string_view eventName, const AdInfoExtra& extra, bool raiseRevenuePaid = true);

  static void SendMaxRevenueToFirebase(const AdInfoExtra& info);
  static void CheckTaichiTroasFirebaseAdRevenueEvent(double revenue);
  static void TrackRevenueToAF(double revenue);
  static void TrackRevenueBucketToAF(double revenue);
  static void TrackDayOneRevenueToAF(double revenue);
  // Hooks the Bigo and NetMarvel units call; nothing is reported through them.
  static void CheckTaiChiTcpaAdRevenueEvent(double revenue);
  static void TrackKwaiValueToAF(double revenue);

  // Per active day, kept for the record; nothing reads them.
  static double PreviousAdsLTV();
  static void set_PreviousAdsLTV(double value);
  static double CurrentAdsLTV();
  static void set_CurrentAdsLTV(double value);

  // Whether the Firebase side has started; the messaging adapter hands it
  // in. Empty reads as not started. Reset with every engine.
  static void SetFirebaseInitializedSource(std::function<bool()> source);
  static bool IsFirebaseInitialized();

  // The stored tROAS sum; text that does not parse reads as 0.
  static double TroasCache();
};

}  // namespace QOR

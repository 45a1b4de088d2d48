/*
 * Spreads the revenue of one paid ad impression over analytics, Firebase, the event hub and
 * attribution. The handler of each format finds the request id through the units in AdState,
 * builds an AdInfoExtra and passes it to ReportImpression, which runs the steps in a fixed order.
 * Two sums outlive a single impression in PlayerPrefs: the tROAS sum, cleared once reported or
 * dropped, and the first-day total, which is not cleared here.
 */
#include "ads/AdRevenue.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

#include "ads/AdState.h"
#include "ads/AdText.h"
#include "engine/core/PerEngine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/vendor/AnalyticsSdk.h"
#include "sdk/Events.h"
#include "sdk/QORLog.h"
#include "sdk/tracking/Analytics.h"
#include "sdk/util/StringCategory.h"

namespace QOR {

namespace {

engine::PerEngine<std::function<bool()>> firebaseInitializedSource;

// The unit of the format that served the impression, else the current one.
template <class Unit>
std::string RequestIdOf(const std::vector<std::shared_ptr<Unit>>& units, const std::shared_ptr<Unit>& current,
                        const std::string& unitId) {
  for (const auto& unit : units) {
    if (!unit) continue;
    const GGAdInfo* info = unit->GetAdInfo();
    if (info && info->adUnitId == unitId) return unit->GetRequestId();
  }
  // The current unit may carry another ad unit id than unitId, so this request id is a substitute,
  // not a proven match.
  if (current) return current->GetRequestId();
  QORLog::LogWarning("[Ad] revenue of " + unitId + " without a unit; no request id");
  return "";
}

// Round-trip text that any locale reads back the same.
std::string RoundTrip(double value) {
  char buffer[64];
  // Without a precision argument to_chars writes the shortest text that reads back to the same
  // double, at most 24 characters. It adds no terminating zero, hence the string is built from the
  // range.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::string(AdRevenue::kTroasCacheDefault);
}

double ParseOrZero(const std::string& text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "0.5x" and empty text both give 0. from_chars also accepts
  // "inf" and "nan"; a stored NaN would turn the sum it is added to into NaN.
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return 0;
  return value;
}

void SetTroasCache(double value) { engine::PlayerPrefs::SetString(K(AdRevenue::kTroasCacheKey), RoundTrip(value)); }

StringDictionary RevenueValues(const std::string& amount) {
  StringDictionary values;
  values[K(AdRevenue::kSourceKey)] = K(AdRevenue::kSourceValue);
  values[K(AdRevenue::kRevenueKey)] = amount;
  return values;
}

}  // namespace

AdInfoExtra::AdInfoExtra(const std::string& id, const engine::MaxAdInfo& info)
    : requestId(id),
      adUnitId(info.AdUnitIdentifier),
      adFormat(info.AdFormat),
      networkName(info.NetworkName),
      networkPlacement(info.NetworkPlacement),
      placement(info.Placement),
      creativeId(info.CreativeIdentifier),
      revenue(info.Revenue),
      revenuePrecision(info.RevenuePrecision),
      dspName(info.DspName),
      waterfallInfo(info.WaterfallInfo) {}

void to_json(Json& j, const AdInfoExtra& r) {
  j = Json{{"requestId", r.requestId},
           {"adUnitId", r.adUnitId},
           {"adFormat", r.adFormat},
           {"networkName", r.networkName},
           {"networkPlacement", r.networkPlacement},
           {"placement", r.placement},
           {"creativeId", r.creativeId},
           {"revenue", r.revenue},
           {"revenuePrecision", r.revenuePrecision},
           {"dspName", r.dspName}};
  // The key is written either way, so an impression without a waterfall shows null instead of
  // lacking the member.
  if (r.waterfallInfo) {
    j["waterfallInfo"] = *r.waterfallInfo;
  } else {
    j["waterfallInfo"] = nullptr;
  }
}

void AdRevenue::ReportImpression(std::string_view eventName, const AdInfoExtra& extra, bool raiseRevenuePaid) {
  Json json = extra;
  Analytics::TrackImmediately(K(eventName), json.dump());
  SendMaxRevenueToFirebase(extra);
  CheckTaiChiTcpaAdRevenueEvent(extra.revenue);
  CheckTaichiTroasFirebaseAdRevenueEvent(extra.revenue);
  if (raiseRevenuePaid) Events::OnRevenuePaid(extra.revenue);
  TrackKwaiValueToAF(extra.revenue);
  TrackRevenueToAF(extra.revenue);
}

void AdRevenue::OnInterstitialRevenuePaid(const std::string& unitId, const engine::MaxAdInfo& info) {
  AdState& s = AdState::Get();
  ReportImpression(kInterstitialRevenueEvent,
                   AdInfoExtra(RequestIdOf(s.interstitialUnits, s.interstitial, unitId), info));
}

void AdRevenue::OnRewardedRevenuePaid(const std::string& unitId, const engine::MaxAdInfo& info) {
  AdState& s = AdState::Get();
  ReportImpression(kRewardedRevenueEvent, AdInfoExtra(RequestIdOf(s.rewardedUnits, s.rewardVideo, unitId), info));
}

void AdRevenue::OnBannerRevenuePaid(const std::string& unitId, const engine::MaxAdInfo& info) {
  AdState& s = AdState::Get();
  // RequestIdOf expects a list, so the single banner is wrapped in one. Its request id is returned
  // whether the ad unit id matches or not, as it is also the fallback.
  std::vector<std::shared_ptr<iBannerAds>> banners;
  if (s.banner) banners.push_back(s.banner);
  ReportImpression(kBannerRevenueEvent, AdInfoExtra(RequestIdOf(banners, s.banner, unitId), info));
}

void AdRevenue::OnOpenAdRevenuePaid(const std::string& unitId, const engine::MaxAdInfo& info) {
  AdState& s = AdState::Get();
  ReportImpression(kOpenAdRevenueEvent, AdInfoExtra(RequestIdOf(s.openAdUnits, s.openAd, unitId), info));
}

void AdRevenue::SendMaxRevenueToFirebase(const AdInfoExtra& info) {
  // Nothing is queued: revenue paid before Firebase has started is not sent there later.
  if (!IsFirebaseInitialized()) return;
  engine::AnalyticsSdk::LogEvent(K(kImpressionEvent), {{K(kValueParameter), info.revenue},
                                                       {K(kCurrencyParameter), K(kCurrency)},
                                                       {K(kNetworkParameter), info.networkName},
                                                       {K(kFormatParameter), info.adFormat}});
  QORLog::Info("[Ad] impression revenue " + AdText::Number(info.revenue) + " sent to Firebase");
}

// Small revenues are summed until they reach 0.01 and then sent as one event. With 0.004 stored,
// 0.003 gives 0.007, which is only saved; a further 0.005 gives 0.012, which is reported, and the
// sum starts again from 0. Revenue that comes before Firebase has started is not added.
void AdRevenue::CheckTaichiTroasFirebaseAdRevenueEvent(double revenue) {
  if (!IsFirebaseInitialized()) return;
  double cache = TroasCache() + revenue;
  if (cache < 0.01) {
    SetTroasCache(cache);
    return;
  }
  // The whole sum goes, with the small amounts saved before: 0.009 stored plus 1.2 gives 1.209 and
  // nothing is reported. Exactly 1.0 is still reported.
  if (cache > 1.0) {
    QORLog::Info("[Ad] tROAS sum " + AdText::Number(cache) + " dropped as an outlier");
    SetTroasCache(0);
    return;
  }
  engine::AnalyticsSdk::LogEvent(K(kTroasFirebaseEvent),
                                 {{K(kValueParameter), cache}, {K(kCurrencyParameter), K(kCurrency)}});
  Analytics::TrackArgs(K(kTroasTrackEvent), {TrackArg(K(kTroasTrackKey)), TrackArg(cache)});
  QORLog::Info("[Ad] tROAS sum " + AdText::Number(cache) + " reported");
  SetTroasCache(0);
}

void AdRevenue::TrackRevenueToAF(double revenue) {
  StringDictionary values = RevenueValues(AdText::Number(revenue));
  Analytics::AFTrack(K(kAttributionEvent), &values);
  TrackRevenueBucketToAF(revenue);
  TrackDayOneRevenueToAF(revenue);
}

void AdRevenue::TrackRevenueBucketToAF(double revenue) {
  QORLog::Info("[Ad] revenue bucket of " + AdText::Number(revenue));
  // One bucket is 0.001 of revenue. For 0.0057, x is 5.7, the bucket is 5, the event name ends in
  // 5 and the amount sent is 500.
  double x = revenue * 1000;
  // Negated so that NaN leaves here too.
  if (!(x >= 1)) {
    QORLog::Info("[Ad] revenue under one bucket");
    return;
  }
  double bucket = std::floor(x);
  StringDictionary values = RevenueValues(AdText::Number(bucket * 100));
  // The prefix holds no braces, so formatting leaves the name as it is.
  Analytics::AFTrack(K(kBucketPrefix) + AdText::Number(bucket), &values);
}

void AdRevenue::TrackDayOneRevenueToAF(double revenue) {
  QORLog::Info("[Ad] first-day revenue of " + AdText::Number(revenue));
  if (AdText::ActiveDays() != 1) {
    QORLog::Info("[Ad] not the first active day");
    return;
  }
  double total = static_cast<double>(engine::PlayerPrefs::GetFloat(K(kDayOneTotalKey), 0.0f)) + revenue;
  // Saved before the threshold test, so amounts too small to report still add up.
  engine::PlayerPrefs::SetFloat(K(kDayOneTotalKey), static_cast<float>(total));
  if (total < 0.01) {
    QORLog::Info("[Ad] first-day total " + AdText::Number(total));
    return;
  }
  // Each event carries the running total, not the increase. A total of 0.013 rounds to 0.01 and
  // sends the amount 1; another 0.02 makes 0.033 and sends 3. The threshold looks at the unrounded
  // total, so 0.009 stays silent although it would round to 0.01.
  double r = engine::RoundHalfEven(total, 2);
  StringDictionary values = RevenueValues(AdText::Number(r * 100));
  Analytics::AFTrack(K(kDayOnePrefix) + AdText::Number(r), &values);
}

void AdRevenue::CheckTaiChiTcpaAdRevenueEvent(double) {}
void AdRevenue::TrackKwaiValueToAF(double) {}

// The active day is part of the key, so a new day starts from the default while the values of
// earlier days stay under their own keys.
double AdRevenue::PreviousAdsLTV() {
  return ParseOrZero(engine::PlayerPrefs::GetString(K(kPreviousLtvPrefix) + std::to_string(AdText::ActiveDays()), "0"));
}
void AdRevenue::set_PreviousAdsLTV(double value) {
  engine::PlayerPrefs::SetString(K(kPreviousLtvPrefix) + std::to_string(AdText::ActiveDays()), RoundTrip(value));
}
double AdRevenue::CurrentAdsLTV() {
  return ParseOrZero(engine::PlayerPrefs::GetString(K(kLtvPrefix) + std::to_string(AdText::ActiveDays()), "0"));
}
void AdRevenue::set_CurrentAdsLTV(double value) {
  engine::PlayerPrefs::SetString(K(kLtvPrefix) + std::to_string(AdText::ActiveDays()), RoundTrip(value));
}

void AdRevenue::SetFirebaseInitializedSource(std::function<bool()> source) {
  *firebaseInitializedSource = std::move(source);
}

// The source is asked on each call, so a start is noticed as soon as it answers true. The first
// test is needed because calling an empty std::function throws.
bool AdRevenue::IsFirebaseInitialized() { return *firebaseInitializedSource && (*firebaseInitializedSource)(); }

double AdRevenue::TroasCache() {
  return ParseOrZero(engine::PlayerPrefs::GetString(K(kTroasCacheKey), K(kTroasCacheDefault)));
}

}  // namespace QOR

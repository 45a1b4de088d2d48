#include "ads/AdRecords.h"

#include <charconv>
#include <stdexcept>

#include "ads/AdText.h"
#include "sdk/QORLog.h"

namespace QOR {
namespace {

void RequireObject(const Json& j, const char* what) {
  if (!j.is_object()) throw std::invalid_argument(std::string(what) + " is not an object");
}

}  // namespace

void from_json(const Json& j, AdScene& r) {
  RequireObject(j, "an ad scene");
  ReadMember(j, "SceneName", r.SceneName);
  ReadMember(j, "UrlOrders", r.UrlOrders);
  ReadMember(j, "FallbackType", r.FallbackType);
  ReadMember(j, "RewardType", r.RewardType);
}

void to_json(Json& j, const AdCommonConfig& r) { j = Json{{"forwardRevenue", r.forwardRevenue}}; }
void from_json(const Json& j, AdCommonConfig& r) {
  RequireObject(j, "the common ad configuration");
  ReadMember(j, "forwardRevenue", r.forwardRevenue);
}

void to_json(Json& j, const TypeBidding& r) {
  j = Json{{"interstitialSubstituteCap", r.interstitialSubstituteCap}, {"openAdSubstituteCap", r.openAdSubstituteCap}};
}
void from_json(const Json& j, TypeBidding& r) {
  RequireObject(j, "the bidding switch");
  ReadMember(j, "interstitialSubstituteCap", r.interstitialSubstituteCap);
  ReadMember(j, "openAdSubstituteCap", r.openAdSubstituteCap);
}

void AdBiddingEventinfo::AddBid(const std::string& name, double price, const std::string& bidLabel) {
  if (price > 0) {
    bids.push_back({name, price, bidLabel});
    return;
  }
  QORLog::Info("[Ad] no bid from " + name + " (" + AdText::Number(price) + ", " + bidLabel + ")");
}

void to_json(Json& j, const AdBiddingData& r) {
  // The price as its 15-digit text reads back to the number written.
  const std::string text = AdText::Number(r.price);
  double price = r.price;
  std::from_chars(text.data(), text.data() + text.size(), price);
  j = Json{{"bidderName", r.bidderName}, {"price", price}, {"label", r.label}};
}

void to_json(Json& j, const AdBiddingEventinfo& r) {
  j = Json{{"bids", r.bids}, {"scene", r.scene}, {"label", r.label}, {"showCode", r.showCode}};
}

}  // namespace QOR

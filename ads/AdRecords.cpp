/*
 * Reads the ad configuration records from JSON, writes two of them back, and turns one auction
 * into the text that is reported. Each reader checks the shape of its input before it touches the
 * record. For auctions, AddBid filters what enters the list, and ToJson later writes that list in
 * the order the bids were added.
 */
#include "ads/AdRecords.h"

#include <cmath>
#include <stdexcept>

#include "ads/AdText.h"
#include "engine/text/JsonWrite.h"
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
  // The test also turns away NaN, which compares false, along with 0 and -1. Positive infinity
  // passes and is dealt with when the text is written.
  if (price > 0) {
    bids.push_back({name, price, bidLabel});
    return;
  }
  QORLog::Info("[Ad] no bid from " + name + " (" + AdText::Number(price) + ", " + bidLabel + ")");
}

// Written by hand: an ad choice reports up to four auctions, and building
// them as JSON documents first cost more than the choice itself.
std::string AdBiddingEventinfo::ToJson() const {
  std::string out = "{\"bids\":[";
  for (const auto& bid : bids) {
    // Before the first bid the text ends in '[', after each finished bid in '}', so the last
    // character tells whether a comma is due.
    if (out.back() == '}') out += ',';
    out += "{\"bidderName\":";
    engine::AppendJsonStringReplacing(out, bid.bidderName);
    // The price as its 15-digit text, which reads back to the number written.
    out += ",\"price\":";
    // JSON has no infinity or NaN, so such a price becomes null and the document stays parseable.
    out += std::isfinite(bid.price) ? AdText::Number(bid.price) : "null";
    out += ",\"label\":";
    engine::AppendJsonStringReplacing(out, bid.label);
    out += '}';
  }
  out += "],\"scene\":";
  engine::AppendJsonStringReplacing(out, scene);
  out += ",\"label\":";
  engine::AppendJsonStringReplacing(out, label);
  out += ",\"showCode\":";
  engine::AppendJsonStringReplacing(out, showCode);
  out += '}';
  return out;
}

}  // namespace QOR

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ads/h5/UrlsOrderConfig.h"
#include "sdk/http/HttpRecords.h"
#include "sdk/http/api/NetConfigRecords.h"

namespace QOR {

// One ad scene of the H5 waterfall configuration. FallbackType: 0 an
// interstitial, 1 a rewarded video, anything else no fallback.
struct AdScene {
  std::string SceneName;
  std::vector<UrlsOrderConfig> UrlOrders;
  int FallbackType = 0;
  int RewardType = 0;
};
void from_json(const Json& j, AdScene& r);

// The common ad configuration of the strategy service.
struct AdCommonConfig {
  bool forwardRevenue = false;
};
void to_json(Json& j, const AdCommonConfig& r);
void from_json(const Json& j, AdCommonConfig& r);

// How many ads per day may stand in for another format; 0 turns it off.
struct TypeBidding {
  int interstitialSubstituteCap = 0;
  int openAdSubstituteCap = 0;
};
void to_json(Json& j, const TypeBidding& r);
void from_json(const Json& j, TypeBidding& r);

struct AdBiddingData {
  std::string bidderName;
  double price = 0;
  std::string label;
};

// One auction between units, as it is reported.
struct AdBiddingEventinfo {
  std::vector<AdBiddingData> bids;
  std::string scene;
  std::string label;
  std::string showCode;

  // Only a real bid (price above 0) is kept; the rest is logged.
  void AddBid(const std::string& name, double price, const std::string& bidLabel);
  // {"bids":[{"bidderName","price","label"}…],"scene","label","showCode"}
  std::string ToJson() const;
};

// How the facade asks for its start-up strategy; tests hand in their own.
using AdStrategyFetch = std::function<void(const std::string& bizCodes, OnStrategyCompleted completed)>;

}  // namespace QOR

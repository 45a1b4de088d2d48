#pragma once
#include <string>

#include "ads/unit/UnitFormat.h"

namespace QOR {

// When the funnel hears that a rewarded ad paid.
enum class RewardedFunnel {
  // The rewarded event at every close, paid or not; an unpaid close is no
  // show failure. MAX's funnel has always counted it so.
  AtEveryClose,
  // The rewarded event when the show pays, a show failure when it closes
  // without the reward.
  AtOutcome,
};

// What a full-screen unit does differently on its network. Each default is
// the plainer choice; MaxFullscreenAd and NetworkFullscreenAd set what their
// networks need.
struct UnitOptions {
  UnitFormat format = UnitFormat::Interstitial;
  // Names the unit in funnel events and log lines.
  std::string unitType;
  // Named in request and load-failure events, and in every event of a unit
  // that is not mediated.
  std::string network;
  // A mediator serves ads of many networks: each event names the network of
  // its ad, and GetNetworkName the loaded ad's. Otherwise every ad is the
  // network's own.
  bool mediated = false;
  // Settings key of the rewards the network reported; each network has kept
  // its own count.
  std::string rewardCountKey;
  // A ready ad at or above the floor bids kOverFloorPrice, so that the
  // network's own ad wins the choice whenever it clears the floor; otherwise
  // an ad bids its revenue.
  bool bidsOverFloor = false;
  // The unit reports each impression's revenue itself. A mediator reports it
  // through its own revenue event, which the facade hears.
  bool reportsImpressionRevenue = false;
  // With reportsImpressionRevenue: the SDK's event hub hears the revenue.
  bool raisesRevenuePaid = true;
  // The load request waits its turn in the main-thread queue, behind the
  // reports that a network calling back on its own thread queued before it:
  // those are handled under the request id of their own ad.
  bool queuesLoadRequest = false;
  // Interstitial and app-open: the caller hears the hide from the main-thread
  // queue a frame after the close, once the unit has reloaded and reported
  // the close, so a show that the hide starts finds no close half done.
  // Otherwise the hide runs first thing in the close.
  bool queuesHide = false;
  // The app's resume while the ad is on screen closes it: the network may
  // lose its close when the app returns from the ad's activity.
  bool closesOnResume = false;
  RewardedFunnel rewardedFunnel = RewardedFunnel::AtOutcome;
};

}  // namespace QOR

/*
 * Registers handlers for MAX's banner events that log them or report them to ADEventTracker under
 * a request id made once in Init. A loaded banner is hidden again or counted as an impression,
 * depending on wantVisible. The handlers that use the unit hold it weakly and do nothing once it
 * is gone.
 */
#include "ads/max/MaxBannerAd.h"

#include "ads/ADEventTracker.h"
#include "sdk/QORLog.h"
#include "sdk/util/Utils.h"

namespace QOR {

void MaxBannerAd::Init(const ThrottleConfig& config) {
  bannerUnitId = config.bannerUnitId;
  RequestId = Utils::getuuId();
  // Empty when no shared_ptr owns the unit, and the handlers would then drop their events, so Init
  // must run on an owned unit.
  std::weak_ptr<MaxBannerAd> weak = weak_from_this();
  engine::MaxAdEvents& events = engine::MaxSdk::Banner();
  events.OnAdLoadedEvent.Add([weak](const std::string&, const engine::MaxAdInfo& info) {
    auto self = weak.lock();
    if (!self) return;
    QORLog::Info("[" + self->UnitType + "] loaded");
    ADEventTracker::OnLoaded(self->UnitType, self->RequestId, "", info.NetworkName);
    if (!self->wantVisible) {
      engine::MaxSdk::HideBanner(self->bannerUnitId);
      return;
    }
    ADEventTracker::OnImpression(self->UnitType, self->RequestId, "", info.NetworkName);
    if (self->DidShow) self->DidShow("");
  });
  events.OnAdLoadFailedEvent.Add([weak](const std::string&, const engine::MaxErrorInfo& error) {
    auto self = weak.lock();
    if (!self) return;
    QORLog::Info("[" + self->UnitType + "] load failed: " + error.Message);
    ADEventTracker::OnLoadFailure(self->UnitType, self->RequestId, "", error.Message, "MAX");
    // No caller hears of a failed load for a banner that nobody asked to see.
    if (self->wantVisible && self->DidFail) self->DidFail("");
  });
  events.OnAdClickedEvent.Add([weak](const std::string&, const engine::MaxAdInfo& info) {
    if (auto self = weak.lock()) ADEventTracker::OnClicked(self->UnitType, self->RequestId, "", info.NetworkName);
  });
  events.OnAdExpandedEvent.Add(
      [](const std::string& id, const engine::MaxAdInfo&) { QORLog::Info("[max_banner] expanded " + id); });
  events.OnAdCollapsedEvent.Add(
      [](const std::string& id, const engine::MaxAdInfo&) { QORLog::Info("[max_banner] collapsed " + id); });
}

}  // namespace QOR

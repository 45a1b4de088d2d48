/*
 * Builds the analytics call for each step of an ad's life. The public methods choose an event
 * name, a status and a message; NetworkInfo or TriggerInfo gathers the details, and Queued or
 * AtOnce hands the result to Analytics. No state is kept between calls, so the request id passed
 * in is what ties the events of one ad together.
 */
#include "ads/ADEventTracker.h"

#include "sdk/tracking/Analytics.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

// Only thirdKey varies between callers. It must differ from the unit type, request id and scene
// keys, or two assignments would land on one entry and the later one would win.
StringDictionary Info(const std::string& unitType, const std::string& requestId, std::string_view thirdKey,
                      const std::string& third, const std::string& scene) {
  StringDictionary info;
  info[K(ADEventTracker::kUnitTypeKey)] = unitType;
  info[K(ADEventTracker::kRequestIdKey)] = requestId;
  info[K(thirdKey)] = third;
  info[K(ADEventTracker::kSceneKey)] = scene;
  return info;
}

StringDictionary NetworkInfo(const std::string& unitType, const std::string& requestId, const std::string& scene,
                             const std::string& network) {
  return Info(unitType, requestId, ADEventTracker::kNetworkKey, network, scene);
}

// A trigger has no network to name, so the third entry is the fixed pair "trigger" = "show" and
// the dictionary still has four entries.
StringDictionary TriggerInfo(const std::string& unitType, const std::string& requestId, const std::string& scene) {
  return Info(unitType, requestId, ADEventTracker::kTriggerKey, K(ADEventTracker::kTriggerValue), scene);
}

void Queued(std::string_view name, int status, const std::string& msg, const StringDictionary& info) {
  Analytics::Track(K(name), 0, K(ADEventTracker::kCategory), status, msg, info);
}

// Status 1 and an empty message are fixed here, so a failure cannot be sent this way; it has to go
// through Queued.
void AtOnce(std::string_view name, const StringDictionary& info) {
  Analytics::TrackImmediately(K(name), 0, K(ADEventTracker::kCategory), 1, "", info);
}

}  // namespace

void ADEventTracker::OnRequest(const std::string& unitType, const std::string& requestId, const std::string& scene,
                               const std::string& network) {
  Queued(kRequest, 1, "", NetworkInfo(unitType, requestId, scene, network));
}

void ADEventTracker::OnLoaded(const std::string& unitType, const std::string& requestId, const std::string& scene,
                              const std::string& network) {
  Queued(kLoaded, 1, "", NetworkInfo(unitType, requestId, scene, network));
}

// The error travels as the event's message, not in the dictionary. With error "no fill", Track
// gets "ad_load_failure", 0, "ad_funnel", 0, "no fill" and the four details.
void ADEventTracker::OnLoadFailure(const std::string& unitType, const std::string& requestId, const std::string& scene,
                                   const std::string& error, const std::string& network) {
  Queued(kLoadFailure, 0, error, NetworkInfo(unitType, requestId, scene, network));
}

void ADEventTracker::OnTriggeredSuccess(const std::string& unitType, const std::string& requestId,
                                        const std::string& scene) {
  Queued(kTriggeredSuccess, 1, "", TriggerInfo(unitType, requestId, scene));
}

void ADEventTracker::OnTriggeredFail(const std::string& unitType, const std::string& requestId,
                                     const std::string& scene, const std::string& reason) {
  Queued(kTriggeredFail, 0, reason, TriggerInfo(unitType, requestId, scene));
}

void ADEventTracker::OnShowFailure(const std::string& unitType, const std::string& requestId, const std::string& scene,
                                   const std::string& error, const std::string& network) {
  Queued(kShowFailure, 0, error, NetworkInfo(unitType, requestId, scene, network));
}

// Takes the immediate path, so it can leave before the request and load events queued ahead of it.
void ADEventTracker::OnImpression(const std::string& unitType, const std::string& requestId, const std::string& scene,
                                  const std::string& network) {
  AtOnce(kImpression, NetworkInfo(unitType, requestId, scene, network));
}

void ADEventTracker::OnClicked(const std::string& unitType, const std::string& requestId, const std::string& scene,
                               const std::string& network) {
  AtOnce(kClicked, NetworkInfo(unitType, requestId, scene, network));
}

// Queued, unlike the impression, so a click reported after the reward may still leave first.
void ADEventTracker::OnRewarded(const std::string& unitType, const std::string& requestId, const std::string& scene,
                                const std::string& network) {
  Queued(kRewarded, 1, "", NetworkInfo(unitType, requestId, scene, network));
}

}  // namespace QOR

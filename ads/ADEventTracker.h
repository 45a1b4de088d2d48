/*
 * Declares the event texts, dictionary keys and static entry points for reporting an ad's
 * progress. The constants are public because the free helper functions in the source file read
 * them, and there is no instance to create: callers use the methods directly.
 */
#pragma once
#include <string>
#include <string_view>

namespace QOR {

// One analytics event per step of an ad's life, in the same shape for every
// network: name, id 0, the funnel category, status 1 (0 for failures), the
// failure text, and {unit type, request id, network or trigger, scene}.
// Impressions and clicks go at once, the rest with the next batch.
class ADEventTracker {
 public:
  // These texts are sent as event names, so a changed one counts as a different event. Constant
  // and text do not always match in form: kClicked sends "ad_click" and kTriggeredFail sends
  // "ad_trigger_fail".
  static constexpr std::string_view kRequest = "ad_request";
  static constexpr std::string_view kLoaded = "ad_loaded";
  static constexpr std::string_view kLoadFailure = "ad_load_failure";
  static constexpr std::string_view kTriggeredSuccess = "ad_trigger_success";
  static constexpr std::string_view kTriggeredFail = "ad_trigger_fail";
  static constexpr std::string_view kShowFailure = "ad_show_failure";
  static constexpr std::string_view kImpression = "ad_impression";
  static constexpr std::string_view kClicked = "ad_click";
  static constexpr std::string_view kRewarded = "ad_rewarded";

  static constexpr std::string_view kCategory = "ad_funnel";
  // One event carries unit type, request id and scene, plus either the network or the trigger key.
  // The keys must stay distinct, since they share one dictionary.
  static constexpr std::string_view kUnitTypeKey = "unit_type";
  static constexpr std::string_view kRequestIdKey = "request_id";
  static constexpr std::string_view kNetworkKey = "network";
  static constexpr std::string_view kSceneKey = "scene";
  static constexpr std::string_view kTriggerKey = "trigger";
  static constexpr std::string_view kTriggerValue = "show";

  // Every parameter is a string, so the compiler will not notice two swapped arguments. The shared
  // order is unit type, request id, scene; where there is an error, it comes before the network.
  static void OnRequest(const std::string& unitType, const std::string& requestId, const std::string& scene,
                        const std::string& network);
  static void OnLoaded(const std::string& unitType, const std::string& requestId, const std::string& scene,
                       const std::string& network);
  static void OnLoadFailure(const std::string& unitType, const std::string& requestId, const std::string& scene,
                            const std::string& error, const std::string& network);
  static void OnTriggeredSuccess(const std::string& unitType, const std::string& requestId, const std::string& scene);
  // The last argument is the failure reason, not a network as in OnRequest, which has the same
  // parameter types.
  static void OnTriggeredFail(const std::string& unitType, const std::string& requestId, const std::string& scene,
                              const std::string& reason);
  static void OnShowFailure(const std::string& unitType, const std::string& requestId, const std::string& scene,
                            const std::string& error, const std::string& network);
  static void OnImpression(const std::string& unitType, const std::string& requestId, const std::string& scene,
                           const std::string& network);
  static void OnClicked(const std::string& unitType, const std::string& requestId, const std::string& scene,
                        const std::string& network);
  static void OnRewarded(const std::string& unitType, const std::string& requestId, const std::string& scene,
                         const std::string& network);
};

}  // namespace QOR

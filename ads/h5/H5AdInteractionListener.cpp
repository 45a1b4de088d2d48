/*
 * Receives the events of one opened H5 page and sends each three ways: to the optional action, to
 * analytics and to the log. Most handlers run their action and leave the rest to Report, which
 * builds the pairs with PageEventArgs. The close differs, as it is accepted once and measures how
 * long the page was open. Actions run before tracking, so an action must not destroy the listener,
 * whose scene and page are read afterwards.
 */
#include "ads/h5/H5AdInteractionListener.h"

#include <cmath>

#include "ads/h5/WaterFallH5Helper.h"
#include "engine/core/Time.h"
#include "sdk/QORLog.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

// Calling an empty std::function throws, so an action that was not set is skipped here.
template <class F, class... A>
void RunAction(const F& action, A&&... args) {
  if (action) action(std::forward<A>(args)...);
}

}  // namespace

H5AdInteractionListener::H5AdInteractionListener(std::string sceneName, H5UrlConfig page, MXH5AdInteraction interaction)
    : startTime(engine::Time::realtimeSinceStartup()),
      adScene(std::move(sceneName)),
      h5Url(std::move(page)),
      adInteraction(std::move(interaction)) {
  // Counted on construction, so a second listener for the same page would count it twice.
  WaterFallH5Helper::SetH5AdCount(WaterFallH5Helper::GetH5AdCount() + 1);
}

// For a click with count 3 the keys run scene, friendly_name, url, count, active_days, show_count,
// each followed by its value. The two lists are taken by value because their elements are moved
// out.
std::vector<TrackArg> H5AdInteractionListener::PageEventArgs(const std::string& scene, const H5UrlConfig& page,
                                                             std::vector<TrackArg> extra,
                                                             std::vector<TrackArg> afterScene) {
  // TrackArg cannot be assigned, so the list is only ever appended to.
  std::vector<TrackArg> args;
  auto append = [&args](std::vector<TrackArg>& more) {
    for (TrackArg& a : more) args.push_back(std::move(a));
  };
  args.push_back(K(kSceneKey));
  args.push_back(scene);
  append(afterScene);
  args.push_back(K(kFriendlyNameKey));
  args.push_back(page.friendlyName);
  args.push_back(K(kUrlKey));
  args.push_back(page.url);
  append(extra);
  args.push_back(K(kActiveDaysKey));
  // The active day and show count are read at the time of the event, not when the page was opened.
  args.push_back(WaterFallH5Helper::ActiveDays());
  args.push_back(K(kShowCountKey));
  args.push_back(WaterFallH5Helper::GetSceneShowCount(scene));
  return args;
}

// Suits the events whose own pair belongs after the url. The detail goes only to the log, and an
// empty one adds no trailing space.
void H5AdInteractionListener::Report(std::string_view eventName, std::vector<TrackArg> extra,
                                     const std::string& logDetail) {
  Analytics::TrackArgs(K(eventName), PageEventArgs(adScene, h5Url, std::move(extra)));
  QORLog::LogWarning("[H5AdInteractionListener] " + K(eventName) + " " + adScene +
                     (logDetail.empty() ? "" : " " + logDetail));
}

void H5AdInteractionListener::OnPageClick(int count) {
  RunAction(adInteraction.onPageClick, count);
  Report(kPageClickEvent, {K(kCountKey), count}, std::to_string(count));
}

void H5AdInteractionListener::OnPageError(const std::string& originalUrl, const std::string& errorUrl) {
  RunAction(adInteraction.onPageError, originalUrl, errorUrl);
  // Only the failing address is tracked; the log line gets the original one as well.
  Report(kPageErrorEvent, {K(kErrorUrlKey), errorUrl}, originalUrl + " " + errorUrl);
}

void H5AdInteractionListener::OnPageJump(const std::string& jumpUrl) {
  RunAction(adInteraction.onPageJump, jumpUrl);
  Report(kPageJumpEvent, {K(kJumpUrlKey), jumpUrl}, jumpUrl);
}

void H5AdInteractionListener::OnPageGooglePlayJump(const std::string& jumpUrl) {
  RunAction(adInteraction.onPageGooglePlayJump, jumpUrl);
  // Shares the jump_url key with the ordinary jump, so the event name alone tells the two apart.
  Report(kPageGooglePlayJumpEvent, {K(kJumpUrlKey), jumpUrl}, jumpUrl);
}

void H5AdInteractionListener::OnPageRefresh(const std::string& refreshUrl) {
  RunAction(adInteraction.onPageRefresh, refreshUrl);
  Report(kPageRefreshEvent, {K(kRefreshUrlKey), refreshUrl}, refreshUrl);
}

void H5AdInteractionListener::OnPageStart() {
  RunAction(adInteraction.onPageStart);
  Report(kPageStartEvent, {}, "");
}

void H5AdInteractionListener::OnPageLoad() {
  RunAction(adInteraction.onPageLoad);
  Report(kPageLoadEvent, {}, "");
}

void H5AdInteractionListener::OnPageClose(bool isReward, bool isDouble) {
  if (closed_) {
    QORLog::LogWarning("[H5AdInteractionListener] the page of " + adScene + " closed again; ignored");
    return;
  }
  // Set before the action runs, so an action that closes the page again ends in the branch above
  // and is not tracked twice.
  closed_ = true;
  RunAction(adInteraction.onPageClose, isReward, isDouble);
  // Whole seconds, cut and not rounded: opened at 10.2 and closed at 75.9 gives 65.
  const auto duration = static_cast<long long>(std::trunc(engine::Time::realtimeSinceStartup() - startTime));
  std::vector<TrackArg> lead;
  lead.push_back(K(kDurationKey));
  lead.push_back(duration);
  // Report is bypassed because it can only place pairs after the url, while the duration has to
  // follow the scene directly. The two flags reach the action and the log but not the event.
  Analytics::TrackArgs(K(kPageCloseEvent), PageEventArgs(adScene, h5Url, {}, std::move(lead)));
  QORLog::LogWarning("[H5AdInteractionListener] " + K(kPageCloseEvent) + " " + adScene +
                     " reward=" + (isReward ? "true" : "false") + " double=" + (isDouble ? "true" : "false") +
                     " after " + std::to_string(duration) + " s");
}

void H5AdInteractionListener::OnStayShow() {
  // The stay and double dialog handlers carry no value of their own, so they pass an empty pair
  // list and no log detail.
  RunAction(adInteraction.onStayShow);
  Report(kStayShowEvent, {}, "");
}

void H5AdInteractionListener::OnStayClick() {
  RunAction(adInteraction.onStayClick);
  Report(kStayClickEvent, {}, "");
}

void H5AdInteractionListener::OnStayDismiss() {
  RunAction(adInteraction.onStayDismiss);
  Report(kStayDismissEvent, {}, "");
}

void H5AdInteractionListener::OnDoubleShow() {
  RunAction(adInteraction.onDoubleShow);
  Report(kDoubleShowEvent, {}, "");
}

void H5AdInteractionListener::OnDoubleGoClick() {
  RunAction(adInteraction.onDoubleGoClick);
  Report(kDoubleGoClickEvent, {}, "");
}

void H5AdInteractionListener::OnDoubleGiveUpClick() {
  RunAction(adInteraction.onDoubleGiveUpClick);
  Report(kDoubleGiveUpClickEvent, {}, "");
}

}  // namespace QOR

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ads/h5/IAdInteractionListener.h"
#include "ads/h5/WaterfallH5Config.h"
#include "sdk/tracking/Analytics.h"

namespace QOR {

// The system's side of one opened page: each event runs its action, is
// tracked with the page's facts and is logged. Made on the main thread, it
// counts the page as opened. Main thread.
class H5AdInteractionListener : public IAdInteractionListener {
 public:
  // Event names; every event carries "scene", then "duration" for the close,
  // "friendly_name", "url", the event's extra value, "active_days" and
  // "show_count".
  static constexpr std::string_view kPageOpenEvent = "h5_page_open";
  static constexpr std::string_view kPageClickEvent = "h5_page_click";
  static constexpr std::string_view kPageErrorEvent = "h5_page_error";
  static constexpr std::string_view kPageJumpEvent = "h5_page_jump";
  static constexpr std::string_view kPageGooglePlayJumpEvent = "h5_page_gp_jump";
  static constexpr std::string_view kPageRefreshEvent = "h5_page_refresh";
  static constexpr std::string_view kPageStartEvent = "h5_page_start";
  static constexpr std::string_view kPageLoadEvent = "h5_page_load";
  static constexpr std::string_view kPageCloseEvent = "h5_page_close";
  static constexpr std::string_view kStayShowEvent = "h5_stay_show";
  static constexpr std::string_view kStayClickEvent = "h5_stay_click";
  static constexpr std::string_view kStayDismissEvent = "h5_stay_dismiss";
  static constexpr std::string_view kDoubleShowEvent = "h5_double_show";
  static constexpr std::string_view kDoubleGoClickEvent = "h5_double_go_click";
  static constexpr std::string_view kDoubleGiveUpClickEvent = "h5_double_give_up_click";
  static constexpr std::string_view kSceneKey = "scene";
  static constexpr std::string_view kDurationKey = "duration";
  static constexpr std::string_view kFriendlyNameKey = "friendly_name";
  static constexpr std::string_view kUrlKey = "url";
  static constexpr std::string_view kCountKey = "count";
  static constexpr std::string_view kErrorUrlKey = "error_url";
  static constexpr std::string_view kJumpUrlKey = "jump_url";
  static constexpr std::string_view kRefreshUrlKey = "refresh_url";
  static constexpr std::string_view kActiveDaysKey = "active_days";
  static constexpr std::string_view kShowCountKey = "show_count";

  H5AdInteractionListener(std::string sceneName, H5UrlConfig page, MXH5AdInteraction interaction);

  // The pairs of a page event: scene, the pairs afterScene, the page's name
  // and address, the extra pairs, the user's active day and the scene's
  // show count.
  static std::vector<TrackArg> PageEventArgs(const std::string& scene, const H5UrlConfig& page,
                                             std::vector<TrackArg> extra = {}, std::vector<TrackArg> afterScene = {});

  void OnPageClick(int count) override;
  void OnPageError(const std::string& originalUrl, const std::string& errorUrl) override;
  void OnPageJump(const std::string& jumpUrl) override;
  void OnPageGooglePlayJump(const std::string& jumpUrl) override;
  void OnPageRefresh(const std::string& refreshUrl) override;
  void OnPageStart() override;
  void OnPageLoad() override;
  // Once per page: a second close is logged and does nothing.
  void OnPageClose(bool isReward, bool isDouble) override;
  void OnStayShow() override;
  void OnStayClick() override;
  void OnStayDismiss() override;
  void OnDoubleShow() override;
  void OnDoubleGoClick() override;
  void OnDoubleGiveUpClick() override;

  double startTime;
  std::string adScene;
  H5UrlConfig h5Url;
  MXH5AdInteraction adInteraction;

 private:
  // extra: the event's own pair, empty for none.
  void Report(std::string_view eventName, std::vector<TrackArg> extra, const std::string& logDetail);

  bool closed_ = false;
};

}  // namespace QOR

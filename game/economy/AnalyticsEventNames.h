/*
 * Fixed texts for analytics and for one H5 placement are kept as compile-time constants, so that
 * callers share one spelling. Each constant is the camel-case form of its text, and All gathers
 * the event names into one array that can be walked. The members are implicitly inline, so the
 * header can be included from many source files without a separate definition.
 */
#pragma once
#include <array>
#include <string_view>

namespace zemora {

// The H5 placement of the entrance.
struct H5EntranceIds {
  // A placement rather than an event, which is why it stands in a struct of its own and does not
  // appear in All.
  static constexpr const char* H5Entrance = "h5_entrance";
};

// The game's analytics event names, tracked by the screens that raise them.
struct AnalyticsEventNames {
  // AdHelper sends this one with two parameters: "result", the running number of ads, and "type",
  // which is "video" or "ins".
  static constexpr const char* AdNumber = "ad_number";
  static constexpr const char* AppOpen = "app_open";
  static constexpr const char* AppOpenSuc = "app_open_suc";
  static constexpr const char* AppExit = "app_exit";
  static constexpr const char* PropRefresh = "prop_refresh";
  static constexpr const char* GuideStartClick = "guide_start_click";
  static constexpr const char* GuideGameTips = "guide_game_tips";
  static constexpr const char* GuideTileSuc = "guide_tile_suc";
  static constexpr const char* GuideRedeemClick = "guide_redeem_click";
  // Differs from the name above by a single digit, in the constant as well as in the text, so
  // check which of the two a call means.
  static constexpr const char* GuideRedeem1Click = "guide_redeem1_click";
  static constexpr const char* ModuleSlotShow = "module_slot_show";
  static constexpr const char* ModuleSlotClick = "module_slot_click";
  // "adclick" is one word here, without an underscore, and the constant follows it with a small c.
  static constexpr const char* ModuleSlotAdclick = "module_slot_adclick";
  static constexpr const char* ModuleSlotBonus = "module_slot_bonus";
  static constexpr const char* RedeemIconClick = "redeem_icon_click";
  static constexpr const char* RedeemUiShow = "redeem_ui_show";
  static constexpr const char* RedeemUserClick = "redeem_user_click";
  static constexpr const char* RedeemUserShow = "redeem_user_show";
  static constexpr const char* RedeemUserSubmit = "redeem_user_submit";
  static constexpr const char* RedeemUserClose = "redeem_user_close";
  static constexpr const char* RedeemCodeOpen = "redeem_code_open";
  static constexpr const char* RedeemCodePass = "redeem_code_pass";
  static constexpr const char* RedeemCodeClose = "redeem_code_close";
  static constexpr const char* RedeemTaskFinish = "redeem_task_finish";
  static constexpr const char* RedeemLevelClick = "redeem_level_click";
  static constexpr const char* RedeemMultiplyShow = "redeem_multiply_show";
  static constexpr const char* RedeemMultiplyClick = "redeem_multiply_click";
  static constexpr const char* RedeemMultiplyTimeup = "redeem_multiply_timeup";
  static constexpr const char* RedeemMultiplyLater = "redeem_multiply_later";
  static constexpr const char* RedeemMultiplyNow = "redeem_multiply_now";
  static constexpr const char* RedeemScheduleShow = "redeem_schedule_show";
  static constexpr const char* RedeemReviewShow = "redeem_review_show";
  static constexpr const char* RedeemSuc = "redeem_suc";
  static constexpr const char* RedeemSpinShow = "redeem_spin_show";
  static constexpr const char* RedeemSpinGo = "redeem_spin_go";
  static constexpr const char* RedeemSpinReward = "redeem_spin_reward";
  static constexpr const char* RedeemUndoneShow = "redeem_undone_show";
  static constexpr const char* RedeemUndoneGo = "redeem_undone_go";
  static constexpr const char* RedeemUndoneLater = "redeem_undone_later";

  // Kept by hand in the order of the declarations, and placed after them because its initializer
  // uses them. A new event needs its constant, an entry here and a higher count. An entry too many
  // for the count fails to compile, but a count too high compiles and leaves empty views at the
  // end, and a constant left out of the list goes unnoticed. The views point at string literals,
  // so they stay valid for the whole run.
  static constexpr std::array<std::string_view, 39> All = {
      AdNumber,
      AppOpen,
      AppOpenSuc,
      AppExit,
      PropRefresh,
      GuideStartClick,
      GuideGameTips,
      GuideTileSuc,
      GuideRedeemClick,
      GuideRedeem1Click,
      ModuleSlotShow,
      ModuleSlotClick,
      ModuleSlotAdclick,
      ModuleSlotBonus,
      RedeemIconClick,
      RedeemUiShow,
      RedeemUserClick,
      RedeemUserShow,
      RedeemUserSubmit,
      RedeemUserClose,
      RedeemCodeOpen,
      RedeemCodePass,
      RedeemCodeClose,
      RedeemTaskFinish,
      RedeemLevelClick,
      RedeemMultiplyShow,
      RedeemMultiplyClick,
      RedeemMultiplyTimeup,
      RedeemMultiplyLater,
      RedeemMultiplyNow,
      RedeemScheduleShow,
      RedeemReviewShow,
      RedeemSuc,
      RedeemSpinShow,
      RedeemSpinGo,
      RedeemSpinReward,
      RedeemUndoneShow,
      RedeemUndoneGo,
      RedeemUndoneLater,
  };
};

}  // namespace zemora

/*
 * Runs the H5 waterfall from loaded configuration to opened page. The first GetWaterfallInstance
 * builds the manager, loads the configuration and picks the texts; ShowH5Page then asks
 * WaterFallH5Helper for a page and either opens it through MXH5Controller or falls back to another
 * ad. Config and Texts are the shared state, and page pointers handed out lead into Config, so
 * reloading it invalidates them. The caller's close and reward callbacks travel with the ad that
 * is shown.
 */
#include "ads/h5/WaterfallH5Manager.h"

#include <memory>

#include "ads/Ad.h"
#include "ads/h5/H5AdInteractionListener.h"
#include "ads/h5/MXH5Controller.h"
#include "ads/h5/WaterFallH5Helper.h"
#include "engine/core/Application.h"
#include "engine/core/PerEngine.h"
#include "sdk/Events.h"
#include "sdk/QORLog.h"
#include "sdk/http/api/NetConfigMgr.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

std::unique_ptr<WaterfallH5Manager>& Stored() {
  static engine::PerEngine<std::unique_ptr<WaterfallH5Manager>> stored;
  return *stored;
}

// Widens before multiplying, as an int product would overflow above 2,147,483 seconds.
std::int64_t Milliseconds(int seconds) { return static_cast<std::int64_t>(seconds) * 1000; }

MXH5Bean FillBean(const H5UrlConfig& page, const H5TxtConfig& texts, float rewardAmount, const AdScene* scene) {
  MXH5Bean bean;
  bean.webUrl = page.url;
  bean.h5Title = texts.h5Title;
  bean.stayTitle = texts.stayTitle;
  bean.stayContent = texts.stayContent;
  bean.stayBtnContent = texts.stayBtnContent;
  bean.doubleTitle = texts.doubleTitle;
  bean.doubleContent = texts.doubleContent;
  bean.doubleGiveUpText = texts.doubleGiveUpText;
  bean.doubleGoText = texts.doubleGoText;
  bean.rewardTime = Milliseconds(page.rewardTime);
  bean.showCloseBtnTime = Milliseconds(page.showCloseBtnTime);
  bean.doubleRewardTime = Milliseconds(page.doubleRewardTime);
  bean.showDoubleDialog = page.showDoubleDialog;
  bean.doubleRate = page.doubleRate;
  bean.friendlyName = page.friendlyName;
  bean.reward = rewardAmount;
  bean.gaId = WaterFallH5Helper::GetAdvertisingId();
  // A page can open without its scene being found again; the reward type is then 0.
  bean.rewardType = scene ? scene->RewardType : 0;
  return bean;
}

}  // namespace

WaterfallH5Manager& WaterfallH5Manager::GetWaterfallInstance() {
  auto& stored = Stored();
  if (!stored) {
    // Stored before InitWaterfall runs, so a nested call during initialisation gets this same
    // manager and does not build a second one.
    stored = std::make_unique<WaterfallH5Manager>();
    stored->InitWaterfall();
  }
  return *stored;
}

void WaterfallH5Manager::InitWaterfall() {
  MXH5Controller::Instance();
  QORLog::Info("[WaterfallH5] starting");
  LoadWaterfallConfig();
  // Must follow the load, since it chooses from Config.TxtConfigs; loading again without this step
  // would leave the old Texts in place.
  SelectTexts();
  // Set even when the load failed. ShowH5Page then finds no page and goes to the fallback instead
  // of refusing.
  IsInitialized = true;
  QORLog::Info("[WaterfallH5] ready: " + std::to_string(Config.UrlConfigs.size()) + " pages, " +
               std::to_string(Config.Scenes.size()) + " scenes");
}

void WaterfallH5Manager::LoadWaterfallConfig() {
  // Cleared first, so a missing module leaves no pages behind from an earlier load.
  Config = {};
  std::optional<std::string> text = NetConfigMgr::GetModuleJson(std::string(kModuleName));
  if (!text) {
    QORLog::Error("[WaterfallH5] no module configuration " + std::string(kModuleName) + "; no pages");
    return;
  }
  QORLog::Info("[WaterfallH5] configuration " + *text);
  try {
    Config = Json::parse(*text).get<WaterfallH5Config>();
  } catch (const std::exception& e) {
    QORLog::Error("[WaterfallH5] the configuration cannot be read, so there are no pages: " + std::string(e.what()));
    Config = {};
  }
}

void WaterfallH5Manager::SelectTexts() {
  Texts = WaterFallH5Helper::SelectTexts(Config.TxtConfigs, WaterFallH5Helper::GetDeviceLanguage(),
                                         WaterFallH5Helper::UserCountry());
}

const H5UrlConfig* WaterfallH5Manager::PeekUrl(const std::string& sceneName) const {
  return WaterFallH5Helper::PickUrl(Config, sceneName, true);
}

H5ShowResult WaterfallH5Manager::ShowH5Page(const std::string& sceneName, float rewardAmount,
                                            std::function<void()> close, std::function<void(bool)> reward) {
  if (!IsInitialized) {
    QORLog::Error("[WaterfallH5] ShowH5Page before the waterfall is initialised; nothing shown");
    return {};
  }
  const H5UrlConfig* page = WaterFallH5Helper::PickUrl(Config, sceneName, false);
  // Only here can the result answer false after initialisation: the scene's fallback type allows
  // no other ad.
  if (!page) return {.fellBack = Fallback(sceneName, close, reward)};
  OpenPage(sceneName, *page, rewardAmount, std::move(close), std::move(reward));
  return {.page = page};
}

bool WaterfallH5Manager::Fallback(const std::string& sceneName, const std::function<void()>& close,
                                  const std::function<void(bool)>& reward) {
  const AdScene* scene = WaterFallH5Helper::FindScene(Config, sceneName);
  // The wrappers let the caller pass empty callbacks. They copy them, because the ad may finish
  // after this method has returned. The reward always gets true here, whereas a page passes on
  // whether it was doubled.
  auto paid = [reward] {
    if (reward) reward(true);
  };
  auto closed = [close] {
    if (close) close();
  };
  if (scene && scene->FallbackType == 1) {
    QORLog::Info("[WaterfallH5] no page for " + sceneName + "; a rewarded video instead");
    Ad::ShowVideo(sceneName, paid, closed);
    return true;
  }
  // An unknown scene counts as type 0, so even an empty configuration leads to an interstitial.
  // Types other than 0 and 1 show nothing.
  if (!scene || scene->FallbackType == 0) {
    QORLog::Info("[WaterfallH5] no page for " + sceneName + "; an interstitial instead");
    Ad::ShowInterstitial(sceneName, paid, closed);
    return true;
  }
  QORLog::Info("[WaterfallH5] no page for " + sceneName + " and no fallback (type " +
               std::to_string(scene->FallbackType) + ")");
  return false;
}

void WaterfallH5Manager::OpenPage(const std::string& sceneName, const H5UrlConfig& page, float rewardAmount,
                                  std::function<void()> close, std::function<void(bool)> reward) {
  QORLog::Info("[WaterfallH5] page " + Json(page).dump());
  const MXH5Bean bean = FillBean(page, Texts, rewardAmount, WaterFallH5Helper::FindScene(Config, sceneName));
  // Counted before the page is handed to the SDK, so an attempt that fails to open still uses up
  // the page's daily and total limits.
  WaterFallH5Helper::IncrementDailyOpenCount(page.id);
  WaterFallH5Helper::IncrementTotalOpenCount(page.id);
  // The editor has no web SDK page to wait for, so the reward is paid at once. The page counters
  // have moved by now, but the scene count, the event and the ad state are left alone, and close
  // does not run.
  if (engine::Application::isEditor()) {
    if (reward) reward(true);
    return;
  }
  WaterFallH5Helper::IncrementSceneShowCount(sceneName);
  Analytics::TrackArgs(K(H5AdInteractionListener::kPageOpenEvent),
                       H5AdInteractionListener::PageEventArgs(sceneName, page));
  Events::OnAdShow(true);
  MXH5AdInteraction interaction;
  // Ends the ad state that OnAdShow(true) began, so every way a page can end has to reach this
  // callback, including a failed open. Exactly one branch applies: a rewarded close calls reward
  // alone, even when that is empty, and an unrewarded one calls close.
  interaction.onPageClose = [close = std::move(close), reward = std::move(reward)](bool isReward, bool isDouble) {
    Events::OnAdShow(false);
    if (isReward) {
      if (reward) reward(isDouble);
    } else if (close) {
      close();
    }
  };
  auto listener = std::make_shared<H5AdInteractionListener>(sceneName, page, std::move(interaction));
  MXH5Controller::Instance()->OpenH5Url(bean, listener);
}

}  // namespace QOR

/*
 * The facade the game calls: it checks the configuration, starts login and ads, and forwards the
 * rest to the ad, HTTP, analytics and attribution classes. Start-up runs from Init through
 * QORSDKMgr::Login to OnStartupFinished, which fetches the module configuration, calls the game
 * back and then creates the waterfall. The HTTP forwards first check that their target instance
 * exists, and those that take a callback report failure through it when there is none.
 */
#include "sdk/QORSDK.h"

#include "ads/Ad.h"
#include "ads/h5/WaterFallH5Helper.h"
#include "ads/h5/WaterfallH5Manager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/native/AndroidJava.h"
#include "sdk/QORConfig.h"
#include "sdk/QORLog.h"
#include "sdk/attribution/QORAppsflyerAdapter.h"
#include "sdk/http/HttpStrategy.h"
#include "sdk/http/api/HttpGame.h"
#include "sdk/http/api/HttpPEV.h"

namespace QOR {
namespace {

// The waterfall reads the device language through the facade.
WaterfallH5Manager& Waterfall() {
  // Set before the instance is fetched, so the language source is in place even when this call
  // creates the waterfall. Repeating it on later calls sets the same function.
  WaterFallH5Helper::SetLanguageSource(&QORSDK::GetLanguage);
  return WaterfallH5Manager::GetWaterfallInstance();
}

// The game's callback, then the waterfall once a module configuration is there.
void OnStartupFinished(const QORSDKMgr::OnInitCompleted& completed, bool success,
                       const std::shared_ptr<QORUserInfo>& user) {
  // The lambda captures copies because the fetch may finish after this function has returned. The
  // game is called back whether or not the configuration loaded, and success is the login's
  // result, not the fetch's: a failed login with a loaded configuration reports false and still
  // creates the waterfall.
  NetConfigMgr::FetchNetConfig([completed, success, user](bool loaded) {
    if (completed) completed(success, user);
    if (loaded) Waterfall();
  });
}

}  // namespace

QORSDK& QORSDK::Instance() {
  // One object for the whole process, created on first use, while the configuration it reads is
  // held per engine.
  static QORSDK instance;
  return instance;
}

void QORSDK::Init(QORSDKMgr::OnInitCompleted completedCallback) {
  // Reading the key loads the configuration if none is held. A missing resource gives an empty
  // record, whose key has length 0.
  if (QORConfig::AppKey().size() < kMinAppKeyLength) {
    QORLog::Error("[QORSDK] the app key is missing or too short; the SDK does not start");
    // Runs before Init returns. It is the sign to rely on, because QORLog drops even errors while
    // the print-log flag is off.
    if (completedCallback) completedCallback(false, nullptr);
    return;
  }
  QORSDKMgr::Login([completedCallback](bool success, std::shared_ptr<QORUserInfo> user) {
    OnStartupFinished(completedCallback, success, user);
  });
  // Stands outside the login callback, so ads are initialised whatever the login's result.
  Ad::Init();
}

std::shared_ptr<QORUserInfo> QORSDK::GetUserInfo() const { return QORSDKMgr::GetUserInfo(); }

std::string QORSDK::GetLanguage() {
  // Java classes are reached only on Android; other platforms get the default language without
  // trying.
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return std::string(kDefaultLanguage);
  try {
    engine::AndroidJavaClass locale("java.util.Locale");
    // Java's getLanguage gives the language code alone, so a device set to US English yields "en"
    // without the region.
    return locale.CallStatic<engine::AndroidJavaObject>("getDefault").Call<std::string>("getLanguage");
  } catch (const std::exception& e) {
    QORLog::Error(std::string("[QORSDK] the device language could not be read: ") + e.what());
    return std::string(kDefaultLanguage);
  }
}

void QORSDK::GenerateInviteLink(const engine::VendorDictionary& extendDict,
                                std::function<void(const std::string& link)> completeCallback) {
  QORAppsflyerAdapter::GenerateInviteLink(QORConfig::OneLinkID(), extendDict, std::move(completeCallback));
}

void QORSDK::ShowRewardVideo(const std::string& sceneId, std::function<void()> didReward,
                             std::function<void()> didFail) {
  Ad::ShowVideo(sceneId, std::move(didReward), std::move(didFail));
}
bool QORSDK::IsRewardVideoReady() { return Ad::IsVideoAvailable(); }

void QORSDK::ShowInterstitial(const std::string& sceneId, std::function<void()> didHide,
                              std::function<void()> didFail) {
  Ad::ShowInterstitial(sceneId, std::move(didHide), std::move(didFail));
}
bool QORSDK::IsInterstitialReady() { return Ad::IsInterstitialAvailable(); }

void QORSDK::ShowOpenAd(const std::string& sceneId, std::function<void()> didHide, std::function<void()> didFail) {
  Ad::ShowOpenAd(sceneId, std::move(didHide), std::move(didFail));
}
bool QORSDK::IsOpenAdReady() { return Ad::IsOpenAdAvailable(); }

H5ShowResult QORSDK::ShowH5(const std::string& h5AdScene, float rewardAmount, std::function<void()> close,
                            std::function<void(bool)> reward) {
  // Goes through Waterfall(), so a call made before start-up has finished creates the waterfall
  // early.
  return Waterfall().ShowH5Page(h5AdScene, rewardAmount, std::move(close), std::move(reward));
}
// Asks the helper directly, so unlike its neighbours this call does not set the language source.
int QORSDK::GetH5AdCount() { return WaterFallH5Helper::GetH5AdCount(); }
const H5UrlConfig* QORSDK::GetNextUrl(const std::string& h5AdScene) { return Waterfall().PeekUrl(h5AdScene); }

void QORSDK::AddNotify(const std::string& uniqueId, float delay, const std::string& title, const std::string& body,
                       const std::string& /*data*/) {
  // The data argument is not forwarded. No callback is passed on, so the caller does not learn the
  // outcome, and without an HttpPEV instance the call does nothing.
  if (HttpPEV* pev = HttpPEV::Instance()) pev->AddNotification(uniqueId, delay, title, body, "", nullptr);
}

void QORSDK::RemoteNotify(const std::string& uinqueId) {
  // Takes the same id that was given to AddNotify.
  if (HttpPEV* pev = HttpPEV::Instance()) pev->RemoveNotification(uinqueId, nullptr);
}

void QORSDK::Track(const std::string& eventName, const std::vector<TrackArg>& args) {
  Analytics::TrackArgs(eventName, args);
}

void QORSDK::TrackImmediately(const std::string& eventName, const std::vector<TrackArg>& args) {
  Analytics::TrackImmediatelyArgs(eventName, args);
}

void QORSDK::FetchGameConfig(const std::string& bizCodes, OnGameConfigCompleted completeAction) {
  HttpGame* game = HttpGame::Instance();
  if (!game) {
    // Runs before this method returns, so the caller must be ready for its callback by then. The
    // null goes with false; check the flag before using the result.
    if (completeAction) completeAction(false, nullptr);
    return;
  }
  game->FetchConfig(bizCodes, std::move(completeAction));
}

void QORSDK::FetchVokConfig(const std::string& bizCodes, OnStrategyCompleted completeAction) {
  HttpStrategy* strategy = HttpStrategy::Instance();
  if (!strategy) {
    // Same contract as FetchGameConfig: an immediate false and null when there is no instance to
    // ask.
    if (completeAction) completeAction(false, nullptr);
    return;
  }
  strategy->Fetch(bizCodes, std::move(completeAction));
}

void QORSDK::RequestMicroWithdraw(int assetsType, const std::string& paymentType, const std::string& account,
                                  const std::string& name, double amount,
                                  std::function<void(bool, const WithdrawRequestResponse&)> act,
                                  const std::string& disanfangzhanghuleixing, const std::string& gerenshibiehao,
                                  const std::string& orderId) {
  HttpPEV* pev = HttpPEV::Instance();
  if (!pev) {
    WithdrawRequestResponse none;
    // The code -1 marks a request that was not sent. The response is a local object passed by
    // reference, so act must copy whatever it wants to keep.
    none.code = -1;
    if (act) act(false, none);
    return;
  }
  pev->RequestMicroWithdraw(assetsType, paymentType, account, name, amount, std::move(act), disanfangzhanghuleixing,
                            gerenshibiehao, orderId);
}

}  // namespace QOR

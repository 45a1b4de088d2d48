/*
 * Runs start-up as a chain of callbacks over one static state that is replaced with each engine.
 * Login registers the conversion handler and asks for the device id; the id creates the user
 * record and starts attribution; the conversion event triggers the user service login, whose
 * answer leads to the strategy request and then to Complete. The user record must exist before
 * conversion data is announced, because the handler ignores data that comes without one. A failed
 * login or strategy request does not stop the chain.
 */
#include "sdk/QORSDKMgr.h"

#include "ads/Ad.h"
#include "ads/AdText.h"
#include "app/framework/Singletion.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "engine/vendor/AttributionSdk.h"
#include "sdk/Events.h"
#include "sdk/QORConfig.h"
#include "sdk/QORLog.h"
#include "sdk/ServerTimeMgr.h"
#include "sdk/attribution/QORAppsflyerAdapter.h"
#include "sdk/device/QORDeviceMgr.h"
#include "sdk/http/HttpStat.h"
#include "sdk/http/HttpStrategy.h"
#include "sdk/http/RequestFactSources.h"
#include "sdk/http/api/HttpGame.h"
#include "sdk/http/api/HttpPEV.h"
#include "sdk/messaging/QORFirebaseAdapter.h"
#include "sdk/tracking/Analytics.h"
#include "sdk/tracking/BigDataManager.h"
#include "sdk/util/LogMask.h"
#include "sdk/util/StringCategory.h"
#include "sdk/util/Utils.h"

namespace QOR {
namespace {

struct State {
  std::shared_ptr<QORUserInfo> currentUser;
  std::string foregroundSince;
  bool initialized = false;
  bool trackThrottle = false;
  QORSDKMgr::OnInitCompleted onInitCompleted;
  engine::Handle<QORSDKMgr> manager;
  // One-shot guards: the first conversion event starts login, the first
  // strategy answer completes; later ones are only logged.
  bool conversionHandled = false;
  bool completed = false;
};

// At namespace scope, not first use: AutoInit runs as each engine is made,
// before its first scene.
engine::PerEngine<State> g_state([](State& state) {
  // The state is cleared before AutoInit, which writes foregroundSince into it; in the reverse
  // order the stamp would be lost.
  state = {};
  QORSDKMgr::AutoInit();
});

State& S() { return *g_state; }

// The identity of the manager's conversion handler in the add-once list.
const char kConversionHandlerKey = 0;

std::string LocalMilliseconds() { return Utils::str(Utils::ToMilliseconds(LocalNow())); }

void UploadProfile() { Singletion<BigDataManager>::getInstance()->UploadUserInfo(""); }

// The first statistics upload carries the lines the last run left, with the
// ids and the messaging token of this device: the log mask learns them first.
void KnowStoredValues() {
  QORDeviceMgr::KnowIds();
  LogMask::KnowId(engine::PlayerPrefs::GetString(K(QORFirebaseAdapter::kTokenKey)));
}

template <class Client>
Client* CreateClient(engine::GameObject* go) {
  Client* client = go->AddComponent<Client>();
  client->Init();
  return client;
}

// Login calls this only when no object of that name is found, so a repeated Login does not add a
// second set of clients.
engine::GameObject* CreateSdkObject() {
  auto* go = engine::GameObject::Create(QORSDKMgr::kObjectName);
  engine::DontDestroyOnLoad(go);
  go->AddComponent<QORSDKMgr>();
  CreateClient<HttpPEV>(go);
  CreateClient<HttpGame>(go);
  CreateClient<HttpStrategy>(go);
  CreateClient<HttpStat>(go);
  HandInRequestFacts();
  engine::Log::SetLevel(QORConfig::IsPrintLog() ? engine::LogLevel::Info : engine::LogLevel::Error);
  return go;
}

}  // namespace

void QORSDKMgr::AutoInit() {
  // Functions are installed rather than values, so the flag and the user are looked up at the time
  // of use, and a user record created later is seen.
  Analytics::IsTrackThrottle = &QORSDKMgr::IsTrackThrottle;
  HttpStrategy::UserSource = &QORSDKMgr::GetUserInfo;
  AdText::UserSource = &QORSDKMgr::GetUserInfo;
  QORFirebaseAdapter::UserSource = &QORSDKMgr::GetUserInfo;
  S().foregroundSince = LocalMilliseconds();
}

const std::string& QORSDKMgr::foregroundSince() { return S().foregroundSince; }
bool QORSDKMgr::initialized() { return S().initialized; }
std::shared_ptr<QORUserInfo> QORSDKMgr::GetUserInfo() { return S().currentUser; }
bool QORSDKMgr::IsTrackThrottle() { return S().trackThrottle; }

void QORSDKMgr::Login(OnInitCompleted onInitCompleted) {
  State& s = S();
  s.onInitCompleted = std::move(onInitCompleted);
  KnowStoredValues();
  engine::GameObject* go = engine::GameObject::Find(kObjectName);
  if (!go) go = CreateSdkObject();
  s.manager = go->GetComponent<QORSDKMgr>();
  if (!s.manager) s.manager = go->AddComponent<QORSDKMgr>();

  QORLog::Info("[QORSDK] configuration: " + QORConfig::Instance()->ToString());
  QORLog::Info("[QORSDK] starting; waiting for the device id");
  if (QORConfig::IsDebug()) QORDeviceMgr::ShowToast(K(kDebugToast), 3);
  // The handler is added before the id is requested, because the id answer can raise the
  // conversion event straight from StartAppsFlyer.
  Events::onConversionDataFinish().Add(&kConversionHandlerKey, &OnConversionDataFinished);
  QORDeviceMgr::GetUniqueID(&OnUniqueIdReceived);
}

// Later answers find the user record and return, so attribution starts once. The record is made
// first because StartAppsFlyer may announce conversion data before it returns. The id itself is
// not used here.
void QORSDKMgr::OnUniqueIdReceived(const std::string&) {
  State& s = S();
  if (s.currentUser) return;
  s.currentUser = std::make_shared<QORUserInfo>();
  StartAppsFlyer();
  AddFirebaseAdapter();
  Analytics::TrackLoginEvent();
  Analytics::TrackForegroundEvent();
  s.initialized = true;
}

void QORSDKMgr::AnnounceConversion(const AFConversionInfo& info) {
  AFConversionInfo copy = info;  // handlers may replace the cached record
  Events::OnConversionDataFinish(copy);
  UploadProfile();
}

void QORSDKMgr::AddFirebaseAdapter() {
  State& s = S();
  if (!s.manager) return;
  engine::GameObject* go = s.manager->gameObject();
  if (!go->GetComponent<QORFirebaseAdapter>()) go->AddComponent<QORFirebaseAdapter>();
}

void QORSDKMgr::StartAppsFlyer() {
  AFConversionInfo& info = QORAppsflyerAdapter::conversionInfo();
  bool announced = false;
  // An attributed record is final and the editor does not wait for attribution, so both are
  // announced at once. An organic record on a device waits for the adapter's answer.
  if (!info.IsOrganic() || engine::Application::isEditor()) {
    AnnounceConversion(info);
    announced = true;
  }
  // Without attribution nothing else would announce the record, and login
  // waits for it.
  auto cannotStart = [&](const char* why) {
    QORLog::Error(std::string("[QORSDK] attribution not started: ") + why);
    // With an empty dev key, an attributed record was announced above and is not announced again,
    // while an organic one on a device is announced here.
    if (!announced) AnnounceConversion(info);
  };
  if (QORConfig::AfDevKey().empty()) return cannotStart("the dev key is empty");
  const auto platform = engine::Application::platform();
  std::string appId =
      platform == engine::RuntimePlatform::Android ? engine::Application::identifier() : QORConfig::IOSAppId();
  if (platform == engine::RuntimePlatform::IPhonePlayer && appId.empty()) return cannotStart("the iOS app id is empty");

  auto* go = engine::GameObject::Create(QORAppsflyerAdapter::kObjectName);
  engine::DontDestroyOnLoad(go);
  // The adapter has to exist before initSDK, which is given its receiver for the answers.
  auto* adapter = go->AddComponent<QORAppsflyerAdapter>();
  engine::AttributionSdk::setIsDebug(QORConfig::IsDebug());
  engine::AttributionSdk::initSDK(QORConfig::AfDevKey(), appId, adapter->Receiver());
  engine::AttributionSdk::startSDK();
  engine::AttributionSdk::getConversionData(QORAppsflyerAdapter::kObjectName);
}

void QORSDKMgr::OnConversionDataFinished(const AFConversionInfo& info) {
  State& s = S();
  if (!s.currentUser) {
    QORLog::LogWarning("[QORSDK] conversion data before the user record; ignored");
    return;
  }
  if (s.conversionHandled) {
    QORLog::Info("[QORSDK] conversion data again (source " + info.source + "); start-up runs once");
    return;
  }
  s.conversionHandled = true;
  // A record that already has a user key skips both the login and the start-up strategy.
  if (!s.currentUser->Uk.empty()) return Complete(true);
  HttpPEV* pev = HttpPEV::Instance();
  if (!pev) return OnLoginCompleted(false, "the user service client is gone", nullptr);
  pev->Login(&OnLoginCompleted);
}

void QORSDKMgr::FillUser(QORUserInfo& user, const PEVLoginResponse& response) {
  user.Uk = response.userKey;
  user.ActiveDays = response.ActiveDays;
  user.RegisterDays = response.RegisterDays;
  user.CreateTimeStamp = response.CreateTimeStamp;
  // The clock is set first because the stamp below is read back from it. Formatting to three
  // decimals and parsing again limits the stamp to milliseconds: 1000.12345 becomes 1000.123.
  ServerTimeMgr::SetServerTime(response.serverNow);
  double stamp = 0;
  engine::TryParseDouble(engine::FormatFixed(ServerTimeMgr::GetRealTimeStamp(), 3), stamp);
  user.ServerTimeStamp = stamp;
  user.Now = response.serverNow;
  user.Country = response.country;
  user.InviteCode = response.inviteCode;
}

// The response is used only on success; otherwise the user record keeps its default fields. Both
// paths go on to the strategy, and without a strategy client its callback is called directly so
// that start-up still completes.
void QORSDKMgr::OnLoginCompleted(bool success, const std::string& msg, const PEVLoginResponse* response) {
  State& s = S();
  if (success && response && s.currentUser) {
    FillUser(*s.currentUser, *response);
    Analytics::AFTrack(K(kRegisterDaysEventPrefix) + std::to_string(s.currentUser->RegisterDays), nullptr);
    if (HttpPEV* pev = HttpPEV::Instance()) pev->UploadAppsflyerID(engine::AttributionSdk::getDeviceId());
  } else {
    QORLog::Error("[QORSDK] login failed, start-up goes on without a user: " + msg);
  }
  if (HttpStrategy* strategy = HttpStrategy::Instance()) {
    strategy->Fetch(K(kStartupBizCode), &OnInitStrategyCompleted);
  } else {
    OnInitStrategyCompleted(false, nullptr);
  }
  Ad::StartThrottle();
}

void QORSDKMgr::OnInitStrategyCompleted(bool success, const std::vector<VokData>* datas) {
  State& s = S();
  if (success && datas) {
    for (const VokData& data : *datas) {
      for (const VokKeyValue& field : data.fields) {
        // One matching field in any entry is enough. The flag is only switched on here; without a
        // match it stays as it was.
        if (field.fkey == kThrottleKey && field.fvalue == kThrottleValue) s.trackThrottle = true;
      }
    }
  }
  if (s.currentUser) QORLog::LogSerialize("[QORSDK] start-up strategy fetched; user: ", *s.currentUser);
  // The reported success is the strategy's, not the login's: a failed login followed by a fetched
  // strategy completes with true and a user whose Uk is empty.
  Complete(success);
}

void QORSDKMgr::Complete(bool success) {
  State& s = S();
  if (s.completed) {
    QORLog::Info("[QORSDK] start-up has completed already");
    return;
  }
  // Set before the callback runs, so a callback that leads back here only reaches the log line
  // above.
  s.completed = true;
  if (s.onInitCompleted) {
    engine::CatchAndLog("SDK init completion", [&] { s.onInitCompleted(success, s.currentUser); });
  }
  Events::_onLoginCompleted().Raise();
}

// Going to the background reports the period that began at foregroundSince; coming back stamps a
// new start before reporting it. The stamp moves even while the SDK is not yet initialized and
// nothing is reported.
void QORSDKMgr::OnApplicationPause(bool paused) {
  State& s = S();
  if (paused) {
    if (s.initialized) Analytics::TrackLifecycleEvent(s.foregroundSince);
    return;
  }
  s.foregroundSince = LocalMilliseconds();
  if (s.initialized) Analytics::TrackForegroundEvent();
}

}  // namespace QOR

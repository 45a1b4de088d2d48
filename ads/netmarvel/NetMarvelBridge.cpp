/*
 * Carries calls to NetMarvel's Java side on Android and its answers back. Rewarded and
 * interstitial ads go through NetMarvelAdWrapper, which owns one Java adapter and hears from it
 * through a NetAdListener proxy. Interactive pages go through SdkMgr, which calls a utility class
 * held by ImpController; their answers come as named messages that ImpController passes to the
 * stored callbacks. SdkMgr::Init creates the controller, so it must run before the other utility
 * calls can reach the library.
 */
#include "ads/netmarvel/NetMarvelBridge.h"

#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/vendor/NetMarvelClasses.h"

namespace QOR {
namespace {

// Set at the end of Init, also off Android where the init call goes nowhere, so it tells that Init
// has run and not that the library is up.
engine::PerEngine<bool> isInitializedFlag;

// The library and the maker's adapters ship with the app.
[[maybe_unused]] const bool kJavaSideShipped =
    (engine::AndroidJavaRuntime::AddInstaller(&engine::NetMarvelSimulator::Install), true);

bool OnAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The utility class when the library can be reached, else null.
const engine::AndroidJavaClass* Utils() {
  if (!OnAndroid()) return nullptr;
  ImpController* controller = BaseController<ImpController>::Instance();
  // There is no controller before SdkMgr::Init creates one, and no class when StartInit could not
  // bind it.
  return controller ? controller->AndroidAdUtils() : nullptr;
}

// Widened before multiplying: 30 gives 30000, and 3000000 gives 3000000000, which a 32-bit int
// cannot hold.
std::int64_t Millis(int seconds) { return static_cast<std::int64_t>(seconds) * 1000; }

// Skips the call when the library is out of reach, so a caller that wants a result must set its
// default first, as IsInteractiveReady does.
void CallUtils(const char* method, const std::function<void(const engine::AndroidJavaClass&)>& call) {
  const engine::AndroidJavaClass* utils = Utils();
  if (!utils) return;
  engine::CatchAndLog([method] { return std::string("NetMarvel ") + method; }, [&] { call(*utils); });
}

}  // namespace

NetAdListener::NetAdListener(std::shared_ptr<AdInteractionListener> l)
    : AndroidJavaProxy(engine::netmarvel::kListenerInterface), listener(std::move(l)) {
  using engine::JavaArg;
  using engine::JavaArgs;
  using engine::JavaValue;
  // Registers a handler under a Java method name that passes the arguments on. The listener's
  // methods return nothing, so Java gets an empty value, and with a null listener the event has no
  // effect.
  auto forward = [this](const char* name, std::function<void(AdInteractionListener&, const JavaArgs&)> call) {
    Implement(name, [this, call](const JavaArgs& args) -> JavaValue {
      if (listener) call(*listener, args);
      return {};
    });
  };
  // Arguments are read by position and type, so each of these handlers must match the Java
  // method's signature.
  forward("onAdLoaded", [](AdInteractionListener& l, const JavaArgs& a) { l.OnAdLoaded(JavaArg<double>(a, 0)); });
  forward("onAdLoadFailed", [](AdInteractionListener& l, const JavaArgs& a) {
    l.OnAdLoadFailed(JavaArg<int>(a, 0), JavaArg<std::string>(a, 1));
  });
  forward("onAdShow", [](AdInteractionListener& l, const JavaArgs&) { l.OnAdShow(); });
  forward("onAdShowFailed", [](AdInteractionListener& l, const JavaArgs& a) {
    l.OnAdShowFailed(JavaArg<int>(a, 0), JavaArg<std::string>(a, 1));
  });
  forward("onAdClicked", [](AdInteractionListener& l, const JavaArgs&) { l.OnAdClicked(); });
  forward("onAdClosed", [](AdInteractionListener& l, const JavaArgs&) { l.OnAdClosed(); });
  forward("onReward", [](AdInteractionListener& l, const JavaArgs&) { l.OnReward(); });
}

NetMarvelAdWrapper::NetMarvelAdWrapper(const char* className, const std::string& placementId,
                                       std::shared_ptr<AdInteractionListener> listener) {
  // A failed creation leaves the wrapper constructed but without an adapter: Load and Show then do
  // nothing and IsReady answers false.
  Guarded("create", [&] {
    androidJavaObject = engine::AndroidJavaObject(std::string(className), placementId);
    // Set before any load, so that no load answer comes without a listener.
    androidJavaObject.Call("setListener", std::make_shared<NetAdListener>(std::move(listener)));
  });
}

// Runs one Java call and turns its exception into a log line and false. The Java object is dropped
// on failure, so one failed call, even isReady, turns this wrapper off until its owner makes a new
// one. Other exception types pass through.
bool NetMarvelAdWrapper::Guarded(const char* what, const std::function<void()>& call) {
  try {
    call();
    return true;
  } catch (const engine::AndroidJavaException& e) {
    engine::Log::Error(std::string("NetMarvel adapter ") + what + " failed: " + e.what());
    androidJavaObject = engine::AndroidJavaObject();
    return false;
  }
}

void NetMarvelAdWrapper::Load() {
  if (androidJavaObject) Guarded("load", [this] { androidJavaObject.Call("load"); });
}

void NetMarvelAdWrapper::Show() {
  if (androidJavaObject) Guarded("show", [this] { androidJavaObject.Call("show"); });
}

bool NetMarvelAdWrapper::IsReady() {
  bool ready = false;
  if (androidJavaObject) Guarded("isReady", [&] { ready = androidJavaObject.Call<bool>("isReady"); });
  return ready;
}

NetMarvelInterstitiaAd::NetMarvelInterstitiaAd(const std::string& placementId,
                                               std::shared_ptr<AdInteractionListener> listener)
    : NetMarvelAdWrapper(engine::netmarvel::kInterstitialAdapter, placementId, std::move(listener)) {}

NetMarvelRewardVideoAd::NetMarvelRewardVideoAd(const std::string& placementId,
                                               std::shared_ptr<AdInteractionListener> listener)
    : NetMarvelAdWrapper(engine::netmarvel::kVideoAdapter, placementId, std::move(listener)) {}

ImpController::ImpController() {
  // Takes a pointer to the member, not its value, so the delegate is looked up at each message and
  // may be set after construction.
  auto text = [this](const char* name, TextCallback ImpController::*member) {
    ExposeMessage(name, [this, member](const std::string& value) {
      if (this->*member) (this->*member)(value);
    });
  };
  auto plain = [this](const char* name, Callback ImpController::*member) {
    ExposeMessage(name, [this, member](const std::string&) {
      if (this->*member) (this->*member)();
    });
  };
  text("TaskAdLoadSuccess", &ImpController::taskDidLoadedDelegate);
  text("TaskAdLoadFailure", &ImpController::taskDidLoadFailDelegate);
  plain("TaskAdShowSuccess", &ImpController::taskDidShowDelegate);
  text("TaskAdShowFailure", &ImpController::taskDidShowFailDelegate);
  plain("TaskAdShowClick", &ImpController::taskDidClickDelegate);
  plain("TaskAdShowComplete", &ImpController::taskDidRewardDelegate);
  plain("TaskAdLoadClose", &ImpController::taskDidHideDelegate);
  // Load results of interactive pages are logged and reach no callback.
  ExposeMessage("InteractiveLoadSuccess", [](const std::string& id) { engine::Log::Info("NM广告加载成功:" + id); });
  ExposeMessage("InteractiveLoadFailure", [](const std::string& id) { engine::Log::Info("NM广告加载失败:" + id); });
  ExposeMessage("InteractiveOpenSuccess", [this](const std::string& id) {
    engine::Log::Info("NM广告打开成功:" + id);
    // The lists stay, because a reward or a close for this page may still come.
    RunAll(InteractiveOpenSuccessAc);
  });
  ExposeMessage("InteractiveOpenFailure", [this](const std::string& id) {
    engine::Log::Info("NM广告打开失败：" + id);
    RunAll(InteractiveOpenFailureAc);
    // A failed open ends the page, so the close and reward callbacks stored with it go too.
    ClearInteractive();
  });
  ExposeMessage("InteractiveRewarded", [this](const std::string& id) {
    engine::Log::Info("NM广告奖励回调:" + id);
    RunAll(InteractiveRewardedAc);
  });
  ExposeMessage("InteractiveClose", [this](const std::string& id) {
    engine::Log::Info("NM广告关闭:" + id);
    RunAll(InteractiveCloseAc);
    ClearInteractive();
  });
}

void ImpController::StartInit() {
  if (!OnAndroid()) return;
  try {
    // On failure the pointer stays null, and CallUtils then skips the library calls.
    androidAdUtils_ = std::make_unique<engine::AndroidJavaClass>(engine::netmarvel::kUtilsClass);
  } catch (const engine::AndroidJavaException& e) {
    engine::Log::Error(std::string("NetMarvel utility class not bound: ") + e.what());
  }
}

// Each call adds one entry to all four lists, empty callbacks included. Close comes before
// rewarded here, and since the four share one type, a swap would still compile.
void ImpController::AddInteractiveCallbacks(Callback openSuccess, Callback openFailure, Callback close,
                                            Callback rewarded) {
  InteractiveOpenSuccessAc.push_back(std::move(openSuccess));
  InteractiveOpenFailureAc.push_back(std::move(openFailure));
  InteractiveCloseAc.push_back(std::move(close));
  InteractiveRewardedAc.push_back(std::move(rewarded));
}

void ImpController::RunAll(const std::vector<Callback>& callbacks) {
  // Loops over a copy, as a callback that opens another page appends to the list and could
  // invalidate the loop's iterators.
  const std::vector<Callback> now = callbacks;
  for (const Callback& c : now) {
    if (c) c();
  }
}

void ImpController::ClearInteractive() {
  InteractiveOpenSuccessAc.clear();
  InteractiveOpenFailureAc.clear();
  InteractiveRewardedAc.clear();
  InteractiveCloseAc.clear();
}

void SdkMgr::Start() { engine::Log::Info("SDK begin init"); }

void SdkMgr::Init(const std::string& appId) {
  // The first id wins; a later call with another one does nothing.
  if (*isInitializedFlag) return;
  // An object of this name that already exists is taken to have its controller.
  if (!engine::GameObject::Find(kTypeName)) {
    engine::GameObject* object = engine::GameObject::Create(kTypeName);
    object->AddComponent<SdkMgr>();
    ImpController* controller = BaseController<ImpController>::Start(object->transform());
    // Binds the utility class before InitSDK needs it.
    controller->StartInit();
    // The object must outlive scene changes, as the controller started with it receives the
    // answers.
    engine::DontDestroyOnLoad(object);
  }
  InitSDK(appId);
  *isInitializedFlag = true;
}

bool SdkMgr::isInitialized() { return *isInitializedFlag; }

void SdkMgr::InitSDK(const std::string& appId) {
  engine::Log::Info("InitSDK:" + appId);
  CallUtils("init", [&](const engine::AndroidJavaClass& utils) { utils.CallStatic("init", appId); });
}

void SdkMgr::SetAdDebug(bool adDebug) {
  engine::Log::Info(std::string("SetAdDebug:") + TrueFalse(adDebug));
  CallUtils("setAdDebug", [&](const engine::AndroidJavaClass& utils) { utils.CallStatic("setAdDebug", adDebug); });
}

void SdkMgr::SetLogDebug(bool logDebug) {
  engine::Log::Info(std::string("SetLogDebug:") + TrueFalse(logDebug));
  CallUtils("setLogDebug", [&](const engine::AndroidJavaClass& utils) { utils.CallStatic("setLogDebug", logDebug); });
}

void SdkMgr::LoadInteractive(const std::string& placementId, int rewardDelay) {
  engine::Log::Info("LoadInteractive:" + placementId + "-" + std::to_string(rewardDelay));
  CallUtils("loadInteractive", [&](const engine::AndroidJavaClass& utils) {
    utils.CallStatic("loadInteractive", placementId, Millis(rewardDelay));
  });
}

bool SdkMgr::IsInteractiveReady(const std::string& placementId, int rewardDelay) {
  engine::Log::Info("IsInteractiveReady:" + placementId + "-" + std::to_string(rewardDelay));
  bool ready = false;
  CallUtils("isInteractiveReady", [&](const engine::AndroidJavaClass& utils) {
    ready = utils.CallStatic<bool>("isInteractiveReady", placementId, Millis(rewardDelay));
  });
  return ready;
}

// Loads only when nothing is ready. Off Android the check is false, and the load then ends after
// its log line.
void SdkMgr::ReloadInteractive(const std::string& placementId, int rewardDelay) {
  engine::Log::Info("ReloadInteractive:" + placementId + "-" + std::to_string(rewardDelay));
  if (!IsInteractiveReady(placementId, rewardDelay)) LoadInteractive(placementId, rewardDelay);
}

void SdkMgr::OpenInteractive(const std::string& placementId, float rewardAmount, int rewardDelay,
                             const std::string& rewardUnit, const std::string& rewardTitle,
                             const std::string& dialogTitle, const std::string& dialogContent,
                             const std::string& dialogButton, ImpController::Callback openSuccessCb,
                             ImpController::Callback openFailCb, ImpController::Callback close,
                             ImpController::Callback reward) {
  engine::Log::Info("OpenInteractive:" + placementId + "-" + std::to_string(rewardDelay));
  // Leaves before the callbacks are stored; if kept, they would run at a later page's answers. The
  // caller hears nothing.
  if (!Utils()) return;
  CallUtils("openInteractive", [&](const engine::AndroidJavaClass& utils) {
    utils.CallStatic("openInteractive", placementId, rewardAmount, Millis(rewardDelay), rewardUnit, rewardTitle,
                     dialogTitle, dialogContent, dialogButton);
  });
  // A non-null Utils() implies a controller, so Instance() is not null here.
  BaseController<ImpController>::Instance()->AddInteractiveCallbacks(std::move(openSuccessCb), std::move(openFailCb),
                                                                     std::move(close), std::move(reward));
}

}  // namespace QOR

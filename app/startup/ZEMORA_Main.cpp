/*
 * Carries the game from the start scene to a playable board as a chain of coroutines and
 * callbacks. The asset package must be ready before the UI roots load, the roots before the
 * loading view can be added, and that view must be shown before the SDK, configuration and game
 * scene are started. The flags sdkInitialized, managersInitialized and gameSceneInitialized join
 * the callbacks to the waiting GameStartRoutine. A failure of the package, a root or the scene
 * goes through CannotGoOn, while a failed or silent SDK only delays the road.
 */
#include "app/startup/ZEMORA_Main.h"

#include <string>

#include "ads/Ad.h"
#include "app/startup/BundleDecryption.h"
#include "app/startup/ZEMORA_LoadingView.h"
#include "app/startup/ZEMORA_MainView.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/LocalData.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "features/withdraw/WithdrawManager.h"
#include "game/board/ZEMORA_GameScene.h"
#include "game/config/GameConfigs.h"
#include "game/config/H5ControlConfig.h"
#include "game/economy/AdHelper.h"
#include "game/economy/CurrencyManager.h"
#include "game/views/ZEMORA_GameView.h"
#include "sdk/QORConfig.h"
#include "sdk/QORSDK.h"
#include "sdk/tracking/Analytics.h"

namespace zemora {
namespace {

constexpr const char* kPackageName = "DefaultPackage";
constexpr int kLoadingViewOrder = 10000;

// Every view goes on one of these layers; a game without one of them cannot be played.
struct UiLayer {
  const char* layer;
  const char* rootType;
  bool (*present)();
};
// The type name serves only the error message; presence is asked of the root class itself.
constexpr UiLayer kUiLayers[] = {
    {"game", QOR::ZEMORA_GameUIRoot::kTypeName, &QOR::ZEMORA_GameUIRoot::HasInstance},
    {"reward", QOR::ZEMORA_RewardUIRoot::kTypeName, &QOR::ZEMORA_RewardUIRoot::HasInstance},
    {"toast", QOR::ZEMORA_ToastUIRoot::kTypeName, &QOR::ZEMORA_ToastUIRoot::HasInstance},
};

// Null means that every layer is there.
const UiLayer* FirstMissingLayer() {
  for (const auto& layer : kUiLayers) {
    if (!layer.present()) return &layer;
  }
  return nullptr;
}

}  // namespace

void ZEMORA_Main::Start() {
  engine::Application::set_targetFrameRate(60);
  StartCoroutine(InitAssetSystem());
}

engine::Routine ZEMORA_Main::InitAssetSystem() {
  engine::AssetSystem::Initialize();
  package = engine::AssetSystem::CreatePackage(kPackageName);
  // Set before the package is initialised, so the package is already the default one when the
  // first assets are asked for.
  engine::AssetSystem::SetDefaultPackage(package);
  co_await InitPackage();
  if (!package->IsInitialized()) co_return;  // InitPackage has quit
  StartCoroutine(InitUiRoots());
}

engine::Routine ZEMORA_Main::InitPackage() {
  engine::OfflinePlayModeParameters parameters;
  // The packer encrypted the bundles under the identifier this resource names.
  parameters.DecryptionServices = std::make_shared<BundleDecryption>(BundleDecryptionOptions::FromResources());
  engine::Log::Warning("asset package " + std::string(kPackageName) + " initialising");
  auto operation = package->InitializeAsync(parameters);
  co_await operation;
  // The co_return below ends this routine only, which is why InitAssetSystem tests the package
  // again after awaiting it.
  if (operation->status() != engine::AsyncOperation::Status::Succeeded) {
    CannotGoOn("the asset package " + std::string(kPackageName) + " failed to initialise: " + operation->error());
    co_return;
  }
  engine::Log::Warning("asset package " + std::string(kPackageName) + " initialised");
}

engine::Routine ZEMORA_Main::InitUiRoots() {
  engine::Log::Info("InitUI");
  auto roots = package->GetAssetInfos("UIRoot");
  engine::Log::Info(std::to_string(roots.size()));
  // Roots load one after another, and the first failure ends start-up without trying the rest.
  for (const auto& info : roots) {
    auto handle = package->LoadAssetAsync(info, 0);
    // Loading alone creates no object; the layer check after the loop relies on this callback
    // having instantiated the root.
    handle->Completed([](engine::AssetHandle& h) {
      if (h.status() == engine::AsyncOperation::Status::Succeeded) h.InstantiateSync(nullptr);
    });
    co_await handle;
    if (handle->status() != engine::AsyncOperation::Status::Succeeded) {
      CannotGoOn("the UI root " + handle->address() + " failed to load: " + handle->error());
      co_return;
    }
  }
  // A root may load well and still not hold the layer it should. An empty asset list is caught
  // here too, since the loop then has nothing to report.
  if (const UiLayer* missing = FirstMissingLayer()) {
    CannotGoOn(std::string("no UI root holds the ") + missing->layer + " layer (" + missing->rootType + ")");
    co_return;
  }
  // The view's callback comes later and may outlive this component, so it tests a handle instead
  // of holding a raw pointer.
  engine::Handle<ZEMORA_Main> self(this);
  auto* gameRoot = QOR::ZEMORA_GameUIRoot::Instance();
  gameRoot->AddView<ZEMORA_LoadingView>(kLoadingViewOrder, {}, [self](QOR::ViewResult result) {
    if (self) self->OnLoadingViewStatus(result);
  });
}

void ZEMORA_Main::OnLoadingViewStatus(QOR::ViewResult result) {
  // Other results start nothing, so the SDK and the scene never begin before the loading view is
  // up.
  if (result == QOR::ViewResult::ShowSuccess) StartCoroutine(GameStartRoutine());
}

engine::Routine ZEMORA_Main::GameStartRoutine() {
  InitSdk();
  // A deadline in real time, which a changed time scale does not stretch: a wait begun at 2.5 s
  // gives up at 12.5 s.
  const double giveUpAt = engine::Time::realtimeSinceStartup() + kSdkWaitSeconds;
  co_await engine::WaitUntil(
      [this, giveUpAt] { return IsSdkInitialized() || engine::Time::realtimeSinceStartup() >= giveUpAt; });
  // The flag is tested, not the clock, so a report that arrives just as the deadline passes still
  // counts as a report.
  if (!IsSdkInitialized()) OnSdkWaitExpired();
  // The configuration comes before the scene and the views: LocalData can give Refresh its initial
  // count only once GameConfigs is loaded.
  InitManagers();
  InitGameScene();
  if (auto* root = QOR::ZEMORA_GameUIRoot::Instance()) {
    root->AddView<ZEMORA_GameView>();
    root->AddView<ZEMORA_MainView>();
  }
  // The scene loads in the background while the views go up. If it fails, its flag stays false and
  // Finish is not reached while the application quits.
  co_await engine::WaitUntil([this] { return IsReadyToFinish(); });
  Finish();
}

void ZEMORA_Main::InitSdk() {
  // The SDK's first upload may carry the last run's payout lines.
  engine::CatchAndLog("WithdrawManager.KnowStoredAccounts", [] { WithdrawManager::KnowStoredAccounts(); });
  engine::Handle<ZEMORA_Main> self(this);
  QOR::QORSDK::Instance().Init([self](bool success, std::shared_ptr<QOR::QORUserInfo> userInfo) {
    if (self) self->OnSdkInitCompleted(success, std::move(userInfo));
  });
}

// The resend stands ahead of the state checks, so a report that comes after the road gave up still
// sends the pending payouts. From there sdkWait_ decides: it leaves Waiting once, for Reported or
// GaveUp, and never returns to it.
void ZEMORA_Main::OnSdkInitCompleted(bool success, std::shared_ptr<QOR::QORUserInfo> /*userInfo*/) {
  // Payouts left without a certain answer by an earlier run go out again once logged in.
  engine::CatchAndLog("WithdrawManager.ResendPending", [] { WithdrawManager::Instance()->ResendPending(); });
  // OnSdkWaitExpired has already done the work below, so the first late report is only logged. A
  // further one falls through to the warning.
  if (sdkWait_ == SdkWait::GaveUp && !lateReportLogged_) {
    lateReportLogged_ = true;
    engine::Log::Info(std::string("SDK start-up ended after the road went on without it (success=") +
                      (success ? "True" : "False") + "); nothing more to do");
    return;
  }
  // The SDK completes once; a second report would be a fault of its own.
  if (sdkWait_ != SdkWait::Waiting) {
    engine::Log::Warning("SDK completion reported again; ignored");
    return;
  }
  sdkWait_ = SdkWait::Reported;
  // Done for a failed start-up as well: the flag says that the wait is over, not that the SDK
  // works.
  MarkSdkInitialized();
  if (success) {
    engine::Log::Info("SDK 初始化成功");
  } else {
    engine::Log::Warning("SDK init failed (success=False); start-up goes on");
  }
  if (QOR::QORConfig::IsDebug()) QOR::Ad::ShowMaxMediationDebugger();
}

void ZEMORA_Main::OnSdkWaitExpired() {
  sdkWait_ = SdkWait::GaveUp;
  MarkSdkInitialized();
  // The cast makes the message read "10 s"; std::to_string of the double would give "10.000000".
  engine::Log::Warning("SDK start-up did not end within " + std::to_string(static_cast<int>(kSdkWaitSeconds)) +
                       " s; start-up goes on as after a failed SDK start-up");
  if (QOR::QORConfig::IsDebug()) QOR::Ad::ShowMaxMediationDebugger();
}

void ZEMORA_Main::MarkSdkInitialized() {
  // A failed currency set-up must not keep the road waiting for the SDK.
  engine::CatchAndLog("CurrencyManager.InitCurrency", [] { CurrencyManager::InitCurrency(); });
  // Set after the currency attempt, because this flag lets GameStartRoutine go on.
  sdkInitialized = true;
}

void ZEMORA_Main::InitManagers() {
  H5ControlConfig::LoadH5ControlConfig();
  GameConfigs::LoadGameConfig();
  AdHelper::Init();
  managersInitialized = true;
}

void ZEMORA_Main::InitGameScene() {
  engine::Log::Info("InitGameScene");
  engine::Handle<ZEMORA_Main> self(this);
  package->LoadAssetAsync("GameScene", 0)->Completed([self](engine::AssetHandle& h) {
    if (self) self->OnGameSceneLoaded(h);
  });
}

void ZEMORA_Main::OnGameSceneLoaded(engine::AssetHandle& handle) {
  if (handle.status() != engine::AsyncOperation::Status::Succeeded) {
    CannotGoOn("the game scene failed to load: " + handle.error());
    return;
  }
  engine::GameObject* scene = handle.InstantiateSync(nullptr);
  // A null instance and an instance without the component end in the same error.
  auto* game = scene ? scene->GetComponent<ZEMORA_GameScene>() : nullptr;
  if (!game) {
    CannotGoOn("the game scene has no ZEMORA_GameScene");
    return;
  }
  // An exception must not escape into the asset system's callback; it becomes a logged quit like
  // the other scene failures.
  try {
    game->Init();
  } catch (const std::exception& e) {
    CannotGoOn(std::string("the game scene failed to initialise: ") + e.what());
    return;
  }
  // Reached only when Init has returned normally, and it releases the last wait in
  // GameStartRoutine.
  gameSceneInitialized = true;
}

// The package and the saved switches go to the audio manager before PlayMusic asks for a track.
void ZEMORA_Main::Finish() {
  engine::Tweens::SetTweensCapacity(400, 250);
  engine::AudioManager::UseAssetPackage(package);
  engine::AudioManager::set_musicOn(LocalData::GetMusicOn());
  engine::AudioManager::set_soundOn(LocalData::GetSoundEffectsOn());
  engine::Haptics::SetHapticsActive(LocalData::GetVibrateOn());
  engine::Haptics::SetDebugMode(QOR::QORConfig::IsDebug());
  engine::Log::Info(std::string("HapticsSupported:") + (engine::Haptics::DeviceSupportsHaptics() ? "True" : "False"));
  // The loading view closes at the end of its current pass, not at this call.
  ZEMORA_LoadingView::set_LoadingCompeleted(true);
  engine::AudioManager::PlayMusic("bgmMusic", true);
  QOR::Analytics::Track("app_open_suc");
}

// Asking to quit does not end the calling function, so each caller returns straight after this.
void ZEMORA_Main::CannotGoOn(const std::string& reason) {
  engine::Log::Error("start-up cannot go on: " + reason + "; quitting");
  engine::Application::Quit(kCannotGoOnExitCode);
}

}  // namespace zemora

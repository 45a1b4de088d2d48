#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/iAd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/native/AndroidJava.h"
#include "engine/native/EngineMessages.h"

namespace QOR {

// What a NetMarvel adapter reports, on the native side's thread.
class AdInteractionListener {
 public:
  virtual ~AdInteractionListener() = default;
  virtual void OnAdLoaded(double price) = 0;
  virtual void OnAdLoadFailed(int code, const std::string& msg) = 0;
  virtual void OnAdShow() = 0;
  virtual void OnAdShowFailed(int code, const std::string& msg) = 0;
  virtual void OnAdClicked() = 0;
  virtual void OnAdClosed() = 0;
  virtual void OnReward() = 0;
};

// The Java listener interface's proxy: each call goes on, on the calling
// thread, to the listener it holds (none is fine).
class NetAdListener : public engine::AndroidJavaProxy {
 public:
  explicit NetAdListener(std::shared_ptr<AdInteractionListener> listener);

 private:
  std::shared_ptr<AdInteractionListener> listener;
};

// One Java adapter object of a placement. Over a class the app lacks it
// logs once, reads as not ready and drops loads and shows.
class NetMarvelAdWrapper {
 public:
  void Load();
  void Show();
  bool IsReady();

 protected:
  NetMarvelAdWrapper(const char* className, const std::string& placementId,
                     std::shared_ptr<AdInteractionListener> listener);

 private:
  // Any Java failure is logged; false when the call did not go through.
  bool Guarded(const char* what, const std::function<void()>& call);
  engine::AndroidJavaObject androidJavaObject;
};

class NetMarvelInterstitiaAd : public NetMarvelAdWrapper {
 public:
  NetMarvelInterstitiaAd(const std::string& placementId, std::shared_ptr<AdInteractionListener> listener);
};

class NetMarvelRewardVideoAd : public NetMarvelAdWrapper {
 public:
  NetMarvelRewardVideoAd(const std::string& placementId, std::shared_ptr<AdInteractionListener> listener);
};

// Makes a child object named after T, adds T and keeps it.
template <class T>
class BaseController {
 public:
  static T* Instance() { return _instance.Get(); }
  static T* Start(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(T::kTypeName);
    object->transform()->SetParent(parent, false);
    T* component = object->AddComponent<T>();
    _instance = engine::Handle<T>(component);
    return component;
  }

 private:
  static inline engine::Handle<T> _instance;
};

// Takes the library's by-name messages, on the main thread.
class ImpController : public engine::Component, public engine::MessageReceiver {
 public:
  static constexpr const char* kTypeName = "ImpController";
  using Callback = std::function<void()>;
  using TextCallback = std::function<void(const std::string&)>;

  ImpController();
  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }

  void StartInit();
  const engine::AndroidJavaClass* AndroidAdUtils() const { return androidAdUtils_.get(); }
  void AddInteractiveCallbacks(Callback openSuccess, Callback openFailure, Callback close, Callback rewarded);

  TextCallback taskDidLoadedDelegate;
  TextCallback taskDidLoadFailDelegate;
  Callback taskDidShowDelegate;
  TextCallback taskDidShowFailDelegate;
  Callback taskDidClickDelegate;
  Callback taskDidRewardDelegate;
  Callback taskDidHideDelegate;

 private:
  static void RunAll(const std::vector<Callback>& callbacks);
  void ClearInteractive();

  std::unique_ptr<engine::AndroidJavaClass> androidAdUtils_;
  std::vector<Callback> InteractiveOpenSuccessAc, InteractiveOpenFailureAc, InteractiveRewardedAc, InteractiveCloseAc;
};

// Starts the NetMarvel library once per run and offers its switches and
// interactive ads. Off Android, or without the utility class, calls only log.
class SdkMgr : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SdkMgr";
  const char* TypeName() const override { return kTypeName; }
  void Start() override;

  static void Init(const std::string& appId);
  static void InitSDK(const std::string& appId);
  static void SetAdDebug(bool adDebug);
  static void SetLogDebug(bool logDebug);
  static void LoadInteractive(const std::string& placementId, int rewardDelay);
  static bool IsInteractiveReady(const std::string& placementId, int rewardDelay);
  static void ReloadInteractive(const std::string& placementId, int rewardDelay);
  static void OpenInteractive(const std::string& placementId, float rewardAmount, int rewardDelay,
                              const std::string& rewardUnit, const std::string& rewardTitle,
                              const std::string& dialogTitle, const std::string& dialogContent,
                              const std::string& dialogButton, ImpController::Callback openSuccessCb,
                              ImpController::Callback openFailCb, ImpController::Callback close,
                              ImpController::Callback reward);
  static bool isInitialized();
};

}  // namespace QOR

#pragma once
#include <memory>
#include <string>

#include "app/views/IGGView.h"
#include "engine/routine/MonoBehaviour.h"

namespace engine {
class AssetHandle;
class AssetPackage;
}  // namespace engine
namespace QOR {
struct QORUserInfo;
}

namespace zemora {

// Drives the start-up road once, from the start scene: asset package, UI
// roots, loading view, SDK, configuration records, game scene, game view and
// start screen, then sound settings, music and the app-open event.
//
// The road gives the SDK kSdkWaitSeconds of real time, then goes on as after
// a failed SDK start-up. When the package, a UI root or the game scene cannot
// be loaded, it logs why and quits with exit status 1: without them there is
// nothing to show.
class ZEMORA_Main : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_Main";
  static constexpr double kSdkWaitSeconds = 10;
  static constexpr int kCannotGoOnExitCode = 1;
  const char* TypeName() const override { return kTypeName; }

  void Start() override;

  engine::Routine InitAssetSystem();
  engine::Routine InitPackage();
  engine::Routine InitUiRoots();
  engine::Routine GameStartRoutine();

  void OnLoadingViewStatus(QOR::ViewResult result);
  void InitSdk();
  // Acts on its first call only, and only while the road still waits for it.
  void OnSdkInitCompleted(bool success, std::shared_ptr<QOR::QORUserInfo> userInfo);
  void InitManagers();
  void InitGameScene();
  void OnGameSceneLoaded(engine::AssetHandle& handle);

  bool IsSdkInitialized() const { return sdkInitialized; }
  bool IsReadyToFinish() const { return managersInitialized && gameSceneInitialized; }

  bool sdkInitialized = false;
  bool managersInitialized = false;
  bool gameSceneInitialized = false;
  engine::AssetPackage* package = nullptr;

 private:
  enum class SdkWait { Waiting, Reported, GaveUp };

  void OnSdkWaitExpired();
  void MarkSdkInitialized();
  void Finish();
  void CannotGoOn(const std::string& reason);

  SdkWait sdkWait_ = SdkWait::Waiting;
  bool lateReportLogged_ = false;
};

}  // namespace zemora

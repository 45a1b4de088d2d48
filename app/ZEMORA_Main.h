#pragma once
#include <memory>

#include "app/IGGView.h"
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
class ZEMORA_Main : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_Main";
  const char* TypeName() const override { return kTypeName; }

  void Start() override;

  engine::Routine InitAssetSystem();
  engine::Routine InitPackage();
  engine::Routine InitUiRoots();
  engine::Routine GameStartRoutine();

  void OnLoadingViewStatus(QOR::ViewResult result);
  void InitSdk();
  // Acts on its first call only.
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
  void Finish();

  bool sdkReported_ = false;
};

}  // namespace zemora

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ZEMORA_GGView.h"
#include "engine/routine/MonoBehaviour.h"

namespace engine {
class AssetPackage;
}
namespace QOR {
struct QORUserInfo;
}

// Stand-ins for the classes the start-up road calls that are not built yet.
// Each completes at once (the SDK on the next frame) and logs what it stands
// in for; the class that replaces one removes it from here and from its callers.
namespace zemora::placeholder {

// What the stand-ins were asked and what they answer; reset with every engine.
struct StartupRecord {
  bool sdkInitSuccess = true;  // the SDK stand-in's outcome
  int sdkInits = 0;
  int h5ControlConfigLoads = 0;
  int gameConfigLoads = 0;
  int adHelperInits = 0;
  int currencyInits = 0;
  int debuggerOpens = 0;
  int gameSceneInits = 0;
  std::vector<std::string> tracked;

  static StartupRecord& Get();
};

using SdkInitCompleted = std::function<void(bool success, std::shared_ptr<QOR::QORUserInfo> userInfo)>;

// QORSDK.Instance.Init: reports sdkInitSuccess, with no user, on the next frame.
void QORSDKInit(SdkInitCompleted onCompleted);
// H5ControlConfig and GameConfigs loading their records.
void LoadH5ControlConfig();
void LoadGameConfig();
// AdHelper.Init.
void AdHelperInit();
// CurrencyManager.InitCurrency.
void InitCurrency();
// The ad layer's MAX mediation debugger.
void ShowMaxMediationDebugger();
// Analytics.Track with no parameters.
void AnalyticsTrack(const std::string& eventName);
// The UI effects' ViewEvents notice.
void RaiseViewEvents(const std::string& rootName, int count);
// The localization package loads its term table on its own; ours does not yet.
void LoadTermTables(engine::AssetPackage& package);

// ZEMORA_GameScene: the board. Init only logs.
class ZEMORA_GameScene : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_GameScene";
  const char* TypeName() const override { return kTypeName; }
  void Init();
};

// ZEMORA_GameView: the board's view; nothing of its own yet.
class ZEMORA_GameView : public QOR::ZEMORA_GGView<ZEMORA_GameView> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_GameView";
};

void RegisterPlaceholderTypes();

}  // namespace zemora::placeholder

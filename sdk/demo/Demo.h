#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/MonoBehaviour.h"
#include "engine/vendor/AttributionSdk.h"
#include "sdk/QORSDKMgr.h"
#include "sdk/http/api/NetConfigRecords.h"
#include "sdk/tracking/Analytics.h"

namespace QOR {

// What the demo calls: the facade, and the currency model after start-up.
// The program's form forwards to QORSDK; tests give a recording one.
class DemoSdk {
 public:
  virtual ~DemoSdk() = default;
  virtual void Init(QORSDKMgr::OnInitCompleted done) = 0;
  virtual void InitCurrency() = 0;
  virtual void Track(const std::string& eventName, const std::vector<TrackArg>& args) = 0;
  virtual void TrackImmediately(const std::string& eventName, const std::vector<TrackArg>& args) = 0;
  virtual void AddNotify(const std::string& id, float delay, const std::string& title, const std::string& body,
                         const std::string& data) = 0;
  virtual void RemoteNotify(const std::string& id) = 0;
  virtual bool IsRewardVideoReady() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual bool IsOpenAdReady() = 0;
  virtual void ShowRewardVideo(const std::string& scene, std::function<void()> didReward,
                               std::function<void()> didFail) = 0;
  virtual void ShowInterstitial(const std::string& scene, std::function<void()> didHide,
                                std::function<void()> didFail) = 0;
  virtual void ShowOpenAd(const std::string& scene, std::function<void()> didHide, std::function<void()> didFail) = 0;
  virtual void FetchGameConfig(const std::string& bizCodes, OnGameConfigCompleted done) = 0;
  virtual void FetchVokConfig(const std::string& bizCodes, OnStrategyCompleted done) = 0;
  virtual void GenerateInviteLink(const engine::VendorDictionary& extend,
                                  std::function<void(const std::string&)> done) = 0;
  virtual void ShowH5(const std::string& scene, float reward, std::function<void()> close,
                      std::function<void(bool)> rewarded) = 0;

  static std::shared_ptr<DemoSdk> Facade();
};

// The SDK test scene: starts the SDK and offers one operation per button.
class Demo : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "Demo";
  const char* TypeName() const override { return kTypeName; }

  std::shared_ptr<DemoSdk> sdk = DemoSdk::Facade();

  void Start() override;

  void Track();
  void TrackImmediately();
  void AddNotify();
  void RemoveNotify();
  void CheckVideo();
  void CheckIns();
  void CheckOpen();
  void ShowVideo();
  void ShowIns();
  void ShowOpen();
  void GetGameConfig();
  void GetStrategy();
  void GetInviteLink();
  void ShowH5();

  // The scene's buttons, in this order: name and operation.
  static const std::vector<std::pair<const char*, void (Demo::*)()>>& Buttons();
  // A canvas with one button per operation, for --scene demo.
  static Demo* BuildScene();
};

}  // namespace QOR

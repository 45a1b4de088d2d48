#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/vendor/AttributionSdk.h"
#include "sdk/QORSDKMgr.h"
#include "sdk/QORUserInfo.h"
#include "sdk/http/api/NetConfigMgr.h"
#include "sdk/http/api/NetConfigRecords.h"
#include "sdk/http/api/PEVRecords.h"
#include "sdk/tracking/Analytics.h"

namespace QOR {

// The H5 waterfall's own types (ads/h5); callers that read them include it.
struct H5ShowResult;
struct H5UrlConfig;

// The game's one way into the SDK. Init starts it; everything else forwards
// to the ad layer, the H5 waterfall, the HTTP clients, tracking and the
// module configuration. Holds no state.
class QORSDK {
 public:
  // An app key this long or shorter cannot be real.
  static constexpr std::size_t kMinAppKeyLength = 8;
  // The language of every platform but Android.
  static constexpr std::string_view kDefaultLanguage = "en";

  static QORSDK& Instance();

  // Completes once: with false and no user for a short app key, else after
  // login, the start-up strategy and the module configuration.
  void Init(QORSDKMgr::OnInitCompleted completedCallback);
  // Null until the device's unique id has arrived; callers check.
  std::shared_ptr<QORUserInfo> GetUserInfo() const;
  // The device locale's language on Android, else "en".
  static std::string GetLanguage();

  void GenerateInviteLink(const engine::VendorDictionary& extendDict,
                          std::function<void(const std::string& link)> completeCallback);

  void ShowRewardVideo(const std::string& sceneId, std::function<void()> didReward, std::function<void()> didFail);
  bool IsRewardVideoReady();
  void ShowInterstitial(const std::string& sceneId, std::function<void()> didHide, std::function<void()> didFail);
  bool IsInterstitialReady();
  void ShowOpenAd(const std::string& sceneId, std::function<void()> didHide, std::function<void()> didFail);
  bool IsOpenAdReady();

  H5ShowResult ShowH5(const std::string& h5AdScene, float rewardAmount, std::function<void()> close,
                      std::function<void(bool)> reward);
  int GetH5AdCount();
  // Null: no page would open now.
  const H5UrlConfig* GetNextUrl(const std::string& h5AdScene);

  // data is not sent: the push always carries empty data.
  void AddNotify(const std::string& uniqueId, float delay, const std::string& title, const std::string& body,
                 const std::string& data);
  void RemoteNotify(const std::string& uinqueId);

  // The params-array forms of Analytics (TrackArgs, TrackImmediatelyArgs).
  void Track(const std::string& eventName, const std::vector<TrackArg>& args = {});
  void TrackImmediately(const std::string& eventName, const std::vector<TrackArg>& args = {});

  void FetchGameConfig(const std::string& bizCodes, OnGameConfigCompleted completeAction);
  void FetchVokConfig(const std::string& bizCodes, OnStrategyCompleted completeAction);

  // After each module configuration that loads (also one that comes after
  // start-up went on without the SDK).
  static engine::Event<>& ModuleConfigLoaded() { return NetConfigMgr::ModuleConfigLoaded(); }
  std::optional<std::string> GetExtraJson(const std::string& moduleName) {
    return NetConfigMgr::GetModuleJson(moduleName);
  }
  template <class T>
  T GetExtraConfig(const std::string& moduleName) {
    return NetConfigMgr::GetExtraConfig<T>(moduleName);
  }
  template <class T>
  T GetObjectConfig(const std::string& moduleName, const std::string& configName) {
    return NetConfigMgr::GetObjectConfig<T>(moduleName, configName);
  }

  static void RequestMicroWithdraw(int assetsType, const std::string& paymentType, const std::string& account,
                                   const std::string& name, double amount,
                                   std::function<void(bool, const WithdrawRequestResponse&)> act,
                                   const std::string& disanfangzhanghuleixing, const std::string& gerenshibiehao,
                                   const std::string& orderId = "");
};

}  // namespace QOR

#include "sdk/demo/Demo.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"

namespace {

// Writes every call with its arguments; callbacks are kept to be run by the test.
class RecordingSdk : public QOR::DemoSdk {
 public:
  std::vector<std::string> calls;
  QOR::QORSDKMgr::OnInitCompleted init;
  std::function<void()> h5Close;
  std::function<void(bool)> h5Reward;
  std::function<void(const std::string&)> invite;
  bool ready = true;

  void Init(QOR::QORSDKMgr::OnInitCompleted done) override {
    calls.push_back("Init");
    init = std::move(done);
  }
  void InitCurrency() override { calls.push_back("InitCurrency"); }
  void Track(const std::string& e, const std::vector<QOR::TrackArg>& a) override {
    calls.push_back("Track " + e + Args(a));
  }
  void TrackImmediately(const std::string& e, const std::vector<QOR::TrackArg>& a) override {
    calls.push_back("TrackImmediately " + e + Args(a));
  }
  void AddNotify(const std::string& id, float delay, const std::string& title, const std::string& body,
                 const std::string& data) override {
    calls.push_back("AddNotify " + id + " " + std::to_string(static_cast<int>(delay)) + " " + title + " " + body +
                    " [" + data + "]");
  }
  void RemoteNotify(const std::string& id) override { calls.push_back("RemoteNotify " + id); }
  bool IsRewardVideoReady() override { return calls.push_back("IsRewardVideoReady"), ready; }
  bool IsInterstitialReady() override { return calls.push_back("IsInterstitialReady"), ready; }
  bool IsOpenAdReady() override { return calls.push_back("IsOpenAdReady"), !ready; }
  void ShowRewardVideo(const std::string& s, std::function<void()>, std::function<void()>) override {
    calls.push_back("ShowRewardVideo " + s);
  }
  void ShowInterstitial(const std::string& s, std::function<void()>, std::function<void()>) override {
    calls.push_back("ShowInterstitial " + s);
  }
  void ShowOpenAd(const std::string& s, std::function<void()>, std::function<void()>) override {
    calls.push_back("ShowOpenAd " + s);
  }
  void FetchGameConfig(const std::string& b, QOR::OnGameConfigCompleted) override {
    calls.push_back("FetchGameConfig " + b);
  }
  void FetchVokConfig(const std::string& b, QOR::OnStrategyCompleted) override {
    calls.push_back("FetchVokConfig " + b);
  }
  void GenerateInviteLink(const engine::VendorDictionary& e, std::function<void(const std::string&)> d) override {
    calls.push_back("GenerateInviteLink " + std::to_string(e.size()));
    invite = std::move(d);
  }
  void ShowH5(const std::string& s, float r, std::function<void()> c, std::function<void(bool)> w) override {
    calls.push_back("ShowH5 " + s + " " + std::to_string(static_cast<int>(r)));
    h5Close = std::move(c);
    h5Reward = std::move(w);
  }

 private:
  static std::string Args(const std::vector<QOR::TrackArg>& a) {
    std::string s;
    for (const auto& x : a) s += " " + x.ToString();
    return s;
  }
};

TEST(DemoTest, InitAlwaysStartsTheCurrencyThenLogs) {
  for (bool success : {true, false}) {
    engine::Engine engine;
    engine::LogCapture log;
    auto sdk = std::make_shared<RecordingSdk>();
    auto* demo = engine::GameObject::Create("Demo")->AddComponent<QOR::Demo>();
    demo->sdk = sdk;
    engine.StepFrames(1);
    ASSERT_TRUE(sdk->init);
    sdk->init(success, nullptr);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"Init", "InitCurrency"}));
    EXPECT_TRUE(log.Contains(success ? "SDK 初始化成功" : "SDK 初始化失败"));
  }
}

TEST(DemoTest, EveryButtonReachesItsFacadeCall) {
  engine::Engine engine;
  engine::LogCapture log;
  QOR::Demo* demo = QOR::Demo::BuildScene();
  auto sdk = std::make_shared<RecordingSdk>();
  demo->sdk = sdk;
  for (const auto& [name, method] : QOR::Demo::Buttons()) {
    auto* button = engine::GameObject::Find(name)->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->onClick.Invoke();
  }
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{
                            "Track test testKey 222",
                            "TrackImmediately test testKey 222",
                            "AddNotify TEST_ID 10 TITLE TEST CONTENT []",
                            "RemoteNotify TEST_ID",
                            "IsRewardVideoReady",
                            "IsInterstitialReady",
                            "IsOpenAdReady",
                            "ShowRewardVideo TEST",
                            "ShowInterstitial TEST_INS",
                            "ShowOpenAd TEST_INS",
                            "FetchGameConfig LocalValueConfig",
                            "FetchVokConfig LocalValueConfig",
                            "GenerateInviteLink 0",
                            "ShowH5 Test 100",
                        }));
  EXPECT_EQ(log.Count("SDK :True"), 2u);
  EXPECT_EQ(log.Count("SDK :False"), 1u);
  sdk->invite("https://x.example/i");
  EXPECT_TRUE(log.Contains("SDK :https://x.example/i"));
  sdk->h5Reward(true);
  sdk->h5Reward(false);
  sdk->h5Close();
  EXPECT_TRUE(log.Contains("ShowH5 reward double"));
  EXPECT_TRUE(log.Contains("ShowH5 reward no double"));
  EXPECT_TRUE(log.Contains("ShowH5 close")) << "the close line is its own";
}

}  // namespace

#include "sdk/demo/Demo.h"

#include "ads/h5/WaterfallH5Config.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"
#include "sdk/QORSDK.h"

namespace QOR {
namespace {

class FacadeSdk : public DemoSdk {
 public:
  void Init(QORSDKMgr::OnInitCompleted done) override { QORSDK::Instance().Init(std::move(done)); }
  void InitCurrency() override { zemora::CurrencyManager::InitCurrency(); }
  void Track(const std::string& e, const std::vector<TrackArg>& a) override { QORSDK::Instance().Track(e, a); }
  void TrackImmediately(const std::string& e, const std::vector<TrackArg>& a) override {
    QORSDK::Instance().TrackImmediately(e, a);
  }
  void AddNotify(const std::string& id, float delay, const std::string& title, const std::string& body,
                 const std::string& data) override {
    QORSDK::Instance().AddNotify(id, delay, title, body, data);
  }
  void RemoteNotify(const std::string& id) override { QORSDK::Instance().RemoteNotify(id); }
  bool IsRewardVideoReady() override { return QORSDK::Instance().IsRewardVideoReady(); }
  bool IsInterstitialReady() override { return QORSDK::Instance().IsInterstitialReady(); }
  bool IsOpenAdReady() override { return QORSDK::Instance().IsOpenAdReady(); }
  void ShowRewardVideo(const std::string& s, std::function<void()> r, std::function<void()> f) override {
    QORSDK::Instance().ShowRewardVideo(s, std::move(r), std::move(f));
  }
  void ShowInterstitial(const std::string& s, std::function<void()> h, std::function<void()> f) override {
    QORSDK::Instance().ShowInterstitial(s, std::move(h), std::move(f));
  }
  void ShowOpenAd(const std::string& s, std::function<void()> h, std::function<void()> f) override {
    QORSDK::Instance().ShowOpenAd(s, std::move(h), std::move(f));
  }
  void FetchGameConfig(const std::string& b, OnGameConfigCompleted d) override {
    QORSDK::Instance().FetchGameConfig(b, std::move(d));
  }
  void FetchVokConfig(const std::string& b, OnStrategyCompleted d) override {
    QORSDK::Instance().FetchVokConfig(b, std::move(d));
  }
  void GenerateInviteLink(const engine::VendorDictionary& e, std::function<void(const std::string&)> d) override {
    QORSDK::Instance().GenerateInviteLink(e, std::move(d));
  }
  void ShowH5(const std::string& s, float r, std::function<void()> c, std::function<void(bool)> w) override {
    QORSDK::Instance().ShowH5(s, r, std::move(c), std::move(w));
  }
};

std::string Flag(bool v) { return v ? "True" : "False"; }

}  // namespace

std::shared_ptr<DemoSdk> DemoSdk::Facade() { return std::make_shared<FacadeSdk>(); }

void Demo::Start() {
  std::weak_ptr<DemoSdk> weak = sdk;  // the SDK keeps this callback: no cycle
  sdk->Init([weak](bool success, std::shared_ptr<QORUserInfo>) {
    // The currency model starts either way; it copes without a configuration.
    if (auto s = weak.lock()) s->InitCurrency();
    engine::Log::Info(success ? "SDK 初始化成功" : "SDK 初始化失败");
  });
}

void Demo::Track() { sdk->Track("test", {TrackArg("testKey"), TrackArg(222)}); }
void Demo::TrackImmediately() { sdk->TrackImmediately("test", {TrackArg("testKey"), TrackArg(222)}); }
void Demo::AddNotify() { sdk->AddNotify("TEST_ID", 10, "TITLE", "TEST CONTENT", ""); }
void Demo::RemoveNotify() { sdk->RemoteNotify("TEST_ID"); }
void Demo::CheckVideo() { engine::Log::Info("SDK :" + Flag(sdk->IsRewardVideoReady())); }
void Demo::CheckIns() { engine::Log::Info("SDK :" + Flag(sdk->IsInterstitialReady())); }
void Demo::CheckOpen() { engine::Log::Info("SDK :" + Flag(sdk->IsOpenAdReady())); }
void Demo::ShowVideo() {
  sdk->ShowRewardVideo(
      "TEST", [] {}, [] {});
}
void Demo::ShowIns() {
  sdk->ShowInterstitial(
      "TEST_INS", [] {}, [] {});
}
void Demo::ShowOpen() {
  sdk->ShowOpenAd(
      "TEST_INS", [] {}, [] {});
}

void Demo::GetGameConfig() {
  sdk->FetchGameConfig("LocalValueConfig", [](bool success, const std::vector<GameConfig>* configs) {
    engine::Log::Warning(Flag(success));
    std::string list = "[";
    if (configs) {
      for (const auto& c : *configs) list += (list.size() > 1 ? "," : "") + c.bCode + ":" + c.ContentText();
    }
    engine::Log::Warning(list + "]");
  });
}

void Demo::GetStrategy() {
  sdk->FetchVokConfig("LocalValueConfig", [](bool success, const std::vector<VokData>* datas) {
    if (!success || !datas) return;
    std::size_t pairs = 0;
    for (const auto& d : *datas) pairs += d.fields.size();
    (void)pairs;  // walked and not shown, as the scene does
  });
}

void Demo::GetInviteLink() {
  sdk->GenerateInviteLink({}, [](const std::string& link) { engine::Log::Info("SDK :" + link); });
}

void Demo::ShowH5() {
  sdk->ShowH5(
      "Test", 100, [] { engine::Log::Info("ShowH5 close"); },
      [](bool doubled) { engine::Log::Info(doubled ? "ShowH5 reward double" : "ShowH5 reward no double"); });
}

const std::vector<std::pair<const char*, void (Demo::*)()>>& Demo::Buttons() {
  static const std::vector<std::pair<const char*, void (Demo::*)()>> buttons = {
      {"Track", &Demo::Track},
      {"TrackImmediately", &Demo::TrackImmediately},
      {"AddNotify", &Demo::AddNotify},
      {"RemoveNotify", &Demo::RemoveNotify},
      {"CheckVideo", &Demo::CheckVideo},
      {"CheckIns", &Demo::CheckIns},
      {"CheckOpen", &Demo::CheckOpen},
      {"ShowVideo", &Demo::ShowVideo},
      {"ShowIns", &Demo::ShowIns},
      {"ShowOpen", &Demo::ShowOpen},
      {"GetGameConfig", &Demo::GetGameConfig},
      {"GetStrategy", &Demo::GetStrategy},
      {"GetInviteLink", &Demo::GetInviteLink},
      {"ShowH5", &Demo::ShowH5},
  };
  return buttons;
}

namespace {

// The button's name across its face, so that a screenshot shows what each does.
void AddLabel(engine::RectTransform& button, const char* name) {
  auto* go = engine::Engine::Current().CreateGameObject("Label", std::make_unique<engine::RectTransform>());
  auto* rt = go->transformAs<engine::RectTransform>();
  rt->SetParent(&button, false);
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({1, 1});
  rt->set_sizeDelta({0, 0});
  auto* label = go->AddComponent<engine::Text>();
  label->set_text(name);
  label->set_fontSize(44);
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_color(engine::Color::black());
  label->set_raycastTarget(false);
}

}  // namespace

Demo* Demo::BuildScene() {
  auto& engine = engine::Engine::Current();
  engine.LoadScene("DemoScene");
  auto* canvasGo = engine.CreateGameObject("Canvas", std::make_unique<engine::RectTransform>());
  canvasGo->AddComponent<engine::Canvas>();
  auto* demo = engine::GameObject::Create("Demo")->AddComponent<Demo>();
  engine::Handle<Demo> handle(demo);
  const auto& buttons = Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto* go = engine.CreateGameObject(buttons[i].first, std::make_unique<engine::RectTransform>());
    auto* rt = go->transformAs<engine::RectTransform>();
    rt->SetParent(canvasGo->transform(), false);
    rt->set_anchorMin({0.5f, 1});
    rt->set_anchorMax({0.5f, 1});
    rt->set_sizeDelta({600, 100});
    rt->set_anchoredPosition({0, -100.0f - 120.0f * static_cast<float>(i)});
    go->AddComponent<engine::Image>();
    AddLabel(*rt, buttons[i].first);
    auto method = buttons[i].second;
    go->AddComponent<engine::Button>()->onClick.Add([handle, method] {
      if (handle) (handle.Get()->*method)();
    });
    engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(nullptr, rt->position());
    engine::Log::Info("demo button " + std::string(buttons[i].first) + " at " + std::to_string(static_cast<int>(at.x)) +
                      "," + std::to_string(static_cast<int>(at.y)));
  }
  return demo;
}

}  // namespace QOR

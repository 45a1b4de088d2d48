#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "features/H5RewardRecord.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace QOR {
struct H5UrlConfig;
class Timer;
}  // namespace QOR

namespace zemora {

// The game screen's button to an H5 reward page. Hidden, it counts seconds
// of game time to its first appearance, then shows whenever the SDK has a
// page and today's clicks are below the limit; a click opens the page, and
// the page's reward is credited as cash and flown in, after which it hides
// and counts again. It sits in the game view, at its place "H5Entrance".
class ZEMORA_H5Entrance : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ZEMORA_H5Entrance";
  static constexpr const char* kShowEvent = "h5ad_show";
  static constexpr const char* kFirstShowKey = "FirstShowH5Entrance";
  const char* TypeName() const override { return kTypeName; }

  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;
  void Start() override;
  void OnDestroy() override;

  void StartCycle();
  void Tick();
  void Show();
  void OnClick();
  void OnReward(bool isDouble);

  bool pending() const { return pending_; }
  bool timerRunning() const;

  engine::Button* btn = nullptr;
  engine::Text* TMP_NMReward = nullptr;
  engine::GameObject* GameObj_Guide = nullptr;
  engine::GameObject* GameObj_Finger = nullptr;
  engine::Animator* Animator_Entrance = nullptr;

  H5RewardRecord config;
  // The page on offer; from a click, the page that opened.
  const QOR::H5UrlConfig* h5Url = nullptr;
  double reward = 0;
  std::shared_ptr<QOR::Timer> timer;
  bool shownOnce = false;
  int ticks = 0;

 private:
  void StopTimer();
  void EndUnanswered();
  bool UnderDailyLimit() const;

  // A page is open: further clicks wait for its reward or close.
  bool pending_ = false;
};

}  // namespace zemora

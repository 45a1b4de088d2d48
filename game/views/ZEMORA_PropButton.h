#pragma once
#include "app/framework/EventCenter.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/board/PropType.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace zemora {

// The refresh prop: a press shuffles the board and uses one; with none left
// it offers a rewarded video that refills it.
// Fields: "propType" (the PropType number).
class ZEMORA_PropButton : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_PropButton";
  static constexpr const char* kVideoPlacement = "video_ad_refresh";

  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;
  void OnDestroy() override;

  // Once, by the game view.
  void Init();
  // Shows the count badge while some are left, else the video badge; true when some are left.
  bool CheckUseable();
  void OnPressed();
  bool videoPending() const { return videoPending_; }

  PropType propType = PropType::Refresh;
  engine::GameObject* countBadge = nullptr;
  engine::GameObject* adBadge = nullptr;
  engine::Text* countText = nullptr;
  engine::Animator* animator = nullptr;
  engine::Button* button = nullptr;

 private:
  void AskForVideo();
  void SetTrigger(const char* name);

  CallBack<> onNoMove_;
  CallBack<> onRescue_;
  bool videoPending_ = false;
};

}  // namespace zemora

#pragma once
#include <vector>

#include "app/framework/EventCenter.h"
#include "engine/core/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Animator.h"

namespace engine {
class GameObject;
}

namespace zemora {

// The banner of a merge chain of two or more combos; a chain long enough for
// the cash balance queues the combo popup, unless one is showing or cooling
// down. Fields: "Tips" (one object per combo count from 2 up). Its "Show"
// clip ends with the event "Hide", which puts the tips away.
class ZEMORA_ComboShow : public engine::MonoBehaviour, public engine::AnimationEventTarget {
 public:
  static constexpr const char* kTypeName = "ZEMORA_ComboShow";

  const char* TypeName() const override { return kTypeName; }
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;
  void Start() override;
  void OnDestroy() override;
  bool InvokeAnimationEvent(const std::string& method) override;

  void AddCombo(int combo);

  std::vector<engine::Handle<engine::GameObject>> Tips;

 private:
  void ShowTip(int combo);
  static void QueuePopup();

  engine::Animator* animator_ = nullptr;
  CallBack<int> onChainEnded_;
};

}  // namespace zemora

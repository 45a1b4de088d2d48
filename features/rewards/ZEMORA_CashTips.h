#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/routine/MonoBehaviour.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace zemora {

// The plus-amount label that floats up where a merge paid and fades.
// Fields: "TMP_Amount", "CanvasGroup".
class ZEMORA_CashTips : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_CashTips";
  static constexpr float kRise = 80;
  static constexpr float kSeconds = 2;
  static constexpr float kFadeAt = 1;

  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;

  // Shows amount at the world position; done runs once the label is put away.
  void Show(engine::Vector3 position, double amount, std::function<void()> done);

  engine::Text* TMP_Amount = nullptr;
  engine::CanvasGroup* CanvasGroup = nullptr;
};

}  // namespace zemora

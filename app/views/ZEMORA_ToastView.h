#pragma once
#include <string>

#include "app/views/ZEMORA_GGView.h"

namespace engine {
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine

namespace QOR {

// A short message that fades and slides in, stays, then fades and slides out
// and closes itself.
class ZEMORA_ToastView : public ZEMORA_GGView<ZEMORA_ToastView> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_ToastView";
  static constexpr float kUnsetY = -100000.0f;

  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;

  // A new toast view on the toast root each call.
  static void Show(const std::string& text, float duration);
  void ShowToastNow(const std::string& text, float duration);

  engine::Transform* toast = nullptr;
  engine::Text* contentText = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  float baseY = kUnsetY;
  bool isShowing = false;
};

}  // namespace QOR

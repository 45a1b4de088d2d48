#include "app/views/ZEMORA_ToastView.h"

#include "app/startup/ZEMORA_UIRoots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace QOR {
namespace {

constexpr float kOffset = 30.0f;
constexpr float kFade = 0.3f;

engine::Tween Fade(engine::CanvasGroup* group, float to, float duration) {
  return engine::Tweens::To<float>([group] { return group->alpha(); }, [group](float a) { group->set_alpha(a); }, to,
                                   duration)
      .SetLink(group->gameObject());
}

}  // namespace

void ZEMORA_ToastView::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  ZEMORA_GGView::Deserialize(fields, context);
  context.Read(fields, "toast", toast);
  context.Read(fields, "contentText", contentText);
  context.Read(fields, "canvasGroup", canvasGroup);
}

void ZEMORA_ToastView::Show(const std::string& text, float duration) {
  auto* root = ZEMORA_ToastUIRoot::Instance();
  if (!root) return;
  root->AddView<ZEMORA_ToastView>([text, duration](ZEMORA_ToastView* view) { view->ShowToastNow(text, duration); });
}

void ZEMORA_ToastView::ShowToastNow(const std::string& text, float duration) {
  if (!toast || !canvasGroup) {
    engine::Log::Error("ZEMORA_ToastView: the template lacks its toast or canvas group");
    return;
  }
  if (baseY == kUnsetY) baseY = toast->localPosition().y;
  if (contentText) contentText->set_text(text);
  if (isShowing) return;
  isShowing = true;
  // All six start together; the later ones read their start value when their
  // delay ends, after the earlier ones have moved it.
  Fade(canvasGroup, 0, 0);
  engine::DOLocalMoveY(toast, baseY - kOffset, 0);
  Fade(canvasGroup, 1, kFade);
  engine::DOLocalMoveY(toast, baseY, kFade);
  Fade(canvasGroup, 0, kFade).SetDelay(duration);
  engine::DOLocalMoveY(toast, baseY + kOffset, kFade).SetDelay(duration).OnComplete([this] {
    isShowing = false;
    Close();
  });
}

}  // namespace QOR

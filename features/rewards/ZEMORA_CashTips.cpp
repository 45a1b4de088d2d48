/*
 * Puts a formatted cash amount at a world position, lets it rise and fade, then hides the object
 * and calls back. Show sets the text and place first, has KeepOnScreen pull the label inside the
 * screen, and only then reads the height from which the rise is reckoned. The tween's callbacks
 * hold handles instead of raw pointers and look them up at each use.
 */
#include "features/rewards/ZEMORA_CashTips.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/RewardRules.h"

namespace zemora {
namespace {

// How far a span must move to lie inside [low, high]; a longer one keeps its low end in.
float ShiftInto(float min, float max, float low, float high) {
  if (min < low) return low - min;
  // A span of 450 to 610 in -540 to 540 gives max(-70, -990) = -70. One of -500 to 700 is too
  // long: max(-160, -40) = -40 sets its low end on -540 and lets the high end stick out.
  if (max > high) return std::max(high - max, low - min);
  return 0;
}

// Moves the label, with the height it will rise, inside its root canvas
// (the screen): a merge at the board's edge would put half of it off.
void KeepOnScreen(engine::Transform* label, float rise) {
  auto* rect = dynamic_cast<engine::RectTransform*>(label);
  auto* canvas = label->gameObject()->GetComponentInParent<engine::Canvas>();
  auto* screen = canvas ? dynamic_cast<engine::RectTransform*>(canvas->rootCanvas()->transform()) : nullptr;
  if (!rect || !screen) return;
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // In the canvas's own units, where the rise is measured too.
  const engine::Vector3 low = screen->InverseTransformPoint(corners[0]);
  const engine::Vector3 high = screen->InverseTransformPoint(corners[2]);
  const engine::Rect area = screen->rect();
  const engine::Vector3 shift{ShiftInto(low.x, high.x, area.xMin(), area.xMax()),
                              ShiftInto(low.y, high.y + rise, area.yMin(), area.yMax()), 0};
  if (shift.x == 0 && shift.y == 0) return;
  // The shift is in canvas units but the position is in world units, so the origin is converted,
  // moved and converted back.
  const engine::Vector3 origin = screen->InverseTransformPoint(label->position());
  label->set_position(screen->TransformPoint(origin + shift));
}

}  // namespace

void ZEMORA_CashTips::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  MonoBehaviour::Deserialize(fields, context);
  context.Read(fields, "TMP_Amount", TMP_Amount);
  context.Read(fields, "CanvasGroup", CanvasGroup);
}

void ZEMORA_CashTips::Show(engine::Vector3 position, double amount, std::function<void()> done) {
  gameObject()->SetActive(true);
  if (TMP_Amount) TMP_Amount->set_text(RewardRules::FormatCashWithIcon(amount, CurrencyManager::kCash));
  transform()->set_position(position);
  KeepOnScreen(transform(), kRise);
  engine::Handle<engine::CanvasGroup> group(CanvasGroup);
  // A finished run leaves alpha at 0, so a label used again has to be made opaque first.
  if (CanvasGroup) CanvasGroup->set_alpha(1);
  // Read after KeepOnScreen, or the end height would ignore the shift.
  const float y = transform()->localPosition().y;
  engine::Sequence sequence = engine::Tweens::Sequence();
  sequence.Append(engine::DOLocalMoveY(transform(), y + kRise, kSeconds));
  // The fade overlaps the rise: it starts at 1 second and lasts 2 - 1 = 1, so both end at 2
  // seconds.
  sequence.Insert(kFadeAt, engine::Tweens::To<float>([group] { return group ? group->alpha() : 0.0f; },
                                                     [group](float a) {
                                                       if (auto* g = group.Get()) g->set_alpha(a);
                                                     },
                                                     0.0f, kSeconds - kFadeAt));
  engine::Handle<engine::GameObject> self(gameObject());
  sequence.OnComplete([self, done = std::move(done)] {
    // done runs even when the label's object has gone by then.
    if (auto* go = self.Get()) go->SetActive(false);
    if (done) done();
  });
  sequence.SetLink(gameObject());
}

}  // namespace zemora

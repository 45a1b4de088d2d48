#include "features/rewards/ZEMORA_CashTips.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/CurrencyManager.h"
#include "game/RewardRules.h"

namespace zemora {

void ZEMORA_CashTips::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  MonoBehaviour::Deserialize(fields, context);
  context.Read(fields, "TMP_Amount", TMP_Amount);
  context.Read(fields, "CanvasGroup", CanvasGroup);
}

void ZEMORA_CashTips::Show(engine::Vector3 position, double amount, std::function<void()> done) {
  gameObject()->SetActive(true);
  if (TMP_Amount) TMP_Amount->set_text(RewardRules::FormatCashWithIcon(amount, CurrencyManager::kCash));
  transform()->set_position(position);
  engine::Handle<engine::CanvasGroup> group(CanvasGroup);
  if (CanvasGroup) CanvasGroup->set_alpha(1);
  const float y = transform()->localPosition().y;
  engine::Sequence sequence = engine::Tweens::Sequence();
  sequence.Append(engine::DOLocalMoveY(transform(), y + kRise, kSeconds));
  sequence.Insert(kFadeAt, engine::Tweens::To<float>([group] { return group ? group->alpha() : 0.0f; },
                                                     [group](float a) {
                                                       if (auto* g = group.Get()) g->set_alpha(a);
                                                     },
                                                     0.0f, kSeconds - kFadeAt));
  engine::Handle<engine::GameObject> self(gameObject());
  sequence.OnComplete([self, done = std::move(done)] {
    if (auto* go = self.Get()) go->SetActive(false);
    if (done) done();
  });
  sequence.SetLink(gameObject());
}

}  // namespace zemora

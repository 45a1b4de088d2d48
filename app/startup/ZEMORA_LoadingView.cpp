/*
 * Runs the loading bar as a tween sequence that starts over until start-up reports that it is
 * done. Start clears the shared flag, binds the widgets, fills the tip list and plays the
 * sequence. The flag is looked at only when a pass ends, so the view may stay up for most of a
 * pass after it is set.
 */
#include "app/startup/ZEMORA_LoadingView.h"

#include <algorithm>
#include <memory>

#include "app/storage/LocalizedTerms.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PerEngine.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zemora {
namespace {

struct LoadingState {
  bool completed = false;
  std::vector<std::string> tips;
};

// The flag and tips belong to the engine, not to a view, so the static accessors work without one.
LoadingState& State() {
  static engine::PerEngine<LoadingState> state;
  return *state;
}

}  // namespace

bool ZEMORA_LoadingView::LoadingCompeleted() { return State().completed; }
void ZEMORA_LoadingView::set_LoadingCompeleted(bool value) { State().completed = value; }
const std::vector<std::string>& ZEMORA_LoadingView::tips() { return State().tips; }

void ZEMORA_LoadingView::Start() {
  // Cleared before the first pass, or a flag left by an earlier view would close this one after a
  // single pass.
  set_LoadingCompeleted(false);
  BindUi();
  LoadTips();
  PlayLoadingFill();
}

void ZEMORA_LoadingView::BindUi() {
  binder = GetComponent<ZEMORA_PrefabBinder>();
  if (!binder) {
    engine::Log::Error("ZEMORA_LoadingView has no ZEMORA_PrefabBinder");
    return;
  }
  binder->Init();
  fillImage = binder->GetObj<engine::Image>("Image_Fill");
  tipsText = binder->GetObj<engine::Text>("TMP_LoadingTips");
}

void ZEMORA_LoadingView::LoadTips() {
  using Tips = LocalizedTerms::LoadingUI;
  State().tips = {Tips::LoadingTip1(), Tips::LoadingTip2(), Tips::LoadingTip3(), Tips::LoadingTip4(),
                  Tips::LoadingTip5(), Tips::LoadingTip6(), Tips::LoadingTip7(), Tips::LoadingTip8()};
}

void ZEMORA_LoadingView::PlayLoadingFill() {
  // Also the way out when BindUi found no binder.
  if (!fillImage) return;
  auto index = std::make_shared<int>(0);  // the sequence's own, across its passes
  const float duration = static_cast<float>(engine::Random::Range(3, 5));
  engine::Image* fill = fillImage;
  auto sequence = engine::Tweens::Sequence();
  // The callbacks hold raw pointers, so the sequence is linked to this game object.
  sequence.SetLink(gameObject());
  sequence.AppendCallback([this, index] {
    const auto& all = tips();
    if (all.empty()) return;
    // With eight tips the index runs 0 to 7 and then stays at 7, so later passes repeat the last
    // tip.
    if (tipsText) tipsText->set_text(all[static_cast<std::size_t>(*index)]);
    *index = std::clamp(*index + 1, 0, static_cast<int>(all.size()) - 1);
  });
  sequence.AppendCallback([fill] { fill->set_fillAmount(0); });
  sequence.Append(engine::Tweens::To<float>([fill] { return fill->fillAmount(); },
                                            [fill](float v) { fill->set_fillAmount(v); }, 1.0f, duration));
  // The handle is weak: keeping it in its own callback makes no cycle.
  sequence.OnComplete([this, sequence]() mutable {
    if (LoadingCompeleted()) {
      Close();
    } else {
      sequence.Restart();
    }
  });
}

}  // namespace zemora

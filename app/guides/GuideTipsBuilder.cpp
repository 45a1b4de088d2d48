#include "app/guides/GuideTipsBuilder.h"

#include "app/framework/ComponentExtensions.h"
#include "app/guides/GuideController.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace QOR {
namespace {

using zemora::ZEMORA_PrefabBinder;
using zemora::ComponentExtensions::GetOrAddComponent;

bool IsZero(engine::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }
bool IsZero(engine::Vector2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }

// Missing, or destroyed and waiting for the end of the frame.
bool Gone(const engine::Handle<engine::RectTransform>& h) {
  return !h || h->IsDestroying() || h->gameObject()->IsDestroying();
}

engine::Vector3 Add(engine::Vector3 a, engine::Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// Puts the dialog on the target, or at its own local position.
void Place(engine::Transform* t, engine::RectTransform* target, engine::Vector3 position) {
  if (IsZero(position)) {
    t->set_position(target->position());
  } else {
    t->set_localPosition(position);
  }
}

void BuildDialog(ZEMORA_PrefabBinder& binder, engine::RectTransform* target, const GuideTipData& data) {
  auto* plain = binder.GetObj<engine::Text>("TMP_Dialog");
  auto* box = binder.GetObj<engine::GameObject>("GameObj_Image_DialogBox");
  auto* boxRect = binder.GetObj<engine::RectTransform>("RecTrans_Image_DialogBox");
  auto* boxText = binder.GetObj<engine::Text>("TMP_DialogWithBox");
  const bool show = !data.dialogText.empty();
  if (box) box->SetActive(show && data.dialogWithBox);
  if (plain) plain->gameObject()->SetActive(show && !data.dialogWithBox);
  if (!show) return;
  if (data.dialogWithBox) {
    if (!boxRect) return;
    if (!IsZero(data.dialogBoxSize)) boxRect->set_sizeDelta(data.dialogBoxSize);
    if (boxText) boxText->set_text(data.dialogText);
    Place(boxRect, target, data.dialogPosition);
    boxRect->set_localPosition(Add(boxRect->localPosition(), data.dialogBoxOffset));
  } else if (plain) {
    plain->set_text(data.dialogText);
    auto* t = plain->transform();
    Place(t, target, data.dialogPosition);
    // The plain text takes dialogPosition a second time, as the templates were laid out for.
    t->set_localPosition(Add(t->localPosition(), data.dialogPosition));
  }
}

// A positive order draws the tip over the canvases around it.
void RaiseSorting(engine::GameObject& tip, int order) {
  auto* canvas = tip.GetComponent<engine::Canvas>();
  if (!canvas || order <= 0) return;
  canvas->set_overrideSorting(true);
  canvas->set_sortingOrder(order);
}

}  // namespace

void GuideTipsBuilder::Show(engine::RectTransform* parent, engine::RectTransform* target, GuideTipData data) {
  engine::AssetPackage* package = engine::AssetSystem::TryGetDefaultPackage();
  if (!package) {
    engine::Log::Error("guide: no asset package to load \"Guide\" from");
    return;
  }
  auto handle = package->LoadAssetAsync("Guide");
  engine::Handle<engine::RectTransform> parentH(parent), targetH(target);
  handle->Completed([parentH, targetH, data = std::move(data)](engine::AssetHandle& h) mutable {
    std::shared_ptr<engine::Template> tpl;
    if (h.status() == engine::AsyncOperation::Status::Succeeded) tpl = h.GetAssetObject<engine::Template>();
    // A target or parent gone while the template loaded: the guide is not due any more.
    if (!tpl || Gone(parentH) || Gone(targetH)) {
      if (!tpl) engine::Log::Error("guide: the template \"Guide\" did not load");
      h.Release();
      return;
    }
    engine::GameObject* tip = engine::Instantiate(*tpl, parentH.Get(), false);
    h.Release();
    if (tip) Build(tip, targetH.Get(), std::move(data));
  });
}

void GuideTipsBuilder::Build(engine::GameObject* tip, engine::RectTransform* target, GuideTipData data) {
  auto* state = tip->AddComponent<GuideTip>();
  RaiseSorting(*tip, data.sortingOrder);
  state->on_done_ = std::move(data.onDone);
  auto* binder = tip->GetComponent<ZEMORA_PrefabBinder>();
  if (!binder) {
    engine::Log::Error("guide: the template has no ZEMORA_PrefabBinder");
    return;
  }
  binder->Init();
  BuildDialog(*binder, target, data);
  BuildFinger(*state, binder->GetObj<engine::RectTransform>("RecTrans_Image_Finger"), target, data);
  StartAutoClose(*state, data.autoCloseSeconds);
  HookCompletion(*state, target, data.completion);
  BuildMask(*state, binder->GetObj<GuideController>("GuideController_Image_GuideMask"), target, data);
}

std::function<void()> GuideTipsBuilder::EndOf(GuideTip& state) {
  return [self = engine::Handle<GuideTip>(&state)] {
    if (self) self->End();
  };
}

void GuideTipsBuilder::BuildFinger(GuideTip& state, engine::RectTransform* finger, engine::RectTransform* target,
                                   const GuideTipData& data) {
  if (!finger) return;
  finger->gameObject()->SetActive(data.showFinger);
  if (!data.showFinger) return;
  finger->set_position(target->position());
  finger->set_localPosition(Add(finger->localPosition(), data.fingerOffset));
  static constexpr engine::Vector3 kDirections[] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
  if (data.fingerMotion < 1 || data.fingerMotion > 4 || !(data.fingerMotionDistance > 0)) return;
  const engine::Vector3 d = kDirections[data.fingerMotion - 1];
  const float s = data.fingerMotionDistance;
  const engine::Vector3 to = Add(finger->localPosition(), {d.x * s, d.y * s, d.z * s});
  state.finger_tween_ = engine::DOLocalMove(finger, to, 1.0f);
  state.finger_tween_.SetLoops(-1, engine::LoopType::Restart);
  state.has_tween_ = true;
}

void GuideTipsBuilder::StartAutoClose(GuideTip& state, float seconds) {
  if (!(seconds > 0)) return;
  state.timer_ = Timer::Create(seconds, 1, EndOf(state), false);
  state.timer_->Start();
}

void GuideTipsBuilder::HookCompletion(GuideTip& state, engine::RectTransform* target, GuideCompletion completion) {
  auto end = EndOf(state);
  switch (completion) {
    case GuideCompletion::ButtonClick: {
      auto* button = GetOrAddComponent<engine::Button>(target);
      state.button_ = button;
      state.button_id_ = button->onClick.Add(end);
      break;
    }
    case GuideCompletion::ScrollRectDrag:
      if (auto* scroll = target->gameObject()->GetComponent<engine::ScrollRect>()) {
        state.scroll_ = scroll;
        state.scroll_id_ = scroll->onValueChanged.Add([end](engine::Vector2) { end(); });
      }
      break;
    case GuideCompletion::ToggleClick: {
      auto* toggle = GetOrAddComponent<engine::Toggle>(target);
      state.toggle_ = toggle;
      state.toggle_id_ = toggle->onValueChanged.Add([end](bool) { end(); });
      break;
    }
    case GuideCompletion::None:
      break;
  }
}

void GuideTipsBuilder::BuildMask(GuideTip& state, GuideController* mask, engine::RectTransform* target,
                                 const GuideTipData& data) {
  if (!mask) return;
  if (!data.showMask) {
    mask->gameObject()->SetActive(false);
    return;
  }
  mask->Guide(data.canvas.Get(), target, data.maskShape, 3.0f, 0.5f);
  if (!data.maskClickCompletes) return;
  auto* button = GetOrAddComponent<engine::Button>(mask->transform());
  state.mask_button_ = button;
  state.mask_button_id_ = button->onClick.Add(EndOf(state));
}

void GuideTip::Detach() {
  if (timer_) {
    timer_->Stop();
    timer_.reset();
  }
  if (has_tween_) {
    finger_tween_.Kill();
    has_tween_ = false;
  }
  if (button_) button_->onClick.Remove(button_id_);
  if (mask_button_) mask_button_->onClick.Remove(mask_button_id_);
  if (toggle_) toggle_->onValueChanged.Remove(toggle_id_);
  if (scroll_) scroll_->onValueChanged.Remove(scroll_id_);
  button_.Reset();
  mask_button_.Reset();
  toggle_.Reset();
  scroll_.Reset();
}

void GuideTip::End() {
  if (ended_) return;
  ended_ = true;
  Detach();
  if (auto done = std::move(on_done_)) done();
  gameObject()->SetActive(false);
  engine::Destroy(gameObject());
}

void GuideTip::OnDestroy() {
  // Gone without ending (a scene change): leave the target clean, run nothing.
  Detach();
}

}  // namespace QOR

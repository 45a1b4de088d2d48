#pragma once
#include <functional>
#include <memory>

#include "app/framework/Timer.h"
#include "app/guides/GuideTipData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace QOR {

class GuideController;
class GuideTip;

// Loads the "Guide" template under parent and builds a tip on target.
class GuideTipsBuilder {
 public:
  static void Show(engine::RectTransform* parent, engine::RectTransform* target, GuideTipData data);
  // Builds on an instantiated tip (the template's root).
  static void Build(engine::GameObject* tip, engine::RectTransform* target, GuideTipData data);

 private:
  // Ends the tip if it is still there.
  static std::function<void()> EndOf(GuideTip& state);
  static void BuildFinger(GuideTip& state, engine::RectTransform* finger, engine::RectTransform* target,
                          const GuideTipData& data);
  static void StartAutoClose(GuideTip& state, float seconds);
  static void HookCompletion(GuideTip& state, engine::RectTransform* target, GuideCompletion completion);
  static void BuildMask(GuideTip& state, GuideController* mask, engine::RectTransform* target,
                        const GuideTipData& data);
};

// A built tip's own state: one end routine for every way it ends.
class GuideTip : public engine::Component {
 public:
  static constexpr const char* kTypeName = "GuideTip";
  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }

  // Idempotent: stops the timer, removes the listeners it added, kills the
  // finger tween, runs onDone once, then destroys the tip.
  void End();
  void OnDestroy() override;
  bool ended() const { return ended_; }

 private:
  friend class GuideTipsBuilder;
  // Leaves what it hooked into; the tip itself is left alone.
  void Detach();

  std::function<void()> on_done_;
  std::shared_ptr<Timer> timer_;
  engine::Tween finger_tween_;
  bool has_tween_ = false;
  engine::Handle<engine::Button> button_;
  engine::Event<>::Id button_id_ = 0;
  engine::Handle<engine::Button> mask_button_;
  engine::Event<>::Id mask_button_id_ = 0;
  engine::Handle<engine::Toggle> toggle_;
  engine::Event<bool>::Id toggle_id_ = 0;
  engine::Handle<engine::ScrollRect> scroll_;
  engine::Event<engine::Vector2>::Id scroll_id_ = 0;
  bool ended_ = false;
};

}  // namespace QOR

#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "app/views/IGGView.h"
#include "engine/core/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Animator.h"

namespace engine {
class Canvas;
}

namespace QOR {

// What every view shares; ZEMORA_GGView adds the class name.
class GGViewBase : public engine::MonoBehaviour, public IGGView, public engine::AnimationEventTarget {
 public:
  // A closing clip ends with the event "Close".
  bool InvokeAnimationEvent(const std::string& method) override;
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;

  std::uint32_t SerialId() const override { return serialId; }
  const std::string& AddressName() const override { return addressName; }
  int Depth() const override { return depth; }
  bool Cache() const override { return m_cache; }
  engine::GameObject* Context() const override { return gameObject(); }
  IGGRoot* Root() const override;
  void SetDepth(int depth) override;
  void Init(IGGRoot* root, std::uint32_t serialId, std::string addressName, ViewResultCallback callback) override;
  // A closed view ignores later calls.
  void Close() override;
  bool IsClosed() const { return closed_; }

  // Runs the action after the delay on this view's routines; they stop with the view.
  engine::Coroutine InvokeDelay(float delay, std::function<void()> action);
  engine::Coroutine InvokeDelayRealtime(float delay, std::function<void()> action);

 protected:
  ViewResultCallback callback;
  bool m_cache = false;
  std::uint32_t serialId = 0;
  std::string addressName;
  int depth = 0;
  engine::Handle<engine::Canvas> canvas;
  IGGRoot* root = nullptr;

 private:
  engine::Handle<engine::Object> rootAlive_;
  bool closed_ = false;
};

// TView names its class in kTypeName ("ZEMORA_LoadingView"), the name
// templates use and the root derives the address from.
template <class TView>
class ZEMORA_GGView : public GGViewBase {
 public:
  const char* TypeName() const override { return TView::kTypeName; }
};

// Calls a view callback under catch-and-log.
void InvokeViewCallback(const ViewResultCallback& callback, ViewResult result);

// Sets the trigger "close" on the view's animator, whose clip ends by closing
// the view; a view without one closes at once.
void PlayCloseAnimation(GGViewBase& view, engine::Animator* animator);

// The routine behind InvokeDelay on views and roots.
engine::Routine DelayedAction(float delay, bool realtime, std::function<void()> action);

}  // namespace QOR

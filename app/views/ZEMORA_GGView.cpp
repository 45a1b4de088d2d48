#include "app/views/ZEMORA_GGView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace QOR {

void InvokeViewCallback(const ViewResultCallback& callback, ViewResult result) {
  if (!callback) return;
  engine::CatchAndLog("view result callback", [&] { callback(result); });
}

engine::Routine DelayedAction(float delay, bool realtime, std::function<void()> action) {
  if (realtime) {
    co_await engine::WaitForSecondsRealtime(delay);
  } else {
    co_await engine::WaitForSeconds(delay);
  }
  if (action) action();
}

void GGViewBase::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  MonoBehaviour::Deserialize(fields, context);
  m_cache = engine::FieldValue(fields, "m_cache", m_cache);
}

IGGRoot* GGViewBase::Root() const { return rootAlive_ ? root : nullptr; }

void GGViewBase::SetDepth(int value) {
  depth = value;
  if (auto* c = canvas.Get()) {
    // A view's canvas sits under its root's canvas; without the override it
    // would draw at the root's order.
    c->set_overrideSorting(true);
    c->set_sortingOrder(value);
  }
}

void GGViewBase::Init(IGGRoot* owner, std::uint32_t serial, std::string address, ViewResultCallback cb) {
  root = owner;
  rootAlive_ = dynamic_cast<engine::Object*>(owner);
  serialId = serial;
  addressName = std::move(address);
  callback = std::move(cb);
  canvas = GetComponent<engine::Canvas>();
  if (owner && owner->Context()) transform()->SetParent(owner->Context()->transform(), false);
  InvokeViewCallback(callback, ViewResult::ShowSuccess);
}

bool GGViewBase::InvokeAnimationEvent(const std::string& method) {
  if (method != "Close") return false;
  Close();
  return true;
}

void GGViewBase::Close() {
  if (closed_) return;
  closed_ = true;
  if (IGGRoot* r = Root()) {
    r->RemoveView(this);
  } else {
    engine::Destroy(gameObject());
  }
  InvokeViewCallback(callback, ViewResult::Destroy);
}

engine::Coroutine GGViewBase::InvokeDelay(float delay, std::function<void()> action) {
  return StartCoroutine(DelayedAction(delay, false, std::move(action)));
}

void PlayCloseAnimation(GGViewBase& view, engine::Animator* animator) {
  if (animator) {
    animator->SetTrigger("close");
  } else {
    view.Close();
  }
}

engine::Coroutine GGViewBase::InvokeDelayRealtime(float delay, std::function<void()> action) {
  return StartCoroutine(DelayedAction(delay, true, std::move(action)));
}

}  // namespace QOR

/*
 * Implements the base class parts that need the full GameObject, and answers null, an empty tag or
 * false while there is no owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return game_object_ ? game_object_->transform() : nullptr; }

const std::string& Component::tag() const {
  static const std::string kNone;
  return game_object_ ? game_object_->tag() : kNone;
}

bool Component::CompareTag(const std::string& t) const { return game_object_ && game_object_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && game_object_ && !IsTornDown() && game_object_->activeInHierarchy();
}

void Component::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The new value is kept, but no callback is due yet on an object that is inactive or still being
  // built.
  if (!game_object_ || game_object_->building_ || !game_object_->activeInHierarchy() || !awoken_) return;
  if (value && !enabled_called_) {
    // Set before the call, so that disabling itself inside OnEnable still delivers OnDisable.
    enabled_called_ = true;
    OnEnable();
  } else if (!value && enabled_called_) {
    enabled_called_ = false;
    OnDisable();
  }
}

void Component::Deserialize(const nlohmann::json& /*fields*/, TemplateContext& /*context*/) {}

}  // namespace engine

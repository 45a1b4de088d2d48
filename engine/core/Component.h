#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class TemplateContext;

// A piece of behaviour on a game object. Lifecycle, as on a phone engine:
// Awake when added to (or instantiated on) an active object, OnEnable/OnDisable
// as it becomes active and enabled, Start before its first Update, then Update,
// LateUpdate and FixedUpdate each frame, OnDestroy at teardown.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return game_object_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  // Enabled, on an object that is active in the hierarchy, and not torn down.
  bool isActiveAndEnabled() const;

  // The class name templates use for this component.
  virtual const char* TypeName() const { return "Component"; }

  template <class T>
  T* GetComponent() const;

  // Reads the fields of a template's component entry. References to other
  // objects are resolved through the context.
  virtual void Deserialize(const nlohmann::json& fields, TemplateContext& context);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Whether the engine should call Update/LateUpdate/FixedUpdate on it.
  // Plain data components (transforms) opt out to keep the frame cheap.
  virtual bool WantsFrameCalls() const { return true; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class TemplateBuilder;
  GameObject* game_object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabled_called_ = false;  // OnEnable delivered and not yet matched by OnDisable
  std::size_t engine_slot_ = static_cast<std::size_t>(-1);
};

}  // namespace engine

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

struct Scene;

// An object in a scene: a name, a tag, an active flag, a transform and the
// components that give it behaviour. Created through the engine (or a
// template), torn down by Destroy at the end of the frame.
class GameObject : public Object {
 public:
  // Creates an empty object at the top of the active scene.
  static GameObject* Create(std::string name = "GameObject");
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  template <class T>
  T* transformAs() const {
    return dynamic_cast<T*>(transform_);
  }

  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);

  Scene* scene() const { return scene_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  // Adds a component by its registered class name; null (and an error) if unknown.
  Component* AddComponentByName(const std::string& type_name);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentGone(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth first, this object included, in hierarchy order.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : transform_->children()) {
      if (auto* t = child->gameObject()->GetComponentInChildren<T>(include_inactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, include_inactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent()) {
      if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Finds an active object by name (or "A/B" path) across loaded scenes.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class TemplateBuilder;
  explicit GameObject(std::string name, std::unique_ptr<Transform> transform);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto* child : transform_->children()) child->gameObject()->CollectInChildren<T>(out, include_inactive);
  }
  static bool IsComponentGone(const Component* c) { return c->IsTornDown(); }

  Component* AttachComponent(std::unique_ptr<Component> component, bool wake);
  // Delivers Awake/OnEnable or OnDisable to this subtree after an activity change.
  void PropagateActivity(bool was_active);
  void WakeComponent(Component* c);
  void SetSceneRecursive(Scene* scene);

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is always the transform
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool building_ = false;  // a template is still being assembled: no lifecycle calls yet
  Scene* scene_ = nullptr;
};

template <class T>
T* Component::GetComponent() const {
  return game_object_ ? game_object_->GetComponent<T>() : nullptr;
}

}  // namespace engine

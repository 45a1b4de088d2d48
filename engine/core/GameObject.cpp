/*
 * Tracks whether an object counts as active, tells its components when that changes, and searches
 * the loaded scenes by name or tag. SetActive and AttachComponent both wake components through
 * WakeComponent, whose per-component flags keep Awake to one call and pair each OnDisable with an
 * earlier OnEnable. While building_ is set, neither path delivers a callback. The searches go
 * through the current engine's roots in order and return active objects only.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// The transform is stored directly, not through AttachComponent, and marked awoken so that
// WakeComponent never calls Awake on it.
GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) {
  name_ = std::move(name);
  if (!transform) transform = std::make_unique<Transform>();
  transform->game_object_ = this;
  transform->awoken_ = true;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return Engine::Current().CreateGameObject(std::move(name)); }

bool GameObject::activeInHierarchy() const {
  if (IsTornDown()) return false;
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (!t->gameObject()->active_self_) return false;
  }
  return true;
}

void GameObject::SetActive(bool value) {
  if (active_self_ == value) return;
  // Read before the flag changes, since PropagateActivity compares the old state with the new.
  // Under an inactive parent both are false, so only the flag changes and no callback runs.
  bool was_active = activeInHierarchy();
  active_self_ = value;
  PropagateActivity(was_active);
}

void GameObject::PropagateActivity(bool was_active) {
  bool now_active = activeInHierarchy();
  if (was_active == now_active || building_) return;
  // Components may add children or components from their callbacks: walk by index.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c || IsComponentGone(c)) continue;
    if (now_active) {
      WakeComponent(c);
    } else if (c->enabled_called_) {
      // Cleared before the call, so a callback that changes activity again cannot bring a second
      // OnDisable for the same OnEnable.
      c->enabled_called_ = false;
      c->OnDisable();
    }
  }
  auto children = transform_->children();  // callbacks may reparent
  for (auto* child : children) {
    GameObject* go = child->gameObject();
    // A child whose own flag is off was inactive before and stays so, so its whole subtree is left
    // out. For the others, the parent's old state was theirs too.
    if (go->active_self_) go->PropagateActivity(was_active);
  }
}

void GameObject::WakeComponent(Component* c) {
  if (!c->awoken_) {
    c->awoken_ = true;
    CatchAndLog([c] { return std::string(c->TypeName()) + ".Awake"; }, [c] { c->Awake(); });
  }
  // Checked afresh after Awake, which may have disabled or torn down the component or deactivated
  // its object.
  if (c->enabled_ && !c->enabled_called_ && !IsComponentGone(c) && activeInHierarchy()) {
    c->enabled_called_ = true;
    CatchAndLog([c] { return std::string(c->TypeName()) + ".OnEnable"; }, [c] { c->OnEnable(); });
  }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  return AttachComponent(std::move(component), true);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, bool wake) {
  if (!component) return nullptr;
  Component* c = component.get();
  c->game_object_ = this;
  components_.push_back(std::move(component));
  if (c->WantsFrameCalls()) Engine::Current().RegisterFrameComponent(c);
  // On an inactive object, Awake waits until PropagateActivity finds the object active.
  if (wake && !building_ && activeInHierarchy()) WakeComponent(c);
  return c;
}

Component* GameObject::AddComponentByName(const std::string& type_name) {
  auto component = ComponentRegistry::Create(type_name);
  if (!component) {
    Log::Error("unknown component type: " + type_name);
    return nullptr;
  }
  return AddComponent(std::move(component));
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto* child : transform_->children()) child->gameObject()->SetSceneRecursive(scene);
}

namespace {

GameObject* FindInSubtree(Transform* t, std::string_view name) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return nullptr;
  if (go->name() == name) return go;
  for (auto* child : t->children()) {
    if (auto* found = FindInSubtree(child, name)) return found;
  }
  return nullptr;
}

void CollectTagged(Transform* t, std::string_view tag, std::vector<GameObject*>& out) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (go->CompareTag(tag)) out.push_back(go);
  for (auto* child : t->children()) CollectTagged(child, tag, out);
}

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  auto slash = name.find('/');
  for (Transform* root : Engine::Current().AllRoots()) {
    if (slash == std::string_view::npos) {
      if (auto* found = FindInSubtree(root, name)) return found;
      continue;
    }
    // With a path, only a root can match the first part: "A/B/C" needs a root named A, which then
    // looks up "B/C". A missing or inactive result moves on to the next root, which may share the
    // name.
    if (root->gameObject()->name() != name.substr(0, slash)) continue;
    Transform* t = root->Find(name.substr(slash + 1));
    if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  // Collects every match before taking the first, so it costs a full walk even when the first root
  // matches.
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Transform* root : Engine::Current().AllRoots()) CollectTagged(root, tag, out);
  return out;
}

}  // namespace engine

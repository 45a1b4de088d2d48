/*
 * Keeps a tree of transforms that stores only local position, angles and scale, and works out
 * world values by walking up the parents on each call. A point enters the parent's space by
 * scaling, rotating about z and then offsetting; the inverse undoes these steps in the opposite
 * order. Setters and re-parenting end by notifying the whole subtree, since a change here moves
 * the descendants too. Siblings are ordered in the parent's list, or in the scene's roots when
 * there is no parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"

namespace engine {
namespace {

// Turns counter-clockwise about z: (1, 0) by 90 degrees becomes (0, 1). The z value passes
// through.
Vector3 Rotate(Vector3 v, float degrees) {
  float r = degrees * Mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

void Transform::Deserialize(const nlohmann::json& f, TemplateContext& /*context*/) {
  if (f.contains("position")) local_position_ = ReadVector3(f["position"]);
  if (f.contains("euler")) local_euler_ = ReadVector3(f["euler"]);
  if (f.contains("scale")) local_scale_ = ReadVector3(f["scale"], {1, 1, 1});
  // Notifies this transform alone, unlike the setters, which also reach the descendants.
  OnTransformChanged();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : gameObject()->scene()->roots;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : gameObject()->scene()->roots;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the removal, so the index counts places among the other siblings: moving A to 2
  // in [A, B, C] leaves [B, C] and then gives [B, C, A]. SetAsLastSibling relies on this clamp.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  NotifyChangedRecursive();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// An empty path gives this transform itself. The first child with a matching name is taken and
// there is no going back: if two children are called "A" and only the second holds "B", "A/B"
// yields null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto* child : current->children_) {
      if (child->gameObject()->name() == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

// Leaves the transform in no sibling list when it had a parent; SetParent then puts it in its new
// one.
void Transform::DetachFromParent() {
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
  } else if (auto* e = Engine::TryCurrent()) {
    e->RemoveRoot(this);
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world values are taken before detaching, because they are computed through the old parent.
  Vector3 world_pos = position();
  Vector3 world_euler = eulerAngles();
  Vector3 world_scale = lossyScale();
  bool was_active = gameObject()->activeInHierarchy();

  DetachFromParent();
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    gameObject()->SetSceneRecursive(parent->gameObject()->scene());
  } else if (auto* e = Engine::TryCurrent()) {
    e->AddRoot(this);
  }

  if (worldPositionStays) {
    Vector3 parent_scale = parent ? parent->lossyScale() : Vector3{1, 1, 1};
    // A world scale of 6 under a parent scale of 3 becomes a local 2. Under a zero parent scale
    // the world value is kept, which avoids dividing by zero.
    auto safe_div = [](float a, float b) { return b == 0 ? a : a / b; };
    local_scale_ = {safe_div(world_scale.x, parent_scale.x), safe_div(world_scale.y, parent_scale.y),
                    safe_div(world_scale.z, parent_scale.z)};
    Vector3 parent_euler = parent ? parent->eulerAngles() : Vector3{};
    // Only z is composed along the chain, so only z is made relative: a world 90 under a parent at
    // 30 is stored as 60.
    local_euler_ = {world_euler.x, world_euler.y, world_euler.z - parent_euler.z};
    local_position_ = parent ? parent->InverseTransformPoint(world_pos) : world_pos;
  }
  NotifyChangedRecursive();
  gameObject()->PropagateActivity(was_active);
}

void Transform::set_localPosition(Vector3 p) {
  local_position_ = p;
  NotifyChangedRecursive();
}
void Transform::set_localEulerAngles(Vector3 e) {
  local_euler_ = e;
  NotifyChangedRecursive();
}
void Transform::set_localScale(Vector3 s) {
  local_scale_ = s;
  NotifyChangedRecursive();
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(local_position_) : local_position_; }

void Transform::set_position(Vector3 world) {
  local_position_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  NotifyChangedRecursive();
}

Vector3 Transform::eulerAngles() const {
  Vector3 e = local_euler_;
  if (parent_) e.z += parent_->eulerAngles().z;
  return e;
}

void Transform::set_eulerAngles(Vector3 world) {
  float parent_z = parent_ ? parent_->eulerAngles().z : 0;
  local_euler_ = {world.x, world.y, world.z - parent_z};
  NotifyChangedRecursive();
}

Vector3 Transform::lossyScale() const {
  // Multiplies the scales without regard to rotation: a child turned by 90 degrees under a parent
  // scaled (2, 1) reports 2 on x, although its x axis lies along the parent's unscaled y.
  return parent_ ? Vector3::Scale(parent_->lossyScale(), local_scale_) : local_scale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // With scale 2, 90 degrees and position (10, 0), the point (1, 0) goes to (2, 0), then (0, 2),
  // then (10, 2).
  Vector3 p = Rotate(Vector3::Scale(local, local_scale_), local_euler_.z) + local_position_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotate(p - local_position_, -local_euler_.z);
  // A zero scale flattens its axis and has no inverse, so that coordinate comes back as 0.
  auto safe_div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safe_div(p.x, local_scale_.x), safe_div(p.y, local_scale_.y), safe_div(p.z, local_scale_.z)};
}

void Transform::NotifyChangedRecursive() {
  OnTransformChanged();
  for (auto* child : children_) child->NotifyChangedRecursive();
}

}  // namespace engine

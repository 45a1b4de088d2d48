#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale in a parent/child hierarchy. The world is 2D
// enough that rotation composes about z only; x and y Euler angles are kept
// but do not affect placement.
class Transform : public Component {
 public:
  const char* TypeName() const override { return "Transform"; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  Transform* parent() const { return parent_; }
  // Sets the parent; keeps the world placement when worldPositionStays.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A child by name, or by path "A/B/C" below this transform; inactive too.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

  Vector3 localPosition() const { return local_position_; }
  void set_localPosition(Vector3 p);
  Vector3 localEulerAngles() const { return local_euler_; }
  void set_localEulerAngles(Vector3 e);
  Vector3 localScale() const { return local_scale_; }
  void set_localScale(Vector3 s);

  Vector3 position() const;
  void set_position(Vector3 world);
  Vector3 eulerAngles() const;
  void set_eulerAngles(Vector3 world);
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  void Translate(Vector3 delta) { set_position(position() + delta); }

 protected:
  // Called after the placement or the parent changed (rect transforms relayout).
  virtual void OnTransformChanged() {}
  void NotifyChangedRecursive();

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 local_position_{};
  Vector3 local_euler_{};
  Vector3 local_scale_{1, 1, 1};
};

}  // namespace engine

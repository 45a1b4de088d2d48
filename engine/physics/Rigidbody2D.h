#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Values as a phone engine numbers them, so templates may use either form.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Puts its object under the physics world's control. Colliders on the same
// object become the body's shapes. The body exists while the component is
// active and enabled; values set meanwhile are kept for the next body.
class Rigidbody2D : public Component {
 public:
  const char* TypeName() const override { return "Rigidbody2D"; }
  bool WantsFrameCalls() const override { return false; }
  // Fields: "bodyType" ("Dynamic"/"Kinematic"/"Static" or 0/1/2),
  // "gravityScale", "simulated", "velocity".
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;
  void OnEnable() override;
  void OnDisable() override;

  RigidbodyType2D bodyType() const { return body_type_; }
  void set_bodyType(RigidbodyType2D type);
  Vector2 velocity() const;
  void set_velocity(Vector2 v);
  float gravityScale() const { return gravity_scale_; }
  void set_gravityScale(float scale);
  // The body's world position; setting it teleports and keeps the velocity.
  Vector2 position() const;
  void set_position(Vector2 p);
  // Reaches p at the next fixed step: a kinematic body by moving there (it
  // pushes what is in the way), others by teleporting.
  void MovePosition(Vector2 p);
  // When false the body stays but neither moves nor collides nor is found.
  bool simulated() const { return simulated_; }
  void set_simulated(bool value);

  b2Body* body() const { return link_.body; }

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  bool WantsBody() const;
  void Refresh();
  void Release();
  void RefreshColliders();

  RigidbodyType2D body_type_ = RigidbodyType2D::Dynamic;
  Vector2 velocity_{};
  float gravity_scale_ = 1;
  bool simulated_ = true;
  BodyLink link_;
};

}  // namespace engine

#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

class b2Fixture;
struct b2FixtureDef;

namespace engine {

class Rigidbody2D;

// A shape in the physics world. On an object with a Rigidbody2D it is one of
// that body's shapes; on its own it is static. Geometry is in the object's
// local frame and follows its position and rotation.
// Fields: "offset", "density" (1), "friction" (0.4), "bounciness" (0).
class Collider2D : public Component {
 public:
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;
  void OnEnable() override;
  void OnDisable() override;

  Vector2 offset() const { return offset_; }
  void set_offset(Vector2 offset);
  float density() const { return density_; }
  void set_density(float density);
  float friction() const { return friction_; }
  void set_friction(float friction);
  float bounciness() const { return bounciness_; }
  void set_bounciness(float bounciness);

  // The Rigidbody2D whose body holds this shape, if any.
  Rigidbody2D* attachedRigidbody() const;
  bool OverlapPoint(Vector2 world) const;

  b2Fixture* fixture() const { return fixture_; }
  // When the shape last entered the world; later ones win overlapping queries.
  std::uint64_t serial() const { return serial_; }

 protected:
  // Adds this collider's shape to body.
  virtual b2Fixture* AttachShape(b2Body& body, b2FixtureDef& def) const = 0;
  // Rebuilds the shape after a geometry change.
  void RequestRebuild();

 private:
  friend class Rigidbody2D;
  bool WantsBody() const;
  void RequestRefresh();
  void Refresh();
  void Release();
  // The body is about to go, and its fixtures with it.
  void ForgetFixtureOn(b2Body* body);

  Vector2 offset_{};
  float density_ = 1;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  b2Fixture* fixture_ = nullptr;
  BodyLink own_;  // the static body of a collider without a Rigidbody2D
  std::uint64_t serial_ = 0;
};

// A circle whose radius and offset are in local units: the transform's scale
// does not change them (the board sizes pieces by scale, shapes by radius).
// Fields: "radius" (0.5).
class CircleCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "CircleCollider2D"; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;
  float radius() const { return radius_; }
  void set_radius(float radius);

 protected:
  b2Fixture* AttachShape(b2Body& body, b2FixtureDef& def) const override;

 private:
  float radius_ = 0.5f;
};

// A box; its size and offset are scaled by the transform's scale when the
// shape is made, as a phone engine scales box colliders.
// Fields: "size" ([1, 1]).
class BoxCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "BoxCollider2D"; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;
  Vector2 size() const { return size_; }
  void set_size(Vector2 size);

 protected:
  b2Fixture* AttachShape(b2Body& body, b2FixtureDef& def) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace engine

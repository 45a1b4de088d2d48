/*
 * Keeps one Box2D fixture per collider in step with whether the collider is enabled and which body
 * it belongs on. Enabling goes through RequestRefresh, which waits out a running step and then
 * calls Refresh; that picks the Rigidbody2D's body or makes a static one, and the subclass's
 * AttachShape builds the geometry. Release undoes this. Setters store the value first, then patch
 * the live fixture or rebuild it, so a value set while no fixture exists is picked up by the next
 * Refresh.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Box2D cannot give mass to a shape without area.
constexpr float kMinExtent = 0.001f;

}  // namespace

void Collider2D::Deserialize(const nlohmann::json& f, TemplateContext& /*context*/) {
  if (f.contains("offset")) offset_ = ReadVector2(f["offset"]);
  density_ = engine::FieldValue(f, "density", density_);
  friction_ = engine::FieldValue(f, "friction", friction_);
  bounciness_ = engine::FieldValue(f, "bounciness", bounciness_);
}

void Collider2D::OnEnable() { RequestRefresh(); }

void Collider2D::OnDisable() { Release(); }

bool Collider2D::WantsBody() const { return isActiveAndEnabled() && !IsDestroying() && !gameObject()->IsDestroying(); }

void Collider2D::RequestRefresh() {
  // The call may run after the step, when the collider is already destroyed, so it holds a handle
  // and does nothing once that is dead.
  PhysicsWorld::Current().RunOutsideStep([h = Handle<Collider2D>(this)] {
    if (h) h->Refresh();
  });
}

void Collider2D::RequestRebuild() {
  if (!fixture_) return;
  Release();
  RequestRefresh();
}

void Collider2D::Refresh() {
  if (!WantsBody()) {
    Release();
    return;
  }
  // A Rigidbody2D without a body counts as none: a collider refreshed before it stands on a static
  // body of its own, and moves over when Rigidbody2D::Refresh asks it to refresh again.
  auto* rb = GetComponent<Rigidbody2D>();
  b2Body* target = rb ? rb->body() : nullptr;
  if (fixture_) {
    if (fixture_->GetBody() == (target ? target : own_.body)) return;
    Release();
  }
  auto& world = PhysicsWorld::Current();
  if (!target) {
    Transform* t = transform();
    Vector3 p = t->position();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = t->eulerAngles().z * Mathf::Deg2Rad;
    target = world.CreateBody(def, own_, t);
  }
  b2FixtureDef def;
  def.density = density_;
  def.friction = friction_;
  def.restitution = bounciness_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  fixture_ = AttachShape(*target, def);
  serial_ = world.NextSerial();
}

void Collider2D::Release() {
  if (own_.body) {
    fixture_ = nullptr;
    PhysicsWorld::Current().DestroyBody(own_);
    return;
  }
  if (!fixture_) return;
  b2Fixture* f = fixture_;
  fixture_ = nullptr;
  // Queries skip a fixture with a zero pointer, so the collider is gone from them at once even
  // when the fixture itself must wait for the step to end.
  f->GetUserData().pointer = 0;
  PhysicsWorld::Current().RunOutsideStep([f] { f->GetBody()->DestroyFixture(f); });
}

void Collider2D::ForgetFixtureOn(b2Body* body) {
  if (fixture_ && fixture_->GetBody() == body) fixture_ = nullptr;
}

void Collider2D::set_offset(Vector2 offset) {
  offset_ = offset;
  RequestRebuild();
}

void Collider2D::set_density(float density) {
  density_ = density;
  if (!fixture_) return;
  fixture_->SetDensity(density);
  // Box2D keeps the old mass after a density change until it is told to sum the fixtures again.
  fixture_->GetBody()->ResetMassData();
}

void Collider2D::set_friction(float friction) {
  friction_ = friction;
  if (fixture_) fixture_->SetFriction(friction);
}

void Collider2D::set_bounciness(float bounciness) {
  bounciness_ = bounciness;
  if (fixture_) fixture_->SetRestitution(bounciness);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  auto* rb = GetComponent<Rigidbody2D>();
  return rb && fixture_ && fixture_->GetBody() == rb->body() ? rb : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 world) const {
  // TestPoint looks at the shape alone, so a body that is not simulated has to be ruled out here.
  return fixture_ && fixture_->GetBody()->IsEnabled() && fixture_->TestPoint({world.x, world.y});
}

void CircleCollider2D::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Collider2D::Deserialize(f, context);
  radius_ = engine::FieldValue(f, "radius", radius_);
}

void CircleCollider2D::set_radius(float radius) {
  radius_ = radius;
  RequestRebuild();
}

b2Fixture* CircleCollider2D::AttachShape(b2Body& body, b2FixtureDef& def) const {
  b2CircleShape shape;
  shape.m_p.Set(offset().x, offset().y);
  shape.m_radius = std::max(radius_, kMinExtent);
  def.shape = &shape;
  return body.CreateFixture(&def);
}

void BoxCollider2D::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Collider2D::Deserialize(f, context);
  if (f.contains("size")) size_ = ReadVector2(f["size"], size_);
}

void BoxCollider2D::set_size(Vector2 size) {
  size_ = size;
  RequestRebuild();
}

b2Fixture* BoxCollider2D::AttachShape(b2Body& body, b2FixtureDef& def) const {
  Vector3 scale = transform()->lossyScale();
  // Half extents must be positive, so a mirrored scale loses its sign: size 2 at scale -1.5 gives
  // 1.5. The offset below keeps its sign: offset 1 at scale -2 lands at -2.
  float hx = std::max(std::fabs(size_.x * scale.x) / 2, kMinExtent);
  float hy = std::max(std::fabs(size_.y * scale.y) / 2, kMinExtent);
  b2PolygonShape shape;
  shape.SetAsBox(hx, hy, {offset().x * scale.x, offset().y * scale.y}, 0.0f);
  def.shape = &shape;
  return body.CreateFixture(&def);
}

}  // namespace engine

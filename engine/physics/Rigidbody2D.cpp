/*
 * Owns one Box2D body through link_ while the component is active, and keeps its own copies of
 * type, velocity, gravity scale and simulated flag to build it from. Refresh makes the body and
 * Release gives it up; both end by asking the object's colliders to refresh, so their shapes move
 * onto the body or off it. Setters for those values write the stored copy and, when there is a
 * body, the body as well.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

RigidbodyType2D ReadBodyType(const nlohmann::json& j, RigidbodyType2D fallback) {
  if (j.is_number_integer()) {
    int v = engine::NumberAs<int>(j);
    // Other integers fall through to the error, as does 1.0, which the JSON library holds as a
    // float.
    if (v >= 0 && v <= 2) return static_cast<RigidbodyType2D>(v);
  } else if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s == "Dynamic") return RigidbodyType2D::Dynamic;
    if (s == "Kinematic") return RigidbodyType2D::Kinematic;
    if (s == "Static") return RigidbodyType2D::Static;
  }
  Log::Error("Rigidbody2D: unknown bodyType " + j.dump());
  return fallback;
}

}  // namespace

void Rigidbody2D::Deserialize(const nlohmann::json& f, TemplateContext& /*context*/) {
  if (f.contains("bodyType")) body_type_ = ReadBodyType(f["bodyType"], body_type_);
  gravity_scale_ = engine::FieldValue(f, "gravityScale", gravity_scale_);
  simulated_ = engine::FieldValue(f, "simulated", simulated_);
  if (f.contains("velocity")) velocity_ = ReadVector2(f["velocity"]);
}

void Rigidbody2D::OnEnable() {
  PhysicsWorld::Current().RunOutsideStep([h = Handle<Rigidbody2D>(this)] {
    if (h) h->Refresh();
  });
}

void Rigidbody2D::OnDisable() { Release(); }

bool Rigidbody2D::WantsBody() const { return isActiveAndEnabled() && !IsDestroying() && !gameObject()->IsDestroying(); }

void Rigidbody2D::Refresh() {
  // Only builds: a body that exists is left alone, so two requests queued during one step make a
  // single body.
  if (link_.body || !WantsBody()) return;
  Transform* t = transform();
  Vector3 p = t->position();
  b2BodyDef def;
  def.type = ToBox2D(body_type_);
  def.position.Set(p.x, p.y);
  def.angle = t->eulerAngles().z * Mathf::Deg2Rad;
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  def.gravityScale = gravity_scale_;
  def.enabled = simulated_;
  PhysicsWorld::Current().CreateBody(def, link_, t);
  RefreshColliders();
}

void Rigidbody2D::Release() {
  if (!link_.body) return;
  b2Vec2 v = link_.body->GetLinearVelocity();
  velocity_ = {v.x, v.y};
  // Must come before DestroyBody, which clears link_.body and may free the fixtures the colliders
  // still point to.
  for (auto* c : gameObject()->GetComponents<Collider2D>()) c->ForgetFixtureOn(link_.body);
  PhysicsWorld::Current().DestroyBody(link_);
  // A move asked of the old body must not be carried out on the next one.
  link_.move_pending = false;
  link_.restore_velocity = false;
  // Colliders left without a body stand alone as static ones.
  RefreshColliders();
}

void Rigidbody2D::RefreshColliders() {
  for (auto* c : gameObject()->GetComponents<Collider2D>()) c->RequestRefresh();
}

void Rigidbody2D::set_bodyType(RigidbodyType2D type) {
  body_type_ = type;
  if (link_.body) link_.body->SetType(ToBox2D(type));
}

Vector2 Rigidbody2D::velocity() const {
  // The simulation changes only the body's velocity; velocity_ catches up when Release copies it
  // back.
  if (!link_.body) return velocity_;
  b2Vec2 v = link_.body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::set_velocity(Vector2 v) {
  velocity_ = v;
  if (link_.body) link_.body->SetLinearVelocity({v.x, v.y});
}

void Rigidbody2D::set_gravityScale(float scale) {
  gravity_scale_ = scale;
  if (link_.body) {
    link_.body->SetGravityScale(scale);
    // A sleeping body is skipped by the simulation and would not react to the new gravity.
    link_.body->SetAwake(true);
  }
}

Vector2 Rigidbody2D::position() const {
  if (!link_.body) return transform()->position();
  b2Vec2 p = link_.body->GetPosition();
  return {p.x, p.y};
}

void Rigidbody2D::set_position(Vector2 p) {
  Transform* t = transform();
  t->set_position({p.x, p.y, t->position().z});
  // Checked after the transform is written, because a transform hook may have released the body.
  if (!link_.body) return;
  link_.body->SetTransform({p.x, p.y}, link_.body->GetAngle());
  link_.body->SetAwake(true);
  // Agrees with the body, so WriteBackTransforms has nothing to write when the step leaves it
  // here.
  link_.written_position = p;
  PhysicsWorld::MarkSynced(link_);
}

void Rigidbody2D::MovePosition(Vector2 p) {
  if (!link_.body) {
    set_position(p);
    return;
  }
  link_.move_pending = true;
  // Only noted here; PushTransforms acts on it, and of several calls before that the last target
  // wins.
  link_.move_target = p;
}

void Rigidbody2D::set_simulated(bool value) {
  simulated_ = value;
  if (!link_.body) return;
  // Box2D refuses this inside its step; ours never calls game code there.
  link_.body->SetEnabled(value);
}

}  // namespace engine

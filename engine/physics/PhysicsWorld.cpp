/*
 * Runs the fixed step: carries transforms moved by game code into their bodies, lets Box2D
 * simulate, then carries bodies that moved back into their transforms. The list of BodyLink
 * pointers ties the two sides together, and a link's synced and written values tell which side
 * changed. While stepping_ is set, RunOutsideStep queues its work; the queue is flushed once the
 * flag is down, so functions in it may create and destroy bodies directly.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kRad2Deg = 180.0f / Mathf::PI;

// Clears the stepping flag even when a transform hook throws.
struct SteppingScope {
  bool& flag;
  explicit SteppingScope(bool& f) : flag(f) { flag = true; }
  ~SteppingScope() { flag = false; }
};

}  // namespace

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(kDefaultGravity.x, kDefaultGravity.y))) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().Service<PhysicsWorld>(); }

int PhysicsWorld::BodyCount() const { return world_->GetBodyCount(); }

void PhysicsWorld::OnFixedStep(float dt) {
  CompactLinks();
  {
    SteppingScope scope(stepping_);
    PushTransforms(dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    WriteBackTransforms();
  }
  FlushDeferred();
}

b2Body* PhysicsWorld::CreateBody(const b2BodyDef& def, BodyLink& link, Transform* transform) {
  b2Body* body = world_->CreateBody(&def);
  link.body = body;
  link.transform = transform;
  link.written_position = {def.position.x, def.position.y};
  link.written_angle = def.angle;
  MarkSynced(link);
  link.slot = links_.size();
  // The list keeps the link's address, so the BodyLink must stay where it is until DestroyBody
  // takes it out.
  links_.push_back(&link);
  return body;
}

void PhysicsWorld::DestroyBody(BodyLink& link) {
  if (!link.body) return;
  if (link.slot < links_.size() && links_[link.slot] == &link) {
    // Cleared, not erased: WriteBackTransforms may be walking the list by index, and erasing would
    // shift the links it has yet to visit.
    links_[link.slot] = nullptr;
    links_dirty_ = true;
  }
  link.slot = BodyLink::kNoSlot;
  b2Body* body = link.body;
  link.body = nullptr;
  link.transform = nullptr;
  // A body kept until after the step must not lead queries to its component.
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
  RunOutsideStep([this, body] { world_->DestroyBody(body); });
}

void PhysicsWorld::RunOutsideStep(std::function<void()> fn) {
  if (stepping_) {
    deferred_.push_back(std::move(fn));
  } else {
    fn();
  }
}

void PhysicsWorld::MarkSynced(BodyLink& link) {
  Vector3 p = link.transform->position();
  link.synced_position = {p.x, p.y};
  link.synced_angle = link.transform->eulerAngles().z;
}

void PhysicsWorld::PushTransforms(float dt) {
  for (BodyLink* link : links_) {
    if (!link) continue;
    b2Body* body = link->body;
    Vector3 p = link->transform->position();
    float angle = link->transform->eulerAngles().z;
    if (p.x != link->synced_position.x || p.y != link->synced_position.y || angle != link->synced_angle) {
      body->SetTransform({p.x, p.y}, angle * Mathf::Deg2Rad);
      body->SetAwake(true);
      link->synced_position = {p.x, p.y};
      link->synced_angle = angle;
    }
    if (!link->move_pending) continue;
    link->move_pending = false;
    b2Vec2 target(link->move_target.x, link->move_target.y);
    b2Vec2 delta = target - body->GetPosition();
    // Box2D clamps a step's travel; a longer move can only be a jump.
    if (body->GetType() == b2_kinematicBody && delta.Length() < b2_maxTranslation) {
      b2Vec2 v = body->GetLinearVelocity();
      link->saved_velocity = {v.x, v.y};
      link->restore_velocity = true;
      // A body at x 1 with target 1.5 and dt 0.02 gets velocity 25, which covers the 0.5 in this
      // one step.
      body->SetLinearVelocity((1.0f / dt) * delta);
    } else {
      body->SetTransform(target, body->GetAngle());
      body->SetAwake(true);
    }
  }
}

void PhysicsWorld::WriteBackTransforms() {
  // Transform hooks may unlink bodies while this runs: walk by index.
  std::size_t n = links_.size();
  for (std::size_t i = 0; i < n; ++i) {
    BodyLink* link = links_[i];
    if (!link || link->body->GetType() == b2_staticBody) continue;
    b2Body* body = link->body;
    // Comes before the check for an unmoved body: a move to where the body already stands sets
    // velocity 0, and skipping on would lose the saved one.
    if (link->restore_velocity) {
      link->restore_velocity = false;
      body->SetLinearVelocity({link->saved_velocity.x, link->saved_velocity.y});
    }
    b2Vec2 p = body->GetPosition();
    float angle = body->GetAngle();
    if (p.x == link->written_position.x && p.y == link->written_position.y && angle == link->written_angle) continue;
    link->written_position = {p.x, p.y};
    link->written_angle = angle;
    Transform* t = link->transform;
    Vector3 e = t->eulerAngles();
    t->set_position({p.x, p.y, t->position().z});
    if (links_[i] != link) continue;  // unlinked by a hook
    t->set_eulerAngles({e.x, e.y, angle * kRad2Deg});
    // Read back from the transform, not copied from the body: if an angle such as 7 radians, about
    // 401 degrees, reads back differently, the next push must not take that for a move by game
    // code.
    if (links_[i] == link) MarkSynced(*link);
  }
}

void PhysicsWorld::FlushDeferred() {
  while (!deferred_.empty()) {
    auto batch = std::move(deferred_);
    deferred_.clear();
    // Request order matters: a fixture's removal queued ahead of its body's must come first,
    // because destroying the body frees its fixtures.
    for (auto& fn : batch) CatchAndLog("physics deferred change", fn);
  }
}

void PhysicsWorld::CompactLinks() {
  if (!links_dirty_) return;
  std::size_t out = 0;
  for (BodyLink* link : links_) {
    if (!link) continue;
    // Links move down to close the gaps: [a, null, b] becomes [a, b] and b's slot goes from 2 to
    // 1. DestroyBody finds a link by its slot, so a stale one would leave the pointer in the list.
    link->slot = out;
    links_[out++] = link;
  }
  links_.resize(out);
  links_dirty_ = false;
}

}  // namespace engine

/*
 * Answers point and ray queries by running Box2D callbacks over the current world and turning the
 * fixture found back into its collider through the pointer in the fixture's user data. Fixtures
 * whose pointer was cleared are passed over. Raycast first asks OverlapPoint about the origin and
 * casts only when nothing is there.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Box2D's ray cast wants a finite segment.
constexpr float kLongestRay = 1.0e4f;

Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

class PointQuery : public b2QueryCallback {
 public:
  explicit PointQuery(b2Vec2 p) : point_(p) {}
  bool ReportFixture(b2Fixture* fixture) override {
    Collider2D* c = ColliderOf(fixture);
    if (c && fixture->TestPoint(point_) && (!best_ || c->serial() > best_->serial())) best_ = c;
    // Keeps the query going: fixtures come in no useful order, so the serials of all matches must
    // be compared.
    return true;
  }
  Collider2D* best() const { return best_; }

 private:
  b2Vec2 point_;
  Collider2D* best_ = nullptr;
};

class ClosestRay : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(fixture);
    if (!c) return -1;  // not part of the world any more: ignore
    best = c;
    hit_point = point;
    hit_normal = normal;
    hit_fraction = fraction;
    // Cuts the ray at this hit, so later reports can only be nearer and the last one stored is the
    // closest.
    return fraction;
  }
  Collider2D* best = nullptr;
  b2Vec2 hit_point{0, 0};
  b2Vec2 hit_normal{0, 0};
  float hit_fraction = 0;
};

RaycastHit2D MakeHit(Collider2D* c, Vector2 point, Vector2 normal, float distance) {
  RaycastHit2D hit;
  hit.collider = c;
  hit.rigidbody = c->attachedRigidbody();
  hit.transform = c->transform();
  hit.point = point;
  hit.normal = normal;
  hit.distance = distance;
  return hit;
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
  b2Vec2 p(point.x, point.y);
  b2AABB box;
  box.lowerBound = p;
  box.upperBound = p;
  PointQuery query(p);
  PhysicsWorld::Current().world().QueryAABB(&query, box);
  return query.best();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
  float length = direction.Magnitude();
  Vector2 dir = length > 0 ? direction / length : Vector2::zero();
  // Box2D reports no hit for a shape the ray starts inside, so this case is settled before the
  // cast.
  if (Collider2D* inside = OverlapPoint(origin)) return MakeHit(inside, origin, dir * -1.0f, 0);
  // Written as a negation so that a NaN distance is turned away too.
  if (length == 0 || !(distance > 0)) return {};
  float reach = std::min(distance, kLongestRay);
  b2Vec2 from(origin.x, origin.y);
  b2Vec2 to(origin.x + dir.x * reach, origin.y + dir.y * reach);
  ClosestRay ray;
  PhysicsWorld::Current().world().RayCast(&ray, from, to);
  if (!ray.best) return {};
  // The fraction is of the segment and dir has length 1, so the product is a world distance:
  // direction (3, 4) with distance 10 casts to origin + (6, 8), and a fraction of 0.25 is 2.5
  // units.
  return MakeHit(ray.best, {ray.hit_point.x, ray.hit_point.y}, {ray.hit_normal.x, ray.hit_normal.y},
                 ray.hit_fraction * reach);
}

void RegisterPhysicsTypes() {
  ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
  ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
  ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
}

}  // namespace engine

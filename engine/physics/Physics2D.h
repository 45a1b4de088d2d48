#pragma once
#include <limits>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// What a query found; tests as false when it found nothing.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;
  Vector2 point{};
  Vector2 normal{};
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

// Queries over the current engine's physics world. Where colliders overlap at
// a point, the one that most recently entered the world (was enabled, or had
// its shape rebuilt) wins.
class Physics2D {
 public:
  static Collider2D* OverlapPoint(Vector2 point);
  // The first collider along the ray. A ray that starts inside a collider
  // hits it at the origin; a zero direction only looks at the origin.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction = Vector2::zero(),
                              float distance = std::numeric_limits<float>::infinity());
};

// Registers Rigidbody2D, CircleCollider2D and BoxCollider2D for templates.
void RegisterPhysicsTypes();

}  // namespace engine

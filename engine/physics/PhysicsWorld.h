#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

class b2World;
class b2Body;
struct b2BodyDef;

namespace engine {

// A Box2D body kept in step with an object's transform. The `synced_` values
// are what the transform read right after the world last wrote it, so a
// difference before the next step means game code moved the object.
struct BodyLink {
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
  b2Body* body = nullptr;
  Transform* transform = nullptr;
  Vector2 synced_position{};
  float synced_angle = 0;  // degrees, as the transform holds it
  // A kinematic MovePosition: the velocity that reaches the target in one
  // step, and the body's own velocity to put back after it.
  bool move_pending = false;
  Vector2 move_target{};
  bool restore_velocity = false;
  Vector2 saved_velocity{};
  // Where the world last put the body, to skip bodies that did not move.
  Vector2 written_position{};
  float written_angle = 0;  // radians
  std::size_t slot = kNoSlot;
};

// The engine's 2D world. Fixed steps push moved transforms to bodies, step
// Box2D, then write bodies back to transforms. Bodies and fixtures are made
// and freed only outside that window: what is asked for during it waits
// until the step is over.
class PhysicsWorld : public EngineService {
 public:
  static constexpr ServiceOrder kOrder = ServiceOrder::Physics;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  static constexpr Vector2 kDefaultGravity{0.0f, -9.81f};

  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of the current engine, made on first use.
  static PhysicsWorld& Current();

  void OnFixedStep(float dt) override;

  b2World& world() { return *world_; }
  int BodyCount() const;
  // True from the push of transforms until the write-back is done.
  bool IsStepping() const { return stepping_; }

  // Only outside the step. The link starts in sync with its transform.
  b2Body* CreateBody(const b2BodyDef& def, BodyLink& link, Transform* transform);
  // Unlinks now; frees the body now or, during the step, right after it.
  void DestroyBody(BodyLink& link);
  // Runs fn now, or after the step when asked during it.
  void RunOutsideStep(std::function<void()> fn);
  // Marks the link's transform as written by the world.
  static void MarkSynced(BodyLink& link);
  // Ever increasing; orders colliders by when they entered the world.
  std::uint64_t NextSerial() { return ++serial_; }

 private:
  void PushTransforms(float dt);
  void WriteBackTransforms();
  void FlushDeferred();
  void CompactLinks();

  std::unique_ptr<b2World> world_;
  std::vector<BodyLink*> links_;  // creation order; null slots are compacted after the step
  bool links_dirty_ = false;
  std::vector<std::function<void()>> deferred_;
  bool stepping_ = false;
  std::uint64_t serial_ = 0;
};

}  // namespace engine

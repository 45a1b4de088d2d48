/*
 * Drives 2D physics through the engine: scenes are built from JSON, frames are stepped, and
 * positions, body counts and query results are read back. Node, Ball and Floor write the JSON and
 * Make turns it into live objects, which requires the component types to be registered beforehand.
 * Most expected heights follow from geometry: a floor top at 0.5 plus a radius of 0.5 puts a
 * resting centre at 1.0. The parameterised suites run one scene over several ways to set up, move
 * or remove an object, including changes made in the middle of a physics step.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

using nlohmann::json;

// Physics is flat here, so a position is given as x and y and written with z = 0, while scale
// keeps all three axes.
json Node(const std::string& name, Vector2 at, json components, Vector3 scale = {1, 1, 1}) {
  return {{"name", name},
          {"transform", {{"position", {at.x, at.y, 0}}, {"scale", {scale.x, scale.y, scale.z}}}},
          {"components", std::move(components)}};
}

// Lists the body before the collider; one of the settle cases reverses this to show that the order
// does not matter.
json Ball(float radius = 0.5f) {
  return json::array({{{"type", "Rigidbody2D"}, {"bodyType", "Dynamic"}, {"gravityScale", 1}},
                      {{"type", "CircleCollider2D"}, {"radius", radius}}});
}

// A 10 x 1 box whose top face is at y = 0.5 when it sits at the origin.
json Floor() { return json::array({{{"type", "BoxCollider2D"}, {"size", {10, 1}}}}); }

GameObject* Make(const json& node) { return Instantiate(*Template::FromJson(node["name"], node)); }

Vector3 Pos(GameObject* go) { return go->transform()->position(); }

class PhysicsTest : public ::testing::Test {
 protected:
  // Runs before each test in the same process, so registering the same types repeatedly has to be
  // harmless.
  void SetUp() override {
    RegisterCoreTypes();
    RegisterPhysicsTypes();
  }
  // Asks for the current world each time, since the world belongs to whichever engine is running.
  PhysicsWorld& World() { return PhysicsWorld::Current(); }
  Engine e;
};

// The resting height of a 0.5 ball on the floor, within Box2D's contact slop.
constexpr float kRestY = 1.0f;
constexpr float kRestTolerance = 0.02f;

struct SettleCase {
  const char* name;
  json floor;
  json ball;
  // GoogleTest finds this by argument lookup and prints the case name in place of the whole JSON.
  friend void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }
};

class SettleTest : public PhysicsTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleTest, DroppedCircleComesToRestOnTheFloor) {
  Make(Node("Floor", {0, 0}, GetParam().floor));
  GameObject* ball = Make(Node("Ball", {0, 3}, GetParam().ball));
  // Long enough for the ball to fall two units and for its bounce and contact jitter to die out.
  e.StepSeconds(3);
  EXPECT_NEAR(Pos(ball).y, kRestY, kRestTolerance);
  EXPECT_NEAR(Pos(ball).x, 0, 1e-4);
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().y, 0, 0.05);
}

// The floor is a lone collider, a static body, or a kinematic body listed after its collider; all
// must hold the ball alike. Floor()[0] takes the single box out of its array. The last ball names
// no bodyType or gravityScale and so relies on the defaults.
INSTANTIATE_TEST_SUITE_P(
    Floors, SettleTest,
    ::testing::Values(
        SettleCase{"ColliderAloneIsStatic", Floor(), Ball()},
        SettleCase{"StaticBody", json::array({{{"type", "Rigidbody2D"}, {"bodyType", "Static"}}, Floor()[0]}), Ball()},
        SettleCase{"KinematicBodyColliderFirst",
                   json::array({Floor()[0], {{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}}}), Ball()},
        SettleCase{"BallColliderBeforeBody", Floor(),
                   json::array({{{"type", "CircleCollider2D"}, {"radius", 0.5}}, {{"type", "Rigidbody2D"}}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CircleRadiusIgnoresTransformScale) {
  Make(Node("Floor", {0, 0}, Floor()));
  // If scale counted, the radius would be 2 and the ball would rest at 2.5 instead of 1.0.
  GameObject* ball = Make(Node("Ball", {0, 3}, Ball(0.5f), {4, 4, 1}));
  e.StepSeconds(3);
  EXPECT_NEAR(Pos(ball).y, kRestY, kRestTolerance);
  // 0.9 above the centre is outside a radius of 0.5 but inside a scaled radius of 2, so a hit
  // would reveal scaling in queries too.
  EXPECT_EQ(Physics2D::OverlapPoint({0, kRestY + 0.9f}), nullptr);
}

TEST_F(PhysicsTest, BoxSizeFollowsTransformScale) {
  // A unit box stretched ten times along x still catches a ball at x = 3.
  Make(Node("Floor", {0, 0}, json::array({{{"type", "BoxCollider2D"}}}), {10, 1, 1}));
  // Unscaled, the box would end at x = 0.5 and the ball would fall past it; stretched, it reaches
  // x = 5.
  GameObject* ball = Make(Node("Ball", {3, 3}, Ball()));
  e.StepSeconds(3);
  EXPECT_NEAR(Pos(ball).y, kRestY, kRestTolerance);
}

TEST_F(PhysicsTest, PointQueryFindsTheSettledBallAndMissesEmptySpace) {
  GameObject* floor = Make(Node("Floor", {0, 0}, Floor()));
  GameObject* ball = Make(Node("Ball", {0, 3}, Ball()));
  e.StepSeconds(3);
  Vector2 c = Pos(ball);
  EXPECT_EQ(Physics2D::OverlapPoint(c), ball->GetComponent<CircleCollider2D>());
  // The offset (0.3, 0.3) is about 0.42 long and so inside the radius of 0.5; the next one, 0.6
  // straight up, is outside.
  EXPECT_EQ(Physics2D::OverlapPoint(c + Vector2{0.3f, 0.3f}), ball->GetComponent<CircleCollider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint(c + Vector2{0, 0.6f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({-4, 3}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), floor->GetComponent<BoxCollider2D>());

  // Without a direction the ray is a point query, and the hit point is the query point itself.
  RaycastHit2D at = Physics2D::Raycast(c);
  ASSERT_TRUE(at);
  EXPECT_EQ(at.transform, ball->transform());
  EXPECT_EQ(at.rigidbody, ball->GetComponent<Rigidbody2D>());
  EXPECT_EQ(at.point, c);
  EXPECT_FALSE(Physics2D::Raycast({-4, 3}));
}

TEST_F(PhysicsTest, RayFindsTheFirstColliderAlongIt) {
  GameObject* floor = Make(Node("Floor", {0, 0}, Floor()));
  GameObject* ball = Make(Node("Ball", {0, 3}, Ball()));
  e.StepSeconds(3);

  RaycastHit2D onBall = Physics2D::Raycast({0, 5}, {0, -1});
  ASSERT_TRUE(onBall);
  EXPECT_EQ(onBall.transform, ball->transform());
  // The ray comes from above and meets the ball half a unit over its centre.
  EXPECT_NEAR(onBall.point.y, Pos(ball).y + 0.5f, 1e-3);

  // The direction has length 2 but counts only as a direction: the distance below is 4.5 in world
  // units, from y = 5 to the floor top at 0.5. At x = 3 the ray passes clear of the ball.
  RaycastHit2D onFloor = Physics2D::Raycast({3, 5}, {0, -2}, 10);
  ASSERT_TRUE(onFloor);
  EXPECT_EQ(onFloor.collider, floor->GetComponent<BoxCollider2D>());
  // The floor has a collider but no Rigidbody2D component, so the hit has no rigidbody to name.
  EXPECT_EQ(onFloor.rigidbody, nullptr);
  EXPECT_NEAR(onFloor.point.y, 0.5f, 1e-3);
  EXPECT_NEAR(onFloor.distance, 4.5f, 1e-3);
  EXPECT_NEAR(onFloor.normal.y, 1, 1e-4);

  // A reach of 4 ends at y = 1, half a unit short of the floor.
  EXPECT_FALSE(Physics2D::Raycast({3, 5}, {0, -1}, 4));
}

TEST_F(PhysicsTest, OverlappingCollidersGoToTheOneThatEnteredLast) {
  GameObject* a = Make(Node("A", {0, 0}, json::array({{{"type", "CircleCollider2D"}}})));
  GameObject* b = Make(Node("B", {0, 0}, json::array({{{"type", "CircleCollider2D"}}})));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject(), b);
  // Leaving and re-entering the world makes A the latest arrival, so the same query now prefers
  // it. No frame is needed in between.
  a->SetActive(false);
  a->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject(), a);
}

TEST_F(PhysicsTest, DeactivatedObjectHasNoBodyAndComesBackWhereItWasPut) {
  Make(Node("Floor", {0, 0}, Floor()));
  GameObject* ball = Make(Node("Ball", {0, 3}, Ball()));
  // The floor counts as well: a collider without a Rigidbody2D still gets a body in the world.
  ASSERT_EQ(World().BodyCount(), 2);

  ball->SetActive(false);
  // The body goes at once, without waiting for a step.
  EXPECT_EQ(World().BodyCount(), 1);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), nullptr);
  // With no body to follow it, the transform is moved directly; after thirty frames it must still
  // be exactly here.
  ball->transform()->set_position({2, 5, 0});
  e.StepFrames(30);
  EXPECT_EQ(Pos(ball), Vector3(2, 5, 0));

  ball->SetActive(true);
  EXPECT_EQ(World().BodyCount(), 2);
  // The new body is created at the transform's present position and can be found before any step
  // has run.
  EXPECT_EQ(Physics2D::OverlapPoint({2, 5}), ball->GetComponent<CircleCollider2D>());
  e.StepSeconds(3);
  EXPECT_NEAR(Pos(ball).y, kRestY, kRestTolerance);
  EXPECT_NEAR(Pos(ball).x, 2, 1e-4);
}

TEST_F(PhysicsTest, UnsimulatedBodyNeitherFallsNorIsFound) {
  GameObject* ball = Make(Node("Ball", {0, 3}, Ball()));
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // The component stays on the object; only its part in the simulation and in queries is switched
  // off.
  rb->set_simulated(false);
  e.StepSeconds(1);
  EXPECT_EQ(Pos(ball), Vector3(0, 3, 0));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 3}), nullptr);
  rb->set_simulated(true);
  e.StepSeconds(0.5f);
  // Asks only for a drop of more than half a unit, enough to show that falling has resumed.
  EXPECT_LT(Pos(ball).y, 2.5f);
}

TEST_F(PhysicsTest, RemovingTheRigidbodyLeavesAStaticCollider) {
  GameObject* ball = Make(Node("Ball", {0, 3}, Ball()));
  // Gives the ball some speed first, so the test also shows that this motion ends with the
  // rigidbody.
  e.StepSeconds(0.2f);
  DestroyImmediate(ball->GetComponent<Rigidbody2D>());
  Vector3 stopped = Pos(ball);
  e.StepSeconds(1);
  EXPECT_EQ(Pos(ball), stopped);
  // The collider keeps one body in the world, now a static one, which is why the ball stays put
  // and can still be found.
  EXPECT_EQ(World().BodyCount(), 1);
  EXPECT_EQ(Physics2D::OverlapPoint(stopped), ball->GetComponent<CircleCollider2D>());
}

// Moves a ball that drifts at (2, 0) without gravity to (0, 5) by one of the
// ways game code has.
struct TeleportCase {
  const char* name;
  std::function<void(GameObject*)> move;
  friend void PrintTo(const TeleportCase& c, std::ostream* os) { *os << c.name; }
};

class TeleportTest : public PhysicsTest, public ::testing::WithParamInterface<TeleportCase> {};

TEST_P(TeleportTest, MovedObjectJumpsAndKeepsItsVelocity) {
  GameObject* ball = Make(Node("Ball", {0, 0}, Ball()));
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // Without gravity y changes only through the move itself, so the expected position can be exact.
  rb->set_gravityScale(0);
  rb->set_velocity({2, 0});
  e.StepSeconds(0.5f);
  // Half a second at speed 2 covers about one unit, which confirms that the ball was moving before
  // the jump.
  ASSERT_GT(Pos(ball).x, 0.5f);

  GetParam().move(ball);
  e.RunFrame(0.02f);
  // One step of 0.02 s at speed 2 adds 0.04 to the new x of 0: the step starts from the target,
  // and the velocity has survived.
  EXPECT_NEAR(Pos(ball).x, 0.04f, 1e-4);
  EXPECT_NEAR(Pos(ball).y, 5, 1e-4);
  EXPECT_NEAR(rb->velocity().x, 2, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Ways, TeleportTest,
                         ::testing::Values(TeleportCase{"TransformPosition",
                                                        [](GameObject* go) {
                                                          go->transform()->set_position({0, 5, 0});
                                                        }},
                                           TeleportCase{"RigidbodyPosition",
                                                        [](GameObject* go) {
                                                          go->GetComponent<Rigidbody2D>()->set_position({0, 5});
                                                        }},
                                           TeleportCase{"ParentMoved",
                                                        [](GameObject* go) {
                                                          // The ball's local position is zeroed before the
                                                          // parent moves, so the jump reaches it only through
                                                          // the parent. The body has to notice a change of
                                                          // world position, not just of the object's own
                                                          // fields.
                                                          GameObject* parent = GameObject::Create("Parent");
                                                          go->transform()->SetParent(parent->transform(), false);
                                                          go->transform()->set_localPosition({0, 0, 0});
                                                          parent->transform()->set_position({0, 5, 0});
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, KinematicBodyMovesByVelocityAndByMovePosition) {
  GameObject* paddle =
      Make(Node("Paddle", {0, 0},
                json::array({{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}}, {{"type", "BoxCollider2D"}}})));
  auto* rb = paddle->GetComponent<Rigidbody2D>();
  rb->set_velocity({1, 0});
  // Fifty steps of 0.02 s make one second, so a speed of 1 ends at x = 1.
  for (int i = 0; i < 50; ++i) e.RunFrame(0.02f);
  EXPECT_NEAR(Pos(paddle).x, 1, 1e-4);
  EXPECT_NEAR(Pos(paddle).y, 0, 1e-6);  // no gravity on kinematic bodies

  // Stops the body so that all further motion comes from MovePosition.
  rb->set_velocity({0, 0});
  for (Vector2 target : {Vector2{1.5f, 0.5f}, Vector2{10, 20}}) {  // a step's reach, and a jump beyond it
    rb->MovePosition(target);
    e.RunFrame(0.02f);
    EXPECT_NEAR(Pos(paddle).x, target.x, 1e-4);
    EXPECT_NEAR(Pos(paddle).y, target.y, 1e-4);
    // Whatever motion the step uses to reach the target must not remain as the body's velocity.
    EXPECT_EQ(rb->velocity(), Vector2(0, 0));
    // A second frame without a new target shows that the request is used up: the body stays
    // instead of coasting on.
    e.RunFrame(0.02f);
    EXPECT_NEAR(Pos(paddle).x, target.x, 1e-4);
  }
}

TEST_F(PhysicsTest, KinematicMovePositionPushesWhatIsInTheWay) {
  GameObject* pusher =
      Make(Node("Pusher", {0, 0},
                json::array({{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}}, {{"type", "BoxCollider2D"}}})));
  // Half the box plus the ball's radius is 1.0, so starting at 1.2 leaves a gap of 0.2 and the
  // first steps touch nothing.
  GameObject* ball = Make(Node("Ball", {1.2f, 0}, Ball(0.5f)));
  ball->GetComponent<Rigidbody2D>()->set_gravityScale(0);
  auto* rb = pusher->GetComponent<Rigidbody2D>();
  for (int i = 1; i <= 25; ++i) {
    // Moves 0.04 per step and ends at x = 1 after 25 steps. A ball that is pushed and not
    // overlapped must then be well beyond its start at 1.2.
    rb->MovePosition({0.04f * static_cast<float>(i), 0});
    e.RunFrame(0.02f);
  }
  EXPECT_GT(Pos(ball).x, 1.5f);
}

// Builds its own engine from the seed, so two runs share no state but the registered types, which
// the caller must have set up.
std::vector<Vector3> RunPile(std::uint32_t seed) {
  EngineOptions options;
  options.seed = seed;
  Engine engine(options);
  Make(Node("Floor", {0, 0}, Floor()));
  std::vector<GameObject*> balls;
  for (int i = 0; i < 20; ++i) {
    // Only x is random. Starting heights are one unit apart, more than the 0.8 diameter, so no two
    // balls overlap at the start.
    balls.push_back(Make(Node("Ball", {Random::Range(-2.0f, 2.0f), 2.0f + static_cast<float>(i)}, Ball(0.4f))));
  }
  engine.StepSeconds(2);
  // Kicks one ball after the pile has formed, so the comparison also covers an input given in
  // mid-run.
  balls[3]->GetComponent<Rigidbody2D>()->set_velocity({5, 5});
  engine.StepSeconds(1);
  std::vector<Vector3> out;
  for (auto* b : balls) {
    // Two vectors per ball, position and rotation, so a difference in spin is caught even where
    // the positions agree.
    out.push_back(Pos(b));
    out.push_back(b->transform()->eulerAngles());
  }
  return out;
}

// Compares floats by their bits: == would treat 0.0 and -0.0 as equal and would find NaN unequal
// to itself.
std::vector<std::uint32_t> Bits(const std::vector<Vector3>& v) {
  std::vector<std::uint32_t> out;
  for (auto& p : v) {
    for (float f : {p.x, p.y, p.z}) out.push_back(std::bit_cast<std::uint32_t>(f));
  }
  return out;
}

TEST(PhysicsDeterminism, SameSeedAndInputsGiveBitwiseEqualPositions) {
  // There is no fixture here, because RunPile creates its own engine; the types are registered
  // directly instead.
  RegisterCoreTypes();
  RegisterPhysicsTypes();
  auto first = RunPile(7);
  auto second = RunPile(7);
  EXPECT_EQ(Bits(first), Bits(second));
  EXPECT_NE(Bits(first), Bits(RunPile(8)));  // the seed does reach the scene
}

// Acts on another object from FixedUpdate, at the given fixed step.
class FixedStepAction : public Component {
 public:
  const char* TypeName() const override { return "FixedStepAction"; }
  void FixedUpdate() override {
    // Counts before comparing, so at_step = 3 fires in the third fixed step, and once only. The
    // default of 0 does not fire, as the count starts at 1.
    if (++steps_ == at_step) action();
  }
  int at_step = 0;
  std::function<void()> action;

 private:
  int steps_ = 0;
};

struct RemoveCase {
  const char* name;
  std::function<void(GameObject*)> remove;
  friend void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }
};

class RemoveInFixedUpdateTest : public PhysicsTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveInFixedUpdateTest, WorldKeepsSteppingAndTheBallAboveFalls) {
  Make(Node("Floor", {0, 0}, Floor()));
  // The balls start stacked, with centres at 1 and 2, the heights at which they rest.
  GameObject* below = Make(Node("Below", {0, 1}, Ball()));
  GameObject* above = Make(Node("Above", {0, 2}, Ball()));
  e.StepSeconds(2);
  ASSERT_NEAR(Pos(above).y, 2.0f, 0.05f);

  auto* action = GameObject::Create("Actor")->AddComponent<FixedStepAction>();
  action->at_step = 3;
  // Captures by reference, which holds because below and the test parameter outlive the stepping
  // that follows.
  action->action = [&] { GetParam().remove(below); };
  e.StepSeconds(3);
  // The floor and the upper ball are left. The removed object must not keep a body, whichever way
  // it was removed.
  EXPECT_EQ(World().BodyCount(), 2);
  EXPECT_NEAR(Pos(above).y, kRestY, kRestTolerance);
}

INSTANTIATE_TEST_SUITE_P(Ways, RemoveInFixedUpdateTest,
                         ::testing::Values(RemoveCase{"Destroy", [](GameObject* go) { Destroy(go); }},
                                           RemoveCase{"DestroyImmediate", [](GameObject* go) { DestroyImmediate(go); }},
                                           RemoveCase{"Deactivate", [](GameObject* go) { go->SetActive(false); }},
                                           RemoveCase{"DisableCollider",
                                                      [](GameObject* go) {
                                                        // Both components are disabled, since the expected
                                                        // count leaves no room for a body kept by either of
                                                        // them.
                                                        go->GetComponent<CircleCollider2D>()->set_enabled(false);
                                                        go->GetComponent<Rigidbody2D>()->set_enabled(false);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A transform that runs game code when the world writes it back, i.e. while
// the physics step is still in progress.
class HookTransform : public Transform {
 public:
  std::function<void()> on_changed;

 protected:
  void OnTransformChanged() override {
    // Changes outside a step, such as setting up the scene, are ignored. std::exchange empties the
    // hook before calling it, so it runs once and cannot re-enter itself if the action changes
    // this transform again.
    if (on_changed && PhysicsWorld::Current().IsStepping()) std::exchange(on_changed, nullptr)();
  }
};

struct DuringStepCase {
  const char* name;
  std::function<void(GameObject* other)> change;
  // How many bodies the world should gain or lose once the change has taken effect.
  int body_delta;
  friend void PrintTo(const DuringStepCase& c, std::ostream* os) { *os << c.name; }
};

class ChangeDuringStepTest : public PhysicsTest, public ::testing::WithParamInterface<DuringStepCase> {};

TEST_P(ChangeDuringStepTest, WaitsUntilTheStepIsOver) {
  GameObject* other = Make(Node("Other", {5, 0}, Ball()));
  // Needs the hooked transform from the start, so it is made through the engine and not from a
  // template. Its fall makes the world write the transform back in the first step, which triggers
  // the hook.
  GameObject* faller = e.CreateGameObject("Faller", std::make_unique<HookTransform>());
  faller->AddComponent<Rigidbody2D>();
  faller->AddComponent<CircleCollider2D>();
  int before = World().BodyCount();
  // Stays -1 if the hook does not run, so the comparison with before also proves that the change
  // was made during a step.
  int during = -1;
  static_cast<HookTransform*>(faller->transform())->on_changed = [&] {
    GetParam().change(other);
    during = World().BodyCount();
  };
  e.RunFrame(0.02f);
  // Within the step the count has not moved: the change is held back so that the world is not
  // altered while it is being solved. By the end of the frame it has been applied.
  EXPECT_EQ(during, before);
  EXPECT_EQ(World().BodyCount(), before + GetParam().body_delta);
  // Further steps must not apply the change a second time or undo it.
  e.StepSeconds(1);
  EXPECT_EQ(World().BodyCount(), before + GetParam().body_delta);
}

// Deactivating or destroying the object takes one body away and a new collider adds one. Resizing
// leaves the count alone, and so does removing the rigidbody, because the collider then keeps a
// static body.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeDuringStepTest,
    ::testing::Values(DuringStepCase{"Deactivate", [](GameObject* go) { go->SetActive(false); }, -1},
                      DuringStepCase{"DestroyImmediate", [](GameObject* go) { DestroyImmediate(go); }, -1},
                      DuringStepCase{"AddCollider",
                                     [](GameObject*) { GameObject::Create("New")->AddComponent<BoxCollider2D>(); }, 1},
                      DuringStepCase{"ResizeCollider",
                                     [](GameObject* go) { go->GetComponent<CircleCollider2D>()->set_radius(2); }, 0},
                      DuringStepCase{"RemoveRigidbody",
                                     [](GameObject* go) { DestroyImmediate(go->GetComponent<Rigidbody2D>()); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TemplateFieldsReachTheComponents) {
  GameObject* go = Make(Node("Piece", {0, 0},
                             json::array({{{"type", "Rigidbody2D"},
                                           {"bodyType", "Kinematic"},
                                           {"gravityScale", 0.5},
                                           {"simulated", false},
                                           {"velocity", {1, 2}}},
                                          {{"type", "CircleCollider2D"},
                                           {"radius", 0.3},
                                           {"offset", {0.1, 0.2}},
                                           {"density", 2},
                                           {"friction", 0.1},
                                           {"bounciness", 0.5}},
                                          {{"type", "BoxCollider2D"}, {"size", {2, 3}}}})));
  auto* rb = go->GetComponent<Rigidbody2D>();
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  // Exact comparison works for these fields because a JSON number narrows to the same float as the
  // literal here.
  EXPECT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_FALSE(rb->simulated());
  EXPECT_EQ(rb->velocity(), Vector2(1, 2));
  auto* circle = go->GetComponent<CircleCollider2D>();
  EXPECT_EQ(circle->radius(), 0.3f);
  EXPECT_EQ(circle->offset(), Vector2(0.1f, 0.2f));
  EXPECT_EQ(circle->density(), 2.0f);
  EXPECT_EQ(circle->friction(), 0.1f);
  EXPECT_EQ(circle->bounciness(), 0.5f);
  // Both colliders sit on the object that holds the Rigidbody2D; the circle must find that one as
  // its body.
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  EXPECT_EQ(go->GetComponent<BoxCollider2D>()->size(), Vector2(2, 3));
}

TEST_F(PhysicsTest, ColliderDefaults) {
  // Added straight to an object without a template, so these are the values that a template leaves
  // in place when it omits a field.
  auto* circle = GameObject::Create("C")->AddComponent<CircleCollider2D>();
  EXPECT_EQ(circle->radius(), 0.5f);
  EXPECT_EQ(circle->density(), 1.0f);
  EXPECT_EQ(circle->friction(), 0.4f);
  EXPECT_EQ(circle->bounciness(), 0.0f);
  EXPECT_EQ(circle->attachedRigidbody(), nullptr);
  EXPECT_EQ(GameObject::Create("B")->AddComponent<BoxCollider2D>()->size(), Vector2(1, 1));
}

struct BodyTypeCase {
  // Kept as JSON because a template may give the type either as a string or as a number.
  json field;
  RigidbodyType2D expected;
  friend void PrintTo(const BodyTypeCase& c, std::ostream* os) { *os << c.field.dump(); }
};

class BodyTypeFieldTest : public PhysicsTest, public ::testing::WithParamInterface<BodyTypeCase> {};

TEST_P(BodyTypeFieldTest, ReadsNamesAndNumbers) {
  GameObject* go = Make(Node("Body", {0, 0}, json::array({{{"type", "Rigidbody2D"}, {"bodyType", GetParam().field}}})));
  EXPECT_EQ(go->GetComponent<Rigidbody2D>()->bodyType(), GetParam().expected);
}

// The numbers follow the order Dynamic, Kinematic, Static, so 0, 1 and 2 must match the three
// names.
INSTANTIATE_TEST_SUITE_P(Values, BodyTypeFieldTest,
                         ::testing::Values(BodyTypeCase{"Dynamic", RigidbodyType2D::Dynamic},
                                           BodyTypeCase{"Kinematic", RigidbodyType2D::Kinematic},
                                           BodyTypeCase{"Static", RigidbodyType2D::Static},
                                           BodyTypeCase{0, RigidbodyType2D::Dynamic},
                                           BodyTypeCase{1, RigidbodyType2D::Kinematic},
                                           BodyTypeCase{2, RigidbodyType2D::Static}));

// An unknown name does not stop the object from being built: the body keeps its default type, and
// the error quotes the rejected value so that it can be found in the template.
TEST_F(PhysicsTest, UnknownBodyTypeIsReportedAndStaysDynamic) {
  LogCapture log;
  GameObject* go = Make(Node("Body", {0, 0}, json::array({{{"type", "Rigidbody2D"}, {"bodyType", "Floating"}}})));
  EXPECT_EQ(go->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Floating"));
}

}  // namespace
}  // namespace engine

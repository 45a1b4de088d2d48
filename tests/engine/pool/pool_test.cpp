/*
 * Tests spawn pools against a live engine. The fixture makes a pool holding one two-object
 * template; the tests spawn and despawn through it, then compare pointers, active flags and object
 * counts. An equal pointer with an unchanged object count is the evidence that an object was
 * reused. Notifications land in one list shared by all recorders, so tests clear it before the
 * phase they check. Misuse is checked through captured log text, since the pool reports it there
 * and returns normally.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"

namespace engine {
namespace {

using nlohmann::json;

// Recorders are built by the engine from templates, so a test holds no pointer to them; a
// function-local static gives both sides one list. It outlives each test, which is why SetUp
// empties it.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Writes "<object>:<call>:<pool>" for each notification it gets.
class PoolRecorder : public Component, public IPoolable {
 public:
  const char* TypeName() const override { return "PoolRecorder"; }
  void Deserialize(const json& f, TemplateContext&) override { throws = f.value("throws", false); }
  void OnSpawned(SpawnPool& pool) override { Record("OnSpawned", pool); }
  void OnDespawned(SpawnPool& pool) override { Record("OnDespawned", pool); }
  bool throws = false;

 private:
  // The entry is written before the throw, so a failing handler still shows up in the list. The
  // ":inactive" suffix makes a plain "Piece:OnDespawned:Pieces" also prove that the object was
  // still active when it was told.
  void Record(const char* what, SpawnPool& pool) {
    Calls().push_back(gameObject()->name() + ":" + what + ":" + pool.poolName() +
                      (gameObject()->activeInHierarchy() ? "" : ":inactive"));
    if (throws) throw std::runtime_error("recorder fails on purpose");
  }
};

// root_throws reaches the root's recorder but not the one on Face. The template's position and 45
// degree turn differ from the poses the tests expect, so a spawn that kept them would fail.
// json::array is spelled out because nlohmann reads a braced list of string-first pairs as an
// object.
std::shared_ptr<const Template> PieceTemplate(bool root_throws = false) {
  return Template::FromJson(
      "Piece",
      {{"name", "Piece"},
       {"transform", {{"position", {9, 9, 0}}, {"euler", {0, 0, 45}}}},
       {"components", json::array({{{"type", "PoolRecorder"}, {"throws", root_throws}}})},
       {"children", json::array({{{"name", "Face"}, {"components", json::array({{{"type", "PoolRecorder"}}})}}})}});
}

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    RegisterPoolTypes();
    // The name must equal the "type" in the template's JSON, which is how the component is found
    // when the template is built.
    ComponentRegistry::Register<PoolRecorder>("PoolRecorder");
    Calls().clear();
    pool = PoolManager::Create("Pieces");
    pool->Add(PieceTemplate());
  }
  Engine e;
  SpawnPool* pool = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(PoolTest, SpawnPlacesANewObjectAndNotifiesItsTree) {
  Transform* t = pool->Spawn("Piece", {1, 2, 0});
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->position(), Vector3(1, 2, 0));
  EXPECT_EQ(t->eulerAngles(), Vector3(0, 0, 0));
  // The list comparison below is ordered: the root is notified before its child.
  EXPECT_EQ(t->parent(), nullptr);
  EXPECT_TRUE(t->gameObject()->activeInHierarchy());
  EXPECT_TRUE(pool->IsSpawned(t));
  EXPECT_EQ(Calls(), (Strings{"Piece:OnSpawned:Pieces", "Face:OnSpawned:Pieces"}));
}

TEST_F(PoolTest, DespawnedObjectIsKeptAndReusedAsIfNew) {
  Transform* first = pool->Spawn("Piece", {1, 2, 0});
  GameObject* holder = GameObject::Create("Holder");
  // A new parent and a turn are left on the object, so the second spawn has to undo both to look
  // new.
  first->SetParent(holder->transform());
  first->set_eulerAngles({0, 0, 90});
  Calls().clear();

  pool->Despawn(first);
  EXPECT_EQ(Calls(), (Strings{"Piece:OnDespawned:Pieces", "Face:OnDespawned:Pieces"}));
  EXPECT_TRUE(IsAlive(Handle<Transform>(first)));
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_FALSE(pool->IsSpawned(first));
  // Counted after the despawn, so an equal count later means the second spawn created nothing.
  std::size_t objects = e.ObjectCount();

  Calls().clear();
  Transform* again = pool->Spawn("Piece", {5, 6, 0});
  EXPECT_EQ(again, first);
  EXPECT_EQ(e.ObjectCount(), objects);
  EXPECT_TRUE(again->gameObject()->activeSelf());
  EXPECT_EQ(again->parent(), nullptr);
  EXPECT_EQ(again->position(), Vector3(5, 6, 0));
  EXPECT_EQ(again->eulerAngles(), Vector3(0, 0, 0));
  EXPECT_TRUE(pool->IsSpawned(again));
  EXPECT_EQ(Calls(), (Strings{"Piece:OnSpawned:Pieces", "Face:OnSpawned:Pieces"}));
}

TEST_F(PoolTest, DespawnAllTakesBackEverySpawnedObject) {
  std::vector<Transform*> spawned;
  for (int i = 0; i < 3; ++i) spawned.push_back(pool->Spawn("Piece", {static_cast<float>(i), 0, 0}));
  std::size_t objects = e.ObjectCount();

  pool->DespawnAll();
  EXPECT_EQ(pool->SpawnedCount(), 0u);
  for (auto* t : spawned) {
    EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_FALSE(pool->IsSpawned(t));
  }

  for (int i = 0; i < 3; ++i) {
    Transform* t = pool->Spawn("Piece");
    // Which idle object comes back first is left open; one of the three is enough.
    EXPECT_NE(std::find(spawned.begin(), spawned.end(), t), spawned.end());
  }
  EXPECT_EQ(e.ObjectCount(), objects);
  // The three idle objects are in use again by now, so this spawn has to create one.
  Transform* fourth = pool->Spawn("Piece");
  EXPECT_EQ(std::find(spawned.begin(), spawned.end(), fourth), spawned.end());
  EXPECT_EQ(pool->SpawnedCount(), 4u);
}

TEST_F(PoolTest, UnknownTemplateIsAnError) {
  LogCapture log;
  EXPECT_EQ(pool->Spawn("Nope", {0, 0, 0}), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Nope\""));
  EXPECT_EQ(pool->SpawnedCount(), 0u);
}

TEST_F(PoolTest, DespawningWhatThePoolDidNotSpawnLogsAndChangesNothing) {
  SpawnPool* other = PoolManager::Create("Other");
  other->Add(PieceTemplate());
  Transform* foreign = other->Spawn("Piece");
  GameObject* stranger = GameObject::Create("Stranger");
  Transform* despawned = pool->Spawn("Piece");
  // Despawned once properly here, so that the later call is a second despawn of the same object.
  pool->Despawn(despawned);
  Calls().clear();

  LogCapture log;
  pool->Despawn(stranger);
  pool->Despawn(foreign);
  pool->Despawn(despawned);
  // Despawn is called with both Transform and GameObject pointers, so the cast says which kind of
  // null is meant.
  pool->Despawn(static_cast<GameObject*>(nullptr));
  // One message for each of the four refused calls: a stranger, another pool's object, an idle one
  // and null.
  EXPECT_EQ(log.Count("was not spawned by this pool"), 4u);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_TRUE(foreign->gameObject()->activeSelf());
  EXPECT_TRUE(other->IsSpawned(foreign));
  EXPECT_TRUE(Calls().empty());
}

TEST_F(PoolTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  SpawnPool* fragile = PoolManager::Create("Fragile");
  fragile->Add(PieceTemplate(true));
  LogCapture log;
  Transform* t = fragile->Spawn("Piece");
  ASSERT_NE(t, nullptr);
  // The root throws right after recording, so the Face entry shows that the exception did not end
  // the round of notifications.
  EXPECT_EQ(Calls(), (Strings{"Piece:OnSpawned:Fragile", "Face:OnSpawned:Fragile"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "recorder fails on purpose"));
  EXPECT_TRUE(fragile->IsSpawned(t));
  // The root's recorder throws here too, and the object must still end up inactive.
  fragile->Despawn(t);
  EXPECT_FALSE(t->gameObject()->activeSelf());
}

TEST_F(PoolTest, TheProviderSuppliesTemplatesOnceOnDemand) {
  SpawnPool* fx = PoolManager::Create("Fx");
  int asked = 0;
  fx->SetTemplateProvider([&](const std::string& name) -> std::shared_ptr<const Template> {
    ++asked;
    return name == "Piece" ? PieceTemplate() : nullptr;
  });
  EXPECT_NE(fx->Spawn("Piece"), nullptr);
  EXPECT_NE(fx->Spawn("Piece"), nullptr);
  // Two spawns but one question: the pool keeps the template it was given the first time.
  EXPECT_EQ(asked, 1);

  LogCapture log;
  EXPECT_EQ(fx->Spawn("Spark"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Spark\""));
}

TEST_F(PoolTest, AnObjectDestroyedByOthersIsReplacedNotReused) {
  Transform* a = pool->Spawn("Piece");
  Transform* b = pool->Spawn("Piece");
  // One object dies while idle and the other while spawned, so the pool has to forget dead objects
  // in both states.
  pool->Despawn(a);
  DestroyImmediate(a->gameObject());
  DestroyImmediate(b->gameObject());
  EXPECT_EQ(pool->SpawnedCount(), 0u);
  pool->DespawnAll();  // nothing left to take back

  Transform* fresh = pool->Spawn("Piece");
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->gameObject()->activeSelf());
  EXPECT_TRUE(pool->IsSpawned(fresh));
  EXPECT_EQ(pool->SpawnedCount(), 1u);
}

// A pool declared with a poolName is found by it; one without takes its object's name, as FxPool
// does. The object called "Pieces" does not clash with the fixture's pool, because its pool is
// named "PiecesPool".
TEST_F(PoolTest, PoolsDeclaredInASceneTemplateAreFoundByName) {
  auto scene = Template::FromJson(
      "Scene",
      {{"name", "Scene"},
       {"children", json::array({{{"name", "Pieces"},
                                  {"components", json::array({{{"type", "SpawnPool"}, {"poolName", "PiecesPool"}}})}},
                                 {{"name", "FxPool"}, {"components", json::array({{{"type", "SpawnPool"}}})}}})}});
  GameObject* root = Instantiate(*scene);
  SpawnPool* pieces = PoolManager::Pools("PiecesPool");
  ASSERT_NE(pieces, nullptr);
  EXPECT_EQ(pieces->gameObject(), root->transform()->Find("Pieces")->gameObject());
  ASSERT_NE(PoolManager::Pools("FxPool"), nullptr);
  EXPECT_EQ(PoolManager::Pools("FxPool")->poolName(), "FxPool");
  EXPECT_EQ(PoolManager::Pools("Pieces"), pool);  // the fixture's own

  LogCapture log;
  EXPECT_EQ(PoolManager::Pools("Missing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Missing\""));
}

TEST_F(PoolTest, ATakenNameKeepsTheFirstPool) {
  LogCapture log;
  EXPECT_EQ(PoolManager::Create("Pieces"), pool);
  // The second route to a clash: a pool component born from a template, which has to yield to the
  // first pool as well.
  Instantiate(*Template::FromJson(
      "Second", {{"name", "Second"}, {"components", json::array({{{"type", "SpawnPool"}, {"poolName", "Pieces"}}})}}));
  EXPECT_EQ(PoolManager::Pools("Pieces"), pool);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "already exists"));
}

TEST_F(PoolTest, DestroyingAPoolFreesItsNameAndItsDespawnedObjects) {
  Transform* kept = pool->Spawn("Piece");
  Transform* idle = pool->Spawn("Piece");
  pool->Despawn(idle);
  // The raw pointer must not be followed once the object is gone, so a handle taken beforehand
  // tells whether it died.
  Handle<Transform> idle_handle(idle);
  Destroy(pool->gameObject());
  // The frame lets Destroy take effect before the handle is read.
  e.StepFrames(1);
  EXPECT_FALSE(idle_handle);
  EXPECT_TRUE(kept->gameObject()->activeSelf());
  LogCapture log;
  EXPECT_EQ(PoolManager::Pools("Pieces"), nullptr);
  EXPECT_NE(PoolManager::Create("Pieces"), nullptr);
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string id = "r") : id_(std::move(id)) {}
  const char* TypeName() const override { return "Recorder"; }
  void Awake() override { g_calls.push_back(id_ + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(id_ + ".Start"); }
  void Update() override { g_calls.push_back(id_ + ".Update"); }
  void LateUpdate() override { g_calls.push_back(id_ + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id_ + ".OnDestroy"); }

 private:
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  Engine engine_;
};

TEST_F(LifecycleTest, AwakeInsideAddStartBeforeFirstUpdate) {
  auto* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  engine_.StepFrames(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                               "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoMissing) {
  auto* go = GameObject::Create("A");
  auto* child = GameObject::Create("Child");
  child->transform()->SetParent(go->transform());
  child->AddComponent<Recorder>("c");
  Handle<GameObject> handle(go);
  Handle<Recorder> child_recorder(child->GetComponent<Recorder>());
  engine_.StepFrames(1);
  g_calls.clear();

  Destroy(go);
  EXPECT_TRUE(handle);  // still there until the frame ends
  engine_.StepFrames(1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(child_recorder);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(engine_.ObjectCount(), 0u);
}

class DestroysOwnerOnUpdate : public Component {
 public:
  void Update() override {
    Destroy(gameObject());
    Destroy(gameObject());  // a second destroy is harmless
    ++updates;
  }
  int updates = 0;
};

TEST_F(LifecycleTest, DestroyInsideUpdateLeavesTheRestOfTheFrameRunning) {
  auto* a = GameObject::Create("A");
  auto* d = a->AddComponent<DestroysOwnerOnUpdate>();
  auto* b = GameObject::Create("B");
  b->AddComponent<Recorder>("b");
  Handle<DestroysOwnerOnUpdate> hd(d);
  engine_.StepFrames(1);
  EXPECT_FALSE(hd);
  EXPECT_EQ(engine_.ObjectCount(), 1u);
  engine_.StepFrames(1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "b.Update"), 2);
}

TEST_F(LifecycleTest, DestroyImmediateTearsDownAtOnce) {
  auto* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  Handle<GameObject> h(go);
  engine_.StepFrames(1);
  DestroyImmediate(go);
  EXPECT_FALSE(h);
  engine_.StepFrames(1);  // nothing dangles in the frame lists
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenActivated) {
  auto* go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  engine_.StepFrames(1);
  EXPECT_TRUE(g_calls.empty());
  go->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  go->SetActive(false);
  EXPECT_EQ(g_calls.back(), "r.OnDisable");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdates) {
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  r->set_enabled(false);
  engine_.StepFrames(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
}

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  GameObject::Create("T")->AddComponent<Thrower>();
  GameObject::Create("R")->AddComponent<Recorder>();
  engine_.StepFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "r.Update"), g_calls.end());
}

class AddsOnUpdate : public Component {
 public:
  void Update() override {
    if (!added) gameObject()->AddComponent<Recorder>("late");
    added = true;
  }
  bool added = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateRunsFromTheNextFrame) {
  GameObject::Create("A")->AddComponent<AddsOnUpdate>();
  engine_.StepFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  engine_.StepFrames(1);
  EXPECT_EQ(g_calls[2], "late.Start");
}

struct PhaseProbe : EngineService {
  void OnPhase(FramePhase phase) override { g_calls.push_back("phase" + std::to_string(static_cast<int>(phase))); }
  void OnFixedStep(float) override { g_calls.push_back("fixed"); }
};

TEST_F(LifecycleTest, FramePhasesRunInOrder) {
  engine_.Service<PhaseProbe>();
  GameObject::Create("A")->AddComponent<Recorder>();
  g_calls.clear();
  engine_.RunFrame(0.02f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"phase0", "fixed", "phase1", "phase2", "r.Start", "r.Update", "phase3",
                                               "phase4", "r.LateUpdate", "phase5"}));
}

// Stands in for a service of the given place that acts in the Deliver phase.
template <ServiceOrder Order, char Name>
struct DeliveringProbe : EngineService {
  static constexpr ServiceOrder kOrder = Order;
  void OnPhase(FramePhase phase) override {
    if (phase == FramePhase::Deliver) g_calls.push_back(std::string(1, Name));
  }
};
using QueueProbe = DeliveringProbe<ServiceOrder::MainThreadQueue, 'q'>;
using AssetProbe = DeliveringProbe<ServiceOrder::Assets, 'a'>;
using WebProbe = DeliveringProbe<ServiceOrder::WebRequests, 'w'>;
struct FirstUnordered : EngineService {
  void OnPhase(FramePhase phase) override {
    if (phase == FramePhase::Deliver) g_calls.push_back("x");
  }
};
struct SecondUnordered : EngineService {
  void OnPhase(FramePhase phase) override {
    if (phase == FramePhase::Deliver) g_calls.push_back("y");
  }
};

TEST(ServiceOrderTest, ServicesOfAPhaseActInTheWrittenOrderWhateverTheirFirstUse) {
  const std::vector<std::function<void(Engine&)>> first_uses[] = {
      {[](Engine& e) { e.Service<QueueProbe>(); }, [](Engine& e) { e.Service<AssetProbe>(); },
       [](Engine& e) { e.Service<FirstUnordered>(); }, [](Engine& e) { e.Service<WebProbe>(); },
       [](Engine& e) { e.Service<SecondUnordered>(); }},
      {[](Engine& e) { e.Service<FirstUnordered>(); }, [](Engine& e) { e.Service<WebProbe>(); },
       [](Engine& e) { e.Service<SecondUnordered>(); }, [](Engine& e) { e.Service<AssetProbe>(); },
       [](Engine& e) { e.Service<QueueProbe>(); }},
  };
  for (const auto& uses : first_uses) {
    Engine engine;
    for (const auto& use : uses) use(engine);
    g_calls.clear();
    engine.RunFrame(0.01f);
    // Services that name no place keep the order they were made in.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"q", "a", "w", "x", "y"}));
  }
}

TEST_F(LifecycleTest, LoadSceneKeepsOnlyObjectsMarkedToSurvive) {
  auto* keep = GameObject::Create("Keeper");
  DontDestroyOnLoad(keep);
  Handle<GameObject> gone(GameObject::Create("Gone"));
  engine_.LoadScene("Next");
  EXPECT_FALSE(gone);
  EXPECT_EQ(GameObject::Find("Keeper"), keep);
}

TEST(EngineResetTest, RegisteredResetsRunWhenAnEngineEnds) {
  static int value = 0;
  static bool registered = false;
  if (!registered) {
    Engine::RegisterReset([] { value = 0; });
    registered = true;
  }
  {
    Engine e;
    value = 7;
  }
  EXPECT_EQ(value, 0);
}

// A run that names no data folder leaves nothing behind; one that names a folder keeps it.
TEST(EngineDataFolderTest, ATemporaryDataFolderGoesWithItsEngine) {
  std::string made;
  {
    Engine e;
    made = e.application().persistent_data_path;
    ASSERT_TRUE(std::filesystem::is_directory(made));
    std::ofstream(std::filesystem::path(made) / "cache.bin") << "x";
  }
  EXPECT_FALSE(std::filesystem::exists(made)) << made;

  engine::testing::TempFolder given;
  {
    Engine e(given.Options());
    std::ofstream(given.File("cache.bin")) << "x";
  }
  EXPECT_TRUE(std::filesystem::exists(given.File("cache.bin")));
}

}  // namespace

/*
 * Checks two kinds of singleton. Singletion makes its instance on the first request and hands out
 * shared ownership, while MonoSingleton looks for a component that is already in the scene and
 * makes none. Queue counts constructions and hook calls in variables that outlive a single test,
 * so the fixture resets the one and the tests compare the other by difference. Waiting and
 * destruction take effect when the engine is stepped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "app/framework/MonoSingleton.h"
#include "app/framework/Singletion.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

std::atomic<int> inits{0};

struct Queue {
  // Numbers the instances in order of construction. The counter is atomic because the constructor
  // may run on a worker thread.
  Queue() { value = ++made; }
  void OnSingletonInit() {
    ++inits;
    // The hook may reach its own singleton: it is already stored.
    self = QOR::Singletion<Queue>::getInstance().get();
  }
  static inline std::atomic<int> made{0};
  int value = 0;
  Queue* self = nullptr;
};

class SingletionTest : public ::testing::Test {
 protected:
  void SetUp() override { inits = 0; }
  engine::Engine engine_;
};

TEST_F(SingletionTest, ThreadsRacingForTheInstanceGetOneMadeAndInitialisedOnce) {
  // The slots exist before the threads start and each thread writes its own, so no lock is needed;
  // they are read after the joins.
  std::vector<Queue*> seen(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&seen, i] { seen[i] = QOR::Singletion<Queue>::getInstance().get(); });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(std::set<Queue*>(seen.begin(), seen.end()).size(), 1u);
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(seen[0]->self, seen[0]);
}

TEST_F(SingletionTest, DisposeForgetsTheInstanceAndHoldersKeepTheirs) {
  auto first = QOR::Singletion<Queue>::getInstance();
  QOR::Singletion<Queue>::Dispose();
  auto second = QOR::Singletion<Queue>::getInstance();
  EXPECT_NE(first, second);
  // A difference of one means exactly one construction in between. The absolute numbers depend on
  // which tests ran earlier in the process. Since first is still held, its address cannot be
  // reused, so the two pointers differ for certain.
  EXPECT_EQ(first->value + 1, second->value);
  EXPECT_EQ(inits, 2) << "and none left over from another test's engine";
  EXPECT_EQ(QOR::Singletion<Queue>::getInstance(), second);
}

TEST_F(SingletionTest, WaitRunsAfterTheWholeSecondsOnTheMainThread) {
  int ran = 0;
  // The delay is cut to whole seconds: 1.9 becomes 1, so nothing has run at 0.9 s and the action
  // has run by 1.1 s.
  QOR::Singletion<Queue>::Wait(1.9f, [&] { ++ran; });
  engine_.StepSeconds(0.9f);
  EXPECT_EQ(ran, 0);
  engine_.StepSeconds(0.2f);
  EXPECT_EQ(ran, 1) << "1.9 s waits one whole second";

  QOR::Singletion<Queue>::Wait(0.5f, [&] { ++ran; });
  EXPECT_EQ(ran, 1) << "a zero wait still comes back on a later frame";
  engine_.StepFrames(1);
  EXPECT_EQ(ran, 2);
}

TEST_F(SingletionTest, WaitDoesNothingOnceTheApplicationStopsPlaying) {
  int ran = 0;
  QOR::Singletion<Queue>::Wait(1, [&] { ++ran; });
  // Play stops after the wait has begun, so the flag has to be looked at when the wait ends and
  // not just when it starts.
  engine_.application().is_playing = false;
  engine_.StepSeconds(1.5f);
  EXPECT_EQ(ran, 0);
}

class GameScene : public QOR::MonoSingleton<GameScene> {};

class MonoSingletonTest : public ::testing::Test {
 protected:
  engine::Engine engine_;
};

TEST_F(MonoSingletonTest, FindsTheFirstActiveComponentAndMakesNone) {
  EXPECT_EQ(GameScene::Instance(), nullptr);
  EXPECT_EQ(engine_.ObjectCount(), 0u);

  // The hidden object is created first, so a lookup that ignored the active state would return it.
  auto* hidden = engine::GameObject::Create("hidden");
  hidden->AddComponent<GameScene>();
  hidden->SetActive(false);
  auto* scene = engine::GameObject::Create("scene")->AddComponent<GameScene>();
  EXPECT_EQ(GameScene::Instance(), scene);
}

TEST_F(MonoSingletonTest, IsFoundAgainAfterTheInstanceIsDestroyed) {
  auto* first = engine::GameObject::Create("first")->AddComponent<GameScene>();
  auto* second = engine::GameObject::Create("second")->AddComponent<GameScene>();
  ASSERT_EQ(GameScene::Instance(), first);
  first->Dispose();
  // Destruction completes with the frame, after which the lookup must drop the old pointer and
  // search again.
  engine_.StepFrames(1);
  EXPECT_EQ(GameScene::Instance(), second);
}

TEST_F(MonoSingletonTest, IsMissingOnceTheApplicationQuits) {
  auto* scene = engine::GameObject::Create("scene")->AddComponent<GameScene>();
  ASSERT_EQ(GameScene::Instance(), scene);
  engine_.Quit();
  EXPECT_TRUE(GameScene::IsApplicationQuit());
  EXPECT_EQ(GameScene::Instance(), nullptr);
  EXPECT_TRUE(scene->gameObject()->IsDestroying()) << "the instance's object is destroyed at quit";

  // Even a live component made after quitting is not reported.
  engine::GameObject::Create("late")->AddComponent<GameScene>();
  EXPECT_EQ(GameScene::Instance(), nullptr);
}

}  // namespace

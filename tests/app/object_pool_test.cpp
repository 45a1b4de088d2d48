/*
 * Checks the pools, list helpers, component helpers and lazy singleton against small in-memory
 * fixtures. The pool tests follow objects through Get, Release and Get again, comparing pointers
 * to tell a reused object from a new one. The tests that depend on random numbers seed the
 * engine's generator and a local std::mt19937 alike and predict the result through Draw, so they
 * hold only while both consume the same number of draws in the same order. The component and
 * singleton tests create an engine first, because their game objects live in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/framework/ComponentExtensions.h"
#include "app/framework/LazySingleton.h"
#include "app/framework/ListExtensions.h"
#include "app/framework/ListPool.h"
#include "app/framework/ObjectPool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

using zemora::ArgumentException;
using zemora::ArgumentNullException;
using zemora::ObjectPool;
namespace List = zemora::ListExtensions;

struct Item {
  int uses = 0;
};

TEST(ObjectPoolTest, MakesWhenEmptyAndReusesWhatWasReleased) {
  int gets = 0, releases = 0;
  // The get callback runs for new and reused objects alike. Three Gets therefore give gets == 3,
  // while a, which was handed out twice, ends with uses == 2 and b with 1.
  ObjectPool<Item> pool([&](Item& i) { ++gets, ++i.uses; }, [&](Item&) { ++releases; });
  EXPECT_EQ(pool.countActive(), 0);

  auto a = pool.Get();
  auto b = pool.Get();
  EXPECT_NE(a, b);
  EXPECT_EQ(pool.countAll(), 2);

  pool.Release(a);
  EXPECT_EQ(pool.countActive(), 1);
  EXPECT_EQ(pool.countInactive(), 1);
  auto again = pool.Get();
  EXPECT_EQ(again, a);
  EXPECT_EQ(pool.countAll(), 2) << "nothing new was made";
  EXPECT_EQ(a->uses, 2);
  EXPECT_EQ(gets, 3);
  EXPECT_EQ(releases, 1);
}

TEST(ObjectPoolTest, ReleasingTheTopObjectTwiceIsAnErrorAndPushesOnce) {
  engine::Engine engine;
  ObjectPool<Item> pool;
  auto a = pool.Get();
  pool.Release(a);
  // The capture opens after the first, valid Release, so the error it finds can only come from the
  // second one.
  engine::LogCapture log;
  pool.Release(a);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Internal error. Trying to destroy object that is already released to pool."));
  EXPECT_EQ(pool.countInactive(), 1);
  // Had the second Release pushed a again, both of these Gets would return it and two callers
  // would share one object. With one push, the first Get drains the pool and the second has to
  // make a new object.
  EXPECT_EQ(pool.Get(), a);
  EXPECT_NE(pool.Get(), a) << "handed out once, not twice";
}

TEST(ListPoolTest, ReleasedListsComeBackEmpty) {
  engine::Engine engine;
  auto list = zemora::ListPool<int>::Get();
  list->assign({1, 2, 3});
  zemora::ListPool<int>::Release(list);
  // The test does not fix whether Release or Get clears the list, just that a caller never sees
  // the earlier 1, 2, 3.
  auto again = zemora::ListPool<int>::Get();
  EXPECT_EQ(again, list);
  EXPECT_TRUE(again->empty());
}

// One refused call to Swap. The error field is the exact what() text, so rewording a message in
// the list helpers breaks these cases.
struct SwapCase {
  const char* name;
  std::vector<int> list;
  int first, second;
  const char* error;
};
// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class SwapTest : public ::testing::TestWithParam<SwapCase> {};

// The order matters when several rules are broken at once: {7} with -1 and 5 breaks all three and
// must report the count, and {1, 2} with -1 and 9 breaks both index rules and must report the
// first.
TEST_P(SwapTest, RefusesInTheOrderCountFirstSecond) {
  const auto& c = GetParam();
  // The parameter is const, so Swap gets a copy, and c.list remains as the reference that shows a
  // refused swap changed nothing.
  auto list = c.list;
  try {
    List::Swap(list, c.first, c.second);
    FAIL() << "no error";
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), c.error);
  }
  EXPECT_EQ(list, c.list);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwapTest,
    ::testing::Values(SwapCase{"Empty", {}, 0, 0, "List count should be at least 2 for a swap."},
                      SwapCase{"OneElementBeforeBadIndices", {7}, -1, 5, "List count should be at least 2 for a swap."},
                      SwapCase{"NegativeFirst", {1, 2}, -1, 9, "FirstIndex cannot be negative or out of range."},
                      SwapCase{"FirstPastTheEnd", {1, 2}, 2, 0, "FirstIndex cannot be negative or out of range."},
                      SwapCase{"NegativeSecond", {1, 2}, 0, -1, "SecondIndex cannot be negative or out of range."},
                      SwapCase{"SecondPastTheEnd", {1, 2, 3}, 1, 3, "SecondIndex cannot be negative or out of range."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListExtensionsTest, SwapTradesTwoElementsAndEqualIndicesLeaveTheList) {
  std::vector<int> list{1, 2, 3};
  List::Swap(list, 1, 1);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  List::Swap(list, 0, 2);
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
}

TEST(ListExtensionsTest, NullListsAreRefusedNamingTheList) {
  std::vector<int>* none = nullptr;
  // Turns a call into the parameter name its exception carries. Both returns must have the type
  // std::string, since a lambda's deduced return type has to agree across its returns.
  auto param = [](auto&& action) {
    try {
      action();
    } catch (const ArgumentNullException& e) {
      return e.ParamName();
    }
    return std::string("(nothing thrown)");
  };
  EXPECT_EQ(param([&] { List::Swap(none, 0, 1); }), "list");
  EXPECT_EQ(param([&] { List::Shuffle(none); }), "list");
  EXPECT_EQ(param([&] { List::RandomItem(static_cast<const std::vector<int>*>(none)); }), "list");
  EXPECT_EQ(param([&] { List::LogList(static_cast<const std::vector<int>*>(none)); }), "list");
}

// The engine's Range(0, n): two 32-bit draws, high then low, modulo n.
int Draw(std::mt19937& g, int n) {
  // The two draws are separate statements because the operands of | have no fixed order of
  // evaluation; in one expression the halves could trade places.
  std::uint64_t high = g();
  std::uint64_t draw = (high << 32) | g();
  return static_cast<int>(draw % static_cast<std::uint64_t>(n));
}

TEST(ListExtensionsTest, ShuffleDrawsOverTheWholeCountAtEveryStep) {
  std::vector<int> list{10, 20, 30, 40, 50, 60};
  std::vector<int> expected = list;
  std::mt19937 reference(2024u);
  int n = static_cast<int>(expected.size());
  // The draw covers the whole count n and is then reduced to i + 1 positions. With n = 6 and i =
  // 3, a draw of 5 gives 5 % 4 = 1, so elements 3 and 1 trade places. Drawing directly from i + 1
  // would give another order for the same seed.
  for (int i = n - 1; i >= 0; --i) std::swap(expected[i], expected[Draw(reference, n) % (i + 1)]);

  engine::Random::InitState(2024u);
  List::Shuffle(list);
  EXPECT_EQ(list, expected);
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<int>{10, 20, 30, 40, 50, 60}));
}

TEST(ListExtensionsTest, ShuffleLeavesListsOfFewerThanTwoAsTheyAre) {
  std::vector<int> empty, one{5};
  engine::Random::InitState(7u);
  EXPECT_TRUE(List::Shuffle(empty).empty());
  EXPECT_EQ(List::Shuffle(one), (std::vector<int>{5}));
  // The reference starts at the beginning of the sequence for seed 7. If either Shuffle had drawn
  // a number, the engine would be further along and the two values would be expected to differ.
  std::mt19937 reference(7u);
  EXPECT_EQ(engine::Random::Range(0, 1000), Draw(reference, 1000)) << "no draw was used";
}

TEST(ListExtensionsTest, RandomItemPicksAnElementAndRefusesAnEmptyList) {
  std::vector<std::string> names{"a", "b", "c"};
  engine::Random::InitState(3u);
  std::mt19937 reference(3u);
  EXPECT_EQ(List::RandomItem(names), names[Draw(reference, 3)]);
  EXPECT_THROW(List::RandomItem(std::vector<int>{}), ArgumentException);
}

TEST(ListExtensionsTest, LogListWritesOneLineJoinedWithDashes) {
  engine::LogCapture log;
  List::LogList(std::vector<int>{1, 2, 3});
  List::LogList(std::vector<std::string>{"x", "y"}, [](const std::string& s) { return s + s; });
  // An empty list still logs a line, which is why three texts are expected.
  List::LogList(std::vector<int>{});
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"1-2-3", "xx-yy", ""}));
}

class Marker : public engine::Component {};

TEST(ComponentExtensionsTest, GetOrAddAddsOnlyWhenMissing) {
  engine::Engine engine;
  auto* go = engine::GameObject::Create("holder");
  // The helper is given a transform, but the component ends up on the game object that owns it.
  auto* added = zemora::ComponentExtensions::GetOrAddComponent<Marker>(go->transform());
  EXPECT_EQ(zemora::ComponentExtensions::GetOrAddComponent<Marker>(go->transform()), added);
  EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);

  zemora::ComponentExtensions::SetActive(go->transform(), false);
  EXPECT_FALSE(go->activeSelf());
}

class Board : public engine::Component {};

TEST(LazySingletonTest, FindsOnceAndDisposeDestroysDeferredUnlessImmediate) {
  engine::Engine engine;
  // A lookup that finds nothing must not be remembered: the same call succeeds once a board
  // exists.
  EXPECT_EQ(zemora::LazySingleton<Board>::Instance(), nullptr);
  auto* board = engine::GameObject::Create("board")->AddComponent<Board>();
  EXPECT_EQ(zemora::LazySingleton<Board>::Instance(), board);

  // The count includes the board's object. A deferred Dispose leaves it unchanged until the frame
  // ends, and then it drops by one.
  std::size_t objects = engine.ObjectCount();
  zemora::LazySingleton<Board>::Dispose();
  EXPECT_EQ(engine.ObjectCount(), objects) << "gone at the end of the frame";
  engine.StepFrames(1);
  EXPECT_EQ(engine.ObjectCount(), objects - 1);

  engine::GameObject::Create("board")->AddComponent<Board>();
  ASSERT_NE(zemora::LazySingleton<Board>::Instance(), nullptr);
  // The second board brought the count back to objects, so reaching objects - 1 without stepping a
  // frame shows the destruction was immediate.
  zemora::SingletonSettings::SetDestroyImmediately(true);
  zemora::LazySingleton<Board>::Dispose();
  EXPECT_EQ(engine.ObjectCount(), objects - 1);
  EXPECT_EQ(zemora::LazySingleton<Board>::Instance(), nullptr);
}

}  // namespace

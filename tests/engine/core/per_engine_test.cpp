#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"

using namespace engine;

namespace {

PerEngine<std::vector<int>> g_list;
PerEngine<int> g_limit(10);
int g_cleared = 0;
PerEngine<std::string> g_name([](std::string& name) {
  ++g_cleared;
  name = "cleared";
});

TEST(PerEngineTest, HeldStateIsPutBackWhenAnEngineEndsAndWhenOneIsMade) {
  {
    Engine e;
    g_list->push_back(1);
    *g_limit = 3;
    *g_name = "used";
    g_cleared = 0;
  }
  EXPECT_TRUE(g_list->empty());
  EXPECT_EQ(*g_limit, 10);
  EXPECT_EQ(*g_name, "cleared");
  EXPECT_EQ(g_cleared, 1);

  // Changed with no engine alive: the next engine starts clean all the same.
  g_list->push_back(2);
  *g_limit = 4;
  Engine e;
  EXPECT_TRUE(g_list->empty());
  EXPECT_EQ(*g_limit, 10);
  EXPECT_EQ(g_cleared, 2);
}

// A holder first used inside a reset (one that sets up what the new engine
// needs) is made fresh there; the same run must not put it back again.
PerEngine<std::string>& MadeDuringAReset() {
  static PerEngine<std::string> made;
  return made;
}
const bool kSetUpRegistered = (Engine::RegisterReset([] { *MadeDuringAReset() = "set up"; }), true);

TEST(PerEngineTest, AHolderMadeWhileResetsRunKeepsWhatTheResetSetUp) {
  ASSERT_TRUE(kSetUpRegistered);
  Engine e;
  EXPECT_EQ(*MadeDuringAReset(), "set up");
}

// The SDK lowers the level from its configuration; a test after it must
// still see its info lines.
TEST(PerEngineTest, TheLogLevelStartsAtInfoWithEachEngine) {
  {
    Engine e;
    Log::SetLevel(LogLevel::Error);
  }
  Engine e;
  LogCapture log;
  Log::Info("seen");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "seen"));
}

}  // namespace

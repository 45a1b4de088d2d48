#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

using namespace engine;

namespace {

struct GuardCase {
  const char* name;
  std::function<void()> body;
  bool returned;
  const char* logged;  // nullptr: nothing is logged
};

TEST(CatchAndLogTest, LogsWhateverTheCallbackThrowsWithWhereItHappened) {
  const GuardCase cases[] = {
      {"returns", [] {}, true, nullptr},
      {"standard", [] { throw std::runtime_error("broken"); }, false, "exception in the place: broken"},
      {"other", [] { throw 42; }, false, "the place threw a non-standard exception"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(CatchAndLog("the place", c.body), c.returned) << c.name;
    if (c.logged) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.name;
    } else {
      EXPECT_TRUE(log.Entries().empty()) << c.name;
    }
  }
}

TEST(CatchAndLogTest, AComposedPlaceIsMadeOnlyWhenSomethingIsThrown) {
  int made = 0;
  auto where = [&] {
    ++made;
    return std::string("composed");
  };
  LogCapture log;
  EXPECT_TRUE(CatchAndLog(where, [] {}));
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(CatchAndLog(where, [] { throw std::logic_error("late"); }));
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(log.Contains("exception in composed: late"));
}

}  // namespace

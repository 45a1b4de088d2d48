/*
 * Checks typed values, defaults, odd keys, deletions and the moments at which changes reach the
 * disk, through a real engine on a temporary folder. The fixture's tests write through the static
 * PlayerPrefs calls, then either restart the engine with Reopen or look at the file with OnDisk,
 * which bypasses the engine's memory. The crash tests write in a forked child and read in the
 * parent, and the concurrency test lets worker threads write while the main thread steps frames.
 * The static calls work on a live engine, and the last test pins down what they do without one.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsDatabase.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine_ = std::make_unique<Engine>(folder_.Options()); }
  void TearDown() override { engine_.reset(); }

  // Ends the engine and starts a new one on the same data folder.
  void Reopen() {
    // The old engine must be gone first: assigning the new one directly would construct it while
    // the old one still had the store open.
    engine_.reset();
    engine_ = std::make_unique<Engine>(folder_.Options());
  }
  std::string StorePath() const { return folder_.File(PlayerPrefsService::kFileName); }
  // What a second reader of the file sees: only what was committed.
  template <class T>
  std::optional<T> OnDisk(const std::string& key) const {
    // Opens the file anew on each call, so a value still held in the engine's memory shows up as
    // nullopt.
    PrefsDatabase reader(StorePath());
    return reader.Get<T>(key);
  }

  // Declared before engine_, so it is destroyed after it and the folder outlives the engine that
  // uses it.
  testing::TempFolder folder_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(PlayerPrefsTest, TypedValuesResumeInANewEngine) {
  PlayerPrefs::SetInt("coins", 1234);
  PlayerPrefs::SetInt("min", INT_MIN);
  PlayerPrefs::SetInt("max", INT_MAX);
  PlayerPrefs::SetFloat("volume", 0.1f);
  // The smallest positive float would come back as zero if it were rounded or flushed anywhere on
  // its way to the file.
  PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  PlayerPrefs::SetFloat("negzero", -0.0f);
  PlayerPrefs::SetString("name", "Zémora 🍒");
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::SetString("long", std::string(100000, 'x'));
  PlayerPrefs::Save();
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1234);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  // -0.0f compares equal to 0.0f, so only the sign bit tells them apart. The default of 1.0f has
  // that bit clear, so a lost entry fails too.
  EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("negzero", 1.0f)));
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Zémora 🍒");
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  // A default that differs from the stored text shows that an empty string is a value and not a
  // missing entry.
  EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
  EXPECT_EQ(PlayerPrefs::GetString("long"), std::string(100000, 'x'));
}

TEST_F(PlayerPrefsTest, MissingKeysGiveTheDefault) {
  EXPECT_FALSE(PlayerPrefs::HasKey("nothing"));
  EXPECT_EQ(PlayerPrefs::GetInt("nothing"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("nothing", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("nothing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("nothing", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("nothing"), "");
  EXPECT_EQ(PlayerPrefs::GetString("nothing", "d"), "d");
}

TEST_F(PlayerPrefsTest, AnyTextIsAKey) {
  // Quotes, SQL fragments, the LIKE wildcards % and _, a line break and non-ASCII text must all be
  // taken literally. "Key" and "key" must stay two entries, as must "'" and "''".
  const std::vector<std::string> keys = {
      "",     " ",           "'",    "''",  "\"",  "it's", "a'); DROP TABLE prefs; --", "\" OR 1=1 --", "%", "_",
      "a\\b", "line\nbreak", "ключ", "键🍒", "Key", "key",  std::string(5000, 'k')};
  // Each value contains its key, so two keys that fell together would show as a wrong value.
  for (const auto& key : keys) PlayerPrefs::SetString(key, "value of " + key);
  PlayerPrefs::Save();
  Reopen();
  for (const auto& key : keys) {
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetString(key), "value of " + key) << key;
  }
  // Deleting the single quote must not touch its doubled form or the key that contains one.
  PlayerPrefs::DeleteKey("'");
  PlayerPrefs::Save();
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("'"));
  EXPECT_TRUE(PlayerPrefs::HasKey("''"));
  EXPECT_TRUE(PlayerPrefs::HasKey("a'); DROP TABLE prefs; --"));
}

TEST_F(PlayerPrefsTest, ReadingAnotherTypeGivesTheDefault) {
  PlayerPrefs::SetInt("i", 5);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "7");
  // Runs twice: first against the values just set, then against those loaded from the file, so the
  // stored type must survive the restart. No conversion takes place, not even from the string "7"
  // to an int.
  auto check = [] {
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "7");
  };
  check();
  PlayerPrefs::Save();
  Reopen();
  check();
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheEntry) {
  PlayerPrefs::SetInt("k", 1);
  PlayerPrefs::SetString("k", "text");
  PlayerPrefs::Save();
  Reopen();
  // Asking for the int gives the default, so the string took the place of the old entry and does
  // not sit beside it.
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
}

TEST_F(PlayerPrefsTest, DeletionsArePersisted) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteKey("a");
  // Deleting a key that was never set must do no harm to the deletion saved along with it.
  PlayerPrefs::DeleteKey("never-set");
  PlayerPrefs::Save();
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

  // No save comes between the DeleteAll and the SetInt, so a single commit must carry both in
  // their order. Applied the other way round, it would wipe "d" as well.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("d", 4);  // after the DeleteAll, so it stays
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::Save();
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);
}

TEST_F(PlayerPrefsTest, TheEndOfAFrameCommitsChanges) {
  PlayerPrefs::SetInt("level", 3);
  EXPECT_EQ(OnDisk<int>("level"), std::nullopt);  // in memory only until the frame ends
  engine_->StepFrames(1);
  EXPECT_EQ(OnDisk<int>("level"), 3);

  PlayerPrefs::DeleteKey("level");
  engine_->StepFrames(1);
  EXPECT_EQ(OnDisk<int>("level"), std::nullopt);
}

TEST_F(PlayerPrefsTest, PauseAndQuitCommitChanges) {
  PlayerPrefs::SetInt("paused", 1);
  // No frame is stepped and Save is not called, so the pause itself has to commit.
  engine_->SetApplicationPaused(true);
  EXPECT_EQ(OnDisk<int>("paused"), 1);

  engine_->SetApplicationPaused(false);
  PlayerPrefs::SetInt("quit", 2);
  engine_->Quit();
  EXPECT_EQ(OnDisk<int>("quit"), 2);
}

// Runs body in a child process that then kills itself; true when it died so.
template <class Body>
bool RunInKilledChild(Body body) {
  // The child works on a copy of the test's memory. Because it dies by the signal, it never
  // returns into the test body, where its copy of the TempFolder would delete the directory the
  // parent is about to read.
  pid_t pid = fork();
  if (pid == 0) {
    body();
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  // A child that ended in another way, such as a crash in body or the _exit after a failed raise,
  // gives false and fails the caller's ASSERT.
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(PlayerPrefsCrash, NothingSavedIsLostWhenKilledRightAfterSave) {
  testing::TempFolder folder;
  ASSERT_TRUE(RunInKilledChild([&] {
    Engine e(folder.Options());
    for (int i = 0; i < 100; ++i) PlayerPrefs::SetInt("slot" + std::to_string(i), i * i);
    PlayerPrefs::SetFloat("cash", 12.5f);
    PlayerPrefs::SetString("player", "it's me");
    PlayerPrefs::Save();
  }));
  Engine e(folder.Options());
  // Slot 0 holds 0, the value a missing int gives by default, so the default here is -1.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(PlayerPrefs::GetInt("slot" + std::to_string(i), -1), i * i) << i;
  EXPECT_EQ(PlayerPrefs::GetFloat("cash"), 12.5f);
  EXPECT_EQ(PlayerPrefs::GetString("player"), "it's me");
}

TEST(PlayerPrefsCrash, AFinishedFrameIsDurableWithoutSave) {
  testing::TempFolder folder;
  ASSERT_TRUE(RunInKilledChild([&] {
    Engine e(folder.Options());
    PlayerPrefs::SetInt("coins", 77);
    e.StepFrames(1);
  }));
  Engine e(folder.Options());
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 77);
}

TEST(PlayerPrefsConcurrency, WritersOnOtherThreadsAllLand) {
  testing::TempFolder folder;
  constexpr int kThreads = 6;
  constexpr int kWrites = 150;
  {
    Engine e(folder.Options());
    PlayerPrefs::SetInt("main", 1);  // the store is made on the main thread
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([t, &finished] {
        const std::string prefix = "t" + std::to_string(t) + "_";
        for (int i = 0; i < kWrites; ++i) {
          PlayerPrefs::SetInt(prefix + std::to_string(i), i);
          PlayerPrefs::SetString("shared", prefix + std::to_string(i));
          PlayerPrefs::SetFloat(prefix + "last", static_cast<float>(i));
          // Only this thread writes keys with its prefix, so it must read its own value back
          // whatever the others do.
          if (PlayerPrefs::GetInt(prefix + std::to_string(i), -1) != i) ADD_FAILURE() << "lost own write";
          // With 150 writes this saves at 0, 40, 80 and 120, in the midst of the other threads'
          // writes and the main thread's frames.
          if (i % 40 == 0) PlayerPrefs::Save();
          if (i % 25 == 0) PlayerPrefs::DeleteKey(prefix + "gone");
        }
        finished++;
      });
    }
    while (finished.load() < kThreads) e.StepFrames(1);  // end-of-frame commits race the writers
    for (auto& thread : threads) thread.join();
    // The last writes may have come after the commit of the loop's final frame, so one more frame
    // follows the joins.
    e.StepFrames(1);
  }
  Engine e(folder.Options());
  for (int t = 0; t < kThreads; ++t) {
    const std::string prefix = "t" + std::to_string(t) + "_";
    for (int i = 0; i < kWrites; ++i) ASSERT_EQ(PlayerPrefs::GetInt(prefix + std::to_string(i), -1), i) << prefix << i;
    EXPECT_EQ(PlayerPrefs::GetFloat(prefix + "last"), static_cast<float>(kWrites - 1));
  }
  // Which thread wrote "shared" last is open, but each one ends with write 149. A value such as
  // "t3_149" is cut at its underscore, which leaves "_149" for whichever thread it was.
  EXPECT_EQ(PlayerPrefs::GetString("shared").substr(PlayerPrefs::GetString("shared").find('_')),
            "_" + std::to_string(kWrites - 1));
  EXPECT_EQ(PlayerPrefs::GetInt("main"), 1);
}

// With no engine alive, a set is dropped with an error in the log and a read returns the caller's
// default.
TEST(PlayerPrefsWithoutEngine, ReportsAndGivesDefaults) {
  LogCapture log;
  PlayerPrefs::SetInt("k", 1);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("k", 5), 5);
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no engine"));
}

}  // namespace
}  // namespace engine

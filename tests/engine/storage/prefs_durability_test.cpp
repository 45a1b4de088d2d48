/*
 * Checks what is left on disk when a process ends badly. The parameterized test crosses the ways a
 * save comes to rest with the ways its journal can be lost, and demands that the main file alone
 * holds the last save. Another test damages the store three times in a row and expects a numbered
 * backup of each. The last one interrupts SafeFile writes in forked children and expects the next
 * engine start to clear the leftovers of dead writers only.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SafeFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The files beside target whose names extend its own.
std::vector<std::string> FilesBeside(const std::string& dir, const std::string& target) {
  std::vector<std::string> out;
  for (const auto& name : testing::FileNames(dir)) {
    // For "cache.json" this takes "cache.json.x" but neither "cache.json" itself nor
    // "cache.jsonx", since the dot is part of the compared prefix.
    if (name.size() > target.size() && name.compare(0, target.size() + 1, target + ".") == 0) out.push_back(name);
  }
  return out;
}

// One start of the game on the folder: the store opens, then closes.
void StartOnce(const testing::TempFolder& folder) {
  Engine e(folder.Options());
  PlayerPrefs::GetInt("coins");
}

// How a saved change comes to rest.
struct SaveEnd {
  const char* name;
  std::function<void(Engine&)> apply;
};

// What a kill followed by a damaged disk leaves of the journal.
struct JournalLoss {
  const char* name;
  std::function<void(const std::string& wal)> apply;
};

struct DurabilityCase {
  SaveEnd end;
  JournalLoss loss;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter in failure messages.
void PrintTo(const DurabilityCase& c, std::ostream* os) { *os << c.end.name << "/" << c.loss.name; }

class PrefsDurabilityTest : public ::testing::TestWithParam<DurabilityCase> {};

TEST_P(PrefsDurabilityTest, TheMainFileAloneHoldsWhatWasSaved) {
  testing::TempFolder running;
  testing::TempFolder survivor;
  Engine e(running.Options());
  for (int i = 0; i < 50; ++i) PlayerPrefs::SetString("filler" + std::to_string(i), std::string(500, 'f'));
  PlayerPrefs::SetInt("coins", 7);
  PlayerPrefs::Save();
  e.StepFrames(1);
  PlayerPrefs::SetInt("coins", 8);  // a later save changes what the file must hold
  PlayerPrefs::Save();
  // The engine stays alive past this point. Closing it would let SQLite fold the journal into the
  // main file, and the test would pass even if the pause, quit or wait had not done so.
  GetParam().end.apply(e);

  // The files as the process leaves them while it still runs, as a kill would.
  const std::string file = running.File(PlayerPrefsService::kFileName);
  const std::string copy = survivor.File(PlayerPrefsService::kFileName);
  fs::copy_file(file, copy);
  // The journal may be absent by now, and copy_file throws when its source does not exist.
  if (fs::exists(file + "-wal")) fs::copy_file(file + "-wal", copy + "-wal");
  GetParam().loss.apply(copy + "-wal");

  // Opened without an engine, so the values can come only from the copied files.
  PrefsDatabase reopened(copy);
  EXPECT_EQ(reopened.Get<int>("coins"), 8);
  EXPECT_EQ(reopened.Get<std::string>("filler49"), std::string(500, 'f'));
}

// The last entry neither pauses nor quits: 3.5 s of stepped frames must be enough to bring the
// save into the main file.
const SaveEnd kEnds[] = {
    {"Pause", [](Engine& e) { e.SetApplicationPaused(true); }},
    {"Quit", [](Engine& e) { e.Quit(); }},
    {"SecondsLater", [](Engine& e) { e.StepSeconds(static_cast<float>(3.0) + 0.5f); }},
};
const JournalLoss kLosses[] = {
    {"JournalDeleted", [](const std::string& wal) { fs::remove(wal); }},
    {"JournalCut",
     [](const std::string& wal) {
       // file_size throws for a missing file, while the remove above merely returns false.
       if (fs::exists(wal)) fs::resize_file(wal, fs::file_size(wal) / 2);
     }},
};

std::vector<DurabilityCase> AllCases() {
  std::vector<DurabilityCase> out;
  for (const auto& end : kEnds) {
    for (const auto& loss : kLosses) out.push_back({end, loss});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsDurabilityTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<DurabilityCase>& info) {
                           // Test names may not contain the slash that PrintTo puts in, so the
                           // parts are joined directly, as in "PauseJournalDeleted".
                           return std::string(info.param.end.name) + info.param.loss.name;
                         });

// The backup number belongs to the whole set of files: the lone journal becomes ".corrupt.2-wal"
// although the store itself has no second copy. The three contents differ, so an overwritten
// backup would show.
TEST(PrefsBackups, EachDamagedStoreKeepsACopyOfItsOwn) {
  testing::TempFolder folder;
  const std::string path = folder.File(PlayerPrefsService::kFileName);
  const std::string first(8000, 'a');
  const std::string second(6000, 'j');

  testing::WriteWholeFile(path, first);
  StartOnce(folder);
  // The first start left a fresh store here, which has to go for the journal to stand alone.
  fs::remove(path);
  testing::WriteWholeFile(path + "-wal", second);  // a journal left without its store
  StartOnce(folder);
  testing::WriteWholeFile(path, first + "b");
  LogCapture log;
  StartOnce(folder);

  EXPECT_EQ(testing::ReadWholeFile(path + ".corrupt.1"), first);
  EXPECT_EQ(testing::ReadWholeFile(path + ".corrupt.2-wal"), second);
  EXPECT_EQ(testing::ReadWholeFile(path + ".corrupt.3"), first + "b");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "moved aside to " + path + ".corrupt.3"));
}

// A write of a large file that stops at the file-size limit: SIGXFSZ ends the
// process there, or, when handled by `hold`, keeps it alive mid-write until
// it is killed.
pid_t StartWriter(const std::string& path, int ready_fd, bool hold) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  Log::SetLevel(LogLevel::None);
  rlimit no_core{0, 0};
  // The default action of SIGXFSZ dumps core, which would leave a large stray file.
  setrlimit(RLIMIT_CORE, &no_core);
  // A signal handler must be a lambda without captures, so it reaches the descriptor through a
  // static.
  static int s_ready_fd = -1;
  s_ready_fd = ready_fd;
  if (hold) {
    // The handler reports with one byte and never returns, so WriteAll stays stuck with its
    // temporary file half written.
    signal(SIGXFSZ, [](int) {
      (void)!write(s_ready_fd, "h", 1);
      for (;;) pause();
    });
  }
  // The content is 1 MiB against a limit of 1000 bytes, so the write cannot finish.
  rlimit limit{1000, 1000};
  setrlimit(RLIMIT_FSIZE, &limit);
  SafeFile::WriteAll(path, std::string(1 << 20, 'n'));
  _exit(0);
}

TEST(SafeFileLeftovers, AnInterruptedWriteLeavesNothingAfterTheNextStart) {
  testing::TempFolder folder;
  const std::string killed_target = folder.File("cache.json");
  const std::string running_target = folder.File("state.json");
  ASSERT_TRUE(SafeFile::WriteAll(killed_target, "old cache"));
  ASSERT_TRUE(SafeFile::WriteAll(running_target, "old state"));
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);

  pid_t killed = StartWriter(killed_target, ready[1], false);
  int status = 0;
  // Waiting also reaps the child, so no process stands behind its leftover when the engine starts.
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
  pid_t running = StartWriter(running_target, ready[1], true);
  close(ready[1]);  // so that a writer that dies early ends the read
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the second writer never reached its limit";
  close(ready[0]);
  ASSERT_EQ(FilesBeside(folder.path(), "cache.json").size(), 1u) << "the killed writer leaves its temporary file";
  ASSERT_EQ(FilesBeside(folder.path(), "state.json").size(), 1u);

  StartOnce(folder);
  EXPECT_TRUE(FilesBeside(folder.path(), "cache.json").empty());
  EXPECT_EQ(FilesBeside(folder.path(), "state.json").size(), 1u) << "a running writer's file is still in use";

  kill(running, SIGKILL);
  ASSERT_EQ(waitpid(running, &status, 0), running);
  StartOnce(folder);
  // The three names are the two targets and the store that StartOnce made, with no temporary file
  // or journal among them.
  EXPECT_EQ(testing::FileNames(folder.path()), (std::vector<std::string>{"cache.json", "prefs.sqlite", "state.json"}));
  EXPECT_EQ(testing::ReadWholeFile(killed_target), "old cache");
  EXPECT_EQ(testing::ReadWholeFile(running_target), "old state");
}

}  // namespace
}  // namespace engine

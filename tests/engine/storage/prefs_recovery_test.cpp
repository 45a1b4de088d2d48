/*
 * Checks how the settings store recovers from damage, loss and killed runs. Most tests build a
 * folder, harm its files, start an engine with a LogCapture in place, and compare the log, the
 * surviving values and the ".corrupt" copies. MakeStore supplies the healthy store, and
 * ExpectUsableStore closes most tests by proving that the recovered store works and stays quiet.
 * The files must be harmed and read before the engine starts, because recovery moves them. A first
 * run must not be taken for a loss, nor a loss for a first run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A store holding "coins" = 5, closed so that everything sits in the main
// file; two saves.
void MakeStore(const testing::TempFolder& folder) {
  Engine e(folder.Options());
  // About 20,000 bytes of values make the file span several pages, so that the damage cases have
  // something to cut or overwrite behind the first 4096 bytes.
  for (int i = 0; i < 200; ++i) PlayerPrefs::SetString("filler" + std::to_string(i), std::string(100, 'f'));
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("coins", 5);
  PlayerPrefs::Save();
}

// After recovery the store works, keeps what is written to it, and the
// damage is not reported again.
void ExpectUsableStore(const testing::TempFolder& folder) {
  {
    // This is the first start after the recovery, so a complaint that repeats would be caught
    // here.
    LogCapture log;
    Engine e(folder.Options());
    PlayerPrefs::SetInt("after", 9);
    PlayerPrefs::Save();
    EXPECT_FALSE(log.Contains(LogLevel::Error, "PlayerPrefs")) << ::testing::PrintToString(log.Texts());
  }
  // A second start shows that "after" reached the file and was not just served from memory.
  LogCapture log;
  Engine e(folder.Options());
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 9);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "PlayerPrefs"));
}

struct Damage {
  const char* name;
  std::function<void(const std::string& path)> apply;
};

// GoogleTest prints a parameter with this operator, so a failure names its case.
std::ostream& operator<<(std::ostream& os, const Damage& d) { return os << d.name; }

class PrefsDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(PrefsDamageTest, IsReportedMovedAsideAndReplaced) {
  testing::TempFolder folder;
  MakeStore(folder);
  const std::string path = folder.File(PlayerPrefsService::kFileName);
  GetParam().apply(path);
  // Read after the damage and before the engine starts, as this is what the backup must match byte
  // for byte.
  const std::string damaged = testing::ReadWholeFile(path);
  {
    LogCapture log;
    Engine e(folder.Options());
    // The store starts over empty: nothing is salvaged, even where part of the file is still
    // intact.
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerPrefs: settings store " + path + " is damaged"))
        << ::testing::PrintToString(log.Texts());
  }
  EXPECT_EQ(testing::ReadWholeFile(path + ".corrupt.1"), damaged);
  ExpectUsableStore(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsDamageTest,
    ::testing::Values(Damage{"Garbage",
                             [](const std::string& path) {
                               std::string bytes;
                               // A fixed formula gives the same garbage on every run: the first
                               // bytes are 13 and 151, and the pattern repeats after 251 bytes.
                               for (int i = 0; i < 20000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
                               testing::WriteWholeFile(path, bytes);
                             }},
                      Damage{"TruncatedInsideTheHeader", [](const std::string& path) { fs::resize_file(path, 60); }},
                      Damage{"TruncatedToTheFirstPage", [](const std::string& path) { fs::resize_file(path, 4096); }},
                      Damage{"TruncatedMidway",
                             [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2 + 100); }},
                      Damage{"PagesOverwritten",
                             [](const std::string& path) {
                               std::string bytes = testing::ReadWholeFile(path);
                               // The first 4096 bytes stay as they were, so the SQLite header
                               // still looks valid and the damage shows only further in.
                               for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
                               testing::WriteWholeFile(path, bytes);
                             }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// An empty folder, with no save count, journal or other files, is a first run and is logged as
// information. The LostStoreTest cases below differ by just such traces and must give an error.
TEST(PrefsRecovery, AMissingStoreIsReportedAndStartsEmpty) {
  testing::TempFolder folder;
  const std::string path = folder.File(PlayerPrefsService::kFileName);
  {
    LogCapture log;
    Engine e(folder.Options());
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
    // A first run is not an error.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "no settings store at " + path));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "PlayerPrefs"));
  }
  ExpectUsableStore(folder);
}

// What a data folder of earlier runs holds besides the store.
const char* const kOtherFiles[] = {"attribution-sdk.json", "qor_bigdata.cache"};

// A store lost after a clean exit: the file deleted or emptied, with or
// without the count of its saves beside it.
struct LostStore {
  const char* name;
  bool emptied;      // else deleted
  bool keepsCount;   // the save count beside the store remains
  const char* told;  // what the error gives as the sign of earlier runs
};

std::ostream& operator<<(std::ostream& os, const LostStore& c) { return os << c.name; }

class LostStoreTest : public ::testing::TestWithParam<LostStore> {};

// The store is gone or empty while something beside it proves earlier runs. With the save count
// present the error quotes the number of saves, and without it the error names the other files in
// the folder.
TEST_P(LostStoreTest, IsReportedAsAnErrorAndTheOtherFilesStay) {
  const LostStore& c = GetParam();
  testing::TempFolder folder;
  MakeStore(folder);
  for (const char* name : kOtherFiles) testing::WriteWholeFile(folder.File(name), std::string("kept by ") + name);
  const std::string path = folder.File(PlayerPrefsService::kFileName);
  if (c.emptied) {
    // SQLite accepts a file of zero bytes as a new database, so this loss would not show up as an
    // error on opening.
    fs::resize_file(path, 0);
  } else {
    fs::remove(path);
  }
  if (!c.keepsCount) fs::remove(path + PrefsDatabase::kSaveCountEnding);
  {
    LogCapture log;
    Engine e(folder.Options());
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "settings store " + path + " is " + (c.emptied ? "empty" : "missing") + " though " + c.told))
        << ::testing::PrintToString(log.Texts());
    // The message of a first run must not appear beside the error.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "no settings store"));
  }
  // Recovery may move only the store's own files, so these must still be in place with their
  // contents.
  for (const char* name : kOtherFiles)
    EXPECT_EQ(testing::ReadWholeFile(folder.File(name)), std::string("kept by ") + name);
  ExpectUsableStore(folder);
}

// MakeStore saves twice: the filler, then the coins.
INSTANTIATE_TEST_SUITE_P(
    Cases, LostStoreTest,
    ::testing::Values(
        LostStore{"DeletedBesideItsCount", false, true, "2 saves were made to it"},
        LostStore{"EmptiedBesideItsCount", true, true, "2 saves were made to it"},
        LostStore{"DeletedAmongOtherFiles", false, false,
                  "the data folder holds files of earlier runs (attribution-sdk.json, qor_bigdata.cache)"},
        LostStore{"EmptiedAmongOtherFiles", true, false,
                  "the data folder holds files of earlier runs (attribution-sdk.json, qor_bigdata.cache)"}),
    [](const ::testing::TestParamInfo<LostStore>& info) { return std::string(info.param.name); });

// What becomes of the journal of a killed run: kept, or damaged on the way.
struct JournalFate {
  const char* name;
  std::function<void(const std::string& wal)> apply;
  int held;  // the save the store still holds; 0: some save between the checkpoint and the last
};

std::ostream& operator<<(std::ostream& os, const JournalFate& c) { return os << c.name; }

class KilledRunTest : public ::testing::TestWithParam<JournalFate> {};

// Saves 4 to 7 come after the checkpoint, so losing the whole journal costs four saves and leaves
// "coins" at 3.
constexpr int kCheckpointedSave = 3;
constexpr int kLastSave = 7;

// Each save sets "coins" to its number, so the coins tell which save the
// store holds. Saves after the checkpoint live in the journal only, as a kill
// within the checkpoint interval leaves them.
TEST_P(KilledRunTest, LosesNoMoreThanTheJournalAndReportsAndKeepsWhatIsGone) {
  testing::TempFolder running;
  testing::TempFolder survivor;
  const std::string copy = survivor.File(PlayerPrefsService::kFileName);
  {
    Engine e(running.Options());
    // The filler is committed with save 1 and so lies in the main file after the checkpoint. It
    // must therefore survive whatever becomes of the journal.
    for (int i = 0; i < 50; ++i) PlayerPrefs::SetString("filler" + std::to_string(i), std::string(500, 'f'));
    for (int save = 1; save <= kLastSave; ++save) {
      PlayerPrefs::SetInt("coins", save);
      PlayerPrefs::Save();
      if (save == kCheckpointedSave) {
        ASSERT_TRUE(e.Service<PlayerPrefsService>().store().Checkpoint());
      }
    }
    // The files as the process leaves them while it still runs, as a kill would.
    const std::string file = running.File(PlayerPrefsService::kFileName);
    // Copied while the engine is still open, since closing it would move the journal into the main
    // file. The save count goes along because it is what reveals that saves are gone.
    for (std::string part : {"", "-wal", PrefsDatabase::kSaveCountEnding}) fs::copy_file(file + part, copy + part);
  }
  GetParam().apply(copy + "-wal");
  // Both files are read after the damage and before the start, as the backup has to preserve them
  // in this state.
  const std::string damaged = testing::ReadWholeFile(copy);
  const std::string damaged_journal = testing::ReadWholeFile(copy + "-wal");

  int held = 0;
  {
    LogCapture log;
    Engine e(survivor.Options());
    held = PlayerPrefs::GetInt("coins");
    EXPECT_EQ(PlayerPrefs::GetString("filler49"), std::string(500, 'f'));
    // An intact journal is replayed in full, so a run that was killed without losing anything must
    // not raise an error.
    if (GetParam().held == kLastSave) {
      EXPECT_FALSE(log.Contains(LogLevel::Error, "PlayerPrefs")) << ::testing::PrintToString(log.Texts());
    } else {
      // The reported loss is the last save less the one held: 7 - 3 = 4 when the journal is
      // deleted, or 2 if a cut journal still yields save 5.
      EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerPrefs: settings store " + copy + " is damaged: " +
                                                    std::to_string(kLastSave - held) + " saves are gone"))
          << ::testing::PrintToString(log.Texts());
    }
  }
  // Where the cut falls among the saves is not fixed, so that case checks a range: at least save 3
  // from the main file, but not save 7.
  if (GetParam().held != 0) {
    EXPECT_EQ(held, GetParam().held);
  } else {
    EXPECT_GE(held, kCheckpointedSave);
    EXPECT_LT(held, kLastSave);
  }
  if (GetParam().held == kLastSave) {
    // With nothing lost there is nothing to move aside.
    EXPECT_FALSE(fs::exists(copy + ".corrupt.1"));
  } else {
    EXPECT_EQ(testing::ReadWholeFile(copy + ".corrupt.1"), damaged);
    EXPECT_EQ(testing::ReadWholeFile(copy + ".corrupt.1-wal"), damaged_journal);  // none or empty where it was deleted
    // The copy keeps the count as it was, 7, next to the store that holds less.
    EXPECT_EQ(testing::ReadWholeFile(copy + ".corrupt.1" + PrefsDatabase::kSaveCountEnding), std::to_string(kLastSave));
  }
  // The new start must also accept the count it finds, or the same missing saves would be reported
  // again.
  ExpectUsableStore(survivor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KilledRunTest,
    ::testing::Values(JournalFate{"JournalKept", [](const std::string&) {}, kLastSave},
                      JournalFate{"JournalDeleted", [](const std::string& wal) { fs::remove(wal); }, kCheckpointedSave},
                      JournalFate{"JournalHeaderZeroed",
                                  [](const std::string& wal) {
                                    std::string bytes = testing::ReadWholeFile(wal);
                                    // These 32 bytes are the header of an SQLite journal. Without
                                    // it none of the frames behind it count, so the result equals
                                    // a deleted journal even though the file keeps its size.
                                    std::fill(bytes.begin(), bytes.begin() + 32, '\0');
                                    testing::WriteWholeFile(wal, bytes);
                                  },
                                  kCheckpointedSave},
                      JournalFate{"JournalCutInHalf",
                                  [](const std::string& wal) { fs::resize_file(wal, fs::file_size(wal) / 2); }, 0}),
    [](const ::testing::TestParamInfo<JournalFate>& info) { return std::string(info.param.name); });

// No store and no save count exist here, so the journal alone has to turn a seeming first run into
// an error. Its backup keeps the "-wal" ending.
TEST(PrefsRecovery, AJournalWithoutItsStoreIsReportedAndMovedAside) {
  testing::TempFolder folder;
  const std::string path = folder.File(PlayerPrefsService::kFileName);
  testing::WriteWholeFile(path + "-wal", std::string(5000, 'j'));
  {
    LogCapture log;
    Engine e(folder.Options());
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "settings store " + path + " is missing"));
  }
  EXPECT_EQ(testing::ReadWholeFile(path + ".corrupt.1-wal"), std::string(5000, 'j'));
  ExpectUsableStore(folder);
}

TEST(PrefsRecovery, ADataFolderRemovedWhileRunningIsMadeAgain) {
  testing::TempFolder folder;
  {
    Engine e(folder.Options());
    // The folder vanishes after the engine has started but before its first PlayerPrefs call, so
    // the save has to make the directory again.
    fs::remove_all(folder.path());
    PlayerPrefs::SetInt("coins", 3);
    PlayerPrefs::Save();
  }
  Engine e(folder.Options());
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
}

TEST(PrefsRecovery, AStoreThatCannotBeOpenedIsLeftAloneAndMemoryServes) {
  testing::TempFolder folder;
  const std::string path = folder.File(PlayerPrefsService::kFileName);
  // A directory in the file's place cannot be opened as a database.
  fs::create_directories(path);  // not damaged data: nothing to move aside
  LogCapture log;
  Engine e(folder.Options());
  PlayerPrefs::SetInt("coins", 4);
  PlayerPrefs::Save();
  // Save and two frame ends each give the store a reason to complain, which makes the count of one
  // below meaningful.
  e.StepFrames(2);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open settings store " + path));
  EXPECT_EQ(log.Count("PlayerPrefs"), 1u);  // reported once, not at every commit
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_FALSE(fs::exists(path + ".corrupt.1"));
}

}  // namespace
}  // namespace engine

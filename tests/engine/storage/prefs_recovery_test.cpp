#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A store holding "coins" = 5, closed so that everything sits in the main file.
void MakeStore(const testing::TempFolder& folder) {
  Engine e(folder.Options());
  for (int i = 0; i < 200; ++i) PlayerPrefs::SetString("filler" + std::to_string(i), std::string(100, 'f'));
  PlayerPrefs::SetInt("coins", 5);
  PlayerPrefs::Save();
}

// After recovery the store works and keeps what is written to it.
void ExpectUsableStore(const testing::TempFolder& folder) {
  {
    Engine e(folder.Options());
    PlayerPrefs::SetInt("after", 9);
    PlayerPrefs::Save();
  }
  LogCapture log;
  Engine e(folder.Options());
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 9);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "PlayerPrefs"));
}

struct Damage {
  const char* name;
  std::function<void(const std::string& path)> apply;
};

std::ostream& operator<<(std::ostream& os, const Damage& d) { return os << d.name; }

class PrefsDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(PrefsDamageTest, IsReportedMovedAsideAndReplaced) {
  testing::TempFolder folder;
  MakeStore(folder);
  const std::string path = folder.File(PlayerPrefsService::kFileName);
  GetParam().apply(path);
  const std::string damaged = ReadFile(path);
  {
    LogCapture log;
    Engine e(folder.Options());
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerPrefs: settings store " + path + " is damaged"))
        << ::testing::PrintToString(log.Texts());
  }
  EXPECT_EQ(ReadFile(path + ".corrupt.1"), damaged);
  ExpectUsableStore(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsDamageTest,
    ::testing::Values(Damage{"Garbage",
                             [](const std::string& path) {
                               std::string bytes;
                               for (int i = 0; i < 20000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
                               WriteFile(path, bytes);
                             }},
                      Damage{"TruncatedInsideTheHeader", [](const std::string& path) { fs::resize_file(path, 60); }},
                      Damage{"TruncatedToTheFirstPage", [](const std::string& path) { fs::resize_file(path, 4096); }},
                      Damage{"TruncatedMidway",
                             [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2 + 100); }},
                      Damage{"PagesOverwritten",
                             [](const std::string& path) {
                               std::string bytes = ReadFile(path);
                               for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
                               WriteFile(path, bytes);
                             }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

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

TEST(PrefsRecovery, AJournalWithoutItsStoreIsReportedAndMovedAside) {
  testing::TempFolder folder;
  const std::string path = folder.File(PlayerPrefsService::kFileName);
  WriteFile(path + "-wal", std::string(5000, 'j'));
  {
    LogCapture log;
    Engine e(folder.Options());
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "settings store " + path + " is missing"));
  }
  EXPECT_EQ(ReadFile(path + ".corrupt.1-wal"), std::string(5000, 'j'));
  ExpectUsableStore(folder);
}

TEST(PrefsRecovery, ADataFolderRemovedWhileRunningIsMadeAgain) {
  testing::TempFolder folder;
  {
    Engine e(folder.Options());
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
  fs::create_directories(path);  // not damaged data: nothing to move aside
  LogCapture log;
  Engine e(folder.Options());
  PlayerPrefs::SetInt("coins", 4);
  PlayerPrefs::Save();
  e.StepFrames(2);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open settings store " + path));
  EXPECT_EQ(log.Count("PlayerPrefs"), 1u);  // reported once, not at every commit
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_FALSE(fs::exists(path + ".corrupt.1"));
}

}  // namespace
}  // namespace engine

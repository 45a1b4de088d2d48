/*
 * Runs whole-file writes and reads against real files, with a separate temporary folder in each
 * test. Success is judged by reading the content back, failure by the return value, the log and
 * what is left on disk. Listing the folder after a write shows that nothing but the target stays
 * behind. The last test forks, so that a file size limit hits a child process while the parent
 * inspects the result.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SafeFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(SafeFile, WritesAndReadsBackWholeFiles) {
  testing::TempFolder folder;
  const std::string path = folder.File("cache.bin");
  // The explicit length keeps the NUL inside the string: 5 letters, the NUL and 10 more characters
  // make 16. Built from the literal alone, the string would end after "first".
  const std::string text("first\0with a NUL", 16);
  ASSERT_TRUE(SafeFile::WriteAll(path, text));
  std::string read;
  ASSERT_TRUE(SafeFile::ReadAll(path, read));
  EXPECT_EQ(read, text);

  const std::vector<std::uint8_t> bytes = {0, 255, 1, 254};
  ASSERT_TRUE(SafeFile::WriteAll(path, bytes));  // shorter than before: no old tail remains
  std::vector<std::uint8_t> read_bytes;
  ASSERT_TRUE(SafeFile::ReadAll(path, read_bytes));
  EXPECT_EQ(read_bytes, bytes);

  ASSERT_TRUE(SafeFile::WriteAll(path, ""));
  // `read` still holds the 16 bytes of the first text, so this also shows that reading an empty
  // file clears the output.
  ASSERT_TRUE(SafeFile::ReadAll(path, read));
  EXPECT_EQ(read, "");
  EXPECT_EQ(testing::FileNames(folder.path()), std::vector<std::string>{"cache.bin"});
}

TEST(SafeFile, ReadingAMissingFileFailsAndLeavesOutAlone) {
  testing::TempFolder folder;
  std::string out = "untouched";
  LogCapture log;
  EXPECT_FALSE(SafeFile::ReadAll(folder.File("missing"), out));
  EXPECT_EQ(out, "untouched");
  EXPECT_TRUE(log.Entries().empty());  // a missing cache is ordinary
}

TEST(SafeFile, AFailedRenameLeavesNoTemporaryFile) {
  testing::TempFolder folder;
  const std::string path = folder.File("target");
  fs::create_directories(path + "/inside");  // a directory cannot be replaced by a file
  LogCapture log;
  EXPECT_FALSE(SafeFile::WriteAll(path, "data"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SafeFile: could not write " + path));
  EXPECT_TRUE(fs::is_directory(path + "/inside"));
  EXPECT_EQ(testing::FileNames(folder.path()), std::vector<std::string>{"target"});
}

TEST(SafeFile, AMissingFolderFails) {
  testing::TempFolder folder;
  LogCapture log;
  EXPECT_FALSE(SafeFile::WriteAll(folder.File("no/such/folder/file"), "data"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SafeFile: could not write"));
}

TEST(SafeFile, AWriteThatFailsMidwayKeepsTheOldFile) {
  testing::TempFolder folder;
  const std::string path = folder.File("save.json");
  const std::string old_content = "{\"coins\": 5}";
  ASSERT_TRUE(SafeFile::WriteAll(path, old_content));
  // The size limit applies to a whole process, and a lowered hard limit cannot normally be raised
  // again, so a child takes it and the parent stays able to write.
  pid_t pid = fork();
  if (pid == 0) {
    // The disk "fills up" 1000 bytes into the new content.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    // With the signal ignored, a write past the limit returns an error instead of killing the
    // child, so WriteAll gets to report it.
    setrlimit(RLIMIT_FSIZE, &limit);
    Log::SetLevel(LogLevel::None);
    // The exit status is inverted: 0 means that WriteAll returned false, as wanted. _exit also
    // stops the child from running on into the parent's checks or flushing copied stdio buffers.
    _exit(SafeFile::WriteAll(path, std::string(1 << 20, 'n')) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The exit status has a meaning only if the child exited by itself and was not ended by a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write must report failure";
  std::string read;
  ASSERT_TRUE(SafeFile::ReadAll(path, read));
  EXPECT_EQ(read, old_content);
  EXPECT_EQ(testing::FileNames(folder.path()), std::vector<std::string>{"save.json"});
}

}  // namespace
}  // namespace engine

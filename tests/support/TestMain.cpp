#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Points TMPDIR at a folder of this process's own and removes it at the end,
// so that what a test or the engine leaves in the temporary directory (an
// engine made without a data folder makes one) goes with the run.
class ScratchTemp {
 public:
  ScratchTemp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zemora-tests-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return;
    path_ = buffer.data();
    setenv("TMPDIR", path_.c_str(), 1);
  }
  ~ScratchTemp() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchTemp(const ScratchTemp&) = delete;
  ScratchTemp& operator=(const ScratchTemp&) = delete;

 private:
  std::string path_;
};

// Where the sources and the build are, for tests that read assets or run the
// program; built in because a CTest environment carries only one variable
// through test discovery. A value set from outside wins.
void SetTreeLocations() {
  setenv("ZEMORA_SOURCE_DIR", ZEMORA_TEST_SOURCE_DIR, 0);
  setenv("ZEMORA_BUILD_DIR", ZEMORA_TEST_BUILD_DIR, 0);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  SetTreeLocations();
  ScratchTemp scratch;
  return RUN_ALL_TESTS();
}

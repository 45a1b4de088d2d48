/*
 * Makes a uniquely named folder under the system's temporary directory and removes it with the
 * object.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace engine::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zemora-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) throw std::runtime_error("could not make a folder from " + pattern);
  path_ = buffer.data();
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

EngineOptions TempFolder::Options() const {
  EngineOptions options;
  options.application.persistent_data_path = path_;
  return options;
}

}  // namespace engine::testing

/*
 * Gives each storage test a directory of its own, and engine options that point the persistent
 * data there, so that tests neither share a store nor leave files behind.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    auto base = std::filesystem::temp_directory_path() / "zemora-storage-test";
    std::filesystem::create_directories(base);
    std::string pattern = (base / "XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer that ends
    // in a null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    path_ = mkdtemp(buffer.data()) ? buffer.data() : pattern;
  }
  ~TempFolder() {
    // With an error code the removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }
  EngineOptions Options() const {
    EngineOptions options;
    options.application.persistent_data_path = path_;
    return options;
  }

 private:
  std::string path_;
};

}  // namespace engine::testing

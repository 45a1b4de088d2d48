#pragma once
#include <string>

#include "engine/core/Engine.h"

namespace engine::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const;
  // Engine options whose persistent data folder is this folder.
  EngineOptions Options() const;

 private:
  std::string path_;
};

}  // namespace engine::testing

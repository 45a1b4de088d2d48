#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace zemora::fuzz {

// The one engine of a fuzz run, silent, with its data in a folder of its own
// that goes when libFuzzer ends the process with exit(). prepare may write
// into the folder and set options before the engine starts.
inline engine::Engine* MakeFuzzEngine(
    const std::string& name,
    const std::function<void(const std::filesystem::path&, engine::EngineOptions&)>& prepare = {}) {
  static std::filesystem::path folder;
  folder = std::filesystem::temp_directory_path() / ("zemora-fuzz-" + name + "-" + std::to_string(::getpid()));
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  std::filesystem::create_directories(folder);
  engine::Log::SetLevel(engine::LogLevel::None);
  engine::EngineOptions options;
  options.application.persistent_data_path = (folder / "data").string();
  if (prepare) prepare(folder, options);
  return new engine::Engine(options);
}

}  // namespace zemora::fuzz

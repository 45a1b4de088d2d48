/*
 * Reads a type's file from the resources folder on every call, with no cache here, and turns a
 * failure into a log line plus an empty or null result.
 */
#include "engine/assets/Resources.h"

#include <filesystem>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::string PathOf(const std::string& type_name) {
  return (std::filesystem::path(Application::resourcesPath()) / (type_name + ".json")).string();
}

}  // namespace

std::string Resources::LoadText(const std::string& type_name) {
  std::string path = PathOf(type_name);
  bool found = false;
  auto bytes = ReadFileBytes(path, found);
  if (!found) {
    Log::Error("Resources.Load: no resource " + type_name + " at " + path);
    // A file with no text gives the caller the same empty string.
    return {};
  }
  return {bytes.begin(), bytes.end()};
}

nlohmann::json Resources::Load(const std::string& type_name) {
  std::string path = PathOf(type_name);
  bool found = false;
  auto bytes = ReadFileBytes(path, found);
  if (!found) {
    Log::Error("Resources.Load: no resource " + type_name + " at " + path);
    return nullptr;
  }
  // With no callback and exceptions off, the parser returns a discarded value for broken JSON
  // instead of throwing.
  auto doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (doc.is_discarded()) {
    Log::Error("Resources.Load: resource " + type_name + " at " + path + " is not JSON");
    return nullptr;
  }
  return doc;
}

}  // namespace engine

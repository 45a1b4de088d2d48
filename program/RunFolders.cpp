#include "program/RunFolders.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace zemora {
namespace {

namespace fs = std::filesystem;

std::string DataFolderProblem(const std::string& dir) {
  const std::string named = "--data-dir " + dir;
  std::error_code ec;
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return named + " is not a folder";
  if (!fs::create_directories(dir, ec) && ec) return named + " cannot be made: " + ec.message();
  // The settings store writes there from the first frame; better to say so now.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return named + " cannot be written: " + std::strerror(errno);
  return {};
}

std::string AssetsFolderProblem(const std::string& dir) {
  std::error_code ec;
  return fs::is_directory(dir, ec) ? std::string() : "--assets " + dir + " is not a folder";
}

}  // namespace

std::string CheckRunFolders(const AppOptions& options) {
  if (!options.data_dir.empty()) {
    if (auto problem = DataFolderProblem(options.data_dir); !problem.empty()) return problem;
  }
  if (!options.assets_dir.empty()) return AssetsFolderProblem(options.assets_dir);
  return {};
}

}  // namespace zemora

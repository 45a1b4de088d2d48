/*
 * Picks one free numbered base name for a whole set of files, then moves or copies each part that
 * exists to that base plus its own ending. Both operations settle the name before touching a part,
 * so the set shares one number, and both skip absent parts.
 */
#include "engine/storage/NumberedBackup.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SafeFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The endings of the set: the file itself ("") and its companions.
std::vector<std::string> Parts(NumberedBackup::Endings companions) {
  std::vector<std::string> parts{""};
  for (auto ending : companions) parts.emplace_back(ending);
  return parts;
}

std::string FreeBase(const std::string& path, NumberedBackup::Endings companions, std::string_view mark) {
  return SafeFile::FreeNumberedPath(path + std::string(mark), companions);
}

}  // namespace

std::string NumberedBackup::Move(const std::string& path, Endings companions, std::string_view mark) {
  const std::string base = FreeBase(path, companions, mark);
  for (const auto& part : Parts(companions)) {
    // A fresh ec for each part: one that fails does not end the loop for the rest.
    std::error_code ec;
    if (!fs::exists(path + part, ec)) continue;
    fs::rename(path + part, base + part, ec);
    if (ec) fs::remove(path + part, ec);  // a file that stays would be read again
  }
  return base;
}

std::string NumberedBackup::Copy(const std::string& path, Endings companions, std::string_view mark) {
  const std::string base = FreeBase(path, companions, mark);
  for (const auto& part : Parts(companions)) {
    std::error_code ec;
    if (!fs::exists(path + part, ec)) continue;
    // With copy_options::none an existing target is an error, so a kept part is never overwritten.
    fs::copy_file(path + part, base + part, fs::copy_options::none, ec);
    if (ec) Log::Error("NumberedBackup: could not copy " + path + part + " to " + base + part + ": " + ec.message());
  }
  return base;
}

}  // namespace engine

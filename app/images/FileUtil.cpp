#include "app/images/FileUtil.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>

#include "engine/storage/SafeFile.h"

namespace QOR {

FileUtil& FileUtil::Instance() {
  static FileUtil instance;
  return instance;
}

bool FileUtil::WriteAllBytesSafe(const std::string& path, std::span<const std::uint8_t> bytes) {
  try {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    if (!engine::SafeFile::WriteAll(path, bytes)) {
      throw std::runtime_error("could not write " + path);
    }
    return true;
  } catch (const std::exception& e) {
    std::cout << "Exception caught in process: " << e.what() << std::endl;
    return false;
  }
}

std::optional<std::vector<std::uint8_t>> FileUtil::ReadAllBytesIfExists(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  if (!engine::SafeFile::ReadAll(path, bytes)) return std::nullopt;
  return bytes;
}

}  // namespace QOR

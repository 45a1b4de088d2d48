#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace QOR {

// Whole-file helpers for the picture caches.
class FileUtil {
 public:
  static FileUtil& Instance();

  // Makes the folder when missing and replaces the file whole (a temporary
  // file renamed into place). On failure: a console line and false.
  bool WriteAllBytesSafe(const std::string& path, std::span<const std::uint8_t> bytes);
  bool WriteAllBytesSafe(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteAllBytesSafe(path, std::span<const std::uint8_t>(bytes));
  }
  std::optional<std::vector<std::uint8_t>> ReadAllBytesIfExists(const std::string& path);
};

}  // namespace QOR

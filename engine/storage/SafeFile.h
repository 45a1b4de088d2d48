#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file reads and writes. A write goes to a temporary file beside the
// target, is flushed to disk, then renamed over the target, so a crash or a
// failed write leaves either the old file or the new one, never a part.
class SafeFile {
 public:
  // False (and an error in the log) when the file could not be replaced.
  static bool WriteAll(const std::string& path, std::string_view text);
  static bool WriteAll(const std::string& path, std::span<const std::uint8_t> bytes);
  // False when the file is missing or unreadable; out is left as it was.
  static bool ReadAll(const std::string& path, std::string& out);
  static bool ReadAll(const std::string& path, std::vector<std::uint8_t>& out);

  // The first "<base>.<n>" (n = 1, 2, ...) that exists neither alone nor with
  // any of the companion endings, so that a kept copy never replaces an
  // earlier one.
  static std::string FreeNumberedPath(const std::string& base, std::initializer_list<std::string_view> companions = {});
  // Removes, under folder, the temporary files of writes that a process ended
  // before they were renamed into place. Files of processes still running stay.
  // The number of files removed.
  static int RemoveInterruptedWrites(const std::string& folder);
};

}  // namespace engine

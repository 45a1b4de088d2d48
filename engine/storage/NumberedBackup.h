#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Keeps a file that could not be used, with the files that belong to it
// ("<path><ending>" for each companion ending), as "<path><mark>.<n>" with
// the same endings ("<path>.corrupt.<n>" unless a caller keeps a name of its
// own). n is the first number that no kept file takes, so that no earlier copy
// is replaced; the set keeps its pairing, so that a copy of a database and its
// journal opens as the store it was.
class NumberedBackup {
 public:
  static constexpr std::string_view kMark = ".corrupt";
  using Endings = std::initializer_list<std::string_view>;

  // Moves the set away, for a file that must not be read again: one that
  // cannot be moved is removed. The name the set now has.
  static std::string Move(const std::string& path, Endings companions = {}, std::string_view mark = kMark);
  // Copies the set, for a file that stays in use. The copy's name; a part
  // that cannot be copied is reported in the log.
  static std::string Copy(const std::string& path, Endings companions = {}, std::string_view mark = kMark);
};

}  // namespace engine

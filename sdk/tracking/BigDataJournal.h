#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "sdk/tracking/BigDataRecords.h"

namespace QOR {

// What happened to the pending list since the last cache save, appended to a
// file beside the cache: lines that joined it and lines that left it because
// the service took them. The entries of one write (a frame's) are encrypted
// together as one line, so a write cut short spoils only itself. A cache
// save holds everything the journal says, so the file goes with each save.
// Main thread.
class BigDataJournal {
 public:
  explicit BigDataJournal(std::string path) : path_(std::move(path)) {}
  ~BigDataJournal();
  BigDataJournal(const BigDataJournal&) = delete;
  BigDataJournal& operator=(const BigDataJournal&) = delete;

  const std::string& path() const { return path_; }

  // Noted in memory; Write puts them in the file.
  void Added(const BigDataFinalData& line);
  void Removed(const std::vector<std::string>& keys);

  // Appends what was noted; from here a killed process keeps it. False, with
  // an error in the log, when the file could not take it; what was noted
  // stays for the next write or the next cache save.
  bool Write();
  // Makes what was written survive a power loss.
  void Sync();
  bool unsynced() const { return unsynced_; }
  bool empty() const { return plain_.empty() && noted_.empty() && !written_; }

  // The cache now holds everything noted and written: the file goes.
  void Clear();

  // An earlier run's file. Entries that do not read back (a write cut short
  // by a kill) are counted and skipped.
  struct Replay {
    std::vector<BigDataFinalData> added;
    std::unordered_set<std::string> removed;
    std::size_t unreadable = 0;
  };
  static Replay Read(const std::string& path);

 private:
  void Note(std::string_view json);
  void Seal();
  void Close();
  static void ReadSealed(std::string_view sealed, Replay& replay);

  std::string path_;
  std::string plain_;    // entries not yet encrypted, one a line
  std::string address_;  // the cipher's address for them
  std::string noted_;    // encrypted lines not yet in the file
  int fd_ = -1;
  bool written_ = false;  // the file holds entries of this run
  bool unsynced_ = false;
  bool cut_ = false;  // a write failed, perhaps inside an entry
};

}  // namespace QOR

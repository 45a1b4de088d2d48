#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// Typed key-value settings kept in memory and committed to one SQLite file.
// Every method may be called from any thread. A file that cannot be read as
// a settings store is reported, moved aside as a numbered backup (see
// NumberedBackup) and replaced by an empty store.
//
// Commits go to the write-ahead journal beside the file; Checkpoint folds
// them into the file itself, so that the file alone holds what was saved.
// Each commit is counted in the database and then in "<path>-saves", so that
// a store that lost commits with its journal is told from a sound one: it is
// reported with the number of saves gone, copied as a numbered backup and
// used as it is. A store missing or empty where its count or other files
// show earlier runs is reported as an error, not as a first start.
class PrefsDatabase {
 public:
  using Value = std::variant<int, float, std::string>;
  static constexpr const char* kSaveCountEnding = "-saves";

  explicit PrefsDatabase(std::string path);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  void Set(const std::string& key, Value value);
  // The value when the key holds one of type T.
  template <class T>
  std::optional<T> Get(const std::string& key) const {
    std::lock_guard lock(data_mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
  }
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the changes made since the last commit in one transaction. True
  // when everything is on disk; on failure the changes stay pending.
  bool Commit();
  bool HasPendingChanges() const;
  // Moves every commit into the main file and empties the journal. True when
  // the main file alone holds everything committed.
  bool Checkpoint();
  // Commits since the last checkpoint.
  bool HasUncheckpointedCommits() const;
  // Runs before every commit, ahead of its batch, for a layer that keeps
  // values in memory and writes them here once; a second call replaces it.
  void SetBeforeCommit(std::function<void(PrefsDatabase&)> write_back);
  // False when no file could be opened and settings live in memory only.
  bool IsPersistent() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

 private:
  struct Changes {
    bool cleared = false;                                 // everything before was deleted
    std::map<std::string, std::optional<Value>> entries;  // nullopt: deleted
  };
  enum class OpenResult { Ok, Corrupt, Failed };

  void Open();
  void ReportMissing();
  std::string EarlierRuns() const;
  // fresh: the file is new, so the count beside it no longer describes it.
  OpenResult TryOpen(std::string& error, bool fresh);
  OpenResult Connect(std::string& error);
  bool ReadSaveCount();
  void CheckSaveCount(bool fresh);
  std::optional<std::int64_t> ReadSaveCountFile() const;
  void WriteSaveCountFile();
  // Returns the name the store now has.
  std::string MoveAside();
  bool Load(std::string& error);
  bool WriteChanges(const Changes& changes);
  void CloseDatabase();

  const std::string path_;
  mutable std::mutex data_mutex_;
  std::map<std::string, Value, std::less<>> values_;
  Changes pending_;
  mutable std::mutex commit_mutex_;  // one commit or checkpoint at a time, in order
  std::mutex write_back_mutex_;
  std::function<void(PrefsDatabase&)> write_back_;
  sqlite3* db_ = nullptr;
  bool failing_ = false;  // the last commit failed; report again only after a success
  bool uncheckpointed_ = false;
  bool checkpoint_failing_ = false;
  std::int64_t saves_ = 0;  // commits the database holds; under commit_mutex_ once open
};

}  // namespace engine

/*
 * Keeps the settings in a memory map and writes changes in batches to a SQLite file in WAL mode.
 * Opening checks the file, compares its save count with the one in a small file beside it, creates
 * the tables and loads the rows; a corrupt store is moved aside and a new one started. Set and the
 * deletes update the map and a pending batch together; Commit writes that batch in one transaction
 * or puts it back on failure, and Checkpoint later folds the journal into the file. Commit takes
 * commit_mutex_ before data_mutex_ and releases the latter while it writes.
 */
#include "engine/storage/PrefsDatabase.h"

#include <sqlite3.h>

#include <charconv>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/NumberedBackup.h"
#include "engine/storage/SafeFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// These numbers are stored in the type column of each row, so changing one would make existing
// files load wrongly.
enum class ValueType { Int = 0, Float = 1, String = 2 };

// Owns one prepared statement and finalizes it at the end of the scope. A failed prepare leaves a
// null stmt_, which sqlite3_finalize accepts, so callers need only test ok() before use.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  // The length is passed explicitly, so text with a zero byte inside is bound whole.
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive the call.
  return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Fills parameters 2 and 3 of the upsert in WriteChanges. The type goes in beside the value so
// that Load can rebuild the same alternative: a float 1.5 is stored as type 1, value 1.5.
bool BindValue(sqlite3_stmt* stmt, const PrefsDatabase::Value& value) {
  if (auto* i = std::get_if<int>(&value)) {
    return sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::Int)) == SQLITE_OK &&
           sqlite3_bind_int64(stmt, 3, *i) == SQLITE_OK;
  }
  if (auto* f = std::get_if<float>(&value)) {
    return sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::Float)) == SQLITE_OK &&
           sqlite3_bind_double(stmt, 3, static_cast<double>(*f)) == SQLITE_OK;
  }
  return sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::String)) == SQLITE_OK &&
         BindText(stmt, 3, std::get<std::string>(value));
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  // The byte count is asked for after the text, as it then describes the UTF-8 form just returned.
  // An SQL NULL becomes an empty string.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

bool IsCorruption(int rc) {
  // Connect turns on extended codes, which keep the primary code in the low byte:
  // SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool NonEmptyFile(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  return !ec && size > 0;
}

// SQLite makes a new store where there is no file or an empty one.
bool IsMissing(const std::string& path) {
  std::error_code ec;
  // The regular-file test matters for a directory at this path: its size cannot be relied on, and
  // it must not pass for an empty store.
  return !fs::exists(path, ec) || (fs::is_regular_file(path, ec) && !NonEmptyFile(path));
}

// The store's own files beside it: a damaged store keeps them together.
const NumberedBackup::Endings kCompanions = {"-wal", "-shm", PrefsDatabase::kSaveCountEnding};

// Accepts only a whole, non-negative number: "12" gives 12, while "12x", "-1", an empty text or an
// overflowing number gives none.
std::optional<std::int64_t> ParseCount(const std::string& text) {
  std::int64_t count = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end != text.data() + text.size() || count < 0) return std::nullopt;
  return count;
}

// The names in the store's folder, in order, but for the store's own files.
std::set<std::string> OtherFilesBeside(const std::string& path) {
  const fs::path file(path);
  const std::string own = file.filename().string();
  const std::set<std::string> own_files{own, own + "-wal", own + "-shm", own + "-journal",
                                        own + PrefsDatabase::kSaveCountEnding};
  std::set<std::string> others;
  std::error_code ec;
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  // An error ends the walk and leaves the names found so far. Subfolders count too, and so do sets
  // moved aside earlier, since their names differ from the store's own.
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!own_files.count(name)) others.insert(std::move(name));
  }
  return others;
}

}  // namespace

PrefsDatabase::PrefsDatabase(std::string path) : path_(std::move(path)) { Open(); }

// Closes without committing; the owner has to call Commit first for pending changes to reach the
// file.
PrefsDatabase::~PrefsDatabase() { CloseDatabase(); }

void PrefsDatabase::Open() {
  std::error_code ec;
  fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  // Asked before TryOpen, which creates the file and would hide that there was none.
  const bool missing = IsMissing(path_);
  if (missing) ReportMissing();
  std::string error;
  OpenResult result = TryOpen(error, missing);
  if (result == OpenResult::Corrupt) {
    // The connection is closed before its files are moved, so that SQLite no longer works on them
    // and the second try opens a new file under the old name.
    CloseDatabase();
    const std::string kept = MoveAside();
    Log::Error("PlayerPrefs: settings store " + path_ + " is damaged (" + error + "); moved aside to " + kept +
               ", starting empty");
    result = TryOpen(error, true);
  }
  if (result != OpenResult::Ok) {
    // With db_ null, Set and the reads go on in memory. Commit then returns false while changes
    // are pending and leaves them in the batch.
    CloseDatabase();
    Log::Error("PlayerPrefs: cannot open settings store " + path_ + " (" + error +
               "); settings are kept in memory only");
  }
}

// Where no store is, SQLite makes a new one: what the folder shows of
// earlier runs tells a first start from a lost store.
void PrefsDatabase::ReportMissing() {
  if (NonEmptyFile(path_ + "-wal")) {
    // A journal without its database would be replayed into a new, empty one.
    const std::string kept = MoveAside();
    Log::Error("PlayerPrefs: settings store " + path_ + " is missing but its journal remains; " +
               "journal moved aside to " + kept + "-wal, starting empty");
    return;
  }
  const std::string earlier = EarlierRuns();
  if (earlier.empty()) {
    Log::Info("PlayerPrefs: no settings store at " + path_ + " yet; starting empty");
    return;
  }
  const std::string state = fs::exists(path_) ? "empty" : "missing";
  Log::Error("PlayerPrefs: settings store " + path_ + " is " + state + " though " + earlier +
             "; its settings are lost and it starts empty; the other files stay as they are");
}

// What shows that the store had been used: the saves counted beside it, or
// other files in its folder. Empty when nothing does.
std::string PrefsDatabase::EarlierRuns() const {
  // The count is the stronger evidence, so the folder is searched only when the count is absent,
  // unreadable or zero.
  if (auto saves = ReadSaveCountFile(); saves && *saves > 0) return std::to_string(*saves) + " saves were made to it";
  const std::set<std::string> others = OtherFilesBeside(path_);
  if (others.empty()) return {};
  std::string names;
  std::size_t named = 0;
  for (const auto& name : others) {
    // At most three names are given: files a, b, c and d read "a, b, c, ...". The set is sorted,
    // so the message does not depend on directory order.
    if (named == 3) {
      names += ", ...";
      break;
    }
    names += (named++ ? ", " : "") + name;
  }
  return "the data folder holds files of earlier runs (" + names + ")";
}

// May run twice in one Open, so it first resets what an earlier try left. fresh says that the loss
// of an older store has already been dealt with, which keeps CheckSaveCount from reporting it
// again.
PrefsDatabase::OpenResult PrefsDatabase::TryOpen(std::string& error, bool fresh) {
  values_.clear();
  saves_ = 0;
  OpenResult result = Connect(error);
  if (result != OpenResult::Ok) return result;
  auto failed = [&] {
    error = sqlite3_errmsg(db_);
    return IsCorruption(sqlite3_errcode(db_)) ? OpenResult::Corrupt : OpenResult::Failed;
  };
  if (!ReadSaveCount()) return failed();
  // Before anything is written: a write would reuse what is left of the journal.
  CheckSaveCount(fresh);
  if (!Exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)") ||
      !Exec(db_, "CREATE TABLE IF NOT EXISTS saves (id INTEGER PRIMARY KEY CHECK (id = 1), count INTEGER NOT NULL)")) {
    return failed();
  }
  if (!Load(error)) return IsCorruption(sqlite3_errcode(db_)) ? OpenResult::Corrupt : OpenResult::Failed;
  return OpenResult::Ok;
}

// Opens the file and checks that it reads as a database.
PrefsDatabase::OpenResult PrefsDatabase::Connect(std::string& error) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto failed = [&](int code) {
    // SQLite can hand back a connection even when opening fails. Its message is read here, and
    // Open closes it afterwards.
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
  };
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 1000);
  // FULL: a commit that returned is on disk, not only in the OS cache.
  if (!Exec(db_, "PRAGMA journal_mode=WAL") || !Exec(db_, "PRAGMA synchronous=FULL")) {
    return failed(sqlite3_errcode(db_));
  }
  Statement check(db_, "PRAGMA quick_check");
  if (!check.ok()) return failed(sqlite3_errcode(db_));
  rc = sqlite3_step(check.get());
  // quick_check returns at least one row, so ending without one is treated as corruption. A sound
  // file gives the single row "ok"; otherwise the first row describes the damage and becomes the
  // error text.
  if (rc != SQLITE_ROW) return failed(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
  std::string verdict = ColumnText(check.get(), 0);
  if (verdict != "ok") {
    error = verdict;
    return OpenResult::Corrupt;
  }
  return OpenResult::Ok;
}

// A store made before saves were counted has no count: it holds none.
bool PrefsDatabase::ReadSaveCount() {
  // The table is looked up first, as preparing a SELECT on a missing table would fail and look
  // like a broken store. Without the table, or without its row, saves_ stays 0 and the result is
  // still true.
  Statement table(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'saves'");
  if (!table.ok()) return false;
  int rc = sqlite3_step(table.get());
  if (rc == SQLITE_DONE) return true;
  if (rc != SQLITE_ROW) return false;
  Statement select(db_, "SELECT count FROM saves WHERE id = 1");
  if (!select.ok()) return false;
  rc = sqlite3_step(select.get());
  if (rc == SQLITE_ROW) saves_ = sqlite3_column_int64(select.get(), 0);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Each commit counts itself in the database and then in the file beside it,
// so the file never counts a save the database has not made durable. A
// database behind its file lost commits: a journal deleted, emptied or cut.
void PrefsDatabase::CheckSaveCount(bool fresh) {
  const std::optional<std::int64_t> made = ReadSaveCountFile();
  // With 12 in the file and 9 in the database, 3 saves are reported gone, the set is copied, and
  // the file is rewritten to 9 so that the next start does not report it again. With 9 in the file
  // and 10 in the database, the run ended between the commit and the file write; the file is just
  // brought up to 10.
  if (!made || *made == saves_) return;
  if (!fresh && *made > saves_) {
    const std::string kept = NumberedBackup::Copy(path_, kCompanions);
    Log::Error("PlayerPrefs: settings store " + path_ + " is damaged: " + std::to_string(*made - saves_) +
               " saves are gone (it holds " + std::to_string(saves_) + " of the " + std::to_string(*made) +
               " made); kept as " + kept + ", going on with what it holds");
  }
  WriteSaveCountFile();
}

// An unreadable count is none: the next commit writes it again.
std::optional<std::int64_t> PrefsDatabase::ReadSaveCountFile() const {
  std::string text;
  if (!SafeFile::ReadAll(path_ + kSaveCountEnding, text)) return std::nullopt;
  return ParseCount(text);
}

void PrefsDatabase::WriteSaveCountFile() { SafeFile::WriteAll(path_ + kSaveCountEnding, std::to_string(saves_)); }

bool PrefsDatabase::Load(std::string& error) {
  Statement select(db_, "SELECT key, type, value FROM prefs");
  if (!select.ok()) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = select.get();
    std::string key = ColumnText(row, 0);
    switch (static_cast<ValueType>(sqlite3_column_int(row, 1))) {
      case ValueType::Int:
        values_[key] = static_cast<int>(sqlite3_column_int64(row, 2));
        break;
      case ValueType::Float:
        values_[key] = static_cast<float>(sqlite3_column_double(row, 2));
        break;
      case ValueType::String:
        values_[key] = ColumnText(row, 2);
        break;
      default:
        Log::Warning("PlayerPrefs: entry of unknown type skipped in " + path_);
        break;
    }
  }
  // A read that stops midway drops the rows already loaded, so a partial set is never taken for
  // the whole store.
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    values_.clear();
    return false;
  }
  return true;
}

std::string PrefsDatabase::MoveAside() { return NumberedBackup::Move(path_, kCompanions); }

void PrefsDatabase::CloseDatabase() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// The map and the pending batch change under one lock, so Commit cannot take a batch between the
// two. Repeated sets of a key before a commit leave one entry, the last value.
void PrefsDatabase::Set(const std::string& key, Value value) {
  std::lock_guard lock(data_mutex_);
  values_[key] = value;
  pending_.entries[key] = std::move(value);
}

bool PrefsDatabase::HasKey(const std::string& key) const {
  std::lock_guard lock(data_mutex_);
  return values_.find(key) != values_.end();
}

void PrefsDatabase::DeleteKey(const std::string& key) {
  std::lock_guard lock(data_mutex_);
  // An empty optional in the batch stands for a deletion. A key the map does not hold adds
  // nothing, so deleting it causes no commit.
  if (values_.erase(key) > 0) pending_.entries[key] = std::nullopt;
}

void PrefsDatabase::DeleteAll() {
  std::lock_guard lock(data_mutex_);
  values_.clear();
  // Earlier pending entries are moot once the table is emptied. Values set after this call join
  // the batch again, and WriteChanges clears the table before it writes them.
  pending_.entries.clear();
  pending_.cleared = true;
}

bool PrefsDatabase::HasPendingChanges() const {
  std::lock_guard lock(data_mutex_);
  return pending_.cleared || !pending_.entries.empty();
}

void PrefsDatabase::SetBeforeCommit(std::function<void(PrefsDatabase&)> write_back) {
  std::lock_guard lock(write_back_mutex_);
  write_back_ = std::move(write_back);
}

// Returns true when nothing is pending. False means the changes remain in memory for a later try.
bool PrefsDatabase::Commit() {
  std::function<void(PrefsDatabase&)> write_back;
  {
    std::lock_guard lock(write_back_mutex_);
    // Copied out so that the callback runs with none of these locks held: it is given this store
    // and may call Set, which locks data_mutex_.
    write_back = write_back_;
  }
  if (write_back) write_back(*this);  // its values join this commit
  std::lock_guard commit_lock(commit_mutex_);
  Changes batch;
  {
    std::lock_guard lock(data_mutex_);
    if (!pending_.cleared && pending_.entries.empty()) return true;
    if (!db_) return false;
    batch = std::move(pending_);
    pending_ = Changes{};
  }
  if (WriteChanges(batch)) {
    failing_ = false;
    uncheckpointed_ = true;
    // Matches the saves_ + 1 that WriteChanges stored in the transaction. The file beside it is
    // written only after that commit, so an interruption here leaves the file behind the database,
    // not ahead.
    ++saves_;
    WriteSaveCountFile();
    return true;
  }
  // Logged once per run of failures, since a commit may be tried every frame. The message is read
  // before ROLLBACK, which would replace it.
  if (!failing_) Log::Error("PlayerPrefs: could not save to " + path_ + ": " + sqlite3_errmsg(db_));
  failing_ = true;
  Exec(db_, "ROLLBACK");
  std::lock_guard lock(data_mutex_);
  // Put the batch back under what changed meanwhile; a newer DeleteAll wins.
  if (!pending_.cleared) {
    // try_emplace keeps newer entries: if the failed batch held volume 3 and volume 5 was set
    // during the write, 5 stays. The cleared flag is restored as well, so the next try empties the
    // table again.
    for (auto& [key, value] : batch.entries) pending_.entries.try_emplace(key, std::move(value));
    pending_.cleared = batch.cleared;
  }
  return false;
}

bool PrefsDatabase::Checkpoint() {
  // Keeps commits out while the journal is folded in, so uncheckpointed_ cannot be reset over a
  // commit that came in between.
  std::lock_guard commit_lock(commit_mutex_);
  if (!db_) return false;
  if (!uncheckpointed_) return true;
  // TRUNCATE: the journal is emptied too, so nothing saved depends on it.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  // The flag stays set on failure, for example when another connection is still using the journal,
  // so a later call tries again.
  if (rc != SQLITE_OK) {
    if (!checkpoint_failing_) Log::Error("PlayerPrefs: could not checkpoint " + path_ + ": " + sqlite3_errmsg(db_));
    checkpoint_failing_ = true;
    return false;
  }
  checkpoint_failing_ = false;
  uncheckpointed_ = false;
  return true;
}

bool PrefsDatabase::HasUncheckpointedCommits() const {
  std::lock_guard commit_lock(commit_mutex_);
  return uncheckpointed_;
}

// Writes the batch and the new save count in one transaction, so both become durable or neither
// does. A false return may leave the transaction open; Commit rolls it back.
bool PrefsDatabase::WriteChanges(const Changes& changes) {
  if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
  if (changes.cleared && !Exec(db_, "DELETE FROM prefs")) return false;
  Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
  Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
  Statement count(db_, "INSERT OR REPLACE INTO saves (id, count) VALUES (1, ?1)");
  if (!upsert.ok() || !remove.ok() || !count.ok()) return false;
  for (const auto& [key, value] : changes.entries) {
    sqlite3_stmt* stmt = value ? upsert.get() : remove.get();
    // The two statements are reused for all entries. A statement must be reset before it takes new
    // bindings, and clearing them keeps a value from carrying over from the previous key.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!BindText(stmt, 1, key) || (value && !BindValue(stmt, *value))) return false;
    if (sqlite3_step(stmt) != SQLITE_DONE) return false;
  }
  // saves_ itself is raised only after COMMIT succeeds, so a failed try stores the same number
  // next time.
  if (sqlite3_bind_int64(count.get(), 1, saves_ + 1) != SQLITE_OK || sqlite3_step(count.get()) != SQLITE_DONE) {
    return false;
  }
  return Exec(db_, "COMMIT");
}

}  // namespace engine

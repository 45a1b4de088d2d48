#include "sdk/tracking/BigDataJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/storage/SafeFile.h"
#include "sdk/QORLog.h"
#include "sdk/http/HttpRecords.h"
#include "sdk/util/EncryUtil.h"

namespace QOR {
namespace {

constexpr auto kJsonReplace = Json::error_handler_t::replace;

bool WriteFully(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

BigDataJournal::~BigDataJournal() {
  // A clean exit keeps what was noted last.
  Write();
  Sync();
  Close();
}

void BigDataJournal::Note(std::string_view json) {
  // The address is taken with a write's first entry: the configuration may
  // be gone by the time a late write seals them.
  if (plain_.empty()) {
    const auto& source = EncryUtil::DefaultAddress();
    address_ = source ? source() : std::string();
  }
  plain_ += json;
  plain_ += '\n';
}

void BigDataJournal::Added(const BigDataFinalData& line) {
  std::string entry;
  entry.reserve(line.logs.size() + 128);
  AppendLineJson(entry, line.logs, line.createDate, line.times);
  Note(entry);
}

void BigDataJournal::Removed(const std::vector<std::string>& keys) {
  if (keys.empty()) return;
  Note(Json{{"removed", keys}}.dump(-1, ' ', false, kJsonReplace));
}

// One encrypted line for everything noted since the last write.
void BigDataJournal::Seal() {
  if (plain_.empty()) return;
  plain_.pop_back();
  try {
    noted_ += EncryUtil::EncryData(plain_, address_, EncryUtil::EntryType::AES);
    noted_ += '\n';
  } catch (const std::exception& e) {
    QORLog::Error(std::string("[BigData] journal entries not made: ") + e.what());
  }
  plain_.clear();
}

bool BigDataJournal::Write() {
  Seal();
  if (noted_.empty()) return true;
  if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  // After a failed write the file may end inside an entry: the next one
  // starts on a line of its own.
  if (cut_) noted_.insert(noted_.begin(), '\n');
  if (fd_ < 0 || !WriteFully(fd_, noted_.data(), noted_.size())) {
    const int error = errno;
    // Once per run of failures: it is tried again every frame.
    if (!cut_) QORLog::Error("[BigData] journal not written: " + path_ + ": " + std::strerror(error));
    Close();
    if (cut_) noted_.erase(noted_.begin());
    written_ = true;
    cut_ = true;
    return false;
  }
  noted_.clear();
  cut_ = false;
  written_ = true;
  unsynced_ = true;
  return true;
}

void BigDataJournal::Sync() {
  if (fd_ >= 0 && unsynced_) ::fdatasync(fd_);
  unsynced_ = false;
}

void BigDataJournal::Clear() {
  plain_.clear();
  noted_.clear();
  Close();
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
    QORLog::Error("[BigData] journal not removed: " + path_ + ": " + std::strerror(errno));
    return;
  }
  written_ = false;
  unsynced_ = false;
  cut_ = false;
}

void BigDataJournal::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// A line cut short by a kill does not decrypt: none of its entries count.
void BigDataJournal::ReadSealed(std::string_view sealed, Replay& replay) {
  const std::string plain = EncryUtil::DecrypData(sealed, "", EncryUtil::EntryType::AES);
  std::size_t from = 0;
  while (from < plain.size()) {
    std::size_t end = plain.find('\n', from);
    if (end == std::string::npos) end = plain.size();
    std::string_view entry(plain.data() + from, end - from);
    from = end + 1;
    try {
      Json j = Json::parse(entry);
      if (j.contains("removed")) {
        for (const auto& key : j.at("removed")) replay.removed.insert(key.get<std::string>());
      } else {
        replay.added.push_back(
            {j.at("logs").get<std::string>(), j.at("createDate").get<std::string>(), j.at("times").get<int>()});
      }
    } catch (const std::exception&) {
      ++replay.unreadable;
    }
  }
}

BigDataJournal::Replay BigDataJournal::Read(const std::string& path) {
  Replay replay;
  std::string text;
  if (!engine::SafeFile::ReadAll(path, text)) return replay;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string_view sealed(text.data() + from, end - from);
    from = end + 1;
    if (!sealed.empty()) ReadSealed(sealed, replay);
  }
  return replay;
}

}  // namespace QOR

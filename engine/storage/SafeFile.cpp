/*
 * Replaces files by way of a temporary sibling, reads them whole, and finds free names and
 * leftover temporaries on disk. Both WriteAll overloads end in WriteBytes, which creates the
 * temporary, writes, flushes, closes and renames in that order, then syncs the folder. The
 * temporary's name carries the writer's process id, and RemoveInterruptedWrites parses it back, so
 * TemporaryPathFor and WriterOfTemporary must change together. The counter behind those names is
 * the only state shared between calls.
 */
#include "engine/storage/SafeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

void ReportWriteFailure(const std::string& path, std::string_view what, int error) {
  Log::Error("SafeFile: could not write " + path + ": " + std::string(what) + ": " + ErrnoText(error));
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// Unique per process and call, so that concurrent writers never share one;
// the process id also tells a later start whose write it was.
std::string TemporaryPathFor(const std::string& path) {
  // Process 412 writing "a.json" for its first call gets "a.json.tmp-412-1".
  static std::atomic<unsigned> counter{0};
  return path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's process id when name is "<target>.tmp-<pid>-<n>", else 0.
pid_t WriterOfTemporary(const std::string& name) {
  // The last mark counts, so a target whose own name holds ".tmp-" still parses; a mark at
  // position 0 leaves no target name and is refused.
  auto mark = name.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark == 0) return 0;
  std::string_view rest = std::string_view(name).substr(mark + kTemporaryMark.size());
  auto dash = rest.find('-');
  if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) || !AllDigits(rest.substr(dash + 1))) {
    return 0;
  }
  long pid = std::strtol(std::string(rest.substr(0, dash)).c_str(), nullptr, 10);
  return pid > 0 && pid <= INT32_MAX ? static_cast<pid_t>(pid) : 0;
}

// Signal 0 delivers nothing and only probes the process; EPERM means it exists under another user.
// An id since reused by another process also counts as running, which keeps the file rather than
// risking a live write.
bool IsRunning(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

// The link itself is examined, not what it points to, so a dangling symbolic link still counts as
// taking the name.
bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// One write may accept fewer bytes than asked, so the loop moves on by what was taken and retries
// after a signal. error is set only when the result is false.
bool WriteFully(int fd, const char* data, std::size_t size, int& error) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Makes the rename itself durable; not every file system supports it.
void SyncDirectoryOf(const std::string& path) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool WriteBytes(const std::string& path, const char* data, std::size_t size) {
  const std::string temp = TemporaryPathFor(path);
  // O_EXCL refuses a file that already exists. The temporary lies in the target's folder because
  // rename cannot cross file systems.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    ReportWriteFailure(path, "cannot create " + temp, errno);
    return false;
  }
  int error = 0;
  // Stays null while every step succeeds. The first failure sets it together with its errno, and
  // the rename runs only while it is null.
  const char* step = nullptr;
  if (!WriteFully(fd, data, size, error)) {
    step = "write failed";
  } else if (::fsync(fd) != 0) {
    error = errno;
    step = "flush failed";
  }
  // Closes after a failure too, to free the descriptor, but then keeps the earlier error.
  if (::close(fd) != 0 && !step) {
    error = errno;
    step = "close failed";
  }
  if (!step && ::rename(temp.c_str(), path.c_str()) != 0) {
    error = errno;
    step = "rename failed";
  }
  if (step) {
    ::unlink(temp.c_str());
    ReportWriteFailure(path, step, error);
    return false;
  }
  SyncDirectoryOf(path);
  return true;
}

template <class Container>
bool ReadBytes(const std::string& path, Container& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is left to the caller to judge and is not logged; any other failure is.
    if (errno != ENOENT) Log::Error("SafeFile: could not read " + path + ": " + ErrnoText(errno));
    return false;
  }
  // Filled aside, since a read can fail halfway and out must not hold a part.
  Container data;
  struct stat info {};
  // The size is only a hint for the allocation. The loop reads until read returns 0, so a file
  // that grew or reports no size is still read to its end.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) data.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Log::Error("SafeFile: could not read " + path + ": " + ErrnoText(errno));
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    data.insert(data.end(), buffer, buffer + n);
  }
  ::close(fd);
  out = std::move(data);
  return true;
}

}  // namespace

bool SafeFile::WriteAll(const std::string& path, std::string_view text) {
  return WriteBytes(path, text.data(), text.size());
}

bool SafeFile::WriteAll(const std::string& path, std::span<const std::uint8_t> bytes) {
  return WriteBytes(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool SafeFile::ReadAll(const std::string& path, std::string& out) { return ReadBytes(path, out); }
bool SafeFile::ReadAll(const std::string& path, std::vector<std::uint8_t>& out) { return ReadBytes(path, out); }

std::string SafeFile::FreeNumberedPath(const std::string& base, std::initializer_list<std::string_view> companions) {
  // With base "a.db" and ending "-x", an existing "a.db.1-x" is enough to take number 1, and
  // "a.db.2" is tried next.
  for (unsigned n = 1;; ++n) {
    std::string candidate = base + "." + std::to_string(n);
    bool taken = Exists(candidate);
    for (auto ending : companions) taken = taken || Exists(candidate + std::string(ending));
    if (!taken) return candidate;
  }
}

int SafeFile::RemoveInterruptedWrites(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int removed = 0;
  auto options = fs::directory_options::skip_permission_denied;
  for (auto it = fs::recursive_directory_iterator(folder, options, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    pid_t writer = WriterOfTemporary(it->path().filename().string());
    if (writer == 0 || IsRunning(writer)) continue;
    // Kept apart from ec, which ends the walk: a file that cannot be removed is skipped and the
    // rest are still visited.
    std::error_code remove_error;
    if (fs::remove(it->path(), remove_error)) {
      ++removed;
      Log::Info("SafeFile: removed " + it->path().string() + ", left by an interrupted write");
    }
  }
  return removed;
}

}  // namespace engine

#include "engine/storage/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

void ReportWriteFailure(const std::string& path, std::string_view what, int error) {
  Log::Error("SafeFile: could not write " + path + ": " + std::string(what) + ": " + ErrnoText(error));
}

// Unique per process and call, so that concurrent writers never share one.
std::string TemporaryPathFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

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
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    ReportWriteFailure(path, "cannot create " + temp, errno);
    return false;
  }
  int error = 0;
  const char* step = nullptr;
  if (!WriteFully(fd, data, size, error)) {
    step = "write failed";
  } else if (::fsync(fd) != 0) {
    error = errno;
    step = "flush failed";
  }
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
    if (errno != ENOENT) Log::Error("SafeFile: could not read " + path + ": " + ErrnoText(errno));
    return false;
  }
  Container data;
  struct stat info {};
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

}  // namespace engine

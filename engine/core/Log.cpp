/*
 * Filters each line by level, copies it to the innermost live LogCapture if there is one, then
 * hands it to the sink or to standard error. The other logging calls only build text and end in
 * Write. One mutex guards the level, the sink and the head of the capture chain.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
LogLevel g_level = LogLevel::Info;
Log::Sink g_sink;
LogCapture* g_capture = nullptr;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    default:
      return "";
  }
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Exception(const std::exception& e, std::string_view where) {
  Write(LogLevel::Error, std::string("exception in ") + std::string(where) + ": " + e.what());
}

// The bare throw rethrows the exception being handled to find its type; with none being handled it
// ends the program through std::terminate.
void Log::CurrentException(std::string_view where) {
  try {
    throw;
  } catch (const std::exception& e) {
    Exception(e, where);
  } catch (...) {
    Error(std::string(where) + " threw a non-standard exception");
  }
}

void Log::Write(LogLevel level, std::string_view text) {
  Sink sink;
  {
    std::lock_guard lock(LogMutex());
    // Dropped lines miss the capture too. At Warning (1), Info (0) is dropped; at None (3), Info,
    // Warning and Error all are.
    if (level < g_level) return;
    if (g_capture) {
      g_capture->entries_.push_back({level, std::string(text)});
    }
    sink = g_sink;
  }
  // Called on a copy after the lock is released: the mutex is not recursive, so a sink that logs
  // or calls SetSink must not run under it. Two threads may therefore be in the sink at once.
  if (sink) {
    sink({level, std::string(text)});
  } else {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
}

void Log::SetLevel(LogLevel level) {
  std::lock_guard lock(LogMutex());
  g_level = level;
}

LogLevel Log::GetLevel() {
  std::lock_guard lock(LogMutex());
  return g_level;
}

void Log::SetSink(Sink sink) {
  std::lock_guard lock(LogMutex());
  g_sink = std::move(sink);
}

LogCapture::LogCapture() {
  std::lock_guard lock(LogMutex());
  previous_ = g_capture;
  g_capture = this;
}

// Captures nest like a stack and must end in reverse order of creation. The outer one received
// nothing meanwhile, so appending here keeps its lines in order.
LogCapture::~LogCapture() {
  std::lock_guard lock(LogMutex());
  g_capture = previous_;
  if (previous_) {
    previous_->entries_.insert(previous_->entries_.end(), entries_.begin(), entries_.end());
  }
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (auto& e : entries_) {
    if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

// Counts entries, not occurrences: a line holding the fragment twice adds one, and an empty
// fragment matches every line.
std::size_t LogCapture::Count(std::string_view fragment) const {
  std::size_t n = 0;
  for (auto& e : entries_) {
    if (e.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.text);
  return out;
}

}  // namespace engine

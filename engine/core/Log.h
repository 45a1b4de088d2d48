#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

struct LogEntry {
  LogLevel level;
  std::string text;
};

// The engine log: levelled lines to one sink (standard error by default).
class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Exception(const std::exception& e, std::string_view where);
  // Inside a catch block: logs the exception being handled, of any type.
  static void CurrentException(std::string_view where);
  static void Write(LogLevel level, std::string_view text);

  // Lines below this level are dropped before they reach the sink.
  static void SetLevel(LogLevel level);
  static LogLevel GetLevel();
  // Replaces the sink; an empty sink restores standard error.
  static void SetSink(Sink sink);
};

// Runs f under catch-and-log, so that one faulty callback never stops its
// caller: whatever f throws is logged with where it happened. where is a text,
// or a callable making one, so that a composed text costs nothing until
// something is thrown. True when f returned.
template <class Where, class F>
bool CatchAndLog(const Where& where, F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    if constexpr (std::is_invocable_v<const Where&>) {
      Log::CurrentException(where());
    } else {
      Log::CurrentException(where);
    }
    return false;
  }
}

// Captures every line written while it lives (tests use it to assert a log).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  std::size_t Count(std::string_view fragment) const;
  std::vector<std::string> Texts() const;
  void Clear() { entries_.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> entries_;
  LogCapture* previous_;
};

}  // namespace engine

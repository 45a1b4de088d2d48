/*
 * Filters SDK log lines by two switches, masks known secrets and passes the rest to the engine's
 * log. The levelled methods meet in Write, which adds their prefix; serialised values go through
 * WriteSerialized without one.
 */
#include "sdk/QORLog.h"

#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "sdk/QORConfig.h"
#include "sdk/util/LogMask.h"

namespace QOR {
namespace {

constexpr std::string_view kInfoPrefix = "[QOR][I] ";
constexpr std::string_view kWarningPrefix = "[QOR][W] ";
constexpr std::string_view kErrorPrefix = "[QOR][E] ";

void Write(engine::LogLevel level, std::string_view prefix, std::string_view message) {
  if (!QORLog::Active()) return;
  std::string line(prefix);
  line += LogMask::Known(message);
  engine::Log::Write(level, line);
}

}  // namespace

bool& QORLog::enabled() {
  static engine::PerEngine<bool> value(true);
  return *value;
}

// Can load the configuration on first use. QORConfig's loading must therefore log through
// engine::Log, since a QORLog call there would re-enter Instance() before a record is held.
bool QORLog::Active() { return enabled() && QORConfig::IsPrintLog(); }

void QORLog::Info(std::string_view message) { Write(engine::LogLevel::Info, kInfoPrefix, message); }
void QORLog::LogWarning(std::string_view message) { Write(engine::LogLevel::Warning, kWarningPrefix, message); }
void QORLog::Error(std::string_view message) { Write(engine::LogLevel::Error, kErrorPrefix, message); }

void QORLog::WriteSerialized(std::string_view message, const nlohmann::ordered_json& value) {
  engine::Log::Info(LogMask::Known(std::string(message) + LogMask::Json(value)));
}

}  // namespace QOR

/*
 * The part of record reading that needs no template: the log lines, the object check and the two
 * fetchers of server JSON. A fetcher reports an absent record as null and bad text by throwing;
 * ReadRecord answers both with the shipped record, under different logs.
 */
#include "game/config/ConfigRecordReader.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "sdk/http/api/NetConfigMgr.h"

namespace zemora::config_detail {

void LogShippedUnreadable(const std::string& what, const std::exception& e) {
  engine::Log::Error("Config: the shipped record " + what + " cannot be read (" + e.what() +
                     "); the built-in minimum is used");
}

void LogMissing(const std::string& what) {
  engine::Log::Warning("Config: the record " + what + " is not configured; the shipped record is used");
}

void LogMalformed(const std::string& what, const std::exception& e) {
  engine::Log::Error("Config: the record " + what + " is malformed (" + e.what() + "); the shipped record is used");
}

void LogRaised(const std::string& what, double value, double minimum) {
  engine::Log::Warning(engine::Format("Config: {0} is {1}, below its minimum; {2} is used", what, value, minimum));
}

void RequireObject(const nlohmann::json& j, const char* record) {
  if (!j.is_object()) {
    // The JSON library's own exception type, so the handlers in ReadNested and ReadRecord, which
    // catch std::exception, treat it like any other unreadable member.
    throw nlohmann::json::type_error::create(302, std::string(record) + " must be an object, not " + j.type_name(), &j);
  }
}

}  // namespace zemora::config_detail

namespace zemora {

nlohmann::json ServedModule(const std::string& module) {
  std::optional<std::string> text = QOR::NetConfigMgr::GetModuleJson(module);
  // Becomes a JSON null, which ReadRecord logs as not configured. A module whose text is the word
  // null ends the same way.
  if (!text) return nullptr;
  return nlohmann::json::parse(*text);
}

nlohmann::json ServedMember(const std::string& module, const std::string& member) {
  // The SDK reads in member order; the game's records do not care for it.
  return nlohmann::json(QOR::NetConfigMgr::GetObjectConfig<QOR::Json>(module, member));
}

}  // namespace zemora

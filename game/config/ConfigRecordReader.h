#pragma once
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/text/JsonRead.h"
#include "game/config/ShippedConfig.h"

namespace zemora {
namespace config_detail {

void LogShippedUnreadable(const std::string& what, const std::exception& e);
void LogMissing(const std::string& what);
void LogMalformed(const std::string& what, const std::exception& e);
void LogRaised(const std::string& what, double value, double minimum);

// Throws, as a wrong-typed member does, when j is not an object.
void RequireObject(const nlohmann::json& j, const char* record);

// A present, non-null member replaces out, read as leniently as the engine's
// JSON reader; one that still cannot be read throws, so the record falls back.
template <class T>
void Read(const nlohmann::json& j, const char* key, T& out) {
  using namespace engine::json_read;
  if (TryReadMember(j, key, out) == MemberRead::Unreadable) throw std::invalid_argument(UnreadableMember<T>(j, key));
}

// A nested record: when it cannot be read it keeps its current value.
template <class T>
void ReadNested(const nlohmann::json& j, const char* key, T& out, const char* record) {
  T read = out;
  try {
    Read(j, key, read);
  } catch (const std::exception& e) {
    LogMalformed(std::string(record) + "." + key, e);
    return;
  }
  out = std::move(read);
}

// Raises value to minimum, with a log naming what.
template <class T>
void AtLeast(T& value, T minimum, const char* record, const char* member) {
  if (!(value < minimum)) return;
  LogRaised(std::string(record) + "." + member, static_cast<double>(value), static_cast<double>(minimum));
  value = minimum;
}

}  // namespace config_detail

// The module's JSON as NetConfigMgr holds it; null when it is not there (the
// SDK has logged why). Text that is no JSON throws, so the record reader
// reports it as malformed.
nlohmann::json ServedModule(const std::string& module);
// One member of an object module, read as NetConfigMgr reads a record
// (a text member holds the member's JSON); null when it is missing.
nlohmann::json ServedMember(const std::string& module, const std::string& member);

// A record from the server's JSON laid over the shipped record: members the
// server leaves out keep the shipped values. A missing (null) or malformed
// server record gives the shipped record, with a log; fetch may throw.
template <class T, class Fetch>
T ReadRecord(const std::string& what, Fetch&& fetch, const nlohmann::json& shipped) {
  T base{};
  if (!shipped.is_null()) {
    try {
      shipped.get_to(base);
    } catch (const std::exception& e) {
      config_detail::LogShippedUnreadable(what, e);
      base = T{};
    }
  }
  nlohmann::json server;
  try {
    server = fetch();
  } catch (const std::exception& e) {
    config_detail::LogMalformed(what, e);
    return base;
  }
  if (server.is_null()) {
    config_detail::LogMissing(what);
    return base;
  }
  try {
    T record = base;
    server.get_to(record);
    return record;
  } catch (const std::exception& e) {
    config_detail::LogMalformed(what, e);
    return base;
  }
}

// The record of a whole module ("extra configuration").
template <class T, class Reader>
T ReadModuleRecord(const std::string& module, Reader&& reader) {
  return ReadRecord<T>(
      "\"" + module + "\"", [&] { return reader(module); }, ShippedConfig::Module(module));
}

// The record of one member of an object module ("object configuration").
template <class T, class Reader>
T ReadMemberRecord(const std::string& module, const std::string& member, Reader&& reader) {
  return ReadRecord<T>(
      "\"" + module + "\"/\"" + member + "\"", [&] { return reader(module, member); },
      ShippedConfig::Member(module, member));
}

}  // namespace zemora

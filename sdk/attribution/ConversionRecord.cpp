/*
 * Serves the attribution record from memory, loading it from the settings store on the first read.
 * Store replaces both copies. Cached hands out a reference, so a change made through it stays in
 * memory until Store is called.
 */
#include "sdk/attribution/ConversionRecord.h"

#include <optional>
#include <string>

#include "engine/core/PerEngine.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/QORLog.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

// Empty means not loaded yet, which differs from a loaded default record.
std::optional<AFConversionInfo>& Held() {
  static engine::PerEngine<std::optional<AFConversionInfo>> held;
  return *held;
}

AFConversionInfo DefaultRecord() {
  AFConversionInfo info;
  info.source = K(AFConversionInfo::kOrganic);
  return info;
}

AFConversionInfo LoadStored() {
  std::string key = K(ConversionRecord::kRecordKey);
  if (!engine::PlayerPrefs::HasKey(key)) return DefaultRecord();
  try {
    return Json::parse(engine::PlayerPrefs::GetString(key)).get<AFConversionInfo>();
  } catch (const std::exception& e) {
    QORLog::Error(std::string("[AppsFlyer] stored conversion record unreadable, using the default: ") + e.what());
    return DefaultRecord();
  }
}

}  // namespace

AFConversionInfo& ConversionRecord::Cached() {
  auto& held = Held();
  if (!held) held = LoadStored();
  return *held;
}

void ConversionRecord::Store(const AFConversionInfo& info) {
  Held() = info;
  engine::PlayerPrefs::SetString(K(kSourceKey), info.source);
  // The replace handler swaps invalid UTF-8 for a replacement character; the default one would
  // make dump throw.
  engine::PlayerPrefs::SetString(K(kRecordKey), Json(info).dump(-1, ' ', false, Json::error_handler_t::replace));
  engine::PlayerPrefs::Save();
}

}  // namespace QOR

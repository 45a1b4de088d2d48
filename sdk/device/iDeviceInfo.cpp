#include "sdk/device/iDeviceInfo.h"

#include <fmt/format.h>

#include "engine/storage/PlayerPrefs.h"
#include "sdk/util/Utils.h"

namespace QOR::device_info {
namespace {

// {0} version, {1} unique id, {2} the player's text.
constexpr char kMailTemplate[] = "{2}\n\n----------\nVersion: {0}\nID: {1}\n";

}  // namespace

std::string PrivateId(std::string& field) {
  if (!field.empty()) return field;
  field = engine::PlayerPrefs::GetString(kPrivateIdKey);
  if (field.empty()) {
    field = Utils::getuuId();
    engine::PlayerPrefs::SetString(kPrivateIdKey, field);
  }
  return field;
}

std::string MailBody(const std::string& version, const std::string& uniqueId, const std::string& content) {
  return fmt::format(fmt::runtime(kMailTemplate), version, uniqueId, content);
}

}  // namespace QOR::device_info

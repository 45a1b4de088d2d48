#include "sdk/device/EditorDeviceInfo.h"

#include "engine/core/Application.h"
#include "engine/native/DevicePlugin.h"
#include "engine/native/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/util/Utils.h"

namespace QOR {
namespace {

constexpr char kUniqueIdPrefix[] = "editor-";
constexpr char kCountry[] = "US";
constexpr char kNetworkType[] = "WIFI";
constexpr char kPhoneScreen[] = "1080x1920";
constexpr char kOperator[] = "editor";
constexpr char kMac[] = "00:00:00:00:00:00";
constexpr char kUserAgent[] = "Zemora Editor";

}  // namespace

EditorDeviceInfo::EditorDeviceInfo() {
  // The desktop has no native side; a stray answer is taken and ignored.
  ExposeMessage(engine::device_plugin::kUniqueIdCallback, [](const std::string&) {});
}

void EditorDeviceInfo::getUniqueId(UniqueIdHandler callback) {
  uniqueId_ = engine::PlayerPrefs::GetString(device_info::kUniqueIdKey);
  if (uniqueId_.empty()) {
    uniqueId_ = kUniqueIdPrefix + Utils::getuuId();
    engine::PlayerPrefs::SetString(device_info::kUniqueIdKey, uniqueId_);
  }
  if (callback) callback(uniqueId_);
}

std::string EditorDeviceInfo::pkgName() { return engine::Application::identifier(); }
std::string EditorDeviceInfo::country() { return kCountry; }
std::string EditorDeviceInfo::brand() { return engine::SystemInfo::deviceModel(); }
std::string EditorDeviceInfo::deviceModel() { return engine::SystemInfo::deviceName(); }
std::string EditorDeviceInfo::language() { return engine::Application::systemLanguage(); }
std::string EditorDeviceInfo::getNetworkType() { return kNetworkType; }
std::string EditorDeviceInfo::getPhoneScreen() { return kPhoneScreen; }
std::string EditorDeviceInfo::getOperator() { return kOperator; }
std::string EditorDeviceInfo::getOsVersionCode() { return engine::SystemInfo::osMajorVersion(); }
std::string EditorDeviceInfo::getOsVersionName() { return engine::SystemInfo::operatingSystem(); }
std::string EditorDeviceInfo::getMac() { return kMac; }
std::string EditorDeviceInfo::VersionName() { return engine::Application::version(); }
std::string EditorDeviceInfo::userAgent() { return kUserAgent; }

}  // namespace QOR

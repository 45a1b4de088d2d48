#include "engine/native/IOSDevicePlugin.h"

#include <random>

#include "engine/native/DevicePlugin.h"
#include "engine/native/EngineMessages.h"
#include "engine/native/NativeThread.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {
namespace {

constexpr char kAdvertisingIdKey[] = "zemora.ios.advertising_id";

// Upper-case, as the identifier manager writes it.
std::string RandomUuid() {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::random_device device;
  std::string out;
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
    out += i == 12 ? '4' : kHex[device() % 16];
  }
  return out;
}

void Answer(const char* method, std::string text) {
  NativeThread::Post(
      [method, text = std::move(text)] { EngineMessages::Send(device_plugin::kDeviceObject, method, text); });
}

}  // namespace

void IOSDevicePlugin::AnswerTrackingAuthorization() { Answer(device_plugin::kUniqueIdCallback, AdvertisingId()); }

std::string IOSDevicePlugin::AdvertisingId() {
  std::string id = PlayerPrefs::GetString(kAdvertisingIdKey);
  if (id.empty()) {
    id = RandomUuid();
    PlayerPrefs::SetString(kAdvertisingIdKey, id);
  }
  return id;
}

void IOSDevicePlugin::FinishShare(bool completed, const std::string& type) {
  Answer(completed ? device_plugin::kShareComplete : device_plugin::kShareCancel, type);
}

void IOSDevicePlugin::OpenLocalNotification(const std::string& identifier) {
  Answer(device_plugin::kLocalNotification, identifier);
}

}  // namespace engine

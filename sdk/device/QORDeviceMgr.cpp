#include "sdk/device/QORDeviceMgr.h"

#include <array>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/PerEngine.h"
#include "engine/native/DevicePlugin.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/device/AndroidDeviceInfo.h"
#include "sdk/device/EditorDeviceInfo.h"
#include "sdk/device/IOSPhoneInfo.h"
#include "sdk/util/LogMask.h"

namespace QOR {
namespace {

struct State {
  // The component may be destroyed with its object; then the next use makes a new one.
  engine::Handle<engine::Component> component;
  iDeviceInfo* device = nullptr;
  std::string uniqueId;
  std::string afInstaller;
  std::string afInfo;
  // The ids last handed to the log mask, one slot per kind of id.
  std::array<std::string, 8> maskedIds;
};

State& S() {
  static engine::PerEngine<State> state;
  return *state;
}

template <class T>
iDeviceInfo* Attach(engine::GameObject* go) {
  T* device = go->AddComponent<T>();
  S().component = device;
  return device;
}

// Device and advertising ids are masked in the SDK's logs; each new value is
// handed to the mask once.
enum IdSlot { kGaid, kOaid, kPrivateId, kImei, kAndroidId, kIdfa, kIdfv, kUniqueId };

std::string Masked(IdSlot slot, std::string id) {
  std::string& last = S().maskedIds[slot];
  if (id != last) {
    LogMask::KnowId(id);
    last = id;
  }
  return id;
}

}  // namespace

iDeviceInfo& QORDeviceMgr::Instance() {
  State& s = S();
  if (s.component) return *s.device;
  auto* go = engine::GameObject::Create(engine::device_plugin::kDeviceObject);
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android:
      s.device = Attach<AndroidDeviceInfo>(go);
      break;
    case engine::RuntimePlatform::IPhonePlayer:
      s.device = Attach<IOSPhoneInfo>(go);
      break;
    default:
      s.device = Attach<EditorDeviceInfo>(go);
      break;
  }
  engine::DontDestroyOnLoad(go);
  return *s.device;
}

void QORDeviceMgr::GetUniqueID(UniqueIdHandler callback) {
  Instance().getUniqueId([callback = std::move(callback)](const std::string& id) {
    S().uniqueId = Masked(kUniqueId, id);
    if (callback) callback(id);
  });
}
const std::string& QORDeviceMgr::UniqueID() { return S().uniqueId; }

void QORDeviceMgr::KnowIds() {
  LogMask::KnowId(engine::PlayerPrefs::GetString(device_info::kUniqueIdKey));
  // Each getter hands the value it reads to the mask.
  for (auto id : {&QORDeviceMgr::gaid, &QORDeviceMgr::oaid, &QORDeviceMgr::privateId, &QORDeviceMgr::imei,
                  &QORDeviceMgr::androidId, &QORDeviceMgr::idfa, &QORDeviceMgr::idfv}) {
    id();
  }
}
std::string QORDeviceMgr::gaid() { return Masked(kGaid, Instance().gaid()); }
std::string QORDeviceMgr::oaid() { return Masked(kOaid, Instance().oaid()); }
std::string QORDeviceMgr::privateId() { return Masked(kPrivateId, Instance().privateId()); }
std::string QORDeviceMgr::imei() { return Masked(kImei, Instance().imei()); }
std::string QORDeviceMgr::androidId() { return Masked(kAndroidId, Instance().androidId()); }
std::string QORDeviceMgr::pkgName() { return Instance().pkgName(); }
std::string QORDeviceMgr::country() { return Instance().country(); }
std::string QORDeviceMgr::brand() { return Instance().brand(); }
std::string QORDeviceMgr::deviceModel() { return Instance().deviceModel(); }
std::string QORDeviceMgr::language() { return Instance().language(); }
bool QORDeviceMgr::isIpad() { return Instance().isIpad(); }
std::string QORDeviceMgr::getNetworkType() { return Instance().getNetworkType(); }
std::string QORDeviceMgr::getPhoneScreen() { return Instance().getPhoneScreen(); }
std::string QORDeviceMgr::getOperator() { return Instance().getOperator(); }
std::string QORDeviceMgr::getOsVersionCode() { return Instance().getOsVersionCode(); }
std::string QORDeviceMgr::getOsVersionName() { return Instance().getOsVersionName(); }
std::string QORDeviceMgr::getMac() { return Instance().getMac(); }
bool QORDeviceMgr::isVpn() { return Instance().isVpn(); }
bool QORDeviceMgr::isRoot() { return Instance().isRoot(); }
bool QORDeviceMgr::isNetAgency() { return Instance().isNetAgency(); }
std::string QORDeviceMgr::VersionCode() { return Instance().VersionCode(); }
std::string QORDeviceMgr::VersionName() { return Instance().VersionName(); }
std::string QORDeviceMgr::idfa() { return Masked(kIdfa, Instance().idfa()); }
std::string QORDeviceMgr::idfv() { return Masked(kIdfv, Instance().idfv()); }
std::string QORDeviceMgr::userAgent() { return Instance().userAgent(); }
bool QORDeviceMgr::IsEmulator() { return Instance().isEmulator(); }
bool QORDeviceMgr::getAppInstall(const std::string& pkgName) { return Instance().getAppInstall(pkgName); }
void QORDeviceMgr::sendMail(const std::string& mail, const std::string& subject, const std::string& content,
                            const std::vector<std::string>& ml) {
  Instance().sendMail(mail, subject, content, ml);
}
void QORDeviceMgr::ShowAppReview() { Instance().ShowAppReview(); }

const std::string& QORDeviceMgr::afInstaller() { return S().afInstaller; }
void QORDeviceMgr::set_afInstaller(std::string value) { S().afInstaller = std::move(value); }
const std::string& QORDeviceMgr::afInfo() { return S().afInfo; }
void QORDeviceMgr::set_afInfo(std::string value) { S().afInfo = std::move(value); }

void QORDeviceMgr::ShowToast(const std::string&, float) {}

}  // namespace QOR

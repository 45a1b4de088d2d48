#include "sdk/device/IOSPhoneInfo.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/native/DevicePlugin.h"

namespace QOR {
namespace {

constexpr char kUserAgent[] = "Mozilla/5.0 (iPhone; CPU iPhone OS like Mac OS X) AppleWebKit/605.1.15 Mobile";
constexpr char kShareLogPrefix[] = "share: ";

struct NativeCallbacks {
  OnShareCompleteDelegate onShareCompleteDelegate;
  std::function<void(const std::string&)> onLocalNotification;
};

NativeCallbacks& Callbacks() {
  static engine::PerEngine<NativeCallbacks> callbacks;
  return *callbacks;
}

void FinishShare(bool success, const std::string& type) {
  engine::Log::Info(kShareLogPrefix + type);
  if (auto& done = Callbacks().onShareCompleteDelegate) done(success, type);
}

}  // namespace

IOSPhoneInfo::IOSPhoneInfo() {
  namespace plugin = engine::device_plugin;
  ExposeMessage(plugin::kUniqueIdCallback, [this](const std::string& id) { UniqueIdCallback(id); });
  ExposeMessage(plugin::kShareComplete, [](const std::string& type) { OnShareComplete(type); });
  ExposeMessage(plugin::kShareCancel, [](const std::string& type) { OnShareCancel(type); });
  ExposeMessage(plugin::kLocalNotification, [](const std::string& id) { OnLocalNotification(id); });
}

void IOSPhoneInfo::getUniqueId(UniqueIdHandler callback) { OnGetIdfaComplete = std::move(callback); }

void IOSPhoneInfo::UniqueIdCallback(const std::string& uniqueId) {
  idfa_ = uniqueId;
  if (OnGetIdfaComplete) OnGetIdfaComplete(uniqueId);
}

std::string IOSPhoneInfo::privateId() {
  std::string stored;  // no copy stays here: each read goes to the store
  return device_info::PrivateId(stored);
}

std::string IOSPhoneInfo::pkgName() { return engine::Application::identifier(); }
std::string IOSPhoneInfo::userAgent() { return kUserAgent; }

void IOSPhoneInfo::sendMail(const std::string&, const std::string&, const std::string& content,
                            const std::vector<std::string>&) {
  // The body is made as on Android; the native mail sheet is not wired, so nothing is sent.
  [[maybe_unused]] std::string body = device_info::MailBody("", "", content);
}

void IOSPhoneInfo::Share(const std::string&, const std::string&, const std::string&,
                         OnShareCompleteDelegate completeDelegate) {
  Callbacks().onShareCompleteDelegate = std::move(completeDelegate);
}

void IOSPhoneInfo::OnShareComplete(const std::string& type) { FinishShare(true, type); }
void IOSPhoneInfo::OnShareCancel(const std::string& type) { FinishShare(false, type); }

void IOSPhoneInfo::InitLocalPush(std::function<void(const std::string&)> callback) {
  Callbacks().onLocalNotification = std::move(callback);
}

void IOSPhoneInfo::OnLocalNotification(const std::string& identifier) {
  if (auto& callback = Callbacks().onLocalNotification) callback(identifier);
}

}  // namespace QOR

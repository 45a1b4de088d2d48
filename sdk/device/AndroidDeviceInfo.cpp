#include "sdk/device/AndroidDeviceInfo.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/native/AndroidSystemClasses.h"
#include "engine/native/DevicePlugin.h"
#include "engine/native/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"

namespace QOR {
namespace {

namespace bridge = engine::device_plugin::android;

constexpr char kStoreLinkPrefix[] = "market://details?id=";
constexpr char kMailMimeType[] = "message/rfc822";
constexpr char kMailChooserTitle[] = "Send mail";
constexpr char kMailErrorPrefix[] = "sendMail failed: ";

engine::AndroidJavaObject CurrentActivity() {
  return engine::AndroidJavaClass(engine::kAndroidPlayerClass).GetStatic<engine::AndroidJavaObject>("currentActivity");
}

}  // namespace

AndroidDeviceInfo::AndroidDeviceInfo() : bridge_(bridge::kClass) {
  ExposeMessage(engine::device_plugin::kUniqueIdCallback, [this](const std::string& id) { UniqueIdCallback(id); });
}

void AndroidDeviceInfo::getUniqueId(UniqueIdHandler callback) {
  uniqueId_ = engine::PlayerPrefs::GetString(device_info::kUniqueIdKey);
  if (uniqueId_.empty()) {
    pending_ = std::move(callback);
    bridge_.CallStatic(bridge::kRequestUniqueId);
  } else if (callback) {
    callback(uniqueId_);
  }
}

void AndroidDeviceInfo::UniqueIdCallback(const std::string& uniqueId) {
  uniqueId_ = uniqueId;
  engine::PlayerPrefs::SetString(device_info::kUniqueIdKey, uniqueId);
  if (pending_) pending_(uniqueId);
}

std::string AndroidDeviceInfo::Text(const char* method) const { return bridge_.CallStatic<std::string>(method); }
bool AndroidDeviceInfo::Flag(const char* method) const { return bridge_.CallStatic<bool>(method); }

std::string AndroidDeviceInfo::androidId() { return Text(bridge::kAndroidId); }
std::string AndroidDeviceInfo::pkgName() { return engine::Application::identifier(); }
std::string AndroidDeviceInfo::country() { return Text(bridge::kCountry); }
// As the SDK has always sent them: brand carries the model, deviceModel the device's name.
std::string AndroidDeviceInfo::brand() { return engine::SystemInfo::deviceModel(); }
std::string AndroidDeviceInfo::deviceModel() { return engine::SystemInfo::deviceName(); }
std::string AndroidDeviceInfo::language() { return engine::Application::systemLanguage(); }
bool AndroidDeviceInfo::isIpad() { return Flag(bridge::kIsIpad); }
std::string AndroidDeviceInfo::getNetworkType() { return Text(bridge::kNetworkType); }
std::string AndroidDeviceInfo::getPhoneScreen() { return Text(bridge::kPhoneScreen); }
std::string AndroidDeviceInfo::getOperator() { return Text(bridge::kOperator); }
std::string AndroidDeviceInfo::getOsVersionCode() { return Text(bridge::kOsVersionCode); }
std::string AndroidDeviceInfo::getOsVersionName() { return Text(bridge::kOsVersionName); }
std::string AndroidDeviceInfo::getMac() { return Text(bridge::kMac); }
bool AndroidDeviceInfo::isVpn() { return Flag(bridge::kIsVpn); }
bool AndroidDeviceInfo::isRoot() { return Flag(bridge::kIsRoot); }
bool AndroidDeviceInfo::isNetAgency() { return Flag(bridge::kIsNetAgency); }
std::string AndroidDeviceInfo::VersionCode() { return Text(bridge::kVersionCode); }
std::string AndroidDeviceInfo::VersionName() { return engine::Application::version(); }
bool AndroidDeviceInfo::isEmulator() { return Flag(bridge::kIsEmulator); }
std::string AndroidDeviceInfo::userAgent() { return Text(bridge::kUserAgent); }

bool AndroidDeviceInfo::getAppInstall(const std::string& pkgName) {
  try {
    return bridge_.CallStatic<bool>(bridge::kIsAppInstalled, pkgName);
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    return false;
  }
}

void AndroidDeviceInfo::sendMail(const std::string& mail, const std::string& subject, const std::string& content,
                                 const std::vector<std::string>& ml) {
  try {
    engine::AndroidJavaClass intentClass("android.content.Intent");
    engine::AndroidJavaObject intent("android.content.Intent");
    intent.Call("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
    intent.Call("putExtra", intentClass.GetStatic<std::string>("EXTRA_EMAIL"), engine::JavaStringArray{mail});
    intent.Call("putExtra", intentClass.GetStatic<std::string>("EXTRA_SUBJECT"), subject);
    intent.Call("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"),
                device_info::MailBody(engine::Application::version(), uniqueId_, content));
    intent.Call("setType", kMailMimeType);
    if (!ml.empty()) intent.Call("putExtra", intentClass.GetStatic<std::string>("EXTRA_CC"), ml);
    auto chooser = intentClass.CallStatic<engine::AndroidJavaObject>("createChooser", intent, kMailChooserTitle);
    CurrentActivity().Call("startActivity", chooser);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kMailErrorPrefix) + e.what());
  }
}

void AndroidDeviceInfo::ShowAppReview() {
  engine::AndroidJavaClass intentClass("android.content.Intent");
  auto uri = engine::AndroidJavaClass("android.net.Uri")
                 .CallStatic<engine::AndroidJavaObject>("parse", kStoreLinkPrefix + engine::Application::identifier());
  engine::AndroidJavaObject intent("android.content.Intent", intentClass.GetStatic<std::string>("ACTION_VIEW"), uri);
  CurrentActivity().Call("startActivity", intent);
}

void AndroidDeviceInfo::ShowToast(const std::string& content, float seconds) {
  bridge_.CallStatic(bridge::kShowToast, content, seconds);
}

}  // namespace QOR

/*
 * Simulates the Java class behind the device plug-in by registering static methods with the Java
 * runtime. Most of them read a field of the current engine's AndroidDeviceFacts, which is filled
 * from the machine at first use. The two ids come from PlayerPrefs and are generated when none is
 * stored. The unique-id request returns at once and delivers its answer later as an engine
 * message.
 */
#include "engine/native/AndroidDevicePlugin.h"

#include <cctype>
#include <optional>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/PerEngine.h"
#include "engine/native/AndroidJava.h"
#include "engine/native/AndroidSystemClasses.h"
#include "engine/native/DevicePlugin.h"
#include "engine/native/EngineMessages.h"
#include "engine/native/NativeThread.h"
#include "engine/native/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {
namespace {

namespace names = device_plugin::android;

// These keys name saved data: after a change the stored ids are no longer found and new ones are
// made.
constexpr char kAdvertisingIdKey[] = "zemora.android.advertising_id";
constexpr char kAndroidIdKey[] = "zemora.android.android_id";

// The static is shared, but it holds a separate optional for each engine, so facts changed in one
// do not show in another.
std::optional<AndroidDeviceFacts>& FactsSlot() {
  static PerEngine<std::optional<AndroidDeviceFacts>> facts;
  return *facts;
}

AndroidDeviceFacts MachineFacts() {
  AndroidDeviceFacts f;
  f.country = SimulatedCountryCode();
  f.osVersionCode = SystemInfo::osMajorVersion();
  f.osVersionName = SystemInfo::osRelease();
  // Built after osVersionName, which it contains.
  f.userAgent = "Dalvik/2.1.0 (Linux; U; Android " + f.osVersionName + "; " + SystemInfo::deviceModel() + ")";
  return f;
}

std::string RandomHex(std::size_t digits) {
  // A device's ids are not the game's to seed.
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device device;
  std::string out;
  for (std::size_t i = 0; i < digits; ++i) out += kHex[device() % 16];
  return out;
}

std::string RandomGuid() {
  std::string hex = RandomHex(32);
  // Marks the GUID as version 4: digit 12 is fixed, and digit 16 has to be 8, 9, a or b.
  hex[12] = '4';
  // Reduces the character code to an index: 'c' is 99, 99 % 4 is 3, so it becomes 'b'.
  hex[16] = "89ab"[hex[16] % 4];
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

// An empty stored string counts as no id. The new id is stored before it is returned, so the next
// read finds the same one.
std::string StoredId(const char* key, std::string (*make)()) {
  std::string id = PlayerPrefs::GetString(key);
  if (id.empty()) {
    id = make();
    PlayerPrefs::SetString(key, id);
  }
  return id;
}

// Java's rule: dot-separated identifiers, at least two of them.
bool IsPackageName(const std::string& name) {
  int parts = 0;
  // True at the beginning and after a dot, where a new part has to start.
  bool at_start = true;
  for (char c : name) {
    // isalpha and isalnum are undefined for negative values, which a plain char can hold.
    auto u = static_cast<unsigned char>(c);
    if (c == '.') {
      // Catches a leading dot and two in a row, as in "a..b".
      if (at_start) return false;
      at_start = true;
      continue;
    }
    if (at_start && !std::isalpha(u)) return false;
    if (!std::isalnum(u) && c != '_') return false;
    if (at_start) ++parts;
    at_start = false;
  }
  // A name ending in a dot leaves at_start set. "game" has one part and fails; "a.b" has two and
  // passes.
  return !at_start && parts >= 2;
}

// Captures which field to read, not its value, so a fact changed after Install shows in the next
// call.
JavaStaticMethod Text(std::string AndroidDeviceFacts::*member) {
  return [member](const JavaArgs&) -> JavaValue { return AndroidDevicePlugin::Facts().*member; };
}

JavaStaticMethod Flag(bool AndroidDeviceFacts::*member) {
  return [member](const JavaArgs&) -> JavaValue { return AndroidDevicePlugin::Facts().*member; };
}

}  // namespace

AndroidDeviceFacts& AndroidDevicePlugin::Facts() {
  auto& slot = FactsSlot();
  // Filled once; later calls return the same object, with any changes a caller made through the
  // reference.
  if (!slot) slot = MachineFacts();
  return *slot;
}

std::string AndroidDevicePlugin::AdvertisingId() { return StoredId(kAdvertisingIdKey, RandomGuid); }

std::string AndroidDevicePlugin::AndroidId() {
  return StoredId(kAndroidIdKey, [] { return RandomHex(16); });
}

// Registers handlers and reads neither facts nor ids yet; those are made when a method is first
// called.
void AndroidDevicePlugin::Install() {
  AndroidJavaRuntime::Simulate(names::kClass)
      .StaticMethod(names::kRequestUniqueId,
                    [](const JavaArgs&) -> JavaValue {
                      // Read here, on the calling thread, since it may touch PlayerPrefs; the
                      // posted task gets its own copy of the text.
                      std::string id = AdvertisingId();
                      // The plug-in answers from its own thread, as the advertising-id client does.
                      NativeThread::Post([id] {
                        EngineMessages::Send(device_plugin::kDeviceObject, device_plugin::kUniqueIdCallback, id);
                      });
                      return {};
                    })
      .StaticMethod(names::kVersionCode, Text(&AndroidDeviceFacts::versionCode))
      .StaticMethod(names::kAndroidId, [](const JavaArgs&) -> JavaValue { return AndroidId(); })
      .StaticMethod(names::kCountry, Text(&AndroidDeviceFacts::country))
      .StaticMethod(names::kNetworkType, Text(&AndroidDeviceFacts::networkType))
      .StaticMethod(names::kPhoneScreen, Text(&AndroidDeviceFacts::phoneScreen))
      .StaticMethod(names::kOperator, Text(&AndroidDeviceFacts::carrier))
      .StaticMethod(names::kOsVersionCode, Text(&AndroidDeviceFacts::osVersionCode))
      .StaticMethod(names::kOsVersionName, Text(&AndroidDeviceFacts::osVersionName))
      .StaticMethod(names::kMac, Text(&AndroidDeviceFacts::mac))
      .StaticMethod(names::kUserAgent, Text(&AndroidDeviceFacts::userAgent))
      .StaticMethod(names::kIsIpad, Flag(&AndroidDeviceFacts::isIpad))
      .StaticMethod(names::kIsVpn, Flag(&AndroidDeviceFacts::isVpn))
      .StaticMethod(names::kIsRoot, Flag(&AndroidDeviceFacts::isRoot))
      .StaticMethod(names::kIsNetAgency, Flag(&AndroidDeviceFacts::isNetAgency))
      .StaticMethod(names::kIsEmulator, Flag(&AndroidDeviceFacts::isEmulator))
      .StaticMethod(
          names::kIsAppInstalled,
          [](const JavaArgs& args) -> JavaValue {
            // A null argument reads as "", which the package name check then refuses.
            std::string name = JavaArg<std::string>(args, 0);
            if (!IsPackageName(name)) {
              throw AndroidJavaException("java.lang.IllegalArgumentException: invalid package name \"" + name + "\"");
            }
            return name == Application::identifier() || Facts().installedPackages.count(name) > 0;
          })
      .StaticMethod(names::kShowToast, [](const JavaArgs& args) -> JavaValue {
        // The values go unused, but reading them makes a missing or wrongly typed argument throw.
        JavaArg<std::string>(args, 0);
        JavaArg<float>(args, 1);
        return {};
      });
}

}  // namespace engine

#pragma once
#include <set>
#include <string>

namespace engine {

// What the simulated Android device answers. Facts of this machine where it
// has them; the rest are plain values a phone would give. Tests change them
// per engine through AndroidDevicePlugin::Facts().
struct AndroidDeviceFacts {
  std::string versionCode = "1";
  std::string country;  // the locale's country
  std::string networkType = "WIFI";
  std::string phoneScreen = "1080x2400";
  std::string carrier;                    // no SIM
  std::string osVersionCode;              // the kernel's major version
  std::string osVersionName;              // the kernel release
  std::string mac = "02:00:00:00:00:00";  // what Android hands apps since 6.0
  std::string userAgent;
  bool isIpad = false;
  bool isVpn = false;
  bool isRoot = false;
  bool isNetAgency = false;
  bool isEmulator = false;
  // Besides the application itself.
  std::set<std::string> installedPackages;
};

// The simulation of the device plug-in's Java class (DevicePlugin.h). Its
// ids are made once and kept in the settings store, so a device keeps them
// across restarts on the same data folder.
class AndroidDevicePlugin {
 public:
  static AndroidDeviceFacts& Facts();
  // The advertising id the unique-id request answers with, and the Android id.
  // Main thread: the first read of an engine may make the settings store.
  static std::string AdvertisingId();
  static std::string AndroidId();
  // Defines the class; each engine does it as its Java world is first used.
  static void Install();
};

}  // namespace engine

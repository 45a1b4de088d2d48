#pragma once

// The device plug-in of the SDK's maker, as both native sides know it: the
// object they answer to, its message methods, and the Java class with its
// methods. The SDK and the simulated devices read the names from here.
namespace engine::device_plugin {

inline constexpr char kDeviceObject[] = "QORDeviceInfo";

// Messages to the device object.
inline constexpr char kUniqueIdCallback[] = "UniqueIdCallback";
inline constexpr char kShareComplete[] = "OnShareComplete";
inline constexpr char kShareCancel[] = "OnShareCancel";
inline constexpr char kLocalNotification[] = "OnLocalNotification";

namespace android {
inline constexpr char kClass[] = "com.qor.sdk.DeviceInfoBridge";
// Answers later with UniqueIdCallback.
inline constexpr char kRequestUniqueId[] = "requestUniqueId";
inline constexpr char kVersionCode[] = "getVersionCode";
inline constexpr char kAndroidId[] = "getAndroidId";
inline constexpr char kCountry[] = "getCountry";
inline constexpr char kNetworkType[] = "getNetworkType";
inline constexpr char kPhoneScreen[] = "getPhoneScreen";
inline constexpr char kOperator[] = "getOperator";
inline constexpr char kOsVersionCode[] = "getOsVersionCode";
inline constexpr char kOsVersionName[] = "getOsVersionName";
inline constexpr char kMac[] = "getMac";
inline constexpr char kUserAgent[] = "getUserAgent";
inline constexpr char kIsIpad[] = "isIpad";
inline constexpr char kIsVpn[] = "isVpn";
inline constexpr char kIsRoot[] = "isRoot";
inline constexpr char kIsNetAgency[] = "isNetAgency";
inline constexpr char kIsEmulator[] = "isEmulator";
// (String packageName) -> boolean; a malformed name throws.
inline constexpr char kIsAppInstalled[] = "isAppInstalled";
// (String text, float seconds)
inline constexpr char kShowToast[] = "showToast";
}  // namespace android

}  // namespace engine::device_plugin

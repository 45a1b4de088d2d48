#pragma once
#include <string>

namespace engine {

// The simulated iOS side of the device plug-in. The SDK's iOS side only
// keeps callbacks; the native side answers when the device lets it (the
// tracking prompt, a share sheet closing, a notification opening). These
// calls play those moments: each answers from the native thread as an engine
// message to the device object (DevicePlugin.h).
class IOSDevicePlugin {
 public:
  // Tracking allowed: UniqueIdCallback with the advertising id. Main thread.
  static void AnswerTrackingAuthorization();
  // Made once and kept in the settings store. Main thread.
  static std::string AdvertisingId();
  // OnShareComplete or OnShareCancel with the share type.
  static void FinishShare(bool completed, const std::string& type);
  // OnLocalNotification with the notification's identifier.
  static void OpenLocalNotification(const std::string& identifier);
};

}  // namespace engine

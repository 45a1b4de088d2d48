#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/native/JavaValue.h"
#include "engine/vendor/CallRecorder.h"

namespace engine {

// The H5 web SDK's Java surface as the system calls it.
namespace mx_web_sdk {
inline constexpr const char* kClass = "com.mx.h5.MXWebSDK";
inline constexpr const char* kCompanionClass = "com.mx.h5.MXWebSDK$Companion";
inline constexpr const char* kCompanionField = "Companion";
// (String beanJson, MXTrackListener listener) -> void
inline constexpr const char* kOpenPage = "openH5Page";
// (byte[] png) -> void, each
inline constexpr const char* kSetSmallIcon = "setSmallIcon";
inline constexpr const char* kSetBigIcon = "setBigIcon";
inline constexpr const char* kListenerInterface = "com.mx.h5.listener.MXTrackListener";
// The listener's methods.
inline constexpr const char* kOnPageClick = "onPageClick";
inline constexpr const char* kOnPageError = "onPageError";
inline constexpr const char* kOnPageJump = "onPageJump";
inline constexpr const char* kOnPageGooglePlayJump = "onPageGooglePlayJump";
inline constexpr const char* kOnPageRefresh = "onPageRefresh";
inline constexpr const char* kOnPageStart = "onPageStart";
inline constexpr const char* kOnPageLoad = "onPageLoad";
inline constexpr const char* kOnPageClose = "onPageClose";
inline constexpr const char* kOnStayShow = "onStayShow";
inline constexpr const char* kOnStayClick = "onStayClick";
inline constexpr const char* kOnStayDismiss = "onStayDismiss";
inline constexpr const char* kOnDoubleShow = "onDoubleShow";
inline constexpr const char* kOnDoubleGoClick = "onDoubleGoClick";
inline constexpr const char* kOnDoubleGiveUpClick = "onDoubleGiveUpClick";
}  // namespace mx_web_sdk

// How the simulated web SDK plays the pages it opens.
struct MXWebSdkScript {
  enum class Outcome {
    Reward,       // start, load, then after the watch time close rewarded
    NoReward,     // start, load, stay dialog shown and dismissed, close unrewarded
    CloseAtOnce,  // start, load, close unrewarded with no watch time
    Error,        // start, an error, close unrewarded
    NoClose,      // start, load, and never a close (a misbehaving SDK)
  };
  Outcome outcome = Outcome::Reward;
  // The player takes the doubling, on a page whose bean offers it
  // (showDoubleDialog not 0); elsewhere the reward closes undoubled.
  bool doubled = false;
  // Watch time in milliseconds (of the engine's clock when it is manual);
  // negative: the bean's rewardTime.
  int watchMs = -1;
  // A misbehaving SDK that reports the close twice.
  bool duplicateClose = false;
  // Off: the class is not there, as on a device without the web SDK. Read
  // when the engine's Java world is first used.
  bool present = true;
};

// The H5 web SDK simulated behind the Java bridge. Opening a page fetches
// its address through the engine's web layer (a real HTTP request, answered
// on the main thread), then plays the page's events on the SDK's own thread
// by the script: an address that does not load gives an error and an
// unrewarded close. Records every call:
//   openH5Page(<bean json>)  fetched(<url>, <status>)  <listener method>(<args>)
//   setSmallIcon(byte[<length>])  setBigIcon(byte[<length>])
// State resets with every engine.
class MXWebSdkSimulator {
 public:
  // Defines the class in every engine's Java world; once per process.
  static void Register();
  static MXWebSdkScript& Script();
  static CallRecorder& Recorder();
  // The bean texts of every page opened, in order.
  static std::vector<std::string> OpenedPages();
  // The PNG bytes last given to setSmallIcon or setBigIcon; empty before.
  static JavaByteArray Icon(const std::string& method);
  // Calls a listener method of the last opened page, on the SDK's thread or
  // at once on the caller's; false when no page was opened.
  static bool Emit(const std::string& method, JavaArgs args);
  static bool EmitNow(const std::string& method, const JavaArgs& args);
  // A bounded wait for tests: the SDK's thread has nothing due left to run.
  static bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));
};

}  // namespace engine

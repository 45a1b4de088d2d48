/*
 * Exercises the simulated Android and iOS device sides through the Java-style calls and engine
 * messages that SDK code uses. Some answers return directly from a static call on the bridge
 * class; others start on the native thread, wait in a queue and reach the DeviceObject when a
 * frame runs on the main thread. Tests of the second kind wait for the native thread to go idle
 * and then step a frame, in that order. Facts set by a test last as long as the engine, while the
 * ids live in the data folder and outlast it.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/native/AndroidDevicePlugin.h"
#include "engine/native/AndroidJava.h"
#include "engine/native/AndroidSystemClasses.h"
#include "engine/native/DevicePlugin.h"
#include "engine/native/EngineMessages.h"
#include "engine/native/IOSDevicePlugin.h"
#include "engine/native/NativeThread.h"
#include "engine/native/SystemInfo.h"
#include "engine/routine/MainThreadQueue.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace bridge = device_plugin::android;

// Stands in for the SDK's device object: keeps every message it gets.
class DeviceObject : public Component, public MessageReceiver {
 public:
  // Each handler copies the pointer m, since the loop variable is gone by the time a message
  // arrives.
  DeviceObject() {
    for (const char* m : {device_plugin::kUniqueIdCallback, device_plugin::kShareComplete, device_plugin::kShareCancel,
                          device_plugin::kLocalNotification}) {
      ExposeMessage(m, [this, m](const std::string& text) {
        // Stored as name:text, so a share finished with "mail" becomes "OnShareComplete:mail" and
        // one vector shows both which callbacks ran and in what order.
        messages.push_back(std::string(m) + ":" + text);
        // One delivery off the main thread leaves this false for good. It also stays true when
        // nothing arrives, so it only means something beside a check of messages.
        all_on_main = all_on_main && MainThreadQueue::IsMainThread();
      });
    }
  }
  std::vector<std::string> messages;
  bool all_on_main = true;
};

class DevicePluginTest : public ::testing::Test {
 protected:
  void Restart() {
    // The old engine has to go first: assigning straight away would build the second one while the
    // first still exists.
    engine_.reset();
    engine_ = std::make_unique<Engine>(folder_.Options());
  }
  DeviceObject* MakeDeviceObject() {
    // Messages are addressed by object name, so the object must carry exactly this one to receive
    // the callbacks.
    return GameObject::Create(device_plugin::kDeviceObject)->AddComponent<DeviceObject>();
  }
  std::string Text(const char* method) { return AndroidJavaClass(bridge::kClass).CallStatic<std::string>(method); }

  // Declared before the engine, whose options come from it, and therefore destroyed after the
  // engine.
  testing::TempFolder folder_;
  std::unique_ptr<Engine> engine_ = std::make_unique<Engine>(folder_.Options());
};

TEST_F(DevicePluginTest, TheSimulatedAndroidDeviceAnswersWithThisMachinesFacts) {
  utsname u{};
  ASSERT_EQ(uname(&u), 0);
  EXPECT_EQ(Text(bridge::kOsVersionName), u.release);
  // std::stoi stops at the first character that is not a digit, so a release of "6.8.0-generic"
  // gives the version code "6".
  EXPECT_EQ(Text(bridge::kOsVersionCode), std::to_string(std::stoi(u.release)));
  // An empty model would be found in any string; the next check is what gives this one its weight.
  EXPECT_NE(Text(bridge::kUserAgent).find(SystemInfo::deviceModel()), std::string::npos);
  EXPECT_FALSE(SystemInfo::deviceModel().empty());
  EXPECT_EQ(Text(bridge::kCountry).size(), 2u);
  EXPECT_EQ(Text(bridge::kMac), "02:00:00:00:00:00");
  EXPECT_FALSE(AndroidJavaClass(bridge::kClass).CallStatic<bool>(bridge::kIsRoot));
}

TEST_F(DevicePluginTest, TheLocaleSpeaksTheApplicationsLanguage) {
  EngineOptions options = folder_.Options();
  options.application.system_language = "Portuguese";
  // The language is read from the options an engine is built with, so the fixture's engine is
  // replaced instead of changed.
  engine_.reset();
  engine_ = std::make_unique<Engine>(options);
  auto locale = AndroidJavaClass("java.util.Locale").CallStatic<AndroidJavaObject>("getDefault");
  EXPECT_EQ(locale.Call<std::string>("getLanguage"), "pt");
}

TEST_F(DevicePluginTest, TestsChangeWhatTheDeviceAnswers) {
  // Facts() hands out a reference, so a plain assignment changes what later bridge calls answer.
  AndroidDevicePlugin::Facts().isVpn = true;
  AndroidDevicePlugin::Facts().networkType = "4G";
  EXPECT_TRUE(AndroidJavaClass(bridge::kClass).CallStatic<bool>(bridge::kIsVpn));
  EXPECT_EQ(Text(bridge::kNetworkType), "4G");
  // A new engine starts from the default facts again, so an override does not leak into the next
  // test.
  Restart();
  EXPECT_FALSE(AndroidJavaClass(bridge::kClass).CallStatic<bool>(bridge::kIsVpn));
}

TEST_F(DevicePluginTest, TheUniqueIdAnswerComesFromTheNativeThreadAsAMessageOnTheMainThread) {
  auto* device = MakeDeviceObject();
  // Drops calls recorded so far, leaving just the request and its answer for the count of two
  // below.
  AndroidJavaRuntime::ClearCalls();
  AndroidJavaClass(bridge::kClass).CallStatic(bridge::kRequestUniqueId);
  // Once the native thread is idle the answer has been sent, yet it is still queued: the empty
  // list shows that sending does not run the handler.
  ASSERT_TRUE(NativeThread::WaitIdle());
  EXPECT_TRUE(device->messages.empty());
  engine_->StepFrames(1);
  std::string id = AndroidDevicePlugin::AdvertisingId();
  // The pattern is a version 4 UUID: the third group starts with 4 and the fourth with 8, 9, a or
  // b.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
  EXPECT_EQ(device->messages, (std::vector<std::string>{"UniqueIdCallback:" + id}));
  EXPECT_TRUE(device->all_on_main);
  auto calls = AndroidJavaRuntime::Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].ToString(), "static com.qor.sdk.DeviceInfoBridge.requestUniqueId()");
  EXPECT_EQ(calls[1].ToString(), "message QORDeviceInfo.UniqueIdCallback(\"" + id + "\")");
  // This is the thread that sent the message, not the one that ran the handler; all_on_main covers
  // the latter.
  EXPECT_EQ(calls[1].thread, CallThread::Native);
}

TEST_F(DevicePluginTest, TheDevicesIdsAreMadeOnceAndKeptAcrossRestartsOnTheSameDataFolder) {
  std::string advertising = AndroidDevicePlugin::AdvertisingId();
  std::string android = Text(bridge::kAndroidId);
  std::string ios = IOSDevicePlugin::AdvertisingId();
  // Sixteen lowercase hex digits without dashes, unlike the advertising id.
  EXPECT_TRUE(std::regex_match(android, std::regex("[0-9a-f]{16}")));
  EXPECT_EQ(Text(bridge::kAndroidId), android);
  Restart();
  EXPECT_EQ(AndroidDevicePlugin::AdvertisingId(), advertising);
  EXPECT_EQ(Text(bridge::kAndroidId), android);
  EXPECT_EQ(IOSDevicePlugin::AdvertisingId(), ios);

  // A second folder on the same machine gives another id, so the id belongs to the data folder and
  // not to the host.
  testing::TempFolder other;
  engine_.reset();
  engine_ = std::make_unique<Engine>(other.Options());
  EXPECT_NE(AndroidDevicePlugin::AdvertisingId(), advertising);
}

TEST_F(DevicePluginTest, AppInstalledKnowsTheAppAndRejectsMalformedNames) {
  // The application's own identifier is not in this list, yet it must count as installed.
  AndroidDevicePlugin::Facts().installedPackages = {"com.whatsapp"};
  AndroidJavaClass device(bridge::kClass);
  EXPECT_TRUE(device.CallStatic<bool>(bridge::kIsAppInstalled, Application::identifier()));
  EXPECT_TRUE(device.CallStatic<bool>(bridge::kIsAppInstalled, "com.whatsapp"));
  EXPECT_FALSE(device.CallStatic<bool>(bridge::kIsAppInstalled, "com.other.app"));
  // Each name breaks a rule: empty, a single segment, an empty middle segment, a leading digit, an
  // empty last segment, a space. A well-formed name that is not installed gives false; these
  // throw.
  for (const char* bad : {"", "noDots", "com..x", "1com.x", "com.x.", "com.x y"}) {
    EXPECT_THROW(device.CallStatic<bool>(bridge::kIsAppInstalled, bad), AndroidJavaException) << bad;
  }
}

TEST_F(DevicePluginTest, AChooserWrapsTheIntentAndTheActivityStartsIt) {
  AndroidJavaClass intents("android.content.Intent");
  AndroidJavaObject intent("android.content.Intent");
  intent.Call("setAction", intents.GetStatic<std::string>("ACTION_SEND"));
  intent.Call("putExtra", intents.GetStatic<std::string>("EXTRA_EMAIL"), JavaStringArray{"help@example.com"});
  auto chooser = intents.CallStatic<AndroidJavaObject>("createChooser", intent, "Pick");
  auto activity = AndroidJavaClass(kAndroidPlayerClass).GetStatic<AndroidJavaObject>("currentActivity");
  // Building the intents made recorded calls too; clearing here leaves startActivity as the sole
  // entry.
  AndroidJavaRuntime::ClearCalls();
  activity.Call("startActivity", chooser);

  EXPECT_EQ(AndroidJavaRuntime::CallTexts(),
            (std::vector<std::string>{"call android.app.Activity.startActivity(<android.content.Intent>)"}));
  // The recorder keeps the argument itself, although its text shows only the class, so the started
  // intent can be turned back into an object and inspected.
  auto started = FromJava<AndroidJavaObject>(AndroidJavaRuntime::Calls()[0].args[0]);
  EXPECT_EQ(started.Call<std::string>("getAction"), "android.intent.action.CHOOSER");
  EXPECT_EQ(started.Call<std::string>("getStringExtra", "android.intent.extra.TITLE"), "Pick");
  // The chooser carries the first intent as an extra, with its action and its own extras intact.
  auto inner = started.Call<AndroidJavaObject>("getParcelableExtra", "android.intent.extra.INTENT");
  EXPECT_EQ(inner.Call<std::string>("getAction"), "android.intent.action.SEND");
  EXPECT_EQ(inner.Call<JavaStringArray>("getStringArrayExtra", "android.intent.extra.EMAIL"),
            JavaStringArray{"help@example.com"});
  // A default-constructed object holds no intent, and starting it must raise a Java exception.
  EXPECT_THROW(activity.Call("startActivity", AndroidJavaObject()), AndroidJavaException);
}

TEST_F(DevicePluginTest, TheIOSNativeSideAnswersFromItsThreadAsMessages) {
  auto* device = MakeDeviceObject();
  IOSDevicePlugin::AnswerTrackingAuthorization();
  // The flag picks the callback: true goes to OnShareComplete and false to OnShareCancel, each
  // with the given text.
  IOSDevicePlugin::FinishShare(true, "mail");
  IOSDevicePlugin::FinishShare(false, "sms");
  IOSDevicePlugin::OpenLocalNotification("daily");
  ASSERT_TRUE(NativeThread::WaitIdle());
  engine_->StepFrames(1);
  // All four answers land in a single frame, in the order they were triggered.
  EXPECT_EQ(device->messages,
            (std::vector<std::string>{"UniqueIdCallback:" + IOSDevicePlugin::AdvertisingId(), "OnShareComplete:mail",
                                      "OnShareCancel:sms", "OnLocalNotification:daily"}));
  EXPECT_TRUE(device->all_on_main);
}

}  // namespace
}  // namespace engine

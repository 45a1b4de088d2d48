#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/native/AndroidDevicePlugin.h"
#include "engine/native/AndroidJava.h"
#include "engine/native/AndroidSystemClasses.h"
#include "engine/native/DevicePlugin.h"
#include "engine/native/SystemInfo.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/device/AndroidDeviceInfo.h"
#include "sdk/device/QORDeviceMgr.h"
#include "tests/sdk/device/DeviceTestSupport.h"

namespace QOR {
namespace {

using engine::AndroidJavaRuntime;
namespace bridge = engine::device_plugin::android;

std::string Static(const std::string& method) { return std::string("static ") + bridge::kClass + "." + method + "()"; }

class AndroidDeviceInfoTest : public ::testing::Test {
 protected:
  int UniqueIdRequests() {
    int n = 0;
    for (auto& text : AndroidJavaRuntime::CallTexts(bridge::kClass)) n += text == Static(bridge::kRequestUniqueId);
    return n;
  }
  testing::DeviceEngine engine_{engine::RuntimePlatform::Android};
};

TEST_F(AndroidDeviceInfoTest, TheUniqueIdArrivesThroughTheEngineMessageAndIsKeptForTheNextStart) {
  std::vector<std::string> got;
  bool on_main = false;
  QORDeviceMgr::GetUniqueID([&](const std::string& id) {
    got.push_back(id);
    on_main = engine::MainThreadQueue::IsMainThread();
  });
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(UniqueIdRequests(), 1);
  EXPECT_EQ(QORDeviceMgr::gaid(), "");

  engine_.DeliverNativeAnswers();
  std::string answered = engine::AndroidDevicePlugin::AdvertisingId();
  EXPECT_EQ(got, (std::vector<std::string>{answered}));
  EXPECT_TRUE(on_main);
  EXPECT_EQ(QORDeviceMgr::gaid(), answered);
  EXPECT_EQ(engine::PlayerPrefs::GetString("QOR_UNIQUE_ID"), answered);

  engine_.Restart();
  got.clear();
  QORDeviceMgr::GetUniqueID([&](const std::string& id) { got.push_back(id); });
  EXPECT_EQ(got, (std::vector<std::string>{answered}));  // at once, from the store
  EXPECT_EQ(UniqueIdRequests(), 0);
  EXPECT_EQ(QORDeviceMgr::gaid(), answered);
}

TEST_F(AndroidDeviceInfoTest, ASecondAnswerRunsThePendingCallbackAgain) {
  int calls = 0;
  QORDeviceMgr::GetUniqueID([&](const std::string&) { ++calls; });
  engine_.DeliverNativeAnswers();
  engine::EngineMessages::Send(engine::device_plugin::kDeviceObject, engine::device_plugin::kUniqueIdCallback, "again");
  engine_->StepFrames(1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(QORDeviceMgr::gaid(), "again");
}

TEST_F(AndroidDeviceInfoTest, UniqueIdIsTheLastAnsweredIdAndEmptyBefore) {
  QORDeviceMgr::GetUniqueID(nullptr);
  EXPECT_EQ(QORDeviceMgr::UniqueID(), "");  // the native side has not answered
  engine_.DeliverNativeAnswers();
  EXPECT_EQ(QORDeviceMgr::UniqueID(), engine::AndroidDevicePlugin::AdvertisingId());
  engine::EngineMessages::Send(engine::device_plugin::kDeviceObject, engine::device_plugin::kUniqueIdCallback, "again");
  engine_->StepFrames(1);
  EXPECT_EQ(QORDeviceMgr::UniqueID(), "again");

  engine_.Restart();
  EXPECT_EQ(QORDeviceMgr::UniqueID(), "");
  QORDeviceMgr::GetUniqueID(nullptr);
  EXPECT_EQ(QORDeviceMgr::UniqueID(), "again");  // at once, from the store
}

TEST_F(AndroidDeviceInfoTest, ThePrivateIdIsOneGuidPerInstallation) {
  std::string first = QORDeviceMgr::privateId();
  EXPECT_TRUE(std::regex_match(first, std::regex(testing::kGuidPattern)));
  EXPECT_EQ(QORDeviceMgr::privateId(), first);
  engine_.Restart();
  EXPECT_EQ(QORDeviceMgr::privateId(), first);
  EXPECT_EQ(engine::PlayerPrefs::GetString("QOR_PRIVATE_ID"), first);
}

TEST_F(AndroidDeviceInfoTest, EveryMemberWorksBeforeTheUniqueIdIsAsked) {
  EXPECT_EQ(QORDeviceMgr::VersionName(), engine::Application::version());
  EXPECT_NE(engine::GameObject::Find(engine::device_plugin::kDeviceObject), nullptr);
  EXPECT_NE(dynamic_cast<AndroidDeviceInfo*>(&QORDeviceMgr::Instance()), nullptr);
}

TEST_F(AndroidDeviceInfoTest, TextsAndFlagsComeFromTheBridgeOnEveryRead) {
  auto& facts = engine::AndroidDevicePlugin::Facts();
  facts.networkType = "4G";
  facts.carrier = "Vivo";
  facts.isEmulator = true;
  struct Case {
    std::function<std::string()> read;
    const char* method;
    std::string expected;
  };
  auto flag = [](bool (*f)()) { return [f] { return std::string(f() ? "true" : "false"); }; };
  std::vector<Case> cases = {
      {QORDeviceMgr::VersionCode, bridge::kVersionCode, facts.versionCode},
      {QORDeviceMgr::androidId, bridge::kAndroidId, engine::AndroidDevicePlugin::AndroidId()},
      {QORDeviceMgr::country, bridge::kCountry, facts.country},
      {QORDeviceMgr::getNetworkType, bridge::kNetworkType, "4G"},
      {QORDeviceMgr::getPhoneScreen, bridge::kPhoneScreen, facts.phoneScreen},
      {QORDeviceMgr::getOperator, bridge::kOperator, "Vivo"},
      {QORDeviceMgr::getOsVersionCode, bridge::kOsVersionCode, engine::SystemInfo::osMajorVersion()},
      {QORDeviceMgr::getOsVersionName, bridge::kOsVersionName, engine::SystemInfo::osRelease()},
      {QORDeviceMgr::getMac, bridge::kMac, "02:00:00:00:00:00"},
      {QORDeviceMgr::userAgent, bridge::kUserAgent, facts.userAgent},
      {flag(QORDeviceMgr::isIpad), bridge::kIsIpad, "false"},
      {flag(QORDeviceMgr::isVpn), bridge::kIsVpn, "false"},
      {flag(QORDeviceMgr::isRoot), bridge::kIsRoot, "false"},
      {flag(QORDeviceMgr::isNetAgency), bridge::kIsNetAgency, "false"},
      {flag(QORDeviceMgr::IsEmulator), bridge::kIsEmulator, "true"},
  };
  QORDeviceMgr::Instance();
  for (auto& c : cases) {
    AndroidJavaRuntime::ClearCalls();
    EXPECT_EQ(c.read(), c.expected) << c.method;
    c.read();
    EXPECT_EQ(AndroidJavaRuntime::CallTexts(), (std::vector<std::string>(2, Static(c.method))));
  }
}

TEST_F(AndroidDeviceInfoTest, EngineFactsAndUnassignedIdsAskNothingOfTheBridge) {
  struct Case {
    const char* name;
    std::function<std::string()> read;
    std::string expected;
  };
  std::vector<Case> cases = {
      {"brand", QORDeviceMgr::brand, engine::SystemInfo::deviceModel()},
      {"deviceModel", QORDeviceMgr::deviceModel, engine::SystemInfo::deviceName()},
      {"language", QORDeviceMgr::language, "English"},
      {"pkgName", QORDeviceMgr::pkgName, engine::Application::identifier()},
      {"VersionName", QORDeviceMgr::VersionName, engine::Application::version()},
      {"idfa", QORDeviceMgr::idfa, ""},
      {"idfv", QORDeviceMgr::idfv, ""},
      {"oaid", QORDeviceMgr::oaid, ""},
      {"imei", QORDeviceMgr::imei, ""},
  };
  QORDeviceMgr::Instance();
  AndroidJavaRuntime::ClearCalls();
  for (auto& c : cases) EXPECT_EQ(c.read(), c.expected) << c.name;
  EXPECT_TRUE(AndroidJavaRuntime::Calls().empty());
}

TEST_F(AndroidDeviceInfoTest, AppInstalledAsksTheBridgeAndTurnsItsErrorIntoFalseAndALogLine) {
  engine::AndroidDevicePlugin::Facts().installedPackages = {"com.whatsapp"};
  EXPECT_TRUE(QORDeviceMgr::getAppInstall("com.whatsapp"));
  EXPECT_FALSE(QORDeviceMgr::getAppInstall("com.unknown.app"));
  engine::LogCapture log;
  EXPECT_FALSE(QORDeviceMgr::getAppInstall("not a package"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "invalid package name"));
}

// The one intent the activity was asked to start.
engine::AndroidJavaObject StartedIntent() {
  engine::AndroidJavaObject started;
  for (auto& call : AndroidJavaRuntime::Calls()) {
    if (call.member == "startActivity") {
      EXPECT_TRUE(started.IsNull()) << "started twice";
      started = engine::FromJava<engine::AndroidJavaObject>(call.args.at(0));
    }
  }
  EXPECT_FALSE(started.IsNull()) << "nothing started";
  return started;
}

TEST_F(AndroidDeviceInfoTest, SendMailStartsAChooserOverAFilledMailIntent) {
  QORDeviceMgr::GetUniqueID(nullptr);
  engine_.DeliverNativeAnswers();
  AndroidJavaRuntime::ClearCalls();
  QORDeviceMgr::sendMail("help@zemora.example", "Payout", "Where is my cash?", {"copy@zemora.example"});

  auto chooser = StartedIntent();
  ASSERT_FALSE(chooser.IsNull());
  EXPECT_EQ(chooser.Call<std::string>("getAction"), "android.intent.action.CHOOSER");
  EXPECT_EQ(chooser.Call<std::string>("getStringExtra", "android.intent.extra.TITLE"), "Send mail");
  auto mail = chooser.Call<engine::AndroidJavaObject>("getParcelableExtra", "android.intent.extra.INTENT");
  EXPECT_EQ(mail.Call<std::string>("getAction"), "android.intent.action.SEND");
  EXPECT_EQ(mail.Call<std::string>("getType"), "message/rfc822");
  EXPECT_EQ(mail.Call<engine::JavaStringArray>("getStringArrayExtra", "android.intent.extra.EMAIL"),
            engine::JavaStringArray{"help@zemora.example"});
  EXPECT_EQ(mail.Call<engine::JavaStringArray>("getStringArrayExtra", "android.intent.extra.CC"),
            engine::JavaStringArray{"copy@zemora.example"});
  EXPECT_EQ(mail.Call<std::string>("getStringExtra", "android.intent.extra.SUBJECT"), "Payout");
  std::string body = mail.Call<std::string>("getStringExtra", "android.intent.extra.TEXT");
  for (const std::string& part :
       {std::string("Where is my cash?"), engine::Application::version(), QORDeviceMgr::gaid()}) {
    EXPECT_NE(body.find(part), std::string::npos) << part;
  }
}

TEST_F(AndroidDeviceInfoTest, SendMailWithoutCopiesSetsNoCopyExtra) {
  QORDeviceMgr::sendMail("help@zemora.example", "Hi", "", {});
  auto mail = StartedIntent().Call<engine::AndroidJavaObject>("getParcelableExtra", "android.intent.extra.INTENT");
  EXPECT_TRUE(mail.Call<engine::JavaStringArray>("getStringArrayExtra", "android.intent.extra.CC").empty());
}

TEST_F(AndroidDeviceInfoTest, ASendMailErrorIsLoggedAndGoesNoFurther) {
  engine::AndroidJavaRuntime::Simulate("android.app.Activity")
      .Method("startActivity", [](engine::JavaObjectState&, const engine::JavaArgs&) -> engine::JavaValue {
        throw engine::AndroidJavaException("android.content.ActivityNotFoundException: no mail app");
      });
  engine::LogCapture log;
  EXPECT_NO_THROW(QORDeviceMgr::sendMail("help@zemora.example", "Hi", "text", {}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "sendMail failed: android.content.ActivityNotFoundException"));
}

TEST_F(AndroidDeviceInfoTest, TheAppReviewOpensTheStorePageOfTheApp) {
  QORDeviceMgr::ShowAppReview();
  auto view = StartedIntent();
  EXPECT_EQ(view.Call<std::string>("getAction"), "android.intent.action.VIEW");
  EXPECT_EQ(view.Call<engine::AndroidJavaObject>("getData").Call<std::string>("toString"),
            "market://details?id=" + engine::Application::identifier());
}

TEST_F(AndroidDeviceInfoTest, TheDeviceObjectOutlivesSceneLoadsAndIsMadeAgainWhenDestroyed) {
  iDeviceInfo* first = &QORDeviceMgr::Instance();
  engine_->LoadScene("Game");
  EXPECT_EQ(&QORDeviceMgr::Instance(), first);
  engine::Destroy(engine::GameObject::Find(engine::device_plugin::kDeviceObject));
  engine_->StepFrames(1);
  EXPECT_EQ(QORDeviceMgr::VersionName(), engine::Application::version());
  EXPECT_NE(engine::GameObject::Find(engine::device_plugin::kDeviceObject), nullptr);
}

TEST_F(AndroidDeviceInfoTest, AttributionTextsArePlainSettings) {
  EXPECT_EQ(QORDeviceMgr::afInstaller(), "");
  QORDeviceMgr::set_afInstaller("com.android.vending");
  QORDeviceMgr::set_afInfo("organic");
  EXPECT_EQ(QORDeviceMgr::afInstaller(), "com.android.vending");
  EXPECT_EQ(QORDeviceMgr::afInfo(), "organic");
  engine_.Restart();
  EXPECT_EQ(QORDeviceMgr::afInstaller(), "");
}

}  // namespace
}  // namespace QOR

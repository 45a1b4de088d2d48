#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/native/AndroidJavaRuntime.h"
#include "engine/native/IOSDevicePlugin.h"
#include "engine/native/SystemInfo.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/device/EditorDeviceInfo.h"
#include "sdk/device/IOSPhoneInfo.h"
#include "sdk/device/QORDeviceMgr.h"
#include "tests/sdk/device/DeviceTestSupport.h"

namespace QOR {
namespace {

struct TextCase {
  const char* name;
  std::function<std::string()> read;
  std::string expected;
};

std::vector<std::string> FlagsSet() {
  std::vector<std::string> set;
  if (QORDeviceMgr::isIpad()) set.push_back("isIpad");
  if (QORDeviceMgr::isVpn()) set.push_back("isVpn");
  if (QORDeviceMgr::isRoot()) set.push_back("isRoot");
  if (QORDeviceMgr::isNetAgency()) set.push_back("isNetAgency");
  if (QORDeviceMgr::IsEmulator()) set.push_back("isEmulator");
  if (QORDeviceMgr::getAppInstall(engine::Application::identifier())) set.push_back("getAppInstall");
  return set;
}

class EditorDeviceInfoTest : public ::testing::Test {
 protected:
  testing::DeviceEngine engine_{engine::RuntimePlatform::Editor};
};

TEST_F(EditorDeviceInfoTest, TheUniqueIdIsMadeAtOnceStoredAndKept) {
  std::vector<std::string> got;
  QORDeviceMgr::GetUniqueID([&](const std::string& id) { got.push_back(id); });
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(std::regex_match(got[0], std::regex(std::string("editor-") + testing::kGuidPattern))) << got[0];
  EXPECT_EQ(QORDeviceMgr::gaid(), got[0]);
  QORDeviceMgr::GetUniqueID([&](const std::string& id) { got.push_back(id); });
  engine_.Restart();
  QORDeviceMgr::GetUniqueID([&](const std::string& id) { got.push_back(id); });
  EXPECT_EQ(got, std::vector<std::string>(3, got[0]));
  EXPECT_EQ(engine::PlayerPrefs::GetString("QOR_UNIQUE_ID"), got[0]);
}

TEST_F(EditorDeviceInfoTest, TheDesktopAnswersWithThisMachineAndFixedTextsWithoutJava) {
  std::vector<TextCase> cases = {
      {"brand", QORDeviceMgr::brand, engine::SystemInfo::deviceModel()},
      {"deviceModel", QORDeviceMgr::deviceModel, engine::SystemInfo::deviceName()},
      {"getOsVersionName", QORDeviceMgr::getOsVersionName, engine::SystemInfo::operatingSystem()},
      {"getOsVersionCode", QORDeviceMgr::getOsVersionCode, engine::SystemInfo::osMajorVersion()},
      {"pkgName", QORDeviceMgr::pkgName, engine::Application::identifier()},
      {"VersionName", QORDeviceMgr::VersionName, engine::Application::version()},
      {"language", QORDeviceMgr::language, "English"},
      {"VersionCode", QORDeviceMgr::VersionCode, ""},
      {"androidId", QORDeviceMgr::androidId, ""},
      {"idfa", QORDeviceMgr::idfa, ""},
      {"country", QORDeviceMgr::country, "US"},
      {"getNetworkType", QORDeviceMgr::getNetworkType, "WIFI"},
  };
  for (auto& c : cases) EXPECT_EQ(c.read(), c.expected) << c.name;
  EXPECT_TRUE(FlagsSet().empty());
  EXPECT_TRUE(std::regex_match(QORDeviceMgr::privateId(), std::regex(testing::kGuidPattern)));
  QORDeviceMgr::sendMail("help@zemora.example", "Hi", "text", {});
  QORDeviceMgr::ShowAppReview();
  EXPECT_TRUE(engine::AndroidJavaRuntime::Calls().empty());
  EXPECT_NE(dynamic_cast<EditorDeviceInfo*>(&QORDeviceMgr::Instance()), nullptr);
}

TEST(OtherPlatformDeviceInfoTest, AnyPlatformButAndroidAndIPhoneGetsTheEditorImplementation) {
  testing::DeviceEngine engine{engine::RuntimePlatform::Other};
  EXPECT_NE(dynamic_cast<EditorDeviceInfo*>(&QORDeviceMgr::Instance()), nullptr);
}

class IPhoneDeviceInfoTest : public ::testing::Test {
 protected:
  testing::DeviceEngine engine_{engine::RuntimePlatform::IPhonePlayer};
};

TEST_F(IPhoneDeviceInfoTest, TheUniqueIdWaitsForTheNativeAnswerAndBecomesTheIdfa) {
  std::vector<std::string> got;
  bool on_main = false;
  QORDeviceMgr::GetUniqueID([&](const std::string& id) {
    got.push_back(id);
    on_main = engine::MainThreadQueue::IsMainThread();
  });
  engine_->StepFrames(3);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(QORDeviceMgr::idfa(), "");

  engine::IOSDevicePlugin::AnswerTrackingAuthorization();
  engine_.DeliverNativeAnswers();
  std::string idfa = engine::IOSDevicePlugin::AdvertisingId();
  EXPECT_EQ(got, (std::vector<std::string>{idfa}));
  EXPECT_TRUE(on_main);
  EXPECT_EQ(QORDeviceMgr::idfa(), idfa);
  EXPECT_EQ(QORDeviceMgr::gaid(), "");
}

TEST_F(IPhoneDeviceInfoTest, MostTextsAreEmptyAndEveryFlagIsFalse) {
  std::vector<std::pair<const char*, std::function<std::string()>>> empty = {
      {"gaid", QORDeviceMgr::gaid},
      {"oaid", QORDeviceMgr::oaid},
      {"imei", QORDeviceMgr::imei},
      {"androidId", QORDeviceMgr::androidId},
      {"country", QORDeviceMgr::country},
      {"brand", QORDeviceMgr::brand},
      {"deviceModel", QORDeviceMgr::deviceModel},
      {"language", QORDeviceMgr::language},
      {"getNetworkType", QORDeviceMgr::getNetworkType},
      {"getOperator", QORDeviceMgr::getOperator},
      {"getPhoneScreen", QORDeviceMgr::getPhoneScreen},
      {"getOsVersionCode", QORDeviceMgr::getOsVersionCode},
      {"getOsVersionName", QORDeviceMgr::getOsVersionName},
      {"getMac", QORDeviceMgr::getMac},
      {"VersionCode", QORDeviceMgr::VersionCode},
      {"VersionName", QORDeviceMgr::VersionName},
      {"idfv", QORDeviceMgr::idfv},
  };
  for (auto& [name, read] : empty) EXPECT_EQ(read(), "") << name;
  EXPECT_EQ(QORDeviceMgr::pkgName(), engine::Application::identifier());
  EXPECT_FALSE(QORDeviceMgr::userAgent().empty());
  EXPECT_TRUE(FlagsSet().empty());
  EXPECT_NE(dynamic_cast<IOSPhoneInfo*>(&QORDeviceMgr::Instance()), nullptr);
}

TEST_F(IPhoneDeviceInfoTest, ThePrivateIdLivesOnlyInTheStore) {
  std::string first = QORDeviceMgr::privateId();
  EXPECT_TRUE(std::regex_match(first, std::regex(testing::kGuidPattern)));
  engine::PlayerPrefs::SetString("QOR_PRIVATE_ID", "reinstalled");
  EXPECT_EQ(QORDeviceMgr::privateId(), "reinstalled");
}

TEST_F(IPhoneDeviceInfoTest, ShareAndNotificationAnswersRunTheKeptCallbacks) {
  QORDeviceMgr::Instance();
  std::vector<std::string> shares;
  std::vector<std::string> opened;
  IOSPhoneInfo::Share("Zemora", "Play with me", "",
                      [&](bool ok, const std::string& type) { shares.push_back((ok ? "ok:" : "cancel:") + type); });
  IOSPhoneInfo::InitLocalPush([&](const std::string& id) { opened.push_back(id); });
  engine::LogCapture log;
  engine::IOSDevicePlugin::FinishShare(true, "mail");
  engine::IOSDevicePlugin::FinishShare(false, "sms");
  engine::IOSDevicePlugin::OpenLocalNotification("daily-reward");
  engine_.DeliverNativeAnswers();
  EXPECT_EQ(shares, (std::vector<std::string>{"ok:mail", "cancel:sms"}));
  EXPECT_EQ(opened, (std::vector<std::string>{"daily-reward"}));
  EXPECT_TRUE(log.Contains("share: mail"));
  EXPECT_TRUE(log.Contains("share: sms"));
}

}  // namespace
}  // namespace QOR

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/vendor/AttributionSdk.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace {

using engine::AttributionScript;
using engine::AttributionSdk;
using engine::VendorCall;
using ::testing::ElementsAre;

// Writes down each answer and the thread it came on, then hands it to the
// main thread as a real receiver must.
class Receiver : public engine::AttributionReceiver {
 public:
  struct Answer {
    std::string kind;
    std::string text;
    std::thread::id thread;
  };
  void onConversionDataSuccess(const std::string& data) override { Got("success", data); }
  void onConversionDataFail(const std::string& error) override { Got("fail", error); }
  void onInviteLinkGenerated(const std::string& link) override { Got("link", link); }
  void onInviteLinkGeneratedFailure(const std::string& error) override { Got("link-fail", error); }

  std::vector<Answer> answers() {
    std::lock_guard lock(mutex_);
    return answers_;
  }
  std::vector<std::string> onMainThread;  // main thread only

 private:
  void Got(std::string kind, std::string text) {
    {
      std::lock_guard lock(mutex_);
      answers_.push_back({kind, text, std::this_thread::get_id()});
    }
    engine::MainThreadQueue::Enqueue([this, kind] { onMainThread.push_back(kind); });
  }
  std::mutex mutex_;
  std::vector<Answer> answers_;
};

engine::EngineOptions InFolder(const std::string& folder) {
  engine::EngineOptions options;
  options.application.persistent_data_path = folder;
  return options;
}

// Starts the SDK the way the SDK manager does.
void Start(const std::shared_ptr<Receiver>& receiver) {
  AttributionSdk::setIsDebug(true);
  AttributionSdk::initSDK("dev-key", "com.zemora.mergeballs", receiver);
  AttributionSdk::startSDK();
  AttributionSdk::getConversionData("QORAppsflyerAdapter");
}

nlohmann::json OnlyAnswer(Receiver& receiver, const char* kind) {
  EXPECT_TRUE(AttributionSdk::WaitIdle());
  auto answers = receiver.answers();
  EXPECT_EQ(answers.size(), 1u);
  if (answers.size() != 1) return nullptr;
  EXPECT_EQ(answers[0].kind, kind);
  return nlohmann::json::parse(answers[0].text, nullptr, false);
}

TEST(AttributionSdkTest, FreshInstallHearsOrganicOnTheSdkThreadAndEveryCallIsRecorded) {
  engine::Engine engine;
  AttributionSdk::Script().delayMs = 0;
  auto receiver = std::make_shared<Receiver>();
  Start(receiver);
  const engine::VendorDictionary values{{"af_revenue", "0.5"}};
  AttributionSdk::sendEvent("af_purchase", &values);
  AttributionSdk::sendEvent("register_day_1", nullptr);
  std::string id = AttributionSdk::getDeviceId();

  nlohmann::json data = OnlyAnswer(*receiver, "success");
  EXPECT_EQ(data,
            nlohmann::json::parse(R"({"af_status":"Organic","af_message":"organic install","is_first_launch":true})"));
  EXPECT_NE(receiver->answers()[0].thread, std::this_thread::get_id());
  EXPECT_TRUE(receiver->onMainThread.empty());
  engine.StepFrames(1);
  EXPECT_THAT(receiver->onMainThread, ElementsAre("success"));

  EXPECT_THAT(
      AttributionSdk::Recorder().Calls(),
      ElementsAre(VendorCall{"setIsDebug", {"true"}}, VendorCall{"initSDK", {"dev-key", "com.zemora.mergeballs"}},
                  VendorCall{"startSDK", {}}, VendorCall{"getConversionData", {"QORAppsflyerAdapter"}},
                  VendorCall{"sendEvent", {"af_purchase", R"({"af_revenue":"0.5"})"}},
                  VendorCall{"sendEvent", {"register_day_1", "null"}}, VendorCall{"getDeviceId", {}}));
  EXPECT_THAT(id, ::testing::MatchesRegex("[0-9]+-[0-9]{19}"));
}

TEST(AttributionSdkTest, ScriptedConversionOutcomes) {
  struct Case {
    const char* name;
    AttributionScript script;
    const char* kind;  // nullptr: no answer at all
    const char* expected;
  };
  AttributionScript organic, attributed, bare, failure, never;
  attributed.conversion = AttributionScript::Conversion::Attributed;
  attributed.mediaSource = "facebook_ads";
  attributed.campaign = "spring";
  bare.conversion = AttributionScript::Conversion::Attributed;
  bare.mediaSource = "tiktok";
  failure.conversion = AttributionScript::Conversion::Failure;
  failure.error = "timeout";
  never.conversion = AttributionScript::Conversion::Never;
  const Case cases[] = {
      {"organic", organic, "success",
       R"({"af_status":"Organic","af_message":"organic install","is_first_launch":true})"},
      {"attributed", attributed, "success",
       R"({"af_status":"Non-organic","media_source":"facebook_ads","campaign":"spring","is_first_launch":true})"},
      {"no campaign", bare, "success", R"({"af_status":"Non-organic","media_source":"tiktok","is_first_launch":true})"},
      {"failure", failure, "fail", nullptr},
      {"never", never, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    AttributionSdk::Script() = c.script;
    AttributionSdk::Script().delayMs = 0;
    auto receiver = std::make_shared<Receiver>();
    Start(receiver);
    ASSERT_TRUE(AttributionSdk::WaitIdle());
    auto answers = receiver->answers();
    if (!c.kind) {
      EXPECT_TRUE(answers.empty());
      continue;
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].kind, c.kind);
    if (c.expected) {
      EXPECT_EQ(nlohmann::json::parse(answers[0].text), nlohmann::json::parse(c.expected));
    } else {
      EXPECT_EQ(answers[0].text, "timeout");
    }
  }
}

TEST(AttributionSdkTest, TheInstallAttributionAndDeviceIdOutliveTheRun) {
  engine::testing::TempFolder temp;
  const std::string& folder = temp.path();
  std::string firstId;
  {
    engine::Engine engine(InFolder(folder));
    AttributionSdk::Script().conversion = AttributionScript::Conversion::Attributed;
    AttributionSdk::Script().mediaSource = "googleadwords_int";
    AttributionSdk::Script().delayMs = 0;
    auto receiver = std::make_shared<Receiver>();
    Start(receiver);
    OnlyAnswer(*receiver, "success");
    firstId = AttributionSdk::getDeviceId();
  }
  engine::Engine engine(InFolder(folder));
  AttributionSdk::Script().delayMs = 0;  // organic, were this a fresh install
  auto receiver = std::make_shared<Receiver>();
  Start(receiver);
  nlohmann::json data = OnlyAnswer(*receiver, "success");
  EXPECT_EQ(data["media_source"], "googleadwords_int");
  EXPECT_EQ(data["is_first_launch"], false);
  EXPECT_EQ(AttributionSdk::getDeviceId(), firstId);
}

// An install whose stored state was damaged between two runs.
struct DamagedState {
  const char* name;
  const char* text;
};

void PrintTo(const DamagedState& c, std::ostream* os) { *os << c.name; }

class DamagedStateTest : public ::testing::TestWithParam<DamagedState> {};

TEST_P(DamagedStateTest, IsKeptAsANumberedBackupAndAFreshInstallFollows) {
  engine::testing::TempFolder temp;
  const std::string state = temp.File(AttributionSdk::kStateFileName);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    engine::testing::WriteWholeFile(state, GetParam().text);
    engine::LogCapture log;
    engine::Engine engine(InFolder(temp.path()));
    AttributionSdk::Script().delayMs = 0;
    auto receiver = std::make_shared<Receiver>();
    Start(receiver);
    EXPECT_EQ(OnlyAnswer(*receiver, "success")["is_first_launch"], true);

    const std::string kept = state + ".corrupt." + std::to_string(run);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "stored state " + state + " unreadable"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kept as " + kept)) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(engine::testing::ReadWholeFile(kept), GetParam().text);
    EXPECT_EQ(nlohmann::json::parse(engine::testing::ReadWholeFile(state))["deviceId"], AttributionSdk::getDeviceId());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStateTest,
                         ::testing::Values(DamagedState{"Cut", R"({"deviceId":"1767)"}, DamagedState{"Empty", ""},
                                           DamagedState{"NoDeviceId", R"({"conversionData":"{}"})"},
                                           DamagedState{"DeviceIdNotText", R"({"deviceId":17})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AttributionSdkTest, AFailedConversionIsNotKept) {
  engine::testing::TempFolder temp;
  const std::string& folder = temp.path();
  {
    engine::Engine engine(InFolder(folder));
    AttributionSdk::Script().conversion = AttributionScript::Conversion::Failure;
    AttributionSdk::Script().delayMs = 0;
    auto receiver = std::make_shared<Receiver>();
    Start(receiver);
    OnlyAnswer(*receiver, "fail");
  }
  engine::Engine engine(InFolder(folder));
  AttributionSdk::Script().delayMs = 0;
  auto receiver = std::make_shared<Receiver>();
  Start(receiver);
  EXPECT_EQ(OnlyAnswer(*receiver, "success")["is_first_launch"], true);
}

TEST(AttributionSdkTest, ConversionDataComesOnceBothStartAndRequestHaveCome) {
  engine::Engine engine;
  AttributionSdk::Script().delayMs = 0;
  auto receiver = std::make_shared<Receiver>();
  AttributionSdk::initSDK("dev-key", "com.zemora.mergeballs", receiver);
  AttributionSdk::getConversionData("QORAppsflyerAdapter");
  ASSERT_TRUE(AttributionSdk::WaitIdle());
  EXPECT_TRUE(receiver->answers().empty());
  AttributionSdk::startSDK();
  AttributionSdk::startSDK();
  AttributionSdk::getConversionData("QORAppsflyerAdapter");
  ASSERT_TRUE(AttributionSdk::WaitIdle());
  EXPECT_EQ(receiver->answers().size(), 1u);
}

TEST(AttributionSdkTest, InviteLinksAreAnsweredInOrderAndFailWithoutALinkId) {
  engine::Engine engine;
  auto receiver = std::make_shared<Receiver>();
  AttributionSdk::initSDK("dev-key", "com.zemora.mergeballs", receiver);
  AttributionSdk::generateUserInviteLink({{"channel", "share"}}, receiver);
  AttributionSdk::setAppInviteOneLinkID("AbCd");
  AttributionSdk::generateUserInviteLink({{"channel", "share"}}, receiver);
  AttributionSdk::generateUserInviteLink({{"channel", "mail"}}, receiver);
  AttributionSdk::Script().inviteLinkError = "quota exceeded";
  AttributionSdk::generateUserInviteLink({}, receiver);
  ASSERT_TRUE(AttributionSdk::WaitIdle());

  std::vector<std::string> got;
  for (const auto& a : receiver->answers()) got.push_back(a.kind + " " + a.text);
  EXPECT_THAT(got, ElementsAre("link-fail invite OneLink id is not set", "link https://zemora.onelink.me/AbCd/1",
                               "link https://zemora.onelink.me/AbCd/2", "link-fail quota exceeded"));
  EXPECT_EQ(AttributionSdk::Recorder().Texts().at(1), R"(generateUserInviteLink({"channel":"share"}))");
}

TEST(AttributionSdkTest, AnEndingEngineDropsAnAnswerStillDue) {
  auto receiver = std::make_shared<Receiver>();
  {
    engine::Engine engine;
    AttributionSdk::Script().delayMs = 60 * 60 * 1000;
    Start(receiver);
  }
  EXPECT_TRUE(AttributionSdk::WaitIdle(std::chrono::milliseconds(0)));
  EXPECT_TRUE(receiver->answers().empty());
}

TEST(AttributionSdkTest, ItsLogLineGoesToTheEngineLog) {
  engine::Engine engine;
  engine::LogCapture log;
  AttributionSdk::AFLog("onAppOpenAttribution", "{}");
  EXPECT_TRUE(log.Contains("onAppOpenAttribution: {}"));
  EXPECT_THAT(AttributionSdk::Recorder().Calls(), ElementsAre(VendorCall{"AFLog", {"onAppOpenAttribution", "{}"}}));
}

}  // namespace

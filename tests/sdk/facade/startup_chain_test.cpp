/*
 * Tests start-up as a game sees it: one Init call, then frames pumped until the callback comes,
 * with a peer server recording what was sent. Attribution data normally has to be announced before
 * login starts, login is followed by the strategy and module configuration, and the callback ends
 * the chain once, even when login failed. Server faults and attribution scripts are set before
 * Init because the chain uses them up on its way. Most tests share the fixture, which collects the
 * callbacks in a list so that a repeated one shows; the language tests build an engine of their
 * own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "FacadeTestSupport.h"
#include "ads/h5/MXH5Controller.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/Events.h"
#include "sdk/QORSDK.h"
#include "sdk/QORSDKMgr.h"
#include "sdk/attribution/QORAppsflyerAdapter.h"
#include "sdk/http/HttpStrategy.h"
#include "sdk/http/api/HttpPEV.h"
#include "sdk/http/api/NetConfigMgr.h"
#include "sdk/util/DateTime.h"
#include "sdk/util/Utils.h"

namespace QOR::testing {
namespace {

using json = nlohmann::json;

// One entry for each time the game's callback ran. The user is null when Init refuses the app key,
// and an empty record when only the login failed.
struct Completion {
  bool success;
  std::shared_ptr<QORUserInfo> user;
};

// The start-up chain against a peer server: device id, attribution, login,
// strategy, module configuration, the game's callback.
class StartupChainTest : public FacadeTest {
 protected:
  void Init() {
    QORSDK::Instance().Init([this](bool success, std::shared_ptr<QORUserInfo> user) {
      completions.push_back({success, std::move(user)});
    });
  }
  // Returns on the first completion. A test that has to rule out a second one calls Settle
  // afterwards and looks at the count again.
  void InitAndComplete() {
    Init();
    PumpUntil([&] { return !completions.empty(); });
    ASSERT_EQ(completions.size(), 1u) << "start-up did not complete";
  }
  int LoginsRaised() const { return loginsRaised; }

  // The base set-up comes first, and the handler is in place before any test calls Init, so the
  // first login is counted too.
  void SetUp() override {
    FacadeTest::SetUp();
    Events::_onLoginCompleted().Add([this] { ++loginsRaised; });
  }

  std::vector<Completion> completions;
  int loginsRaised = 0;
};

// Counts the uploaded lines of the profile table; each comparison adds 0 or 1. The state is const,
// so "stats" and each entry's "tableName" must exist, as a const lookup does not create them.
std::size_t ProfileLines(const json& state) {
  std::size_t n = 0;
  for (const auto& s : state["stats"]) n += s["tableName"] == BigDataManager::kProfileTable;
  return n;
}

TEST_F(StartupChainTest, AFreshOrganicInstallLogsInAndCompletesOnceWithTheUserFilled) {
  StartServer();
  InitAndComplete();
  Settle();

  ASSERT_EQ(completions.size(), 1u);
  EXPECT_TRUE(completions[0].success);
  const auto& user = completions[0].user;
  ASSERT_TRUE(user);
  // Compares the pointers: the callback receives the very record the SDK keeps, not an equal copy.
  EXPECT_EQ(user, QORSDK::Instance().GetUserInfo());

  json state = ServerState();
  ASSERT_EQ(state["logins"].size(), 1u);
  // The server files accounts by device id, so the id sent with the login leads to the account the
  // user record must agree with.
  const json& account = state["users"][state["logins"][0]["batId"].get<std::string>()];
  EXPECT_EQ(user->Uk, account["userKey"]);
  EXPECT_EQ(user->InviteCode, account["inviteCode"]);
  EXPECT_EQ(user->Country, account["country"]);
  // Both day counts start at 1 on the day of registration, not at 0.
  EXPECT_EQ(user->ActiveDays, 1);
  EXPECT_EQ(user->RegisterDays, 1);
  EXPECT_EQ(user->CreateTimeStamp, account["createTime"].get<double>());
  EXPECT_EQ(user->Channel, "");
  // The server clock, set from the login answer's date-time.
  auto serverNow = ParseDateTime(user->Now);
  ASSERT_TRUE(serverNow) << user->Now;
  // The same moment arrives in two forms, as date-time text and as seconds. The five seconds leave
  // room for the time between setting the two.
  EXPECT_NEAR(user->ServerTimeStamp, static_cast<double>(Utils::ToSeconds(*serverNow)), 5.0);

  // Organic conversion data: stored, announced, the profile uploaded.
  AFConversionInfo& stored = QORAppsflyerAdapter::conversionInfo();
  EXPECT_TRUE(stored.received);
  EXPECT_EQ(stored.source, "Organic");
  EXPECT_NE(stored.rawData.find("organic install"), std::string::npos);
  EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(QORAppsflyerAdapter::kSourceKey)), "Organic");
  // A lower bound, as the profile may go up more than once; the attribution id below must arrive
  // exactly once.
  EXPECT_GE(ProfileLines(state), 1u);
  EXPECT_EQ(state["appsflyerIds"], json::array({engine::AttributionSdk::getDeviceId()}));

  auto calls = engine::AttributionSdk::Recorder().Texts();
  // Guards the range below, which reads the first four calls. Their order is fixed: debug flag,
  // initialization, start, then the request for conversion data. Later calls are not tied to a
  // place.
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
            (std::vector<std::string>{"setIsDebug(false)", "initSDK(zemora-test-dev-key, com.zemora.mergeballs)",
                                      "startSDK()", "getConversionData(QORAppsflyerAdapter)"}));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "sendEvent(register_day_1, null)"), 1);

  EXPECT_TRUE(NetConfigMgr::loaded());
  EXPECT_TRUE(QORSDKMgr::initialized());
  EXPECT_FALSE(QORSDKMgr::IsTrackThrottle());
  EXPECT_EQ(LoginsRaised(), 1);
  // The waterfall starts once the module configuration is there, and binds the web SDK.
  EXPECT_NE(engine::GameObject::Find(MXH5Controller::kObjectName), nullptr);
}

TEST_F(StartupChainTest, AnAttributedInstallKeepsItsSourceAndAnnouncesItAtOnceOnTheNextLaunch) {
  StartServer();
  engine::AttributionSdk::Script().conversion = engine::AttributionScript::Conversion::Attributed;
  engine::AttributionSdk::Script().mediaSource = "tiktok_int";
  engine::AttributionSdk::Script().campaign = "spring";
  InitAndComplete();
  EXPECT_TRUE(completions[0].success);
  EXPECT_EQ(QORAppsflyerAdapter::conversionInfo().source, "tiktok_int");
  EXPECT_EQ(QORAppsflyerAdapter::conversionInfo().sourceDetail, "spring");
  // The profile line carries the attribution.
  PumpUntil([&] { return ProfileLines(ServerState()) >= 1; });
  json state = ServerState();
  bool profileHasSource = false;
  for (const auto& s : state["stats"]) {
    if (s["tableName"] == BigDataManager::kProfileTable &&
        s["logContent"].get<std::string>().find("tiktok_int") != std::string::npos)
      profileHasSource = true;
  }
  EXPECT_TRUE(profileHasSource);

  // Next launch: the stored record is attributed, so login does not wait
  // for the SDK, whose repeated answer changes nothing.
  StartEngine();
  Events::_onLoginCompleted().Add([this] { ++loginsRaised; });
  std::vector<std::string> announced;
  Events::_onConversionDataFinish().Add([&](const AFConversionInfo& info) { announced.push_back(info.source); });
  // InitAndComplete waits for a non-empty list and expects one entry, so the completion of the
  // first launch has to go.
  completions.clear();
  InitAndComplete();
  Settle();
  // One entry proves two things: the stored record was announced, and the SDK's repeated answer
  // did not announce it again.
  EXPECT_EQ(announced, std::vector<std::string>{"tiktok_int"});
  EXPECT_EQ(completions.size(), 1u);
  EXPECT_EQ(ServerState()["logins"].size(), 2u);
  EXPECT_EQ(completions[0].user->Uk, ServerState()["users"].begin().value()["userKey"]);  // the same account
  EXPECT_EQ(QORAppsflyerAdapter::conversionInfo().source, "tiktok_int");
}

// Each login attempt is refused, or answered "success" without data.
class FailedLoginTest : public StartupChainTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailedLoginTest, StillFetchesTheStrategyAndCompletesWithAnEmptyUser) {
  StartServer();
  // One fault is used up per attempt. Four of them cover the first try and all three retries, so
  // no attempt gets through.
  Control({{"loginFaults", json::array({GetParam(), GetParam(), GetParam(), GetParam()})}});
  InitAndComplete();
  Settle();

  EXPECT_EQ(ServerState()["logins"].size(), 4u);  // the first attempt and three retries
  EXPECT_TRUE(completions[0].success) << "the game hears the strategy's success";
  ASSERT_TRUE(completions[0].user);
  EXPECT_EQ(completions[0].user->Uk, "");
  EXPECT_EQ(completions[0].user->RegisterDays, 0);
  // The day counts and times keep their zero defaults, as no login answer ever filled them.
  EXPECT_EQ(completions[0].user->ServerTimeStamp, 0);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "[QORSDK] login failed"));
  EXPECT_TRUE(log_.Contains("[Ad] throttle strategy"));
  // The id is not uploaded when login fails, although the strategy is still fetched.
  EXPECT_TRUE(ServerState()["appsflyerIds"].empty());
  EXPECT_EQ(completions.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedLoginTest, ::testing::Values("refuse", "no-data"),
                         [](const auto& info) { return std::string(info.param) == "refuse" ? "Refused" : "NoData"; });

TEST_F(StartupChainTest, RepeatedConversionEventsCompleteStartUpOnce) {
  StartServer();
  engine::AttributionSdk::Script().conversion = engine::AttributionScript::Conversion::Failure;
  Init();
  // The adapter is created during start-up and not by Init itself, so the test waits for it before
  // it can reach the receiver.
  PumpUntil([] { return QORAppsflyerAdapter::Instance() != nullptr; });
  auto* adapter = QORAppsflyerAdapter::Instance();
  ASSERT_TRUE(adapter);
  // The failure is on its way; a success follows it, as after a retry.
  ASSERT_TRUE(engine::AttributionSdk::WaitIdle());
  adapter->Receiver()->onConversionDataSuccess(R"({"af_status":"Non-organic","media_source":"unity_int"})");
  PumpUntil([&] { return !completions.empty(); });
  // An organic answer after start-up has completed: it must neither start a second login nor
  // replace the attributed source.
  adapter->Receiver()->onConversionDataSuccess(R"({"af_status":"Organic"})");
  Settle();

  EXPECT_EQ(completions.size(), 1u);
  EXPECT_EQ(LoginsRaised(), 1);
  EXPECT_EQ(ServerState()["logins"].size(), 1u);
  // The guard's message is expected once over all three answers: failure, attributed and organic.
  EXPECT_EQ(log_.Count("start-up runs once"), 1u);
  EXPECT_EQ(log_.Count("[netconfig] module configuration from"), 1u);
  // The attributed record arrived second and stays.
  EXPECT_EQ(QORAppsflyerAdapter::conversionInfo().source, "unity_int");
}

TEST_F(StartupChainTest, InTheEditorLoginDoesNotWaitAndTheSdkAnswerChangesNothing) {
  // Set before StartEngine, which starts the engine on this platform.
  platform_ = engine::RuntimePlatform::Editor;
  StartEngine();
  StartServer();
  InitAndComplete();
  Settle();

  EXPECT_EQ(completions.size(), 1u);
  EXPECT_EQ(ServerState()["logins"].size(), 1u);
  EXPECT_EQ(log_.Count("start-up runs once"), 1u);  // the SDK's organic answer came after
  // The late answer is still stored as the source, although it has no effect on start-up.
  EXPECT_EQ(QORAppsflyerAdapter::conversionInfo().source, "Organic");
}

TEST_F(StartupChainTest, WithoutAttributionTheStoredRecordIsAnnouncedSoLoginFollows) {
  StartServer();
  // An empty dev key keeps the SDK from being initialized, and no adapter exists afterwards. Login
  // must then be set off by the stored record, or start-up would wait for an answer that cannot
  // come.
  Configure([](QORConfig& c) { c.afDevKey = ""; });
  InitAndComplete();

  EXPECT_EQ(ServerState()["logins"].size(), 1u);
  EXPECT_FALSE(completions[0].user->Uk.empty());
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "attribution not started: the dev key is empty"));
  auto calls = engine::AttributionSdk::Recorder().Calls();
  EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const auto& c) { return c.method == "initSDK"; }));
  EXPECT_EQ(QORAppsflyerAdapter::Instance(), nullptr);
}

TEST_F(StartupChainTest, TheStrategyRequestCarriesTheUserRecordAndTheAttributionSource) {
  StartServer();
  engine::AttributionSdk::Script().conversion = engine::AttributionScript::Conversion::Attributed;
  engine::AttributionSdk::Script().mediaSource = "tiktok_int";
  InitAndComplete();
  std::shared_ptr<QORUserInfo> user = QORSDKMgr::GetUserInfo();
  ASSERT_TRUE(user);
  // Changes the live record after login, so the request must read it when it is built and not use
  // values kept from start-up. The half second shows that the fraction survives.
  user->CreateTimeStamp = 1714550400.5;
  user->RegisterDays = 12;
  user->ActiveDays = 3;

  ASSERT_TRUE(HttpStrategy::Instance());
  // Json has to keep the order of insertion, since the keys are compared as a list below; the json
  // alias of this file would sort them by name.
  Json extra = Json(HttpStrategy::Instance()->BuildVokRequest("module_config"))["extra"];
  std::vector<std::string> keys;
  for (auto& [key, value] : extra.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"isVpn", "isRoot", "isProxy", "isHook", "gaid", "source", "VersionCode",
                                            "VersionName", "CreateTimeStamp", "RegisterDays", "ActiveDays"}));
  EXPECT_EQ(extra["source"], "tiktok_int");
  // The time stamp travels as text, while the two day counts below travel as numbers.
  EXPECT_EQ(extra["CreateTimeStamp"], "1714550400.5");
  EXPECT_EQ(extra["RegisterDays"], 12);
  EXPECT_EQ(extra["ActiveDays"], 3);
}

// The entries are what the server returns for the start-up strategy; throttled is the switch
// expected after start-up.
struct ThrottleCase {
  const char* name;
  json entries;
  bool throttled;
};

// Makes a failing case print its name instead of its whole content.
void PrintTo(const ThrottleCase& c, std::ostream* os) { *os << c.name; }

class ThrottleSwitchTest : public StartupChainTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(ThrottleSwitchTest, AnyEntryOfTheStartUpStrategyCanSetIt) {
  StartServer();
  // Set before start-up, as the switch is read from the strategy fetched on the way.
  Control({{"strategies", {{std::string(QORSDKMgr::kStartupBizCode), GetParam().entries}}}});
  InitAndComplete();
  EXPECT_EQ(QORSDKMgr::IsTrackThrottle(), GetParam().throttled);
}

// Throttled, every form of TrackImmediately waits in the batch, in order.
TEST_P(ThrottleSwitchTest, DecidesWhetherTrackImmediatelyWaits) {
  StartServer();
  Control({{"strategies", {{std::string(QORSDKMgr::kStartupBizCode), GetParam().entries}}}});
  InitAndComplete();
  const StringDictionary info{{"a", "1"}};
  // The six calls cover each overload once, with event data given as nothing, an argument list,
  // JSON text or a dictionary. The numbered names let the checks tell which form went where.
  Analytics::TrackImmediately("probe_s1");
  Analytics::TrackImmediatelyArgs("probe_s2", {"a", 1});
  Analytics::TrackImmediately("probe_s3", R"({"a":1})");
  Analytics::TrackImmediately("probe_s4", info);
  Analytics::TrackImmediately("probe_s5", 1, "v", 1, "", info);
  Analytics::TrackImmediately("probe_s6", 1, "v", 1, "", R"({"a":1})");

  std::vector<std::string> waiting;
  // Walks the batch from front to back, so the numbers found also show the order in which the
  // events were queued.
  for (const auto& line : Singletion<BigDataManager>::getInstance()->pending()) {
    for (int i = 1; i <= 6; ++i) {
      if (line.logs.find("probe_s" + std::to_string(i)) != std::string::npos) waiting.push_back(std::to_string(i));
    }
  }
  if (GetParam().throttled) {
    EXPECT_EQ(waiting, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    // Throttled events need only wait in the batch; the rest of the test is about those sent at
    // once.
    return;
  }
  EXPECT_TRUE(waiting.empty());
  // Joins the content of all uploads before searching, so it does not matter how the events were
  // split over requests. Each probe counts once however often it occurs, so the result never
  // exceeds 6.
  auto sent = [&] {
    std::string received;
    const json state = ServerState();
    for (const auto& stat : state["stats"]) received += stat["logContent"].get<std::string>();
    std::size_t n = 0;
    for (int i = 1; i <= 6; ++i) n += received.find("probe_s" + std::to_string(i)) != std::string::npos;
    return n;
  };
  PumpUntil([&] { return sent() == 6; });
  EXPECT_EQ(sent(), 6u);
}

// The entries combine like a logical or. In LaterEntryWithoutIt entry 7 says "1" and entry 8 says
// "0": the result stays true, as a later "0" does not clear the switch. In TwoEntries the second
// entry holds it as its second field, so the fields are searched too. OtherValue has only a "0"
// and gives false.
INSTANTIATE_TEST_SUITE_P(
    Entries, ThrottleSwitchTest,
    ::testing::Values(ThrottleCase{"TwoEntries",
                                   json::parse(R"([{"vid":"7","fields":[{"fkey":"track_throttle","fvalue":"1"}]},
                                     {"vid":"8","fields":[{"fkey":"other","fvalue":"1"},
                                                          {"fkey":"track_throttle","fvalue":"1"}]}])"),
                                   true},
                      ThrottleCase{"LaterEntryWithoutIt",
                                   json::parse(R"([{"vid":"7","fields":[{"fkey":"track_throttle","fvalue":"1"}]},
                                     {"vid":"8","fields":[{"fkey":"track_throttle","fvalue":"0"}]}])"),
                                   true},
                      ThrottleCase{"OtherValue",
                                   json::parse(R"([{"vid":"7","fields":[{"fkey":"track_throttle","fvalue":"0"}]}])"),
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

struct AppKeyCase {
  std::string appKey;
  bool starts;
};

void PrintTo(const AppKeyCase& c, std::ostream* os) { *os << '"' << c.appKey << '"'; }

class AppKeyTest : public StartupChainTest, public ::testing::WithParamInterface<AppKeyCase> {};

// The limit lies between 7 and 8 characters. No server runs and no frame is stepped, so everything
// checked here has happened inside Init: a short key calls back at once with false and a null
// user, and a long enough one creates the SDK object and has not called back yet.
TEST_P(AppKeyTest, AKeyOfSevenCharactersOrFewerFailsAtOnce) {
  const std::string key = GetParam().appKey;
  Configure([&](QORConfig& c) { c.appKey = key; });
  Init();
  EXPECT_EQ(engine::GameObject::Find(QORSDKMgr::kObjectName) != nullptr, GetParam().starts);
  if (GetParam().starts) {
    EXPECT_TRUE(completions.empty());
  } else {
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_FALSE(completions[0].success);
    EXPECT_FALSE(completions[0].user);
  }
}

// The length gives the test its name, so no two keys of the list may have the same length.
INSTANTIATE_TEST_SUITE_P(Lengths, AppKeyTest,
                         ::testing::Values(AppKeyCase{"", false}, AppKeyCase{"1234567", false},
                                           AppKeyCase{"12345678", true}),
                         [](const auto& info) { return "Length" + std::to_string(info.param.appKey.size()); });

TEST_F(StartupChainTest, PauseAndResumeReportOnlyOnceTheUserRecordExists) {
  StartServer();
  Init();
  // Makes sure the pause below really falls before the user record exists; otherwise the zero
  // counts would prove nothing.
  ASSERT_FALSE(QORSDKMgr::initialized());
  engine_->SetApplicationPaused(true);
  engine_->SetApplicationPaused(false);
  EXPECT_EQ(PendingWith(std::string(Analytics::kLifecycleEvent)), 0u);
  EXPECT_EQ(PendingWith(std::string(Analytics::kForegroundEvent)), 0u);

  PumpUntil([] { return QORSDKMgr::initialized(); });
  ASSERT_TRUE(QORSDKMgr::initialized());
  // Read before the pause, because resuming sets a new start; the lifecycle line must carry the
  // old one as its startTime.
  const std::string since = QORSDKMgr::foregroundSince();
  std::size_t foregrounds = PendingWith(std::string(Analytics::kForegroundEvent));
  EXPECT_EQ(foregrounds, 1u);  // start-up's own

  engine_->SetApplicationPaused(true);
  EXPECT_EQ(PendingWith(std::string(Analytics::kLifecycleEvent)), 1u);
  EXPECT_EQ(PendingWith("\"startTime\": \"" + since + "\""), 1u);
  engine_->SetApplicationPaused(false);
  // Compared with the count before the pause, so the line from start-up is not mistaken for the
  // one from resuming.
  EXPECT_EQ(PendingWith(std::string(Analytics::kForegroundEvent)), foregrounds + 1);
  // Equal values are allowed, as the pause and the resume can fall into the same clock tick. The
  // values are text and are compared as numbers.
  EXPECT_GE(std::stoll(QORSDKMgr::foregroundSince()), std::stoll(since));
}

TEST_F(StartupChainTest, AddNotifySendsEmptyPushDataWhateverItIsGiven) {
  StartServer();
  InitAndComplete();
  // A push needs a messaging token; with an empty one the request fails before it is sent.
  HttpPEV::Instance()->firebaseToken = "fcm-token-1";
  QORSDK::Instance().AddNotify("daily-bonus", 60, "Bonus", "Come back", "{\"reward\":5}");
  PumpUntil([&] { return !ServerState()["pushes"].empty(); });
  json pushes = ServerState()["pushes"];
  ASSERT_EQ(pushes.size(), 1u);
  // The server keeps pushes as an object with the task id as key, so the single entry is reached
  // through begin() and not by index 0.
  EXPECT_EQ(pushes.begin().value()["pushTitle"], "Bonus");
  EXPECT_EQ(pushes.begin().value()["pushData"], "");
}

struct LanguageCase {
  engine::RuntimePlatform platform;
  const char* systemLanguage;
  const char* expected;
};

void PrintTo(const LanguageCase& c, std::ostream* os) {
  *os << engine::Application::PlatformName(c.platform) << "/" << c.systemLanguage;
}

// Does not use the facade fixture: platform and system language belong to the options an engine is
// built with, and each case needs its own.
class LanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageTest, IsTheDeviceLocaleOnAndroidOnly) {
  engine::EngineOptions options;
  options.application.platform = GetParam().platform;
  options.application.system_language = GetParam().systemLanguage;
  engine::Engine e(options);
  EXPECT_EQ(QORSDK::GetLanguage(), GetParam().expected);
}

// The two Portuguese rows differ only in platform: Android gives "pt", the iPhone "en". The editor
// row shows that Japanese falls back to "en" too.
INSTANTIATE_TEST_SUITE_P(Platforms, LanguageTest,
                         ::testing::Values(LanguageCase{engine::RuntimePlatform::Android, "Portuguese", "pt"},
                                           LanguageCase{engine::RuntimePlatform::Android, "English", "en"},
                                           LanguageCase{engine::RuntimePlatform::IPhonePlayer, "Portuguese", "en"},
                                           LanguageCase{engine::RuntimePlatform::Editor, "Japanese", "en"}));

}  // namespace
}  // namespace QOR::testing

/*
 * Runs the Firebase adapter against a scripted SDK and checks the calls it makes, what it stores
 * and what reaches the test server. The SDK answers on a thread of its own, so a test lets that
 * thread go idle and then steps engine frames in which the main thread takes the answers. Scripts,
 * the platform and event handlers are set before the adapter is added, because AddAdapter already
 * delivers the answers of the whole set-up. Recorded calls are plain text with their arguments, so
 * an expectation is a string such as "requestPermission()".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "FacadeTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/vendor/AnalyticsSdk.h"
#include "engine/vendor/FirebaseSdk.h"
#include "sdk/Events.h"
#include "sdk/QORSDK.h"
#include "sdk/QORSDKMgr.h"
#include "sdk/http/api/HttpPEV.h"
#include "sdk/messaging/QORFirebaseAdapter.h"
#include "sdk/util/LogMask.h"

namespace QOR::testing {
namespace {

using engine::FirebaseSdk;
using engine::FirebaseTaskStatus;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The token the scripted SDK hands out when a test sends no other one.
const std::string kToken = "fcm-token-0123456789abcdef";

std::vector<std::string> Firebase() { return FirebaseSdk::Recorder().Texts(); }
std::vector<std::string> AnalyticsCalls() { return engine::AnalyticsSdk::Recorder().Texts(); }

class FirebaseAdapterTest : public FacadeTest {
 protected:
  // The adapter on an object with the user service client, as start-up
  // leaves it, its start run.
  QORFirebaseAdapter* AddAdapter() {
    auto* go = engine::GameObject::Create("sdk");
    // HttpPEV goes on before the adapter, so that it is there to take the token and the instance
    // id when the adapter's start runs.
    go->AddComponent<HttpPEV>();
    auto* adapter = go->AddComponent<QORFirebaseAdapter>();
    Deliver();
    return adapter;
  }
  // Lets the Firebase thread end what it was asked and the main thread take it.
  void Deliver() {
    // One answer can lead to further requests: the dependency check comes first, and the instance
    // id, subscription and permission calls follow it. A single round would therefore stop
    // halfway. A failed ASSERT leaves only this helper, not the test that called it.
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(FirebaseSdk::WaitIdle());
      engine_->StepFrames(1);
    }
  }
  // Looks for the whole token in each captured line, so the masked form from LogMask::Id does not
  // count as a match.
  bool LogShowsTokenInClear() const {
    for (const std::string& line : log_.Texts()) {
      if (line.find(kToken) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(FirebaseAdapterTest, StartUpSendsTheTokenAndInstanceIdAndSetsTheUserPropertiesAfterCompletion) {
  StartServer();
  int completions = 0;
  QORSDK::Instance().Init([&](bool, std::shared_ptr<QORUserInfo>) { ++completions; });
  PumpUntil([&] { return completions == 1; });
  ASSERT_EQ(completions, 1);
  PumpUntil([&] { return ServerState()["fbTokens"].size() == 1; });
  // Gives late or repeated calls time to arrive, since the list below must match exactly.
  Settle();

  EXPECT_TRUE(QORFirebaseAdapter::isFirebaseInitialized());
  // ElementsAre fixes both order and number: the dependency check comes first, and a second
  // subscription would fail the test as well.
  EXPECT_THAT(Firebase(),
              ElementsAre("checkAndFixDependencies()", "defaultInstance()", "getAnalyticsInstanceId()",
                          "subscribe(" + std::string(QORFirebaseAdapter::kTopic) + ")", "requestPermission()"));
  // The token came before login: kept, and sent once login gave a user token.
  const nlohmann::json tokens = ServerState()["fbTokens"];
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0]["fbToken"], kToken);
  EXPECT_EQ(tokens[0]["fbappID"], "fb-app-instance-1");
  EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(QORFirebaseAdapter::kTokenKey)), kToken);
  EXPECT_EQ(HttpPEV::Instance()->firebaseToken, kToken);

  auto user = QORSDKMgr::GetUserInfo();
  ASSERT_TRUE(user);
  const auto analytics = AnalyticsCalls();
  // Contains leaves the order of the analytics calls open and allows others between them.
  EXPECT_THAT(analytics, Contains("setUserProperty(source, Organic)"));
  EXPECT_THAT(analytics,
              Contains("setUserProperty(CreateTimeStamp, " + engine::FormatDouble(user->CreateTimeStamp) + ")"));
  EXPECT_THAT(analytics, Contains("setUserProperty(Country, " + user->Country + ")"));
  EXPECT_THAT(analytics, Contains("setUserProperty(ActiveDays, 1)"));

  // A token after login goes up at once.
  FirebaseSdk::SendToken("fcm-token-second-9876543210");
  PumpUntil([&] { return ServerState()["fbTokens"].size() == 2; });
  EXPECT_EQ(ServerState()["fbTokens"][1]["fbToken"], "fcm-token-second-9876543210");
  EXPECT_FALSE(LogShowsTokenInClear());
  EXPECT_TRUE(log_.Contains("[Firebase] token received: " + LogMask::Id(kToken)));

  // The next run of the same installation does not ask again.
  StartEngine();
  StartServer();
  // The callback adds to this same counter; left at 1, it would end the wait below before the
  // second start-up had completed.
  completions = 0;
  QORSDK::Instance().Init([&](bool, std::shared_ptr<QORUserInfo>) { ++completions; });
  PumpUntil([&] { return completions == 1; });
  Settle();
  EXPECT_THAT(Firebase(), Contains("subscribe(" + std::string(QORFirebaseAdapter::kTopic) + ")"));
  EXPECT_THAT(Firebase(), Not(Contains("requestPermission()")));
}

TEST_F(FirebaseAdapterTest, ATokenBeforeLoginIsKeptButNotSent) {
  StartServer();
  std::vector<std::string> raised;
  // Added before the adapter, because the token is already delivered inside AddAdapter.
  Events::_onFirebaseTokenReceived().Add([&](const std::string& token) { raised.push_back(token); });
  AddAdapter();
  Settle();
  EXPECT_THAT(raised, ElementsAre(kToken));
  EXPECT_EQ(HttpPEV::Instance()->firebaseToken, kToken);
  EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(QORFirebaseAdapter::kTokenKey)), kToken);
  // Nobody has logged in here, as only the adapter and HttpPEV exist. The Settle above gives an
  // unwanted upload the time to show.
  EXPECT_THAT(ServerState()["fbTokens"], IsEmpty());
}

TEST_F(FirebaseAdapterTest, AnOpenedNotificationIsReportedWithTheNextAdShownOnly) {
  std::vector<std::string> heard;
  Events::_onFirebaseMessageReceived().Add(
      [&](const std::string& title, const std::string& body) { heard.push_back(title + "/" + body); });
  Events::_onFirebaseReceivedKV().Add(
      [&](const std::pair<std::string, std::string>& kv) { heard.push_back(kv.first + "=" + kv.second); });
  // Before set-up nothing is logged.
  Events::OnAdShow(true);
  AddAdapter();
  engine::FirebaseMessage message;
  message.notification = engine::FirebaseMessage::Notification{"Coins", "Come back"};
  // The keys are deliberately out of alphabetical order: the pairs must be raised as the message
  // lists them, b before a, and not sorted.
  message.data = {{"b", "2"}, {"a", "1"}};
  message.notificationOpened = true;
  FirebaseSdk::SendMessage(message);
  Deliver();
  EXPECT_THAT(heard, ElementsAre("Coins/Come back", "b=2", "a=1"));
  EXPECT_EQ(PendingWith(std::string(QORFirebaseAdapter::kNotificationOpenedEvent)), 1u);

  const std::string shown = "logEvent(" + std::string(QORFirebaseAdapter::kOpenedAndShownEvent) + ")";
  EXPECT_THAT(AnalyticsCalls(), Not(Contains(shown)));
  // Ad units raise it on their own threads.
  std::thread([] { Events::OnAdShow(true); }).join();
  std::thread([] { Events::OnAdShow(false); }).join();
  Deliver();
  auto analytics = AnalyticsCalls();
  EXPECT_EQ(std::count(analytics.begin(), analytics.end(), shown), 1);
}

TEST_F(FirebaseAdapterTest, WithoutDependenciesNothingIsSetUp) {
  FirebaseSdk::Script().dependencies = engine::FirebaseDependencyStatus::UnavailableMissingDependency;
  auto* adapter = AddAdapter();
  // Called by hand as well, to show that without set-up it sends nothing to analytics; the empty
  // list of calls below covers it.
  adapter->SetUserProperties();
  EXPECT_EQ(adapter->dependencyStatus(), engine::FirebaseDependencyStatus::UnavailableMissingDependency);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "UnavailableMissingDependency"));
  EXPECT_FALSE(QORFirebaseAdapter::isFirebaseInitialized());
  EXPECT_THAT(Firebase(), ElementsAre("checkAndFixDependencies()"));
  EXPECT_EQ(FirebaseSdk::HandlerCount(), 0u);
  EXPECT_THAT(AnalyticsCalls(), IsEmpty());
}

TEST_F(FirebaseAdapterTest, OffThePhonesTheAdapterDoesNothing) {
  // The platform counts from the start of the engine, so it is set first and the engine is then
  // started again.
  platform_ = engine::RuntimePlatform::Editor;
  StartEngine();
  AddAdapter();
  EXPECT_THAT(Firebase(), IsEmpty());
}

TEST_F(FirebaseAdapterTest, AFailedInstanceIdTaskKeepsAnEmptyId) {
  // The values are message, messaging-error flag and code, which the log turns into "messaging
  // error 7: no network". The failure costs only the id: the adapter still counts as initialized.
  FirebaseSdk::Script().appInstanceIdTask = {FirebaseTaskStatus::Faulted, {{"no network", true, 7}}};
  AddAdapter();
  EXPECT_EQ(HttpPEV::Instance()->firebaseAppInstanceId, "");
  EXPECT_TRUE(log_.Contains("messaging error 7: no network"));
  EXPECT_TRUE(QORFirebaseAdapter::isFirebaseInitialized());
}

TEST_F(FirebaseAdapterTest, TaskResultsAreLoggedCancelledThenFaultedThenCompleted) {
  struct Row {
    FirebaseTaskStatus status;
    bool result;
    std::vector<std::string> lines;
  };
  // Each row gives the state of the task, the expected return value and the complete log. A
  // faulted task logs a heading and then one line per error: {"bad topic", true, 3} becomes
  // "messaging error 3: bad topic", while {"socket closed", false, 0} logs its message alone.
  const Row rows[] = {
      {FirebaseTaskStatus::Cancelled, false, {"[QOR][I] t cancelled"}},
      {FirebaseTaskStatus::Faulted,
       false,
       {"[QOR][I] t failed", "[QOR][I] messaging error 3: bad topic", "[QOR][I] socket closed"}},
      {FirebaseTaskStatus::Completed, true, {"[QOR][I] t completed"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.status));
    engine::FirebaseTask<engine::FirebaseNothing> task;
    if (row.status == FirebaseTaskStatus::Cancelled) task.Cancel();
    if (row.status == FirebaseTaskStatus::Faulted) task.Fault({{"bad topic", true, 3}, {"socket closed", false, 0}});
    if (row.status == FirebaseTaskStatus::Completed) task.Complete({});
    // Created after the task has reached its state, so it holds just the lines LogTaskResult
    // writes.
    engine::LogCapture capture;
    EXPECT_EQ(QORFirebaseAdapter::LogTaskResult(task, "t"), row.result);
    EXPECT_EQ(capture.Texts(), row.lines);
  }
}

TEST_F(FirebaseAdapterTest, DestroyRemovesEveryHandler) {
  // The counts are taken beforehand because these events may have other subscribers; the test
  // looks at the difference and not at zero.
  const std::size_t adShown = Events::_onAdShowEvent().Count();
  const std::size_t logins = Events::_onLoginCompleted().Count();
  auto* adapter = AddAdapter();
  EXPECT_EQ(Events::_onAdShowEvent().Count(), adShown + 1);
  EXPECT_EQ(FirebaseSdk::HandlerCount(), 2u);
  engine::Destroy(adapter);
  // The frame lets the destruction take effect before the counts are read again.
  engine_->StepFrames(1);
  EXPECT_EQ(Events::_onAdShowEvent().Count(), adShown);
  EXPECT_EQ(Events::_onLoginCompleted().Count(), logins);
  EXPECT_EQ(FirebaseSdk::HandlerCount(), 0u);
  EXPECT_EQ(QORFirebaseAdapter::Instance(), nullptr);
}

TEST_F(FirebaseAdapterTest, ToggleFlipsTheTokenRegistrationSwitch) {
  auto* adapter = AddAdapter();
  adapter->ToggleTokenOnInit();
  // The switch starts out on, so the first toggle gives False and the second True.
  EXPECT_FALSE(FirebaseSdk::TokenRegistrationOnInitEnabled());
  EXPECT_TRUE(log_.Contains("token registration on init: False"));
  adapter->ToggleTokenOnInit();
  EXPECT_TRUE(log_.Contains("token registration on init: True"));
}

}  // namespace
}  // namespace QOR::testing

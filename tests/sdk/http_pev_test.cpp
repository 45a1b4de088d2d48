/*
 * Tests the user service client against a running test server: login with its retries, token
 * renewal, push tasks, withdrawals and the uploads of ids. Calls are asynchronous, so a test
 * starts one, pumps frames until the callback has run, and then compares the outcome with the
 * state the server recorded. Login has to come first wherever the service demands a user token.
 * Callbacks write into outcome structs that count their calls, which makes a second callback
 * visible.
 */
#include <gtest/gtest.h>

#include <regex>

#include "ServiceFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/util/DateTime.h"

namespace {

using nlohmann::json;

// The count is kept beside the result, since a success reported twice would otherwise look like
// one.
struct LoginOutcome {
  int calls = 0;
  bool success = false;
  std::string msg;
  bool had_data = false;
};

class HttpPEVTest : public ServiceFixture {
 protected:
  // The callback writes to the local by reference. Settle runs before the return, so that a late
  // second call is counted while the local still exists.
  LoginOutcome LoginAndWait() {
    LoginOutcome out;
    pev_->Login([&out](bool ok, const std::string& msg, const QOR::PEVLoginResponse* data) {
      ++out.calls;
      out.success = ok;
      out.msg = msg;
      out.had_data = data != nullptr;
    });
    PumpUntil([&] { return out.calls > 0; });
    Settle();
    return out;
  }

  struct NetOutcome {
    int calls = 0;
    bool success = false;
    std::string msg;
  };
  // The callback returned here refers to the caller's struct, which must stay alive until the
  // request has been answered.
  QOR::OnNetComplete Record(NetOutcome& out) {
    return [&out](bool ok, const std::string& msg) {
      ++out.calls;
      out.success = ok;
      out.msg = msg;
    };
  }
};

TEST_F(HttpPEVTest, LoginKeepsTheIssuedTokenAndLaterCallsCarryIt) {
  StartServer();
  // Without a messaging token the call below would fail in the client, and the refusal by the
  // service would not be tested.
  pev_->firebaseToken = "fcm-token";
  NetOutcome before;
  pev_->AddNotification("daily", 60, "t", "b", "", Record(before));
  PumpUntil([&] { return before.calls > 0; });
  ASSERT_FALSE(before.success);  // no token yet: the service refuses

  LoginOutcome login = LoginAndWait();
  ASSERT_EQ(login.calls, 1);
  ASSERT_TRUE(login.success) << login.msg;
  EXPECT_TRUE(login.had_data);
  json state = ServerState();
  ASSERT_EQ(state["tokens"].size(), 1u);
  EXPECT_EQ(QOR::HttpPEV::Token(), state["tokens"][0]);
  ASSERT_TRUE(QOR::HttpPEV::UserInfo());
  const QOR::PEVLoginResponse& user = *QOR::HttpPEV::UserInfo();
  EXPECT_FALSE(user.userKey.empty());
  EXPECT_FALSE(user.inviteCode.empty());
  EXPECT_TRUE(QOR::ParseDateTime(user.serverNow)) << user.serverNow;
  EXPECT_EQ(user.ActiveDays, 1);
  EXPECT_EQ(user.RegisterDays, 1);
  // 1.7e9 seconds lies in November 2023, so a creation time that was left at zero fails here.
  EXPECT_GT(user.CreateTimeStamp, 1.7e9);

  NetOutcome after;
  // The same request as before the login; the user token is the only thing that has changed.
  pev_->AddNotification("daily", 60, "t", "b", "", Record(after));
  PumpUntil([&] { return after.calls > 0; });
  EXPECT_TRUE(after.success) << after.msg;
}

TEST_F(HttpPEVTest, LoginSendsTheDeviceFactsAndAZonedTimestamp) {
  StartServer();
  ASSERT_TRUE(LoginAndWait().success);
  json sent = ServerState()["logins"][0];
  EXPECT_EQ(sent["method"], "login");
  EXPECT_FALSE(sent["batId"].get<std::string>().empty());
  EXPECT_EQ(sent["tempInt"], 0);
  // "2024-05-01T12:00:00+08:00"
  EXPECT_TRUE(std::regex_match(sent["timezone"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")))
      << sent["timezone"];
}

// The attempts are the logins the server saw, the first one included. The message is compared only
// for cases that fail.
struct RetryCase {
  const char* name;
  std::vector<std::string> faults;
  bool success;
  std::size_t attempts;
  std::string msg;
};

class LoginRetryTest : public HttpPEVTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(LoginRetryTest, RetriesUpToFourAttemptsAndCallsBackOnce) {
  const RetryCase& c = GetParam();
  StartServer();
  // The server uses up one fault per login attempt and answers normally when none is left.
  Control({{"loginFaults", c.faults}});
  LoginOutcome out = LoginAndWait();
  EXPECT_EQ(out.calls, 1);
  EXPECT_EQ(out.success, c.success);
  EXPECT_EQ(out.had_data, c.success);
  EXPECT_EQ(ServerState()["logins"].size(), c.attempts);
  if (!c.success) {
    EXPECT_EQ(out.msg, c.msg);
    // A login that failed for good must leave neither a token nor a user record behind.
    EXPECT_EQ(QOR::HttpPEV::Token(), "");
    EXPECT_FALSE(QOR::HttpPEV::UserInfo());
  }
}

// Two refusals and a success make 3 attempts. An answer without data counts as a failure and is
// tried again, hence 2. An extra field that does not parse is no reason to retry, hence 1. In the
// last case the fifth fault is never reached, because the client stops after 4.
INSTANTIATE_TEST_SUITE_P(
    Faults, LoginRetryTest,
    ::testing::Values(
        RetryCase{"SucceedsOnTheThird", {"refuse", "refuse"}, true, 3, ""},
        RetryCase{"FailsFourTimes", {"refuse", "refuse", "refuse", "refuse"}, false, 4, "login is refused for now"},
        RetryCase{"SuccessWithoutData", {"no-data"}, true, 2, ""},
        RetryCase{"ExtraThatDoesNotParseKeepsTheLogin", {"bad-extra"}, true, 1, ""},
        RetryCase{"LastFailureGivesItsMessage",
                  {"refuse", "refuse", "refuse", "refuse", "bad-extra"},
                  false,
                  4,
                  "login is refused for now"}),
    [](const auto& info) { return std::string(info.param.name); });

// The three retries are shared by all logins of one client. The first login takes two of them, so
// the second has its own attempt and one retry: 3 + 2 = 5 logins on the server.
TEST_F(HttpPEVTest, RetryBudgetIsNotRenewedBySuccess) {
  StartServer();
  Control({{"loginFaults", {"refuse", "refuse"}}});
  ASSERT_TRUE(LoginAndWait().success);
  Control({{"loginFaults", {"refuse", "refuse", "refuse", "refuse"}}});
  LoginOutcome second = LoginAndWait();
  EXPECT_FALSE(second.success);
  EXPECT_EQ(ServerState()["logins"].size(), 3u + 2u);  // one retry was left
}

TEST_F(HttpPEVTest, MessagingTokenKnownBeforeLoginIsUploadedAfterIt) {
  StartServer();
  pev_->firebaseToken = "fcm-token-1";
  pev_->SetFirebaseAppInstanceId("app-instance-9");
  ASSERT_TRUE(LoginAndWait().success);
  PumpUntil([&] { return !ServerState()["fbTokens"].empty(); });
  // The whole array is compared, so a second upload of the same token would fail too.
  EXPECT_EQ(ServerState()["fbTokens"], json::parse(R"([{"fbToken":"fcm-token-1","fbappID":"app-instance-9"}])"));
}

TEST_F(HttpPEVTest, PushAddAndCancelNameTheSameTask) {
  StartServer();
  ASSERT_TRUE(LoginAndWait().success);
  pev_->firebaseToken = "fcm-token";
  NetOutcome add;
  // 3600.5 has an exact float value, so the comparison with the double from the server further
  // down needs no tolerance.
  pev_->AddNotification("daily-bonus", 3600.5f, "Bonus", "Your bonus is ready", "", Record(add));
  PumpUntil([&] { return add.calls > 0; });
  ASSERT_TRUE(add.success) << add.msg;
  EXPECT_EQ(add.msg, "push scheduled");
  // Adding and cancelling both derive the task id from the caller's id, and the server must see
  // the same one each time.
  const std::string task = QOR::HttpPEV::PushTaskId("daily-bonus");
  json pushes = ServerState()["pushes"];
  ASSERT_TRUE(pushes.contains(task)) << pushes;
  EXPECT_EQ(pushes[task]["delayTime"], 3600.5);
  EXPECT_EQ(pushes[task]["pevAPPID"], "zemora-pev");
  EXPECT_EQ(pushes[task]["pushData"], "");

  NetOutcome cancel;
  pev_->RemoveNotification("daily-bonus", Record(cancel));
  PumpUntil([&] { return cancel.calls > 0; });
  EXPECT_TRUE(cancel.success) << cancel.msg;
  EXPECT_EQ(ServerState()["cancelledPushes"], json::array({task}));

  NetOutcome again;
  // The task is already gone, so this one fails with the service's own message.
  pev_->RemoveNotification("daily-bonus", Record(again));
  PumpUntil([&] { return again.calls > 0; });
  EXPECT_FALSE(again.success);
  EXPECT_EQ(again.msg, "no push task with this id");
}

TEST_F(HttpPEVTest, PushWithoutTokenOrIdFailsAtOnceAndSendsNothing) {
  StartServer();
  ASSERT_TRUE(LoginAndWait().success);
  struct Case {
    std::string token, id, msg;
  };
  // Each case leaves out one of the two required values and expects the message for that one.
  for (const Case& c : {Case{"", "daily", "no messaging token yet"}, Case{"fcm", "", "push unique id is empty"}}) {
    pev_->firebaseToken = c.token;
    NetOutcome out;
    pev_->AddNotification(c.id, 10, "t", "b", "", Record(out));
    EXPECT_EQ(out.calls, 1) << c.msg;  // before any frame
    EXPECT_FALSE(out.success);
    EXPECT_EQ(out.msg, c.msg);
  }
  // Time for a request to arrive, so that the empty list shows that nothing was sent.
  Settle();
  EXPECT_TRUE(ServerState()["pushes"].empty());
}

TEST_F(HttpPEVTest, WithdrawIsRecordedAndTheRecordsQuerySucceeds) {
  StartServer();
  ASSERT_TRUE(LoginAndWait().success);
  // Works on a copy and then installs it, so the configuration object used so far is not changed.
  // With printLog on there is log output to search for the address.
  auto config = std::make_shared<QOR::QORConfig>(*QOR::QORConfig::Instance());
  config->printLog = true;
  QOR::QORConfig::set_Instance(config);
  engine::LogCapture log;
  int calls = 0;
  bool ok = false;
  QOR::HttpPEV::Instance()->RequestMicroWithdraw(
      8, "payerMax-PIX", "alice@example.com", "", 12.5,
      [&](bool success, const QOR::WithdrawRequestResponse&) {
        ++calls;
        ok = success;
      },
      "C", "alice@example.com", "order-1");
  PumpUntil([&] { return calls > 0; });
  ASSERT_TRUE(ok);
  // The address is passed twice, as account and as personal id, and neither may appear in the log.
  // The server below still has to receive it in full.
  EXPECT_FALSE(log.Contains("alice@example.com"));
  json withdraws = ServerState()["withdraws"];
  ASSERT_EQ(withdraws.size(), 1u);
  EXPECT_EQ(withdraws[0]["amount"], 12.5);
  EXPECT_EQ(withdraws[0]["assetsType"], 8);
  EXPECT_EQ(withdraws[0]["name"], "");
  EXPECT_EQ(withdraws[0]["thirdPartyAccountType"], "C");
  EXPECT_EQ(withdraws[0]["personalId"], "alice@example.com");
  EXPECT_EQ(withdraws[0]["orderId"], "order-1");

  int record_calls = 0;
  bool record_ok = false;
  pev_->GetWithdrawRecord([&](bool success, const QOR::WithdrawRecordData&) {
    ++record_calls;
    record_ok = success;
  });
  PumpUntil([&] { return record_calls > 0; });
  EXPECT_TRUE(record_ok);  // the service refuses a query without assets type 8 and type code 7
}

TEST_F(HttpPEVTest, ARefusedTokenIsRenewedByOneLoginAtMostOnceAMinute) {
  StartServer();
  ASSERT_TRUE(LoginAndWait().success);
  int renewed = 0;
  QOR::HttpPEV::TokenRenewed().Add([&] { ++renewed; });
  int answers = 0, successes = 0;
  auto query = [&] {
    pev_->GetWithdrawRecord([&](bool ok, const QOR::WithdrawRecordData&) {
      ++answers;
      successes += ok;
    });
  };
  auto logins = [&] { return ServerState()["logins"].size(); };

  // Makes the server refuse the token now in use; a new login is needed to get one it takes.
  Control({{"expireTokens", true}});
  query();
  query();
  // Both queries fail and are not repeated by the client, so there are two answers but no success.
  PumpUntil([&] { return answers == 2 && renewed == 1; });
  Settle();
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(renewed, 1);
  EXPECT_EQ(logins(), 2u) << "two refusals at once, one login";
  query();
  PumpUntil([&] { return answers == 3; });
  EXPECT_EQ(successes, 1) << "the renewed token is taken";

  // Expires the renewed token as well, while the minute since the last renewal is still running.
  Control({{"expireTokens", true}});
  query();
  PumpUntil([&] { return answers == 4; });
  engine_.StepSeconds(30);
  Settle();
  EXPECT_EQ(logins(), 2u) << "within the minute no second login";
  // 30 + 31 = 61 seconds, just past the limit. No new query is made before the login, so the
  // earlier refusal must have been remembered.
  engine_.StepSeconds(31);
  PumpUntil([&] { return renewed == 2; });
  EXPECT_EQ(logins(), 3u);
  query();
  PumpUntil([&] { return answers == 5; });
  // Of the five queries, only the third and the fifth met a valid token.
  EXPECT_EQ(successes, 2);
}

struct AfIdCase {
  engine::RuntimePlatform platform;
  std::string id;
  bool sent;
};

TEST_F(HttpPEVTest, AttributionIdIsUploadedUnlessEmptyOrInTheEditor) {
  for (const AfIdCase& c : {AfIdCase{engine::RuntimePlatform::Android, "af-123", true},
                            AfIdCase{engine::RuntimePlatform::Android, "", false},
                            AfIdCase{engine::RuntimePlatform::Editor, "af-123", false}}) {
    // A new server for each case, so an id uploaded by the first case cannot show up in the lists
    // of the next two.
    StartServer();
    engine_.application().platform = c.platform;
    pev_->UploadAppsflyerID(c.id);
    if (c.sent) {
      PumpUntil([&] { return !ServerState()["appsflyerIds"].empty(); });
    } else {
      // There is no event to wait for when nothing is to be sent, so the test just allows time for
      // an unwanted upload.
      Settle();
    }
    EXPECT_EQ(ServerState()["appsflyerIds"], c.sent ? json::array({c.id}) : json::array()) << c.id;
  }
}

}  // namespace

/*
 * Runs payouts against a test server and compares both sides: balance, record and pending list
 * here, and the withdraws the server reports. Complete takes the cash and leaves an order pending
 * until it is answered. A paid order leaves its record at state 3, a refusal returns the cash and
 * sets state 0, and a lost answer keeps the order for ResendPending. Scripted answers must be set
 * before Complete, and WaitForAnswers has to come before the results are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/views/ZEMORA_ToastView.h"
#include "engine/core/Log.h"
#include "sdk/http/api/HttpPEV.h"
#include "tests/features/WithdrawTestSupport.h"
#include "tests/features/WithdrawUiSupport.h"
#include "tests/game/GameTestSupport.h"

using nlohmann::json;
using zemora::WithdrawAccountType;

namespace withdraw_test {
namespace {

using T = WithdrawAccountType;

class WithdrawPayoutTest : public WithdrawTest {
 protected:
  // The server has to run before LogIn, which needs it to answer. A failed ASSERT in SetUp makes
  // GoogleTest skip the test body.
  void SetUp() override {
    WithdrawTest::SetUp();
    StartServer();
    ASSERT_TRUE(LogIn());
  }
  // Adds each comparison as 0 or 1, so an event that is tracked twice gives 2 and fails the checks
  // for exactly one.
  int Count(const char* event) const {
    int n = 0;
    for (const auto& name : game_test::TrackedEvents()) n += name == event;
    return n;
  }
};

// Option 2 costs 100 in cash and pays an amount of 30. The balance left over, 130 - 100, happens
// to be 30 as well, but the two figures are unrelated.
TEST_F(WithdrawPayoutTest, APaidPayoutIsDoneOnBothSides) {
  UseAccount(T::PayPal, "alice@example.com");
  SetBalance(130);
  Complete(2);
  ASSERT_TRUE(WaitForAnswers());

  EXPECT_DOUBLE_EQ(Balance(), 30);
  EXPECT_EQ(Manager()->GetWithdrawData(2).state, 3);
  EXPECT_TRUE(Manager()->pending().empty());
  json paid = PeerState()["withdraws"];
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0]["amount"], 30);
  EXPECT_EQ(paid[0]["paymentType"], "Paypal");
  EXPECT_EQ(paid[0]["account"], "alice@example.com");
  EXPECT_EQ(paid[0]["personalId"], "");
  EXPECT_EQ(Count("redeem_suc"), 1);
  EXPECT_EQ(Count("paypal_ID"), 1);
}

// For Pix the account doubles as the personal id, which the PayPal payout above sends empty.
TEST_F(WithdrawPayoutTest, PixSendsTheNameAndThePersonalId) {
  UseAccount(T::Pix, "12345678900", "Ana Souza");
  SetBalance(100);
  Complete(1);
  ASSERT_TRUE(WaitForAnswers());
  json paid = PeerState()["withdraws"];
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0]["paymentType"], "payerMax-PIX");
  EXPECT_EQ(paid[0]["name"], "Ana Souza");
  EXPECT_EQ(paid[0]["thirdPartyAccountType"], "C");
  EXPECT_EQ(paid[0]["personalId"], "12345678900");
}

TEST_F(WithdrawPayoutTest, ARefusalGivesTheMoneyAndTheOptionBack) {
  UseAccount(T::PayPal, "alice@example.com");
  SetBalance(130);
  ScriptPayouts({"reject"});
  // Starts at -1, which is no option's id, so a handler that isn't called can't pass for one that
  // is.
  int reopened = -1;
  Manager()->OptionReopened.Add([&](int id) { reopened = id; });
  Complete(2);
  ASSERT_TRUE(WaitForAnswers());
  ASSERT_TRUE(engine::testing::PumpUntilIdle(engine(), 5));

  EXPECT_DOUBLE_EQ(Balance(), 130);
  EXPECT_EQ(Manager()->GetWithdrawData(2).state, 0);
  EXPECT_EQ(reopened, 2);
  EXPECT_TRUE(Manager()->pending().empty());
  // A refused order leaves no trace in the server's list, so the refund can't stand beside a
  // payment.
  EXPECT_TRUE(PeerState()["withdraws"].empty());
  EXPECT_EQ(Count("paypal_fail"), 1);
}

// With "drop" the server books the payout but its answer is lost, so the client can't tell whether
// it was paid. The resend must carry the same order id: the server then sees two requests but
// keeps one withdraw, and the cash is taken once, 130 - 100 = 30.
TEST_F(WithdrawPayoutTest, ALostAnswerIsResentAfterARestartAndPaidOnce) {
  UseAccount(T::PayPal, "alice@example.com");
  SetBalance(130);
  ScriptPayouts({"drop"});
  Complete(2);
  ASSERT_TRUE(WaitForAnswers());
  ASSERT_EQ(Manager()->pending().size(), 1u);
  // A copy, because it is compared after the restart has replaced the manager.
  const std::string order = Manager()->pending()[0].orderId;
  ASSERT_EQ(PeerState()["withdraws"].size(), 1u);

  Restart();
  ASSERT_TRUE(LogIn());
  ASSERT_EQ(Manager()->pending().size(), 1u);
  EXPECT_EQ(Manager()->pending()[0].orderId, order);
  Manager()->ResendPending();
  ASSERT_TRUE(WaitForAnswers());

  EXPECT_TRUE(Manager()->pending().empty());
  json state = PeerState();
  EXPECT_EQ(state["withdrawRequests"], 2);
  ASSERT_EQ(state["withdraws"].size(), 1u);
  EXPECT_EQ(state["withdraws"][0]["orderId"], order);
  EXPECT_DOUBLE_EQ(Balance(), 30);
  EXPECT_EQ(Manager()->GetWithdrawData(2).state, 3);
}

TEST_F(WithdrawPayoutTest, NoServiceAtCompletionThenALaterStartPaysOnce) {
  UseAccount(T::PayPal, "alice@example.com");
  SetBalance(100);
  server_->Stop();
  Complete(1);
  // A request that can't connect counts as finished too, so the wait ends although no server runs.
  // The cash is already gone and the order is kept, which is what makes a later resend possible.
  ASSERT_TRUE(WaitForAnswers());
  ASSERT_EQ(Manager()->pending().size(), 1u);
  EXPECT_DOUBLE_EQ(Balance(), 0);

  StartServer();
  Restart();
  ASSERT_TRUE(LogIn());
  Manager()->ResendPending();
  Manager()->ResendPending();  // a second call while the first is in flight sends nothing
  ASSERT_TRUE(WaitForAnswers());
  EXPECT_TRUE(Manager()->pending().empty());
  json state = PeerState();
  EXPECT_EQ(state["withdrawRequests"], 1);
  EXPECT_EQ(state["withdraws"].size(), 1u);
  EXPECT_DOUBLE_EQ(Balance(), 0);
}

// The same options at other prices and amounts, as the service may send them
// where the shipped configuration had the first.
constexpr const char* kRepricedConfig = R"({
  "levels":[{"id":1,"amount":5,"openWheelAfter":true,"conditions":"[[1,5]]"},
            {"id":2,"amount":3,"openWheelAfter":false,"conditions":"[[1,3]]"}],
  "countries":[{"country":"US","types":"[17]"}],
  "guideCashThreshold":30})";

// A record that isn't done follows the configuration, so option 1 drops from 10 to 5. An order
// already confirmed keeps its figures, so option 2 still pays 30 although the new configuration
// says 3.
TEST_F(WithdrawPayoutTest, ARecordMadeUnderOneConfigurationPaysItsOptionUnderTheOneInForce) {
  UseAccount(T::PayPal, "alice@example.com");
  Manager()->StoreWithdrawData(Manager()->GetWithdrawData(1));  // made at 10
  SetBalance(130);
  ScriptPayouts({"drop"});
  Complete(2);  // confirmed at 30; its answer is lost
  ASSERT_TRUE(WaitForAnswers());
  ASSERT_EQ(Manager()->pending().size(), 1u);

  Restart();
  ASSERT_TRUE(LogIn(kRepricedConfig));
  EXPECT_EQ(Manager()->GetWithdrawData(1).amount, 5);
  EXPECT_EQ(Manager()->GetWithdrawData(2).amount, 30) << "an order confirmed earlier keeps its amount";
  Manager()->ResendPending();
  ASSERT_TRUE(WaitForAnswers());
  // Exactly the new cost of option 1. Ending at 0 shows that 5 was charged and not the earlier
  // 100.
  SetBalance(5);
  Complete(1);
  ASSERT_TRUE(WaitForAnswers());

  json paid = PeerState()["withdraws"];
  ASSERT_EQ(paid.size(), 2u);
  EXPECT_EQ(paid[0]["amount"], 30);
  EXPECT_EQ(paid[1]["amount"], 5);
  EXPECT_DOUBLE_EQ(Balance(), 0);
  EXPECT_TRUE(Manager()->pending().empty());
}

// The failure comes inside Complete itself, so nothing is waited for. The capture has to exist
// before the call to catch its error line.
TEST_F(WithdrawPayoutTest, ARecordWithoutAnAccountFailsAtOnce) {
  SetBalance(100);
  engine::LogCapture log;
  Complete(1);
  EXPECT_FALSE(Manager()->PayoutInFlight());
  EXPECT_TRUE(Manager()->pending().empty());
  EXPECT_EQ(Count("paypal_fail"), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no payout account"));
}

// What the service answers decides between a payout that stays pending and
// one that is refused; the toasts of a refusal are counted on the toast root.
class WithdrawAnswerTest : public WithdrawUiTest {
 protected:
  void SetUp() override {
    WithdrawUiTest::SetUp();
    UseAccount(T::PayPal, "alice@example.com");
    Manager()->OptionReopened.Add([this](int) { ++reopened_; });
  }
  int Count(const char* event) const {
    int n = 0;
    for (const auto& name : game_test::TrackedEvents()) n += name == event;
    return n;
  }
  static std::size_t Toasts() { return engine::FindObjectsOfType<QOR::ZEMORA_ToastView>().size(); }

  // Counts calls instead of keeping the id, so a second refund of the same option would show.
  int reopened_ = 0;
};

// A token error is no refusal: the order stays pending, the client logs in again and resends
// without a further call from the test. Hence two logins but no refund, no toast and no
// paypal_fail.
TEST_F(WithdrawAnswerTest, AResendAnsweredWithATokenErrorStaysPendingAndPaysOnceAfterTheNextLogin) {
  SetBalance(130);
  ScriptPayouts({"drop"});
  Complete(2);
  ASSERT_TRUE(WaitForAnswers());
  ASSERT_EQ(Manager()->pending().size(), 1u);
  const std::string order = Manager()->pending()[0].orderId;
  const std::string firstToken = QOR::HttpPEV::Token();

  ASSERT_EQ(server_->Control(R"({"expireTokens": true})"), R"({"ok":true})");
  Manager()->ResendPending();
  // Answer, login and resend follow one another, so the wait is for their end result, an empty
  // pending list.
  ASSERT_TRUE(engine::testing::PumpUntil(engine(), [] { return Manager()->pending().empty(); }));
  ASSERT_TRUE(engine::testing::PumpUntilIdle(engine(), 5));

  json state = PeerState();
  EXPECT_EQ(state["logins"].size(), 2u);
  EXPECT_NE(QOR::HttpPEV::Token(), firstToken);
  ASSERT_EQ(state["withdraws"].size(), 1u);
  EXPECT_EQ(state["withdraws"][0]["orderId"], order);
  EXPECT_EQ(state["withdrawRequests"], 2) << "the paid order and, after the login, its resend";
  EXPECT_DOUBLE_EQ(Balance(), 30);
  EXPECT_EQ(Manager()->GetWithdrawData(2).state, 3);
  EXPECT_EQ(reopened_, 0);
  EXPECT_EQ(Toasts(), 0u);
  EXPECT_EQ(Count("paypal_fail"), 0);
  EXPECT_EQ(Count("paypal_ID"), 1);
}

// The request does reach the server, which refuses it. By the second ResendPending the order has
// left the list, so nothing is sent and the 100 comes back once.
TEST_F(WithdrawAnswerTest, ARefusalOfAPaymentTypeWithoutAChannelRefundsOnce) {
  UseAccount(T::Visa, "4111111111111111");
  SetBalance(130);
  Complete(2);
  ASSERT_TRUE(WaitForAnswers());
  Manager()->ResendPending();
  ASSERT_TRUE(WaitForAnswers());
  ASSERT_TRUE(engine::testing::PumpUntil(engine(), [] { return Toasts() > 0; }));
  // One more step after the first toast gives a second one the chance to appear before they are
  // counted.
  Step();

  EXPECT_DOUBLE_EQ(Balance(), 130);
  EXPECT_EQ(Manager()->GetWithdrawData(2).state, 0);
  EXPECT_TRUE(Manager()->pending().empty());
  EXPECT_EQ(reopened_, 1);
  EXPECT_EQ(Toasts(), 1u);
  EXPECT_EQ(Count("paypal_fail"), 1);
  json state = PeerState();
  EXPECT_TRUE(state["withdraws"].empty());
  EXPECT_EQ(state["withdrawRequests"], 1);
}

}  // namespace
}  // namespace withdraw_test

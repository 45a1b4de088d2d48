/*
 * Lets withdrawal tests run against a peer server and a logged-in SDK, and gives them short
 * helpers for accounts, balance, completion and payouts. StartServer comes first, since LogIn
 * takes the server's address for the SDK's configuration. After a completion a test waits for the
 * payout answers and can then compare the server's own state with the manager's.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/vendor/AttributionSdk.h"
#include "features/withdraw/WithdrawManager.h"
#include "game/economy/CurrencyManager.h"
#include "sdk/QORConfig.h"
#include "sdk/QORSDK.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/FramePump.h"
#include "tests/support/PeerConfig.h"
#include "tests/support/PeerServer.h"

namespace withdraw_test {

// The served "withdraw" module of the tests: a cash option, a watermelon
// option, and countries with names and numbers for their types.
inline constexpr const char* kConfig = R"({
  "levels":[{"id":1,"amount":10,"openWheelAfter":true,"conditions":"[[1,100]]"},
            {"id":2,"amount":30,"openWheelAfter":false,"conditions":"[[1,100],[4,3]]"},
            {"id":5,"amount":50,"openWheelAfter":false,"conditions":"[[2,5],[1,20],[1,30]]"}],
  "countries":[{"country":"US","types":"[17]"},{"country":"BR","types":"[\"Pix\",16]"},
               {"country":"BR","types":"[4]"}],
  "guideCashThreshold":30})";

class WithdrawTest : public game_test::GameTest {
 protected:
  static std::shared_ptr<zemora::WithdrawManager> Manager() { return zemora::WithdrawManager::Instance(); }

  void StartServer() {
    server_ = std::make_unique<PeerServer>();
    ASSERT_TRUE(server_->started()) << "node tools/peer-server/server.js did not start";
  }
  // The SDK pointed at the server, started, logged in; then the test's module.
  bool LogIn(const std::string& config = kConfig) {
    auto sdkConfig = QOR::testing::PeerConfig(server_->url());
    sdkConfig->useLocalValueConfig = true;
    QOR::QORConfig::set_Instance(sdkConfig);
    // No delay on the attribution answer, so the login does not wait for it.
    engine::AttributionSdk::Script().delayMs = 0;
    // The flag is shared with the callback because this function may give up and return before the
    // callback runs; a local captured by reference would then be gone.
    auto completed = std::make_shared<bool>(false);
    QOR::QORSDK::Instance().Init([completed](bool, std::shared_ptr<QOR::QORUserInfo>) { *completed = true; });
    if (!engine::testing::PumpUntil(engine(), [&] { return *completed; })) return false;
    // Replaces the "withdraw" module once the login is through, so the options in force are those
    // of the test.
    Serve("withdraw", config);
    zemora::CurrencyManager::InitCurrency();
    return true;
  }
  // The type is needed both as the key and inside the saved record; saving alone does not select
  // the account.
  static void UseAccount(zemora::WithdrawAccountType type, const std::string& account, const std::string& name = "") {
    Manager()->SaveAccountInfo(type, {type, account, name});
    Manager()->SetSelectedAccountType(type);
  }
  // Currency can only be added, so the difference is: going from 30 to 10 adds -20.
  static void SetBalance(double amount) {
    using zemora::CurrencyManager;
    CurrencyManager::AddCurrency(CurrencyManager::kCash, amount - CurrencyManager::GetBalance(CurrencyManager::kCash));
  }
  static double Balance() { return zemora::CurrencyManager::GetBalance(zemora::CurrencyManager::kCash); }
  // What the option card does at the confirmation: pay the costs, stamp, complete.
  static void Complete(int id) {
    auto m = Manager();
    zemora::CurrencyManager::AddCurrency(zemora::CurrencyManager::kCash, -m->GetWithdrawOption(id)->CashCost());
    m->StampWithdrawal(id);
    m->CompleteWithdraw(id);
  }
  // False means that a payout was still in flight when the pumping gave up, so the result should
  // be checked.
  bool WaitForAnswers() {
    return engine::testing::PumpUntil(engine(), [] { return !Manager()->PayoutInFlight(); });
  }
  // Asks the server anew on each call; the result is a snapshot that does not follow later
  // changes.
  nlohmann::json PeerState() const { return nlohmann::json::parse(server_->State()); }
  void ScriptPayouts(const nlohmann::json& faults) const {
    // The reply is compared as exact text, so a script the server does not accept stops here
    // rather than showing up as an odd payout later.
    ASSERT_EQ(server_->Control(nlohmann::json{{"withdrawFaults", faults}}.dump()), R"({"ok":true})");
  }

  // Null until StartServer has run; LogIn, PeerState and ScriptPayouts all go through it.
  std::unique_ptr<PeerServer> server_;
};

}  // namespace withdraw_test

/*
 * Tests the money side of the game: rounding and booking of credits, balances and lifetime totals
 * that are stored between runs, formatting, the choice of a currency symbol and the change event.
 * Amounts go in through AddCurrency, which rounds by the configured digits of the type and writes
 * both maps to the encoded settings. Configuration comes either directly from InitTypes or from a
 * served module, with the shipped record as fallback. StartFresh and Restart separate the two
 * situations that matter here: an empty store, and the same store read by a new run. Log output is
 * part of the expected behaviour and is captured.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/storage/PrefsCipher.h"
#include "app/storage/PrefsStore.h"
#include "engine/core/Log.h"
#include "engine/native/AndroidDevicePlugin.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/vendor/AttributionSdk.h"
#include "game/economy/CurrencyManager.h"
#include "sdk/QORConfig.h"
#include "sdk/QORSDK.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/FramePump.h"
#include "tests/support/PeerConfig.h"
#include "tests/support/PeerServer.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using zemora::CountryExchange;
using zemora::CurrencyConfig;
using zemora::CurrencyManager;
using zemora::PrefsStore;
using zemora::TypeConfig;

namespace game_test {
namespace {

using CurrencyTest = GameTest;

// The SDK configured for a peer server, as the SDK's own tests do.
void UseServer(const PeerServer& server) {
  auto config = QOR::testing::PeerConfig(server.url());
  config->printLog = true;  // the SDK sets the process-wide log filter from it
  config->useLocalValueConfig = true;
  QOR::QORConfig::set_Instance(config);
  // Lets the attribution answer come without an added delay, since login is waited for in real
  // time.
  engine::AttributionSdk::Script().delayMs = 0;
}

// Starts the SDK and steps frames until it completes; the peer server and
// the attribution stand-in answer in real time.
bool LogIn(engine::Engine& e) {
  // Shared with the callback, because PumpUntil may give up first and the SDK could then answer
  // after this function has returned. A plain local variable would be gone by then.
  auto completed = std::make_shared<bool>(false);
  QOR::QORSDK::Instance().Init([completed](bool, std::shared_ptr<QOR::QORUserInfo>) { *completed = true; });
  return engine::testing::PumpUntil(e, [&] { return *completed; });
}

void InitTypes(std::vector<TypeConfig> types) {
  // The single exchange is only a filler; callers care about the digits of the types.
  CurrencyManager::InitCurrency(CurrencyConfig{{{"en", 1, "$"}}, std::move(types)}, "en", "");
}

// One credit with the digits in force, the amount that must be booked and the text that must be
// logged.
struct CreditCase {
  const char* name;
  int dotDigits;  // of type 7; -100 leaves type 7 unconfigured
  double amount;
  double booked;
  const char* logged;
};

// An amount exactly halfway goes to the even neighbour: 0.125 lies between 0.12 and 0.13 and
// becomes 0.12, 2.5 becomes 2 and 3.5 becomes 4. The double nearest to 1.005 is slightly below the
// tie, so it becomes 1. Digits outside 0 to 15 are clamped, not rejected.
TEST_F(CurrencyTest, CreditsAreRoundedToTheTypesDigitsTiesToEven) {
  const CreditCase cases[] = {
      {"tie rounds down to even", 2, 0.125, 0.12, "[Add] Type:7  Amount:0.12"},
      {"tie rounds up to even", 2, 0.135, 0.14, "[Add] Type:7  Amount:0.14"},
      {"negative tie", 2, -0.125, -0.12, "[Add] Type:7  Amount:-0.12"},
      {"binary value below the tie", 2, 1.005, 1.0, "[Add] Type:7  Amount:1"},
      {"no decimals", 0, 2.5, 2, "[Add] Type:7  Amount:2"},
      {"unconfigured type keeps 2", -100, 0.125, 0.12, "[Add] Type:7  Amount:0.12"},
      {"too many digits clamp to 15", 99, 0.1234567890123456, 0.123456789012346, "Amount:0.123456789012346"},
      {"negative digits clamp to 0", -3, 3.5, 4, "[Add] Type:7  Amount:4"},
  };
  for (const auto& c : cases) {
    // A new store for every row, as the balance of type 7 would otherwise add up.
    StartFresh();
    // -100 stands for no entry at all, which gives the default of 2 digits. This differs from the
    // row with -3, which is configured and clamped to 0.
    InitTypes(c.dotDigits == -100 ? std::vector<TypeConfig>{} : std::vector<TypeConfig>{{7, c.dotDigits}});
    LogCapture log;
    CurrencyManager::AddCurrency(7, c.amount);
    EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(7), c.booked) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.logged)) << c.name;
  }
}

TEST_F(CurrencyTest, DebitsLowerTheBalanceButNeverTheTotal) {
  InitTypes({{0, 2}});
  LogCapture log;
  CurrencyManager::AddCurrency(0, 1.5);
  CurrencyManager::AddCurrency(0, -0.5);
  CurrencyManager::AddCurrency(0, 0.25);
  // 1.5 - 0.5 + 0.25 = 1.25 for the balance, while the total skips the debit: 1.5 + 0.25 = 1.75.
  EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(0), 1.25);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetTotal(0), 1.75);
  // The debit writes no total line, and GetTotal itself logs one, so it must be called before this
  // count.
  EXPECT_EQ(log.Count("[Total] Type:0  Amount:"), 3u);  // two credits and the read
  EXPECT_TRUE(log.Contains("[Total] Type:0  Amount:1.75"));
  // A type that was never credited reads as 0 and is no error.
  EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(1), 0);
}

TEST_F(CurrencyTest, DoneRunsAfterTheCreditIsBooked) {
  // Starts at a value no balance can have here, so a callback that did not run is noticed.
  double seen = -1;
  CurrencyManager::AddCurrency(0, 2, [&] { seen = CurrencyManager::GetBalance(0); });
  EXPECT_DOUBLE_EQ(seen, 2);
}

TEST_F(CurrencyTest, BalancesAndTotalsSurviveARestart) {
  InitTypes({{0, 2}});
  CurrencyManager::AddCurrency(0, 12.34);
  CurrencyManager::AddCurrency(0, -2);
  CurrencyManager::AddCurrency(3, 1);
  // Each map is stored as a JSON object with the type as a text key. Whole amounts keep their
  // decimal point, as in 1.0.
  EXPECT_EQ(PrefsStore::GetEncodedString(CurrencyManager::kBalanceKey, ""), R"({"0":10.34,"3":1.0})");
  EXPECT_EQ(PrefsStore::GetEncodedString(CurrencyManager::kTotalKey, ""), R"({"0":12.34,"3":1.0})");

  Restart();
  InitTypes({{0, 2}});
  EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(0), 10.34);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetTotal(0), 12.34);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(3), 1);
  // Credits after a restart must build on the loaded amounts: 10.34 + 0.66 = 11 and 12.34 + 0.66 =
  // 13.
  CurrencyManager::AddCurrency(0, 0.66);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(0), 11);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetTotal(0), 13);
}

// Every kind of damage has the same outcome: the read gives 0 and logs an error, and the raw entry
// is copied to a backup key before new data replaces it. Both maps are handled separately, so each
// gets its own message and backup.
TEST_F(CurrencyTest, AnUnreadableEntryIsKeptAsideAndTheMapStartsEmpty) {
  struct Case {
    const char* name;
    const char* stored;  // null: a value the settings cipher cannot decrypt
  };
  const Case cases[] = {
      {"not JSON", "{\"0\":"},
      {"not an object", "[[0,5.0]]"},
      {"a key that is no type", R"({"cash":5.0})"},
      {"an amount that is no number", R"({"0":"5"})"},
      {"undecryptable", nullptr},
  };
  for (const auto& c : cases) {
    StartFresh();
    for (const char* key : {CurrencyManager::kBalanceKey, CurrencyManager::kTotalKey}) {
      if (c.stored) {
        PrefsStore::SetEncodedString(key, c.stored);
      } else {
        // Stored under the encoded name but without encrypting the value, so the failure occurs in
        // decryption, before any JSON is parsed.
        PlayerPrefs::SetString(PrefsStore::EncodedName(key), "2not-a-cipher-text");
      }
    }
    PlayerPrefs::Save();
    // Taken in its stored form, since the backup must match what was on disk and not a decoded
    // text.
    std::string rawBalance = PlayerPrefs::GetString(PrefsStore::EncodedName(CurrencyManager::kBalanceKey));
    std::string rawTotal = PlayerPrefs::GetString(PrefsStore::EncodedName(CurrencyManager::kTotalKey));

    LogCapture log;
    EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(0), 0) << c.name;
    EXPECT_DOUBLE_EQ(CurrencyManager::GetTotal(0), 0) << c.name;
    // One message for the balances and one for the totals; the reads above trigger them.
    EXPECT_EQ(log.Count("cannot be read"), 2u) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Currency\" cannot be read")) << c.name;

    // This write replaces the damaged entry, so the backup checked below is then the sole copy of
    // the old one.
    CurrencyManager::AddCurrency(0, 1);
    EXPECT_EQ(PlayerPrefs::GetString(CurrencyManager::kBalanceBackupKey), rawBalance) << c.name;
    EXPECT_EQ(PlayerPrefs::GetString(CurrencyManager::kTotalBackupKey), rawTotal) << c.name;
    EXPECT_EQ(PrefsStore::GetEncodedString(CurrencyManager::kBalanceKey, ""), R"({"0":1.0})") << c.name;
  }
}

// A missing key is not treated like a damaged entry. The amounts may still be readable later, so
// reading throws instead of starting with an empty map, and no backup is made. Starting empty
// would let the next credit overwrite the 77.
TEST_F(CurrencyTest, WithoutTheSettingsKeyTheStoredAmountsStayAndNoneIsClaimedEmpty) {
  InitTypes({{0, 2}});
  CurrencyManager::AddCurrency(0, 77);
  // The amounts must be in the store before the key is taken away and the run restarted.
  PlayerPrefs::Save();
  DropTheSettingsKey();
  Restart();
  {
    LogCapture log;
    EXPECT_THROW(CurrencyManager::GetBalance(0), zemora::PrefsKeyError);
    EXPECT_THROW(CurrencyManager::GetTotal(0), zemora::PrefsKeyError);
    EXPECT_FALSE(log.Contains("start empty")) << ::testing::PrintToString(log.Texts());
    EXPECT_FALSE(PlayerPrefs::HasKey(CurrencyManager::kBalanceBackupKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(CurrencyManager::kTotalBackupKey));
  }
  // With false the key is available again, and the untouched entries can be decrypted as before.
  DropTheSettingsKey(false);
  Restart();
  InitTypes({{0, 2}});
  EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(0), 77);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetTotal(0), 77);
}

TEST_F(CurrencyTest, AnAbsentEntryIsAnEmptyMapWithoutBackup) {
  LogCapture log;
  EXPECT_DOUBLE_EQ(CurrencyManager::GetBalance(0), 0);
  EXPECT_DOUBLE_EQ(CurrencyManager::GetTotal(0), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Total] Type:0  Amount:0"));
  // Having no entry is the normal first start, so there is nothing to keep aside.
  EXPECT_FALSE(PlayerPrefs::HasKey(CurrencyManager::kBalanceBackupKey));
  // The empty text matches any message, so this rules out every log entry of level Error.
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// The text has no grouping, no padding zeros and always a point for decimals. The amounts are
// rounded when credited, so 0.125 is already 0.12 before it is formatted.
TEST_F(CurrencyTest, BalanceTextIsTheInvariantGeneralFormatWithoutNegativeZero) {
  struct Case {
    std::vector<double> credits;
    const char* text;
  };
  const Case cases[] = {
      {{}, "0"},
      {{1.5}, "1.5"},
      {{12}, "12"},
      {{0.125}, "0.12"},
      {{1234567.25}, "1234567.25"},
      {{0.3, -0.1, -0.2}, "0"},  // leaves -2.8e-17, which rounds to -0
  };
  for (const auto& c : cases) {
    StartFresh();
    InitTypes({{0, 2}});
    for (double credit : c.credits) CurrencyManager::AddCurrency(0, credit);
    EXPECT_EQ(CurrencyManager::GetBalanceText(0), c.text);
  }
}

// A code may list several languages and countries separated by commas. Each part is compared
// exactly, with case and spaces counting. For pt and BR, the entry at index 2 wins by language
// although index 1 matches the country earlier.
TEST_F(CurrencyTest, TheExchangeIsChosenByLanguageThenCountryThenFirst) {
  const std::vector<CountryExchange> exchanges = {
      {"en,US", 1, "$"}, {"BR", 5, "B"}, {"pt,BR", 5, "R$"}, {"pt, PT", 1, "E"}};
  struct Case {
    const char* language;
    const char* country;
    std::size_t chosen;
  };
  const Case cases[] = {
      {"pt", "BR", 2},                   // the language wins over an earlier country match
      {"fr", "BR", 1},                   // no language: the first with the country
      {"fr", "DE", 0},                   // neither: the first entry
      {"EN", "", 0},                     // case-sensitive: "EN" is not "en", so the first by fallback
      {"de", "US", 0}, {"xx", "PT", 0},  // " PT" with its space is not "PT"
      {"", "", 0},
  };
  for (const auto& c : cases) {
    auto chosen = CurrencyManager::ChooseExchange(exchanges, c.language, c.country);
    // Has to stop the test on failure, since the next line reads the value.
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, c.chosen) << c.language << "/" << c.country;
  }
  // The fallback to the first entry needs a first entry; an empty list gives no choice.
  EXPECT_FALSE(CurrencyManager::ChooseExchange({}, "en", "US").has_value());
}

TEST_F(CurrencyTest, InitReadsTheServedModuleTheLanguageAndTheUserCountry) {
  // Set before StartFresh, so that the new run starts up with this language.
  system_language_ = "Portuguese";
  StartFresh();
  PeerServer server;
  ASSERT_TRUE(server.started()) << "node tools/peer-server/server.js did not start";
  UseServer(server);
  // The country reaches the currency code through the user record that login creates, so setting
  // it here has no effect on the first InitCurrency.
  engine::AndroidDevicePlugin::Facts().country = "BR";
  const char* served = R"({"countryExchanges":[{"code":"en","symbol":"$"},{"code":"BR","symbol":"R$"}],
                          "typeConfigs":[{"type":0,"dotDigits":3},{"type":0,"dotDigits":1}]})";

  // Before login there is no user record, so no country: neither code
  // matches "pt" or "", and the first entry is taken.
  Serve("currency", served);
  CurrencyManager::InitCurrency();
  EXPECT_EQ(CurrencyManager::GetCurrencySymbol(), "$");

  ASSERT_TRUE(LogIn(engine()));
  ASSERT_EQ(QOR::QORSDK::Instance().GetUserInfo()->Country, "BR");
  Serve("currency", served);  // over the module document login brought
  LogCapture log;
  CurrencyManager::InitCurrency();
  // Still no match for the language pt, but the country BR is now known and selects the second
  // entry.
  EXPECT_EQ(CurrencyManager::GetCurrencySymbol(), "R$");
  EXPECT_EQ(CurrencyManager::GetDecimalDigits(0), 3);  // the first of a repeated type
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "configured twice"));
  // Type 1 is not in the served list and gets the default of 2 digits.
  EXPECT_EQ(CurrencyManager::GetDecimalDigits(1), 2);
}

TEST_F(CurrencyTest, AMissingOrMalformedModuleFallsBackToTheShippedRecord) {
  // Nothing served, a field of the wrong type, broken JSON, and valid JSON that is no object. Each
  // one discards the served module as a whole.
  const char* served[] = {"", R"({"countryExchanges":"$"})", "{not json", "[]"};
  for (const char* json : served) {
    system_language_ = "Portuguese";
    StartFresh();
    Serve("currency", json);
    LogCapture log;
    CurrencyManager::InitCurrency();
    EXPECT_EQ(CurrencyManager::GetCurrencySymbol(), "R$") << json;  // shipped "pt,BR,PT"
    EXPECT_EQ(CurrencyManager::GetDecimalDigits(0), 2) << json;
    EXPECT_TRUE(log.Contains("the shipped record is used")) << json;
  }
}

TEST_F(CurrencyTest, NoExchangeShowsNoSymbol) {
  // This module is well formed, so its empty lists are taken as they are and the shipped record
  // does not step in. The missing symbol is then reported as an error.
  Serve("currency", R"({"countryExchanges":[],"typeConfigs":[]})");
  LogCapture log;
  CurrencyManager::InitCurrency();
  EXPECT_EQ(CurrencyManager::GetCurrencySymbol(), "");
  EXPECT_EQ(CurrencyManager::GetDecimalDigits(0), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no exchange"));
}

TEST_F(CurrencyTest, TheChangeEventCallsEachHandlerOnceInOrder) {
  std::vector<std::string> calls;
  // Kept in a variable because a handler is recognised by identity: the same object is needed to
  // detect the repeated subscription and to unsubscribe later.
  auto first = CurrencyManager::Handler::From([&] { calls.push_back("first"); });
  auto second = CurrencyManager::Handler::From([&] { calls.push_back("second"); });
  CurrencyManager::SubscribeCurrencyChanged(first);
  CurrencyManager::SubscribeCurrencyChanged(second);
  CurrencyManager::SubscribeCurrencyChanged(first);
  CurrencyManager::AddCurrency(0, 5);
  // Booking an amount does not notify anybody; callers raise the event themselves when they are
  // ready.
  EXPECT_TRUE(calls.empty());

  CurrencyManager::RaiseCurrencyChanged();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

  // A newly made handler equals none of the subscribed ones, so removing it must change nothing.
  CurrencyManager::UnsubscribeCurrencyChanged(CurrencyManager::Handler::From([] {}));
  CurrencyManager::UnsubscribeCurrencyChanged(first);
  calls.clear();
  CurrencyManager::RaiseCurrencyChanged();
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(CurrencyTest, AThrowingHandlerDoesNotStopTheOthers) {
  int reached = 0;
  // Subscribed first on purpose, because handlers run in order and the second one is then reached
  // only if the exception is caught for each call.
  CurrencyManager::SubscribeCurrencyChanged(CurrencyManager::Handler::From([] { throw std::runtime_error("boom"); }));
  CurrencyManager::SubscribeCurrencyChanged(CurrencyManager::Handler::From([&] { ++reached; }));
  LogCapture log;
  CurrencyManager::RaiseCurrencyChanged();
  EXPECT_EQ(reached, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

}  // namespace
}  // namespace game_test

/*
 * Tests what the withdraw manager keeps in the player prefs, how it takes its options from the
 * served configuration, and the texts for types and times. Asking for a record makes it in memory;
 * StoreWithdrawData is what brings the list into the prefs. Persistence tests write through one
 * manager, call Restart and read through the next. Restart also drops the served configuration, so
 * Serve has to be called again before the new manager needs its options.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/storage/PrefsCipher.h"
#include "app/storage/PrefsStore.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/features/WithdrawTestSupport.h"

using engine::PlayerPrefs;
using zemora::PrefsStore;
using zemora::WithdrawAccountType;
using zemora::WithdrawData;
using zemora::WithdrawManager;

namespace withdraw_test {
namespace {

using T = WithdrawAccountType;

class WithdrawRecordsTest : public WithdrawTest {
 protected:
  // Served before a test first asks for the manager, so that the options are there when it is
  // made.
  void SetUp() override {
    WithdrawTest::SetUp();
    Serve("withdraw", kConfig);
  }
};

// Asking for id 7 makes a record as well, with amount 0, which is why two records are counted. The
// returned record is a copy: setting its state to 3 has no effect until it is stored.
TEST_F(WithdrawRecordsTest, AskingMakesARecordThatIsNotSavedAndCopiesChangeNothing) {
  auto m = Manager();
  WithdrawData made = m->GetWithdrawData(2);
  EXPECT_EQ(made.id, 2);
  EXPECT_EQ(made.amount, 30);
  EXPECT_EQ(made.state, 0);
  EXPECT_FALSE(made.accountInfo);
  EXPECT_EQ(made.withdrawalTime, zemora::kNoWithdrawalTime);
  EXPECT_EQ(m->GetWithdrawData(7).amount, 0);  // no such option

  made.state = 3;
  EXPECT_EQ(m->GetWithdrawData(2).state, 0);
  ASSERT_EQ(m->records().size(), 2u);
  // Saves first, so a missing key means the record was not written at all rather than not flushed
  // yet.
  PlayerPrefs::Save();
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefsStore::EncodedName(WithdrawManager::kRecordsKey)));
}

// Id 2 already has a record and is replaced, id 9 has none and is appended; with id 1 that makes
// three. The 250 microseconds check that fractions of a second survive the round trip.
TEST_F(WithdrawRecordsTest, StoringReplacesOrAppendsAndSurvivesARestart) {
  auto m = Manager();
  m->GetWithdrawData(1);
  WithdrawData done = m->GetWithdrawData(2);
  done.state = 3;
  done.accountInfo = zemora::WithdrawAccountInfo{T::Pix, "12345678900", "Ana Souza"};
  done.withdrawalTime = QOR::DateTime{std::chrono::sys_days{std::chrono::year{2026} / 12 / 30}} +
                        std::chrono::hours{21} + std::chrono::microseconds{250};
  m->StoreWithdrawData(done);
  WithdrawData other;
  other.id = 9;
  m->StoreWithdrawData(other);
  const std::vector<WithdrawData> before = m->records();
  ASSERT_EQ(before.size(), 3u);

  Restart();
  Serve("withdraw", kConfig);
  EXPECT_EQ(Manager()->records(), before);
  EXPECT_EQ(Manager()->GetWithdrawData(2), done);
  EXPECT_FALSE(Manager()->GetWithdrawData(1).accountInfo);
}

// The text is valid JSON, but its id is a string where a number is expected, so the list can't be
// read. The encoded text is copied unchanged to the backup key, and later stores must not
// overwrite it there.
TEST_F(WithdrawRecordsTest, UnreadableRecordsAreKeptAsideAndTheListStartsEmpty) {
  PrefsStore::SetEncodedString(WithdrawManager::kRecordsKey, "[{\"id\":\"one\"}]");
  PlayerPrefs::Save();
  // Taken before the first Manager() call, which is what reads the list and moves it aside.
  const std::string raw = PlayerPrefs::GetString(PrefsStore::EncodedName(WithdrawManager::kRecordsKey));
  engine::LogCapture log;
  EXPECT_TRUE(Manager()->records().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, WithdrawManager::kRecordsBackupKey));
  Manager()->StoreWithdrawData(Manager()->GetWithdrawData(1));
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetString(WithdrawManager::kRecordsBackupKey), raw);
}

// A missing key is not the same as damaged data. Making the manager throws instead of starting
// with an empty list, so nothing is overwritten or put aside, and the same records are read once
// the key is back.
TEST_F(WithdrawRecordsTest, WithoutTheSettingsKeyTheStoredListsStayAndNoneIsKeptAside) {
  Manager()->StoreWithdrawData(Manager()->GetWithdrawData(1));
  PlayerPrefs::Save();
  const std::vector<WithdrawData> stored = Manager()->records();
  DropTheSettingsKey();
  Restart();
  {
    engine::LogCapture log;
    EXPECT_THROW(Manager(), zemora::PrefsKeyError);
    EXPECT_FALSE(log.Contains("kept under")) << ::testing::PrintToString(log.Texts());
    EXPECT_FALSE(PlayerPrefs::HasKey(WithdrawManager::kRecordsBackupKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(WithdrawManager::kPendingBackupKey));
  }
  DropTheSettingsKey(false);
  Restart();
  Serve("withdraw", kConfig);
  EXPECT_EQ(Manager()->records(), stored);
}

// The match is case-sensitive: "br" finds no entry and gets the types of the first one, as an
// empty country does.
TEST_F(WithdrawRecordsTest, CountriesMatchExactlyTheFirstWinsAndElseTheFirstEntry) {
  struct Case {
    const char* country;
    std::vector<T> types;
  } cases[] = {
      {"US", {T::PayPal}},
      {"BR", {T::Pix, T::PagBank}},  // names and numbers; the first of two entries
      {"br", {T::PayPal}},
      {"", {T::PayPal}},
  };
  for (const auto& c : cases) EXPECT_EQ(Manager()->AccountTypesFor(c.country), c.types) << c.country;
}

// In the second document the outer JSON is sound and just the conditions text is cut off, yet no
// level is kept. The huge threshold then keeps the cash guide from coming up.
TEST_F(WithdrawRecordsTest, AMissingOrBrokenModuleOffersNothing) {
  for (const char* served : {"", R"({"levels":[{"id":1,"conditions":"[[1,"}]})"}) {
    Restart();
    Serve("withdraw", served);
    auto m = Manager();
    EXPECT_TRUE(m->config().levels.empty()) << served;
    EXPECT_TRUE(m->AccountTypesFor("US").empty()) << served;
    EXPECT_FALSE(m->config().guideCashThreshold < 1e300) << served;
  }
}

TEST_F(WithdrawRecordsTest, AModuleThatTheSdkLoadsAfterTheManagerIsMadeIsTakenThen) {
  Restart();  // the SDK has no module configuration yet
  auto m = Manager();
  int changes = 0;
  m->ConfigChanged.Add([&] { ++changes; });
  EXPECT_EQ(m->GetWithdrawData(1).amount, 0);
  WithdrawData done = m->GetWithdrawData(2);
  done.state = 3;
  // 25 differs from the 30 that option 2 has in the configuration, so overwriting a finished
  // record would show.
  done.amount = 25;
  m->StoreWithdrawData(done);
  ASSERT_TRUE(m->config().levels.empty());

  Serve("withdraw", kConfig);
  // The event makes the manager read the configuration again, and its own ConfigChanged follows
  // once.
  QOR::QORSDK::ModuleConfigLoaded().Invoke();
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(m->config().levels.size(), 3u);
  EXPECT_EQ(m->config().guideCashThreshold, 30);
  EXPECT_EQ(m->AccountTypesFor("US"), std::vector<T>{T::PayPal});
  EXPECT_EQ(m->GetWithdrawData(1).amount, 10) << "a record not done takes its option's amount";
  EXPECT_EQ(m->GetWithdrawData(2).amount, 25) << "a record done keeps its own";
  EXPECT_EQ(m->GetWithdrawOption(1)->CashCost(), 100);
}

TEST_F(WithdrawRecordsTest, TheSelectedTypeIsStoredByNameAndUnsetMeansNoAccount) {
  auto m = Manager();
  EXPECT_EQ(m->GetSelectedAccountType(), T::None);
  EXPECT_FALSE(m->SelectedAccount());
  m->SaveAccountInfo(T::Pix, {T::Pix, "123", "Ana"});
  m->SetSelectedAccountType(T::Pix);
  // Read by its plain key: the selected type is stored as a readable name, unlike the encoded
  // record list.
  EXPECT_EQ(PlayerPrefs::GetString(WithdrawManager::kSelectedTypeKey), "Pix");
  ASSERT_TRUE(m->SelectedAccount());
  EXPECT_EQ(m->SelectedAccount()->name, "Ana");
  EXPECT_EQ(WithdrawManager::AccountKey(T::PayPal), "PayPal_Account");
  // A value without an enum name falls back to its number in the key.
  EXPECT_EQ(WithdrawManager::AccountKey(static_cast<T>(0)), "0_Account");
}

// Types without a channel give the ordinary text "error" and do not throw, so callers have to
// compare the result.
TEST(WithdrawChannelTest, OnlySixTypesHaveAChannel) {
  struct Case {
    int type;
    const char* channel;
  } cases[] = {{4, "payerMax-DANA"}, {16, "payerMax-PagBank"},
               {17, "Paypal"},       {20, "payerMax-PIX"},
               {21, "QlWl"},         {22, "Sberbank"},
               {0, "error"},         {3, "error"},
               {23, "error"},        {25, "error"},
               {-1, "error"}};
  for (const auto& c : cases) {
    EXPECT_EQ(WithdrawManager::GetPaymentTypeName(static_cast<T>(c.type)), c.channel) << c.type;
  }
}

// The fraction has seven digits, in units of 100 ns: 5 microseconds are 50 units, written
// .0000050. It is left out when it is zero.
TEST(WithdrawTimeTest, TextsOfTheStoredStamp) {
  using namespace std::chrono;
  const QOR::DateTime whole = QOR::DateTime{sys_days{year{2026} / 12 / 30}} + hours{21} + minutes{5} + seconds{9};
  EXPECT_EQ(zemora::WithdrawalTimeText(zemora::kNoWithdrawalTime), "0001-01-01T00:00:00");
  EXPECT_EQ(zemora::WithdrawalTimeText(whole), "2026-12-30T21:05:09");
  EXPECT_EQ(zemora::WithdrawalTimeText(whole + microseconds{5}), "2026-12-30T21:05:09.0000050");
  // A trailing Z or offset is accepted but not applied, so +02:00 gives the same time as no
  // offset. A space for the T, an impossible date, a dot without digits and trailing text are
  // refused.
  struct Case {
    const char* text;
    bool reads;
    QOR::DateTime value;
  } cases[] = {
      {"2026-12-30T21:05:09", true, whole},
      {"2026-12-30T21:05:09.5", true, whole + milliseconds{500}},
      {"2026-12-30T21:05:09.0000050Z", true, whole + microseconds{5}},
      {"2026-12-30T21:05:09+02:00", true, whole},
      {"2026-12-30 21:05:09", false, {}},
      {"2026-02-30T21:05:09", false, {}},
      {"2026-12-30T21:05:09.", false, {}},
      {"2026-12-30T21:05:09 junk", false, {}},
  };
  for (const auto& c : cases) {
    auto parsed = zemora::ParseWithdrawalTime(c.text);
    ASSERT_EQ(parsed.has_value(), c.reads) << c.text;
    if (c.reads) {
      EXPECT_EQ(*parsed, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace withdraw_test

/*
 * Tests the account check functions and three withdraw views: the account form, the code form and
 * the account summary. The plain tests feed tables of inputs to the checks. The fixture tests
 * serve a configuration, add a view to the reward UI root, drive its fields and handlers directly
 * and then read the view, the manager's stored account or the toast. OfferTypes has to run before
 * Open, because the form builds its toggles and picks its first type from what is served when it
 * opens.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/framework/EventCenter.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/LocalizedTerms.h"
#include "app/views/ZEMORA_ToastView.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/withdraw/AccountFormCheck.h"
#include "features/withdraw/views/ZEMORA_AccountFill.h"
#include "features/withdraw/views/ZEMORA_FillAccountView.h"
#include "features/withdraw/views/ZEMORA_VerificationCodeView.h"
#include "features/withdraw/views/ZEMORA_WithdrawView.h"
#include "game/economy/GameEvents.h"
#include "tests/features/WithdrawUiSupport.h"

using namespace zemora;

namespace withdraw_test {
namespace {

using T = WithdrawAccountType;

// Blanks are removed before the check, so "bob @example.com" passes, while a trailing newline
// stays in the text and fails. An empty name is refused for Pix but accepted for PayPal and
// PagBank.
TEST(AccountFormCheckTest, EachTypesChecks) {
  struct Case {
    T type;
    const char* account;
    const char* name;
    bool accepted;
  } cases[] = {
      {T::Pix, "12345678900", "Ana", true},
      {T::Pix, "12345678900", "", false},
      {T::Pix, "", "Ana", false},
      {T::PayPal, "bob@example.com", "", true},
      {T::PayPal, "bob @example.com", "", true},  // checked as it is stored
      {T::PayPal, "bob", "", false},
      {T::PayPal, "bob@example.com\n", "", false},
      {T::PagBank, "x", "", true},
      {T::PagBank, "   ", "", false},  // nothing left once the blanks are gone
      {T::PagBank, "\t", "", true},    // only U+0020 is a blank
      {T::None, "bob@example.com", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsAccountAccepted(c.type, c.account, c.name), c.accepted)
        << EnumName(c.type) << " \"" << c.account << "\" \"" << c.name << "\"";
  }
  // Three spaces go, the one between a and b included, so this is more than trimming the ends. The
  // tab stays.
  EXPECT_EQ(WithoutBlanks(" a b\tc "), "ab\tc");
}

std::string Repeat(std::string_view piece, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}
// An e-mail address of exactly n characters.
std::string EmailOf(std::size_t n) { return Repeat("a", n - 12) + "@example.com"; }

// Limits are tested on both sides, such as 254 and 255 for PayPal or 77 and 78 for Pix. "a b" plus
// EmailOf(252) is 255 characters as typed and 254 without its blank, so the length has to be
// measured after the blanks are removed.
TEST(AccountFormCheckTest, AnAccountLongerThanItsTypeAllowsIsRefused) {
  struct Case {
    T type;
    std::string account;
    bool accepted;
  } cases[] = {
      {T::PayPal, EmailOf(254), true},
      {T::PayPal, EmailOf(255), false},
      {T::PayPal, EmailOf(5019), false},
      {T::PayPal, "a b" + EmailOf(252), true},  // 254 once its blank is gone
      {T::Pix, Repeat("1", 77), true},
      {T::Pix, Repeat("1", 78), false},
      {T::Visa, Repeat("4", 19), true},
      {T::Visa, Repeat("4", 20), false},
      {T::AmericanExpress, Repeat("3", 20), false},
      {T::DANA, Repeat("8", 64), true},
      {T::DANA, Repeat("8", 65), false},
      {T::Sberbank, Repeat("\u0416", 64), true},  // characters, not bytes
      {T::Sberbank, Repeat("\u0416", 65), false},
  };
  for (const auto& c : cases) {
    // The name is filled in for each row, so a Pix row can't be refused for a missing name instead
    // of its length.
    EXPECT_EQ(IsAccountAccepted(c.type, c.account, "Ana"), c.accepted)
        << EnumName(c.type) << " of " << c.account.size() << " bytes";
  }
}

// The figures fit 450 plus 150 for each started row of two toggles, plus 100 for the name field of
// Pix. Five types make three rows: 450 + 450 = 900, and 1000 with Pix.
TEST(AccountFormCheckTest, HeightsGrowByRowsOfTwo) {
  EXPECT_EQ(ZEMORA_FillAccountView::BackgroundHeight(5, T::PayPal), 900);
  EXPECT_EQ(ZEMORA_FillAccountView::BackgroundHeight(5, T::Pix), 1000);
  EXPECT_EQ(ZEMORA_FillAccountView::BackgroundHeight(1, T::PayPal), 600);
  EXPECT_EQ(ZEMORA_FillAccountView::BackgroundHeight(1, T::Pix), 700);
  EXPECT_EQ(ZEMORA_FillAccountView::BackgroundHeight(0, T::None), 450);
}

class WithdrawFormsTest : public WithdrawUiTest {
 protected:
  template <class V>
  V* Open() {
    QOR::ZEMORA_RewardUIRoot::Instance()->AddView<V>();
    return WaitFor<V>();
  }
  // The type list is JSON text inside a JSON string, so quotes in the argument must arrive already
  // escaped, as in [\"Pix\",17]. Country XX need not be the player's, since an unmatched country
  // falls back to the first entry.
  static void OfferTypes(const char* types) {
    Serve("withdraw", std::string(R"({"levels":[],"countries":[{"country":"XX","types":")") + types + "\"}]}");
  }
  // Reads the rect of the background itself, so a height that is computed but not applied fails
  // the test.
  static float Height(ZEMORA_FillAccountView* form) {
    return form->transform()
        ->Find("RecTrans_Image_Bg")
        ->gameObject()
        ->GetComponent<engine::RectTransform>()
        ->rect()
        .height;
  }
};

// Three types fill two rows: 450 + 300 is 750 for PayPal, and the name field of Pix brings it to
// 850.
TEST_F(WithdrawFormsTest, TheFirstTypeIsSelectedAndTogglesSwitchTheNameFieldAndHeight) {
  OfferTypes(R"([\"Pix\",17,16])");
  auto* form = Open<ZEMORA_FillAccountView>();
  ASSERT_EQ(form->toggles.size(), 3u);
  EXPECT_TRUE(form->toggles[0]->GetComponent<engine::Toggle>()->isOn());
  EXPECT_EQ(form->selectedType, T::Pix);
  EXPECT_TRUE(form->nameField->gameObject()->activeSelf());
  EXPECT_EQ(Height(form), 850);

  form->toggles[1]->Select();
  EXPECT_EQ(form->selectedType, T::PayPal);
  EXPECT_FALSE(form->toggles[0]->GetComponent<engine::Toggle>()->isOn());
  EXPECT_FALSE(form->nameField->gameObject()->activeSelf());
  EXPECT_EQ(Height(form), 750);
}

// "bob" fails the PayPal check, so the first submit must leave nothing behind: no event, no
// account, and the form still open for another try. The name is typed while Pix is selected and
// must survive the switch to PayPal, which hides its field.
TEST_F(WithdrawFormsTest, ASubmittedAccountLosesItsBlanksAndKeepsTheTypedName) {
  OfferTypes(R"([\"Pix\",17])");
  int saved = 0;
  EventCenter::AddListener(PayoutAccountSaved, CallBack<>::From([&] { ++saved; }));
  auto* form = Open<ZEMORA_FillAccountView>();
  form->nameField->set_text("Ana Souza");
  form->toggles[1]->Select();
  form->accountField->set_text("bob");
  form->OnSubmit();
  EXPECT_EQ(saved, 0);
  EXPECT_FALSE(Manager()->GetAccountInfo(T::PayPal));
  EXPECT_FALSE(form->IsClosed());

  form->accountField->set_text("bob @example.com");
  form->OnSubmit();
  EXPECT_EQ(saved, 1);
  EXPECT_TRUE(form->IsClosed());
  // An accepted submit also makes its type the selected one, besides storing the account.
  EXPECT_EQ(Manager()->GetSelectedAccountType(), T::PayPal);
  ASSERT_TRUE(Manager()->GetAccountInfo(T::PayPal));
  EXPECT_EQ(*Manager()->GetAccountInfo(T::PayPal), (WithdrawAccountInfo{T::PayPal, "bob@example.com", "Ana Souza"}));
}

TEST_F(WithdrawFormsTest, ATooLongAccountGetsTheFormsToastAndIsNotStored) {
  OfferTypes(R"([17])");
  auto* form = Open<ZEMORA_FillAccountView>();
  form->accountField->set_text(EmailOf(255));
  form->OnSubmit();
  ASSERT_TRUE(engine::testing::PumpUntil(engine(), [] { return engine::FindObjectOfType<QOR::ZEMORA_ToastView>(); }));
  // The wait ends as soon as a toast exists; one more step runs before its text is read.
  Step();
  auto* toast = engine::FindObjectOfType<QOR::ZEMORA_ToastView>();
  EXPECT_EQ(toast->contentText->text(), LocalizedTerms::Toast::IncorrectAccountFormat());
  EXPECT_FALSE(form->IsClosed());
  EXPECT_FALSE(Manager()->GetAccountInfo(T::PayPal));
}

// Without types the selected type stays None, which accepts no account, so even a well-formed
// address is refused.
TEST_F(WithdrawFormsTest, NoTypesBuildNoTogglesAndRefuseSubmitting) {
  Serve("withdraw", R"({"levels":[],"countries":[]})");
  auto* form = Open<ZEMORA_FillAccountView>();
  EXPECT_TRUE(form->toggles.empty());
  form->accountField->set_text("bob@example.com");
  form->OnSubmit();
  EXPECT_FALSE(form->IsClosed());
  EXPECT_EQ(Manager()->GetSelectedAccountType(), T::None);
}

TEST_F(WithdrawFormsTest, TheCodeIsFourDigitsAndConfirmNeedsExactlyFour) {
  // A fixed seed keeps the 2000 draws below the same from run to run.
  engine::Random::InitState(7);
  auto* code = Open<ZEMORA_VerificationCodeView>();
  EXPECT_FALSE(code->confirmButton->interactable());  // the empty input at start
  for (int i = 0; i < 2000; ++i) {
    code->Generate();
    // The lower bound of 1000 rules out a leading zero, so the number and the four shown digits
    // agree.
    const int value = std::stoi(code->expectedCode);
    ASSERT_GE(value, 1000);
    ASSERT_LE(value, 9998);
  }
  auto digits = code->transform()
                    ->Find("Panel/Image_VerificationCode")
                    ->gameObject()
                    ->GetComponentsInChildren<engine::Text>(true);
  ASSERT_EQ(digits.size(), 4u);
  std::string shown;
  for (auto* d : digits) shown += d->text();
  EXPECT_EQ(shown, code->expectedCode);
  for (auto* d : digits) {
    EXPECT_GE(d->fontSize(), 40);
    EXPECT_LE(d->fontSize(), 69);
  }

  // The button looks at the length and not at the characters: " 123" enables it although it can't
  // match a code.
  struct Case {
    const char* text;
    bool enabled;
  } cases[] = {{"123", false}, {"12345", false}, {"1234", true}, {" 123", true}};
  for (const auto& c : cases) {
    code->input->set_text(c.text);
    EXPECT_EQ(code->confirmButton->interactable(), c.enabled) << c.text;
  }
}

TEST_F(WithdrawFormsTest, AWrongCodeFailsAndTheRightOnePasses) {
  for (bool right : {false, true}) {
    std::vector<QOR::ViewResult> results;
    QOR::ZEMORA_RewardUIRoot::Instance()->AddView<ZEMORA_VerificationCodeView>(
        {}, [&](QOR::ViewResult r) { results.push_back(r); });
    auto* code = WaitFor<ZEMORA_VerificationCodeView>();
    // The wrong code swaps the first digit for a blank, so 1234 becomes " 234". It keeps four
    // characters and can't equal the expected code by chance.
    code->input->set_text(right ? code->expectedCode : " " + code->expectedCode.substr(1));
    code->OnConfirm();
    const std::vector<QOR::ViewResult> expected = {
        QOR::ViewResult::ShowSuccess, right ? QOR::ViewResult::BusinessCompleted : QOR::ViewResult::BusinessFailed,
        QOR::ViewResult::Destroy};
    EXPECT_EQ(results, expected) << right;
    EXPECT_FALSE(Manager()->GetVerificationCodeDone());  // the withdraw path sets it
    // Lets the closed view go before the next pass waits for a view of the same type.
    Step();
  }
}

TEST_F(WithdrawFormsTest, TheSummaryRefreshesWhenAnAccountIsSaved) {
  auto* view = Open<ZEMORA_WithdrawView>();
  auto* summary = view->gameObject()->GetComponentInChildren<ZEMORA_AccountFill>(true);
  ASSERT_NE(summary, nullptr);
  engine::Transform* icon = summary->transform()->Find("Image_TypeIcon");
  auto account = [&] {
    return summary->transform()->Find("TMP_Account")->gameObject()->GetComponent<engine::Text>()->text();
  };
  EXPECT_FALSE(icon->gameObject()->activeSelf());
  const std::string before = account();

  UseAccount(T::PayPal, "carol@example.com");
  // Storing an account does not refresh the summary. The text changes when PayoutAccountSaved is
  // sent, so code that saves an account has to send it too.
  EXPECT_EQ(account(), before);
  EventCenter::Send(PayoutAccountSaved);
  EXPECT_EQ(account(), "carol@example.com");
}

}  // namespace
}  // namespace withdraw_test

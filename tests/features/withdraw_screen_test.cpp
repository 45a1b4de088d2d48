/*
 * Tests the withdraw screen from its cards to the paid order, together with the entrance button
 * and the two guides. A tap on a card's condition starts a path: the account form if no account is
 * stored, then the code view, then the confirmation, whose submit pays and turns the card to its
 * done state. The balance, counters and records are shared state outside the views, so tests set
 * them before opening the screen or refresh it explicitly. Steps between actions let views open,
 * close and report back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/framework/EventCenter.h"
#include "app/guides/GuideController.h"
#include "app/guides/GuideTipsBuilder.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/LocalData.h"
#include "app/storage/LocalizedTerms.h"
#include "app/views/ZEMORA_ToastView.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/withdraw/WithdrawTexts.h"
#include "features/withdraw/views/ZEMORA_CompeleteState.h"
#include "features/withdraw/views/ZEMORA_ConditionState.h"
#include "features/withdraw/views/ZEMORA_ConfirmAccountView.h"
#include "features/withdraw/views/ZEMORA_FillAccountView.h"
#include "features/withdraw/views/ZEMORA_VerificationCodeView.h"
#include "features/withdraw/views/ZEMORA_WithdrawEntrance.h"
#include "features/withdraw/views/ZEMORA_WithdrawItem.h"
#include "features/withdraw/views/ZEMORA_WithdrawItemCondition.h"
#include "features/withdraw/views/ZEMORA_WithdrawView.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameEvents.h"
#include "tests/features/WithdrawUiSupport.h"

using namespace zemora;

namespace withdraw_test {
namespace {

class WithdrawScreenTest : public WithdrawUiTest {
 protected:
  ZEMORA_WithdrawView* OpenScreen() {
    QOR::ZEMORA_RewardUIRoot::Instance()->AddView<ZEMORA_WithdrawView>();
    return WaitFor<ZEMORA_WithdrawView>();
  }
  // Skips references that no longer hold a card, and returns nullptr if the option has none.
  static ZEMORA_WithdrawItem* Card(ZEMORA_WithdrawView* view, int id) {
    for (const auto& card : view->cards()) {
      if (card && card->machine()->optionId == id) return card.Get();
    }
    return nullptr;
  }
  static ZEMORA_ConditionState* ConditionOf(ZEMORA_WithdrawItem* card) {
    return card->gameObject()->GetComponentInChildren<ZEMORA_ConditionState>(true);
  }
  static std::string TextOf(engine::Component* under, const char* path) {
    engine::Transform* t = under->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<engine::Text>()->text() : "<none>";
  }
  // A ready player: an account and the code passed.
  static void ReadyToPay() {
    UseAccount(WithdrawAccountType::PayPal, "alice@example.com");
    // With the code already passed, a tap leads straight to the confirmation.
    Manager()->SetVerificationCodeDone(true);
  }
};

// Five options give three cards: the ones with type 5 as first condition and with no condition at
// all get none. Option 2 also has a cash condition, but it comes second and does not decide the
// group.
TEST_F(WithdrawScreenTest, CardsAreGroupedByTheirFirstConditionType) {
  Serve("withdraw", R"({"levels":[{"id":1,"amount":1,"conditions":"[[1,10]]"},
                                  {"id":2,"amount":2,"conditions":"[[4,3],[1,10]]"},
                                  {"id":3,"amount":3,"conditions":"[[3,2]]"},
                                  {"id":4,"amount":4,"conditions":"[[5,1]]"},
                                  {"id":6,"amount":6,"conditions":"[]"}],"countries":[]})");
  ZEMORA_WithdrawView* view = OpenScreen();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->cards().size(), 3u);
  EXPECT_EQ(view->firstCard.Get(), Card(view, 1));
  engine::Transform* container = Card(view, 1)->transform()->parent();
  std::vector<std::string> order;
  // Headings and cards are children of one container, so their order shows which cards stand under
  // which heading.
  for (int i = 0; i < container->childCount(); ++i) order.push_back(container->GetChild(i)->gameObject()->name());
  const std::vector<std::string> expected = {"RecTrans_FlexContainer", "RecTrans_Image_Cash1",
                                             "WithdrawItemTemplate",   "WithdrawItemTemplate",
                                             "RecTrans_Image_Cash2",   "WithdrawItemTemplate_1"};
  EXPECT_EQ(order, expected);
}

TEST_F(WithdrawScreenTest, RowsShowProgressAndTheFingerOnlyWhenEveryConditionIsMet) {
  // Just short of the target on purpose. The text shows 99.9, the bar counts whole units, 99 / 100
  // = 0.99, and the row is not met.
  SetBalance(99.9);
  LocalData::SetWatermelonNumber(3);
  ZEMORA_WithdrawView* view = OpenScreen();
  ZEMORA_WithdrawItem* card = Card(view, 2);  // [[1,100],[4,3]], three rows
  ASSERT_NE(card, nullptr);
  auto rows = card->gameObject()->GetComponentsInChildren<ZEMORA_WithdrawItemCondition>(true);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(TextOf(rows[0], "Text_Condition"), "99.9/100");
  EXPECT_EQ(TextOf(rows[0], "TMP_ConditionDesc"), "Collect <sprite=0>100");
  EXPECT_FLOAT_EQ(rows[0]->transform()->Find("Image_Fill")->gameObject()->GetComponent<engine::Image>()->fillAmount(),
                  0.99f);
  EXPECT_EQ(TextOf(rows[1], "Text_Condition"), "3/3");
  EXPECT_EQ(TextOf(rows[1], "TMP_ConditionDesc"), "Collect <sprite=1>3");
  // The card has three rows but option 2 has two conditions, so the spare row is hidden.
  EXPECT_FALSE(rows[2]->gameObject()->activeSelf());
  ZEMORA_ConditionState* condition = ConditionOf(card);
  EXPECT_FALSE(condition->ready);
  EXPECT_FALSE(condition->GameObj_Finger->activeSelf());

  SetBalance(100);
  // The finger follows the state worked out here; the test calls it itself after changing the
  // balance.
  condition->UpdateState();
  EXPECT_TRUE(condition->ready);
  EXPECT_TRUE(condition->GameObj_Finger->activeSelf());
}

TEST_F(WithdrawScreenTest, RowsOfUnknownTypesAndZeroTargets) {
  ZEMORA_WithdrawView* view = OpenScreen();
  auto* row = Card(view, 1)->gameObject()->GetComponentsInChildren<ZEMORA_WithdrawItemCondition>(true)[1];
  ZEMORA_WithdrawItemCondition fresh;
  EXPECT_EQ(fresh.UpdateInfo(), 0);  // never initialised
  row->Init({9, 5});
  // Taken after Init, so the comparison shows what UpdateInfo alone does for an unknown type: it
  // returns 0 and leaves the text as it was.
  const std::string before = TextOf(row, "Text_Condition");
  EXPECT_EQ(row->UpdateInfo(), 0);
  EXPECT_EQ(TextOf(row, "Text_Condition"), before);
  // A target of 0 counts as met, while the bar stays at 0 instead of coming from a division by
  // zero.
  row->Init({2, 0});
  EXPECT_EQ(row->UpdateInfo(), 1);
  EXPECT_FLOAT_EQ(row->transform()->Find("Image_Fill")->gameObject()->GetComponent<engine::Image>()->fillAmount(), 0);
  LocalData::SetTotalAdCount(4);
  row->Init({2, 5});
  // The pair holds the condition type and what is still missing: 5 ads wanted, 4 seen, 1 to go.
  EXPECT_EQ(row->GetGap(), std::make_pair(2, 1));
}

// Both taps come before any step, so the second arrives while the first path is still opening. It
// must be ignored, or two confirmations could each pay. One payment leaves 130 - 100 = 30.
TEST_F(WithdrawScreenTest, ADoubleTapOpensOnePathAndPaysOnce) {
  ReadyToPay();
  SetBalance(130);
  ZEMORA_WithdrawView* view = OpenScreen();
  ZEMORA_ConditionState* condition = ConditionOf(Card(view, 1));
  condition->OnClick();
  condition->OnClick();
  auto* confirm = WaitFor<ZEMORA_ConfirmAccountView>();
  ASSERT_NE(confirm, nullptr);
  Step();
  EXPECT_EQ(QOR::ZEMORA_RewardUIRoot::Instance()
                ->gameObject()
                ->GetComponentsInChildren<ZEMORA_ConfirmAccountView>(true)
                .size(),
            1u);
  confirm->OnSubmit();
  condition->OnClick();  // the card is done now: nothing opens
  ASSERT_TRUE(WaitForAnswers());
  Step();

  EXPECT_DOUBLE_EQ(Balance(), 30);
  EXPECT_EQ(Manager()->GetWithdrawData(1).state, 3);
  EXPECT_EQ(PeerState()["withdraws"].size(), 1u);
  // The static flag is raised by completing option 1 and outlives the view object; closing the
  // screen clears it.
  EXPECT_TRUE(ZEMORA_WithdrawView::ShowWheelView);
}

// The rows look at each condition by itself, so 40 covers both 20 and 30 and the card is ready.
// Payment needs their sum, 50, and the confirmation has to check that again. On refusal nothing is
// charged or sent, and the path ends so the card can be tapped again.
TEST_F(WithdrawScreenTest, TheConfirmationRefusesWhatTheBalanceNoLongerCovers) {
  ReadyToPay();
  LocalData::SetTotalAdCount(5);
  SetBalance(40);  // each cash row (20, 30) is met, their sum is not
  ZEMORA_WithdrawView* view = OpenScreen();
  ZEMORA_ConditionState* condition = ConditionOf(Card(view, 5));
  ASSERT_TRUE(condition->ready);
  condition->OnClick();
  WaitFor<ZEMORA_ConfirmAccountView>()->OnSubmit();
  Step();
  EXPECT_DOUBLE_EQ(Balance(), 40);
  EXPECT_EQ(Manager()->GetWithdrawData(5).state, 0);
  EXPECT_FALSE(Manager()->PayoutInFlight());
  EXPECT_FALSE(condition->pathInProgress);
}

TEST_F(WithdrawScreenTest, WithoutAnAccountTheFormOpensAndClosingItEndsThePath) {
  SetBalance(130);
  ZEMORA_WithdrawView* view = OpenScreen();
  ZEMORA_ConditionState* condition = ConditionOf(Card(view, 1));
  condition->OnClick();
  // Leaving the form has to end the path, or pathInProgress would block the next tap below.
  WaitFor<ZEMORA_FillAccountView>()->OnLater();
  Step();
  EXPECT_FALSE(condition->pathInProgress);

  // The second tap walks the whole path. Each view is opened by the outcome of the one before it:
  // form, code, confirmation.
  condition->OnClick();
  auto* form = WaitFor<ZEMORA_FillAccountView>();
  form->accountField->set_text("bob@example.com");
  form->OnSubmit();
  auto* code = WaitFor<ZEMORA_VerificationCodeView>();
  ASSERT_NE(code, nullptr);
  code->input->set_text(code->expectedCode);
  code->OnConfirm();
  // Set by the path that opened the code view. The view opened on its own leaves it unset.
  EXPECT_TRUE(Manager()->GetVerificationCodeDone());
  auto* confirm = WaitFor<ZEMORA_ConfirmAccountView>();
  ASSERT_NE(confirm, nullptr);
  // Cancelling at the last view costs nothing: the balance stays at 130 and the record at state 0.
  confirm->OnCancel();
  Step();
  EXPECT_FALSE(condition->pathInProgress);
  EXPECT_DOUBLE_EQ(Balance(), 130);
  EXPECT_EQ(Manager()->GetWithdrawData(1).state, 0);
}

// 10 of 100 is not enough, so the tap stops before a path starts. Account and code are in place,
// which leaves the balance as the one reason.
TEST_F(WithdrawScreenTest, NotReadyShowsTheToastOnly) {
  ReadyToPay();
  SetBalance(10);
  ZEMORA_WithdrawView* view = OpenScreen();
  ZEMORA_ConditionState* condition = ConditionOf(Card(view, 1));
  condition->OnClick();
  Step();
  EXPECT_FALSE(condition->pathInProgress);
  EXPECT_EQ(engine::FindObjectOfType<ZEMORA_ConfirmAccountView>(), nullptr);
  EXPECT_NE(engine::FindObjectOfType<QOR::ZEMORA_ToastView>(), nullptr);
}

// WithdrawOptionCompleted is sent when a card enters its done state, also when the screen is
// opened again with a finished option, so listeners must cope with repeats. The animation belongs
// to the first completion alone.
TEST_F(WithdrawScreenTest, CompletionSendsItsEventsAndAnimatesOnlyTheFirstTime) {
  ReadyToPay();
  SetBalance(130);
  int completed = 0, animated = 0;
  EventCenter::AddListener(WithdrawOptionCompleted, CallBack<>::From([&] { ++completed; }));
  EventCenter::AddListener(CompletionAnimationStarted, CallBack<>::From([&] { ++animated; }));
  ZEMORA_WithdrawView* view = OpenScreen();
  ConditionOf(Card(view, 1))->OnClick();
  WaitFor<ZEMORA_ConfirmAccountView>()->OnSubmit();
  ASSERT_TRUE(WaitForAnswers());
  auto* done = Card(view, 1)->gameObject()->GetComponentInChildren<ZEMORA_CompeleteState>(true);
  EXPECT_TRUE(done->gameObject()->activeSelf());
  EXPECT_TRUE(done->Image_Type->gameObject()->activeSelf());  // refreshed on entering
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(animated, 1);

  view->Close();
  Step();
  ZEMORA_WithdrawView* again = OpenScreen();
  // The second count comes from building the card of the finished option 1, not from another
  // payment.
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(animated, 1);
  EXPECT_FALSE(ZEMORA_WithdrawView::ShowWheelView);  // cleared by the first close
  again->Close();
}

// The event goes out while the screen opens, so opening and closing is enough. The balance stays
// at 130, so option 1 is met at the second opening too, but its amount has been reported already.
TEST_F(WithdrawScreenTest, TheTaskEventIsSentOncePerAmountWhenOpenedReady) {
  SetBalance(130);
  auto count = [] {
    int n = 0;
    for (const auto& name : game_test::TrackedEvents()) n += name == "redeem_task_finish";
    return n;
  };
  OpenScreen()->Close();
  Step();
  EXPECT_EQ(count(), 1);  // option 1 (cash 100) is met, option 2 needs watermelons
  OpenScreen()->Close();
  Step();
  EXPECT_EQ(count(), 1);
}

// The entrance looks for the first option that isn't done. Marking 1, 2 and 5 done in turn moves
// it to 2 and then 5; after the last one nothing is open and it stays at 5.
TEST_F(WithdrawScreenTest, TheEntranceShowsTheFirstOpenOptionAndKeepsTheLast) {
  SetBalance(40);
  auto* host = engine::GameObject::Create("Host");
  auto* entrance = ZEMORA_WithdrawEntrance::Create(host->transform());
  ASSERT_NE(entrance, nullptr);
  EXPECT_EQ(entrance->currentOptionId, 1);
  EXPECT_EQ(TextOf(entrance, "Btn_WithdrawEntrance/TMP_Progress"), "40 / 100");
  EXPECT_EQ(TextOf(entrance, "Btn_WithdrawEntrance/TMP_GearAmount"), "$10.00");

  for (int id : {1, 2, 5}) {
    auto record = Manager()->GetWithdrawData(id);
    record.state = 3;
    Manager()->StoreWithdrawData(record);
    // Storing the record is not enough by itself: this event makes the entrance choose its option
    // again.
    EventCenter::Send(WithdrawOptionCompleted);
    if (id == 1) {
      EXPECT_EQ(entrance->currentOptionId, 2);
      LocalData::SetWatermelonNumber(1);
      entrance->RefreshProgress();
      EXPECT_EQ(TextOf(entrance, "Btn_WithdrawEntrance/TMP_Progress"), "1/100");
    }
  }
  EXPECT_EQ(entrance->currentOptionId, 5);
}

// Both views exist before there are options, so the entrance shows a target of 0 and the screen
// has no cards. The load event must then fill them in place, without being reopened.
TEST_F(WithdrawScreenTest, TheEntranceAndAnOpenScreenTakeOptionsThatTheSdkLoadsLate) {
  Serve("withdraw", "");  // the SDK has no module configuration yet
  SetBalance(40);
  auto* host = engine::GameObject::Create("Host");
  auto* entrance = ZEMORA_WithdrawEntrance::Create(host->transform());
  ASSERT_NE(entrance, nullptr);
  ZEMORA_WithdrawView* view = OpenScreen();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(TextOf(entrance, "Btn_WithdrawEntrance/TMP_Progress"), "40 / 0");
  EXPECT_TRUE(view->cards().empty());

  Serve("withdraw", kConfig);
  QOR::QORSDK::ModuleConfigLoaded().Invoke();
  Step();
  EXPECT_EQ(entrance->currentOptionId, 1);
  EXPECT_EQ(TextOf(entrance, "Btn_WithdrawEntrance/TMP_Progress"), "40 / 100");
  EXPECT_EQ(TextOf(entrance, "Btn_WithdrawEntrance/TMP_GearAmount"), "$10.00");
  EXPECT_TRUE(entrance->transform()->Find("Btn_WithdrawEntrance/Image_Type_1")->gameObject()->activeSelf());
  ASSERT_EQ(view->cards().size(), 3u);
  EXPECT_EQ(view->firstCard.Get(), Card(view, 1));
  EXPECT_EQ(TextOf(Card(view, 1), "Condition/TMP_Amount"), "$10.00");

  // A second document replaces the cards rather than adding to them.
  QOR::QORSDK::ModuleConfigLoaded().Invoke();
  Step();
  ASSERT_EQ(view->cards().size(), 3u);
  // Counts the objects in the container, because old cards left there would not show in cards().
  engine::Transform* container = Card(view, 1)->transform()->parent();
  int cards = 0;
  for (int i = 0; i < container->childCount(); ++i) {
    cards += container->GetChild(i)->gameObject()->GetComponent<ZEMORA_WithdrawItem>() != nullptr;
  }
  EXPECT_EQ(cards, 3);
}

// Two guides follow each other: one on the entrance button, then one on the first card. A flag is
// true while its guide is still to come and turns false when the guide is shown. The first needs a
// balance of 30, the threshold in the configuration, so 29 must show nothing.
TEST_F(WithdrawScreenTest, EachGuideComesOnceOverTheButtonItPointsAtAndEndsWithItsClick) {
  auto* game = QOR::ZEMORA_GameUIRoot::Instance();
  auto* entrance = ZEMORA_WithdrawEntrance::Create(game->transform());
  ASSERT_NE(entrance, nullptr);
  SetBalance(29);
  CurrencyManager::RaiseCurrencyChanged();
  Step();
  EXPECT_TRUE(LocalData::GetGuideWithdraw());
  EXPECT_EQ(engine::FindObjectOfType<QOR::GuideTip>(), nullptr);
  SetBalance(30);
  CurrencyManager::RaiseCurrencyChanged();
  // A second currency change at the same balance must not add another tip; the flag cleared by the
  // first one prevents it.
  CurrencyManager::RaiseCurrencyChanged();
  EXPECT_FALSE(LocalData::GetGuideWithdraw());
  EXPECT_TRUE(LocalData::GetGuideWithdraw1());
  auto* first = WaitFor<QOR::GuideTip>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(game->gameObject()->GetComponentsInChildren<QOR::GuideTip>().size(), 1u);
  auto* mask = first->gameObject()->GetComponentInChildren<QOR::GuideController>();
  ASSERT_NE(mask, nullptr);
  engine::Transform* button = entrance->transform()->Find("Btn_WithdrawEntrance");
  EXPECT_EQ(mask->target.Get(), button);
  EXPECT_TRUE(first->transform()->Find("Image_Finger")->gameObject()->activeSelf());
  // Over the game layer's views, under the reward layer's popups.
  EXPECT_EQ(first->GetComponent<engine::Canvas>()->sortingOrder(), game->BaseSortOrder() + kGuideOverLayer);
  EXPECT_FALSE(first->transform()->Find("Image_DialogBox")->gameObject()->activeSelf());

  // Clicks the real button, since the guide ends with the click on its target and the screen opens
  // from the same click.
  button->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();  // opens the screen too
  EXPECT_TRUE(first->ended());
  ZEMORA_WithdrawView* view = WaitFor<ZEMORA_WithdrawView>();
  Step();
  EXPECT_FALSE(LocalData::GetGuideWithdraw1());
  auto* second = WaitFor<QOR::GuideTip>();
  ASSERT_NE(second, nullptr);
  // The second guide needs the opened screen, because it points at the condition on the first
  // card.
  auto* condition = ConditionOf(view->firstCard.Get());
  EXPECT_EQ(second->gameObject()->GetComponentInChildren<QOR::GuideController>()->target.Get(), condition->transform());
  // The second guide is the reverse of the first: no finger, but a dialog box with text.
  EXPECT_FALSE(second->transform()->Find("Image_Finger")->gameObject()->activeSelf());
  // The tip has to sort above the screen it explains, or the screen would cover it.
  EXPECT_GT(second->GetComponent<engine::Canvas>()->sortingOrder(),
            view->GetComponent<engine::Canvas>()->sortingOrder());
  EXPECT_EQ(TextOf(second, "Image_DialogBox/TMP_DialogWithBox"), LocalizedTerms::Script::WithdrawGuideTips());
  // With 30 of 100 the option isn't ready, yet the click on the target still ends the guide.
  condition->button->onClick.Invoke();
  EXPECT_TRUE(second->ended());
}

}  // namespace
}  // namespace withdraw_test

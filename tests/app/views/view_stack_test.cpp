/*
 * Exercises how views are opened, stacked, queued and closed under a UI root, using small popup
 * classes whose templates are written to a test package. The fixture registers the classes,
 * installs the package and instantiates a root; tests then add views and step frames, since an
 * uncached template does not arrive within the call. Status callbacks append to a shared event
 * list, so a test can compare the whole order of results at once. Separate tests cover a missing
 * root, address names and the timing of toasts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/SystemTypes.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/views/ZEMORA_ToastView.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/app/views/test_package.h"

namespace zemora {
namespace {

using nlohmann::json;
using QOR::IGGView;
using QOR::ViewResult;

// The type name serves twice: as the component type in the template and, through its second piece,
// as the template's address. "ZEMORA_PopupA" therefore loads "PopupA", which must match the
// address given to the package.
#define TEST_VIEW(Class, Name)                     \
  class Class : public QOR::ZEMORA_GGView<Class> { \
   public:                                         \
    static constexpr const char* kTypeName = Name; \
  }

TEST_VIEW(PopupA, "ZEMORA_PopupA");
TEST_VIEW(PopupB, "ZEMORA_PopupB");
TEST_VIEW(PopupC, "ZEMORA_PopupC");
TEST_VIEW(CachedView, "ZEMORA_CachedView");
// Neither registered nor packaged, so its load must fail.
TEST_VIEW(MissingView, "ZEMORA_MissingView");

const char* Name(ViewResult r) {
  switch (r) {
    case ViewResult::ShowSuccess:
      return "ShowSuccess";
    case ViewResult::BusinessCompleted:
      return "BusinessCompleted";
    case ViewResult::BusinessFailed:
      return "BusinessFailed";
    case ViewResult::Destroy:
      return "Destroy";
  }
  return "?";
}

// Base sort order of the test root; views that take the next depth start one above it, at 101.
constexpr int kBase = 100;

class ViewStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSystemTypes();
    engine::ComponentRegistry::Register<PopupA>(PopupA::kTypeName);
    engine::ComponentRegistry::Register<PopupB>(PopupB::kTypeName);
    engine::ComponentRegistry::Register<PopupC>(PopupC::kTypeName);
    engine::ComponentRegistry::Register<CachedView>(CachedView::kTypeName);
    testing::TestPackage package;
    package.Add("PopupA", testing::ViewTemplate("PopupA", PopupA::kTypeName))
        .Add("PopupB", testing::ViewTemplate("PopupB", PopupB::kTypeName))
        .Add("PopupC", testing::ViewTemplate("PopupC", PopupC::kTypeName))
        .Add("CachedView", testing::ViewTemplate("CachedView", CachedView::kTypeName, true));
    package.Install(e);
    json root = {{"name", "RewardUIRoot"},
                 {"rect", json::object()},
                 {"components",
                  {{{"type", "Canvas"}, {"sortingOrder", kBase}},
                   {{"type", "ZEMORA_RewardUIRoot"}, {"m_baseSortOrder", kBase}}}}};
    engine::Instantiate(*engine::Template::FromJson("RewardUIRoot", root));
    this->root = QOR::ZEMORA_RewardUIRoot::Instance();
    ASSERT_NE(this->root, nullptr);
  }

  // A status callback that writes "<label>:<result>" to events.
  QOR::ViewResultCallback Record(const std::string& label) {
    return [this, label](ViewResult r) { events.push_back(label + ":" + Name(r)); };
  }
  // Steps two frames so that an uncached template has time to load. The callback writes to a
  // local, so the view has to appear within those frames. A negative order picks the overload that
  // takes the next free depth.
  template <class T>
  T* Open(int order = -1) {
    T* opened = nullptr;
    auto didShow = [&opened](T* v) { opened = v; };
    if (order < 0) {
      root->AddView<T>(didShow);
    } else {
      root->AddView<T>(order, didShow);
    }
    e.StepFrames(2);
    EXPECT_NE(opened, nullptr) << T::kTypeName;
    return opened;
  }
  int PopupSounds() const {
    int n = 0;
    for (const auto& s : engine::AudioManager::Played()) n += s.name == "popup";
    return n;
  }

  engine::Engine e;
  QOR::ZEMORA_RewardUIRoot* root = nullptr;
  std::vector<std::string> events;
};

TEST_F(ViewStackTest, DepthsFollowLoadOrderAndAreFreedOnClose) {
  PopupA* a = nullptr;
  PopupB* b = nullptr;
  root->AddView<PopupA>([&](PopupA* v) { a = v; });
  root->AddView<PopupB>([&](PopupB* v) { b = v; });
  e.StepFrames(2);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Depth(), kBase + 1);
  EXPECT_EQ(b->Depth(), kBase + 2);
  EXPECT_EQ(a->GetComponent<engine::Canvas>()->sortingOrder(), kBase + 1);
  EXPECT_EQ(root->ChildrenCount(), 2);

  // ChildrenCount falls within Close itself; no frame is stepped in between.
  a->Close();
  b->Close();
  EXPECT_EQ(root->ChildrenCount(), 0);
  // With 101 and 102 both given back, numbering starts again at 101.
  EXPECT_EQ(Open<PopupC>()->Depth(), kBase + 1);
}

TEST_F(ViewStackTest, AnOrderedViewNeitherTakesNorFreesANextDepth) {
  PopupA* a = Open<PopupA>();
  PopupB* ordered = Open<PopupB>(1);
  EXPECT_EQ(a->Depth(), kBase + 1);
  // An explicit order counts from the root's base, 100 + 1, and may equal a depth already in use.
  EXPECT_EQ(ordered->Depth(), kBase + 1);

  ordered->Close();
  // 103 would mean that the ordered view had used up a depth, 101 that closing it had given one
  // back.
  EXPECT_EQ(Open<PopupC>()->Depth(), kBase + 2);
}

TEST_F(ViewStackTest, CallbacksComeInOrderAndASecondCloseDoesNothing) {
  std::vector<int> depthAtShowSuccess;
  PopupA* shown = nullptr;
  root->AddView<PopupA>(
      [&](PopupA* v) {
        shown = v;
        events.push_back("didShow depth " + std::to_string(v->Depth()));
      },
      [&](ViewResult r) { events.push_back(std::string(Name(r)) + " open " + std::to_string(root->ChildrenCount())); });
  e.StepFrames(2);
  ASSERT_NE(shown, nullptr);
  shown->Close();
  shown->Close();
  // ShowSuccess comes before didShow, with the view already counted; at Destroy it no longer is.
  // The repeated Close adds no second Destroy.
  EXPECT_EQ(events, (std::vector<std::string>{"ShowSuccess open 1", "didShow depth " + std::to_string(kBase + 1),
                                              "Destroy open 0"}));
}

TEST_F(ViewStackTest, ASecondCloseDoesNotFreeADepthTakenSince) {
  Open<CachedView>()->Close();  // the template stays cached: the next one opens within the call
  PopupA* a = Open<PopupA>();
  a->Close();
  CachedView* c = nullptr;
  // Opened without a frame step, so it takes the depth a has just freed while a's object still
  // exists.
  root->AddView<CachedView>([&](CachedView* v) { c = v; });
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Depth(), kBase + 1);
  a->Close();  // same frame: a is not torn down yet
  // Had the second Close freed a depth again, PopupB would get 101, the depth c holds.
  EXPECT_EQ(Open<PopupB>()->Depth(), kBase + 2);
}

TEST_F(ViewStackTest, ThreeQueuedPopupsSoundAtOnceAndOpenOneAfterAnother) {
  std::vector<IGGView*> shown;
  std::vector<std::uint32_t> serials;
  auto didShow = [&](IGGView* v) {
    shown.push_back(v);
    serials.push_back(v->SerialId());
  };
  root->AddQueueView<PopupA>(didShow, Record("A"));
  root->AddQueueView<PopupB>(didShow, Record("B"));
  root->AddQueueView<PopupC>(didShow, Record("C"));
  // No frame has run yet, so the sounds come from queueing, not from opening. The length counts
  // the head that is loading as well as those waiting.
  EXPECT_EQ(PopupSounds(), 3);
  EXPECT_EQ(root->QueueLength(), 3u);

  for (const char* next : {"A", "B", "C"}) {
    e.StepFrames(3);
    ASSERT_EQ(root->ChildrenCount(), 1) << next;
    ASSERT_FALSE(shown.empty());
    shown.back()->Close();
  }
  e.StepFrames(3);
  EXPECT_EQ(serials, (std::vector<std::uint32_t>{1, 2, 3}));
  EXPECT_EQ(events, (std::vector<std::string>{"A:ShowSuccess", "A:Destroy", "B:ShowSuccess", "B:Destroy",
                                              "C:ShowSuccess", "C:Destroy"}));
  EXPECT_EQ(root->QueueLength(), 0u);
  // Still three: opening a queued view adds no sound of its own.
  EXPECT_EQ(PopupSounds(), 3);
}

TEST_F(ViewStackTest, ACachedHeadOpensWithinTheCloseOfThePreviousOne) {
  std::vector<IGGView*> shown;
  root->AddView<CachedView>({}, Record("warm-up"));  // loads the template into the cache
  e.StepFrames(2);
  root->transform()->GetChild(0)->gameObject()->GetComponent<CachedView>()->Close();
  events.clear();

  root->AddQueueView<CachedView>([&](IGGView* v) { shown.push_back(v); }, Record("first"));
  root->AddQueueView<CachedView>([&](IGGView* v) { shown.push_back(v); }, Record("second"));
  ASSERT_EQ(shown.size(), 1u);
  shown[0]->Close();
  // The next head opens before the closing view reports Destroy, so its ShowSuccess falls between
  // the two results of the first.
  EXPECT_EQ(events, (std::vector<std::string>{"first:ShowSuccess", "second:ShowSuccess", "first:Destroy"}));
}

TEST_F(ViewStackTest, ClosingADirectViewLeavesTheQueueAlone) {
  PopupA* direct = Open<PopupA>();
  root->AddQueueView<PopupB>({}, Record("B"));
  root->AddQueueView<PopupC>({}, Record("C"));
  e.StepFrames(2);
  direct->Close();
  e.StepFrames(2);
  // B is still open and C still waiting: closing the direct view must not count as the head
  // finishing.
  EXPECT_EQ(root->QueueLength(), 2u);
  EXPECT_EQ(events, std::vector<std::string>{"B:ShowSuccess"});
}

TEST_F(ViewStackTest, AFailedLoadCreatesNothingAndAFailedHeadLetsTheQueueGoOn) {
  engine::LogCapture log;
  root->AddView<MissingView>({}, Record("direct"));
  root->AddQueueView<MissingView>({}, Record("queued"));
  root->AddQueueView<PopupA>({}, Record("A"));
  e.StepFrames(4);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "view template MissingView failed to load"));
  // A failed load reports no status, neither directly nor from the queue; only A is recorded.
  EXPECT_EQ(events, std::vector<std::string>{"A:ShowSuccess"});
  EXPECT_EQ(root->ChildrenCount(), 1);
  // Compares the real child objects with the root's own count, so a leftover empty object would
  // show.
  EXPECT_EQ(root->transform()->childCount(), 1);
}

TEST_F(ViewStackTest, ACachedTemplateOpensWithinTheCallAndAnUncachedOneLoadsAgain) {
  struct Case {
    bool cache;
    bool openedWithinCall;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    IGGView* first = nullptr;
    // Takes the pointer by reference because an uncached view fills it in frames later, after this
    // lambda has returned.
    auto open = [&](IGGView*& out) {
      if (c.cache) {
        root->AddView<CachedView>([&out](CachedView* v) { out = v; });
      } else {
        root->AddView<PopupA>([&out](PopupA* v) { out = v; });
      }
    };
    open(first);
    e.StepFrames(2);
    ASSERT_NE(first, nullptr);
    std::string address = first->AddressName();
    first->Close();
    EXPECT_EQ(root->HasTemplate(address), c.cache) << address;

    IGGView* second = nullptr;
    open(second);
    // Checked before a step: the cached class is there at once, PopupA only after loading again.
    EXPECT_EQ(second != nullptr, c.openedWithinCall) << address;
    e.StepFrames(2);
    ASSERT_NE(second, nullptr) << address;
    second->Close();
    e.StepFrames(1);
  }
}

TEST_F(ViewStackTest, DelayedActionsRunOnceTheirTimeIsUpUnlessStopped) {
  int rootRuns = 0, stoppedRuns = 0, viewRuns = 0;
  root->InvokeDelay(0.5f, [&] { ++rootRuns; });
  root->InvokeDelayRealtime(0.5f, {});
  auto stopped = root->InvokeDelay(0.5f, [&] { ++stoppedRuns; });
  root->StopCoroutine(stopped);
  PopupA* view = Open<PopupA>();
  view->InvokeDelay(0.5f, [&] { ++viewRuns; });
  // The view's pending action must end with the view, so viewRuns stays at 0.
  view->Close();

  // The frames stepped by Open also count towards the 0.5 s, so the checks stay clear of the
  // limit: 0.4 s plus those frames, then 0.6 s plus them.
  e.StepSeconds(0.4f);
  EXPECT_EQ(rootRuns, 0);
  e.StepSeconds(0.2f);
  EXPECT_EQ(rootRuns, 1);
  EXPECT_EQ(stoppedRuns, 0);
  EXPECT_EQ(viewRuns, 0);
}

TEST(ViewStackRootTest, AMissingRootIsReportedAndGivesNull) {
  engine::Engine e;
  engine::LogCapture log;
  EXPECT_EQ(QOR::ZEMORA_GameUIRoot::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ZEMORA_GameUIRoot.Instance is missing"));
}

TEST(AddressNameTest, IsTheSecondPieceOfTheClassName) {
  // The name is cut at underscores and the second piece taken: a third piece is dropped, and a
  // name without an underscore comes back whole.
  EXPECT_EQ(QOR::GGRootBase::AddressNameOf("ZEMORA_GameView"), "GameView");
  EXPECT_EQ(QOR::GGRootBase::AddressNameOf("ZEMORA_Game_View"), "Game");
  EXPECT_EQ(QOR::GGRootBase::AddressNameOf("ToastView"), "ToastView");
}

class ToastViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSystemTypes();
    // Paths such as Toast/Text start from the view's own object; the child's y of 50 is what baseY
    // must pick up.
    json toast = {
        {"name", "ToastView"},
        {"rect", json::object()},
        {"components",
         {{{"type", "Canvas"}},
          {{"type", "ZEMORA_ToastView"}, {"toast", "Toast"}, {"contentText", "Toast/Text"}, {"canvasGroup", "Toast"}}}},
        {"children",
         {{{"name", "Toast"},
           {"transform", {{"position", {0, 50, 0}}}},
           {"components", {{{"type", "CanvasGroup"}}}},
           {"children", {{{"name", "Text"}, {"components", {{{"type", "Text"}}}}}}}}}}};
    testing::TestPackage().Add("ToastView", toast).Install(e);
    json root = {{"name", "ToastUIRoot"}, {"components", {{{"type", "ZEMORA_ToastUIRoot"}}}}};
    engine::Instantiate(*engine::Template::FromJson("ToastUIRoot", root));
  }
  std::vector<QOR::ZEMORA_ToastView*> Toasts() {
    std::vector<QOR::ZEMORA_ToastView*> out;
    for (auto* t : QOR::ZEMORA_ToastUIRoot::Instance()->transform()->children()) {
      if (auto* v = t->gameObject()->GetComponent<QOR::ZEMORA_ToastView>()) out.push_back(v);
    }
    return out;
  }
  engine::Engine e;
};

TEST_F(ToastViewTest, FadesInStaysAndClosesAfterItsDurationPlusTheFade) {
  QOR::ZEMORA_ToastView::Show("short", 1.0f);
  QOR::ZEMORA_ToastView::Show("long", 2.0f);
  e.StepFrames(2);
  auto toasts = Toasts();
  ASSERT_EQ(toasts.size(), 2u);
  // Children follow the order of the Show calls, so the first is the one with 1 s.
  auto* shortToast = toasts[0];
  EXPECT_EQ(shortToast->contentText->text(), "short");
  EXPECT_FLOAT_EQ(shortToast->baseY, 50.0f);

  e.StepSeconds(0.35f);
  EXPECT_FLOAT_EQ(shortToast->canvasGroup->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(shortToast->toast->localPosition().y, 50.0f);
  e.StepSeconds(0.9f);  // 1.25 s: fading out
  // The fade-out adds to the duration, so the 1 s toast is still open at 1.25 s.
  EXPECT_EQ(Toasts().size(), 2u);
  EXPECT_TRUE(shortToast->isShowing);
  e.StepSeconds(0.1f);  // 1.35 s
  // Asks for the list afresh, since shortToast has left the root and must not be used any more.
  EXPECT_EQ(Toasts().size(), 1u);
  EXPECT_EQ(Toasts()[0]->contentText->text(), "long");
  e.StepSeconds(1.0f);  // 2.35 s
  EXPECT_TRUE(Toasts().empty());
}

}  // namespace
}  // namespace zemora

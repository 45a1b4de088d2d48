/*
 * Tests guide tips, which point a user at a target with a dialog, a finger and a mask that leaves
 * a hole over the target. The fixture builds a canvas with one target, instantiates a tip from a
 * JSON template and hands both to the builder, while a counter behind onDone records how often a
 * tip has ended. The tests then play user and clock by invoking widget events and stepping the
 * engine. They check the layout, the ways of ending, the mask's material values and hit test, and
 * loading the template from a package.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/guides/GuideController.h"
#include "app/guides/GuideTipsBuilder.h"
#include "app/startup/SystemTypes.h"
#include "app/ui/EventPermeate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/app/views/test_package.h"

namespace {

using nlohmann::json;
using QOR::GuideCompletion;
using QOR::GuideMaskShape;

// One binder entry that ties a name to a node path. Without a component the path stands alone as a
// string; with one, Item("TMP_Dialog", "Dialog", "Text") gives an object with ref "Dialog" and
// component "Text".
json Item(const std::string& name, const std::string& path, const std::string& component = "") {
  json obj = component.empty() ? json(path) : json{{"ref", path}, {"component", component}};
  return {{"name", name}, {"obj", obj}};
}

// A tip prefab in miniature. The paths in the binder items have to match the names of the children
// further down, so rename both together. Passing false leaves out the two material names, which
// the error test needs.
json GuideTemplate(bool materials = true) {
  json mask = {{"type", "GuideController"}};
  if (materials) {
    mask["rectMat"] = "GuideRect";
    mask["circleMat"] = "GuideCircle";
  }
  return {{"name", "Guide"},
          {"rect", json::object()},
          {"components",
           {{{"type", "ZEMORA_PrefabBinder"},
             {"items",
              {Item("TMP_Dialog", "Dialog", "Text"), Item("GameObj_Image_DialogBox", "Box"),
               Item("RecTrans_Image_DialogBox", "Box", "RectTransform"), Item("TMP_DialogWithBox", "Box/Text", "Text"),
               Item("RecTrans_Image_Finger", "Finger", "RectTransform"),
               Item("GuideController_Image_GuideMask", "Mask", "GuideController")}}}}},
          {"children",
           {{{"name", "Dialog"}, {"rect", json::object()}, {"components", {{{"type", "Text"}}}}},
            {{"name", "Box"},
             {"rect", json::object()},
             {"children", {{{"name", "Text"}, {"rect", json::object()}, {"components", {{{"type", "Text"}}}}}}}},
            {{"name", "Finger"}, {"rect", json::object()}},
            {{"name", "Mask"},
             {"rect", json::object()},
             {"components",
              {{{"type", "Image"}},
               mask,
               {{"type", "RectGuide"}},
               {{"type", "CircleGuide"}},
               {{"type", "EventPermeate"}}}}}}}};
}

// Gives each test its own engine, canvas and target. The engine is a member and so exists before
// SetUp runs, which is needed because SetUp creates its objects through Engine::Current().
class GuideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zemora::RegisterSystemTypes();
    canvas_ = engine::Engine::Current().CreateGameObject("Canvas", std::make_unique<engine::RectTransform>());
    canvas_->AddComponent<engine::Canvas>();
    auto* targetGo = engine::Engine::Current().CreateGameObject("Target", std::make_unique<engine::RectTransform>());
    target_ = targetGo->transformAs<engine::RectTransform>();
    target_->SetParent(canvas_->transform(), false);
    // The half extents are 50 and 20. The mask tests compare against these numbers and against the
    // position (200, 300), so a change here has to be carried over to them.
    target_->set_sizeDelta({100, 40});
    target_->set_anchoredPosition({200, 300});
    target_->gameObject()->AddComponent<engine::Image>();
    engine_.StepFrames(1);
  }
  engine::RectTransform* Parent() { return canvas_->transformAs<engine::RectTransform>(); }
  // Builds a tip directly, without the package load that Show goes through. It returns a raw
  // pointer, so a test in which the tip ends itself should hold it in a Handle.
  engine::GameObject* Tip(QOR::GuideTipData data, bool materials = true) {
    auto t = engine::Template::FromJson("Guide", GuideTemplate(materials));
    engine::GameObject* tip = engine::Instantiate(*t, Parent(), false);
    QOR::GuideTipsBuilder::Build(tip, target_, std::move(data));
    return tip;
  }
  // Walks the path one name at a time and returns null when a node is missing. If siblings share a
  // name the last one wins, as the loop does not stop at a match. GameObject is treated apart
  // because it is not a component that GetComponent could find.
  template <class T>
  T* Child(engine::GameObject* tip, const std::string& path) {
    engine::Transform* t = tip->transform();
    std::size_t start = 0;
    while (start <= path.size()) {
      // For "Box/Text" the first pass finds the slash at 3 and moves start to 4. The second finds
      // no slash, takes "Text" and leaves the loop.
      auto end = path.find('/', start);
      std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
      engine::Transform* next = nullptr;
      for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->name() == name) next = t->GetChild(i);
      if (!next) return nullptr;
      t = next;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return t->gameObject();
    } else {
      return t->gameObject()->GetComponent<T>();
    }
  }
  // A bare starting point with just the canvas and the counter, to which each test adds what it
  // needs. The callback captures the fixture, so done_ adds up over the tips of a test.
  QOR::GuideTipData Data() {
    QOR::GuideTipData d;
    d.canvas = canvas_->GetComponent<engine::Canvas>();
    d.onDone = [this] { ++done_; };
    return d;
  }

  engine::Engine engine_;
  engine::GameObject* canvas_ = nullptr;
  engine::RectTransform* target_ = nullptr;
  int done_ = 0;
};

TEST_F(GuideTest, DialogForms) {
  struct Case {
    std::string name;
    std::string text;
    bool withBox;
    engine::Vector3 position;
    bool plainShown, boxShown;
  };
  // The two empty rows differ only in the box flag, which shows that it is the missing text that
  // hides the nodes.
  for (const auto& c : std::vector<Case>{{"empty hides both", "", true, {}, false, false},
                                         {"empty plain", "", false, {}, false, false},
                                         {"plain", "Hi", false, {10, 20, 0}, true, false},
                                         {"box", "Hi", true, {}, false, true}}) {
    auto d = Data();
    d.dialogText = c.text;
    d.dialogWithBox = c.withBox;
    d.dialogPosition = c.position;
    d.dialogBoxOffset = {5, 6, 0};
    d.dialogBoxSize = {300, 80};
    engine::GameObject* tip = Tip(d);
    EXPECT_EQ(Child<engine::GameObject>(tip, "Dialog")->activeSelf(), c.plainShown) << c.name;
    EXPECT_EQ(Child<engine::GameObject>(tip, "Box")->activeSelf(), c.boxShown) << c.name;
    if (c.name == "plain") {
      EXPECT_EQ(Child<engine::Text>(tip, "Dialog")->text(), "Hi");
      // The row gave (10, 20, 0), so the expected local position has twice the given x and y.
      EXPECT_EQ(Child<engine::Transform>(tip, "Dialog")->localPosition(), (engine::Vector3{20, 40, 0}));
    }
    if (c.name == "box") {
      auto* box = Child<engine::RectTransform>(tip, "Box");
      EXPECT_EQ(Child<engine::Text>(tip, "Box/Text")->text(), "Hi");
      EXPECT_EQ(box->sizeDelta(), (engine::Vector2{300, 80}));
      // The box is checked in world space, as the target's position plus the offset (5, 6), while
      // the plain dialog above is checked by its local position.
      engine::Vector3 onTarget = target_->position();
      EXPECT_NEAR(box->position().x, onTarget.x + 5, 1e-3);
      EXPECT_NEAR(box->position().y, onTarget.y + 6, 1e-3);
    }
    engine::Destroy(tip);
    engine_.StepFrames(1);
  }
}

TEST_F(GuideTest, EveryEndingRunsOnDoneOnceAndLeavesNothingBehind) {
  struct Case {
    std::string name;
    GuideCompletion completion;
    bool maskClick;
    float autoClose;
  };
  for (const auto& c : std::vector<Case>{{"button", GuideCompletion::ButtonClick, false, 0},
                                         {"toggle", GuideCompletion::ToggleClick, false, 0},
                                         {"scroll", GuideCompletion::ScrollRectDrag, false, 0},
                                         {"mask", GuideCompletion::ButtonClick, true, 0},
                                         {"time-out", GuideCompletion::ButtonClick, false, 1.0f}}) {
    done_ = 0;
    // The rows share one target, so the ScrollRect is added in the first row and found again in
    // the later ones.
    auto* scroll = target_->gameObject()->GetComponent<engine::ScrollRect>();
    if (!scroll) scroll = target_->gameObject()->AddComponent<engine::ScrollRect>();
    auto d = Data();
    d.completion = c.completion;
    d.showMask = true;
    d.maskClickCompletes = c.maskClick;
    d.autoCloseSeconds = c.autoClose;
    d.showFinger = true;
    d.fingerMotion = 1;
    d.fingerMotionDistance = 30;
    // The tip destroys itself in this test. A Handle then tests false, where a raw pointer would
    // dangle.
    engine::Handle<engine::GameObject> tip(Tip(d));
    // SetUp gives the target no Button, so the one used in the first row comes from the builder.
    // The lookup therefore has to follow Tip.
    auto* button = target_->gameObject()->GetComponent<engine::Button>();
    if (c.name == "button") button->onClick.Invoke();
    if (c.name == "toggle") target_->gameObject()->GetComponent<engine::Toggle>()->onValueChanged.Invoke(true);
    if (c.name == "scroll") scroll->onValueChanged.Invoke({0, 1});
    if (c.name == "mask") Child<engine::Button>(tip.Get(), "Mask")->onClick.Invoke();
    // 1.2 s is past the 1 s of autoCloseSeconds in this row.
    if (c.name == "time-out") engine_.StepSeconds(1.2f);
    engine_.StepFrames(2);
    EXPECT_EQ(done_, 1) << c.name;
    EXPECT_FALSE(tip) << c.name << ": the tip is destroyed";
    // The target carries nothing of the tip any more.
    if (button) button->onClick.Invoke();
    // Each possible source fires once more and the clock runs 1.5 s, longer than the auto close. A
    // listener or timer left behind would raise done_ to 2.
    if (auto* toggle = target_->gameObject()->GetComponent<engine::Toggle>()) toggle->onValueChanged.Invoke(false);
    scroll->onValueChanged.Invoke({1, 0});
    engine_.StepSeconds(1.5f);
    EXPECT_EQ(done_, 1) << c.name;
    // The count also catches a listener that is still registered but no longer raises done_.
    if (button) {
      EXPECT_EQ(button->onClick.Count(), 0u) << c.name;
    }
  }
}

TEST_F(GuideTest, NoEndingKeepsTheTipAndNoCompletionAddsNoButton) {
  auto d = Data();
  engine::Handle<engine::GameObject> tip(Tip(d));
  // No auto close was set, so the passing of time alone must not end the tip.
  engine_.StepSeconds(5);
  EXPECT_TRUE(tip);
  EXPECT_EQ(done_, 0);
  EXPECT_EQ(target_->gameObject()->GetComponent<engine::Button>(), nullptr);
  engine::Destroy(tip.Get());
  engine_.StepFrames(1);
  EXPECT_EQ(done_, 0) << "a tip torn down without ending runs nothing";
}

TEST_F(GuideTest, MaskHoleShrinksOntoTheTarget) {
  for (auto shape : {GuideMaskShape::Circle, GuideMaskShape::Rect}) {
    auto d = Data();
    d.showMask = true;
    d.maskShape = shape;
    engine::GameObject* tip = Tip(d);
    auto* image = Child<engine::Image>(tip, "Mask");
    auto material = image->material();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shaderName(), shape == GuideMaskShape::Circle ? "GuideCircle" : "GuideRect");
    engine::Vector4 c = material->GetVector("_Center");
    EXPECT_NEAR(c.x, 200, 1e-3);
    EXPECT_NEAR(c.y, 300, 1e-3);
    // The circle reaches the corners of the target: sqrt(2500 + 400) is about 53.85.
    const float radius = std::sqrt(50.0f * 50.0f + 20.0f * 20.0f);
    if (shape == GuideMaskShape::Circle) {
      // The hole starts at three times its final size, about 161.6 for the circle and 150 by 60 in
      // half extents for the rectangle.
      EXPECT_NEAR(material->GetFloat("_Slider"), 3 * radius, 1e-3);
      EXPECT_EQ(Child<QOR::EventPermeate>(tip, "Mask")->target.Get(), target_->gameObject());
    } else {
      EXPECT_NEAR(material->GetFloat("_SliderX"), 150, 1e-3);
      EXPECT_NEAR(material->GetFloat("_SliderY"), 60, 1e-3);
    }
    // The shrink has to be over within 0.6 s, as the final values are compared next.
    engine_.StepSeconds(0.6f);
    if (shape == GuideMaskShape::Circle) {
      EXPECT_NEAR(material->GetFloat("_Slider"), radius, 1e-3) << "the final hole is the target's";
    } else {
      EXPECT_NEAR(material->GetFloat("_SliderX"), 50, 1e-3);
      EXPECT_NEAR(material->GetFloat("_SliderY"), 20, 1e-3);
    }
    auto* controller = Child<QOR::GuideController>(tip, "Mask");
    // A false result lets the click pass through the hole to the target, while true makes the mask
    // take it. The outer point lies 80 to the right of the centre, beyond both the half width of
    // 50 and the radius of 53.85.
    engine::Vector2 inside = engine::RectTransformUtility::WorldToScreenPoint(nullptr, target_->position());
    engine::Vector2 outside{inside.x + 80, inside.y};
    EXPECT_FALSE(controller->IsRaycastLocationValid(inside, nullptr));
    EXPECT_TRUE(controller->IsRaycastLocationValid(outside, nullptr));
    // Without a target there is no hole, so the mask now takes the hit at the same inner point.
    controller->target.Reset();
    EXPECT_TRUE(controller->IsRaycastLocationValid(inside, nullptr));
    engine::Destroy(tip);
    engine_.StepFrames(1);
  }
}

TEST_F(GuideTest, ZeroDurationAppliesTheFinalHoleAtOnce) {
  auto t = engine::Template::FromJson("Guide", GuideTemplate());
  engine::GameObject* tip = engine::Instantiate(*t, Parent(), false);
  auto* controller = Child<QOR::GuideController>(tip, "Mask");
  // The last argument is the duration. No frame is stepped before the check, so Guide itself has
  // to write the final radius and not the threefold starting value.
  controller->Guide(canvas_->GetComponent<engine::Canvas>(), target_, GuideMaskShape::Circle, 3, 0);
  auto material = Child<engine::Image>(tip, "Mask")->material();
  EXPECT_NEAR(material->GetFloat("_Slider"), std::sqrt(50.0f * 50.0f + 20.0f * 20.0f), 1e-3);
}

TEST_F(GuideTest, AMaskWithoutImageOrMaterialsSaysSo) {
  engine::LogCapture log;
  Tip(Data(), false);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "材质未赋值"));
  auto* go = engine::Engine::Current().CreateGameObject("Bare", std::make_unique<engine::RectTransform>());
  // The error is expected as soon as the component is added to an object without an Image, with no
  // frame stepped and no call to Guide.
  go->AddComponent<QOR::GuideController>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "mask初始化失败"));
}

TEST_F(GuideTest, ShowLoadsTheTemplateAndSkipsATargetGoneMeanwhile) {
  zemora::testing::TestPackage package;
  package.Add("Guide", GuideTemplate());
  package.Install(engine_);
  auto d = Data();
  d.dialogText = "Hello";
  QOR::GuideTipsBuilder::Show(Parent(), target_, d);
  engine_.StepFrames(5);
  // Show is used here without a returned tip, so the test finds it among the children of the
  // canvas by its GuideTip component.
  engine::Transform* shown = nullptr;
  for (int i = 0; i < Parent()->childCount(); ++i)
    if (Parent()->GetChild(i)->gameObject()->GetComponent<QOR::GuideTip>()) shown = Parent()->GetChild(i);
  ASSERT_NE(shown, nullptr);

  auto* other = engine::Engine::Current().CreateGameObject("Other", std::make_unique<engine::RectTransform>());
  other->transform()->SetParent(canvas_->transform(), false);
  // Counted while Other is still on the canvas. Its removal lowers the count by one; a tip created
  // by mistake would bring the count back to this value.
  const int before = Parent()->childCount();
  QOR::GuideTipsBuilder::Show(Parent(), other->transformAs<engine::RectTransform>(), d);
  // Destroyed after Show but before a frame is stepped, so the target is lost while the request is
  // pending.
  engine::Destroy(other);
  engine_.StepFrames(5);
  EXPECT_EQ(Parent()->childCount(), before - 1) << "no tip for a target that is gone";
}

}  // namespace

/*
 * Checks that animation clips start by trigger or by name, run on scaled time and call methods on
 * components through timed events. The fixture instantiates a template whose "close" clip destroys
 * the view at its end, so most tests read the result from whether the view handle is still valid.
 * Time moves only when a test steps the engine.
 */
#include "engine/ui/Animator.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace engine::testing {
namespace {

// A view whose close animation ends by calling its Close method.
class TestRewardView : public Component, public AnimationEventTarget {
 public:
  const char* TypeName() const override { return "ZEMORA_TestRewardView"; }
  // The return value says whether the method was answered. A false result is what leads to the
  // "has no receiver" warning tested below.
  bool InvokeAnimationEvent(const std::string& method) override {
    if (method == "Close") {
      ++closes;
      Destroy(gameObject());
      return true;
    }
    if (method == "Fail") throw std::runtime_error("close failed");
    return false;
  }
  int closes = 0;
};

class AnimatorTest : public UiTest {
 protected:
  AnimatorTest() {
    // Registered before the template is instantiated, because the template refers to the component
    // by this type name.
    ComponentRegistry::Register<TestRewardView>("ZEMORA_TestRewardView");
    auto t = Template::FromJson("RewardView", nlohmann::json::parse(R"({
      "name": "RewardView", "rect": {},
      "components": [
        {"type": "ZEMORA_TestRewardView"},
        {"type": "Animator", "clips": [
          {"trigger": "close", "duration": 0.25,
           "events": [{"time": 0.25, "component": "ZEMORA_TestRewardView", "method": "Close"}]},
          {"name": "Broken", "duration": 0.1,
           "events": [{"time": 0.05, "component": "ZEMORA_TestRewardView", "method": "Fail"},
                      {"time": 0.05, "method": "Missing"}]}
        ]}
      ]})"));
    view_ = Instantiate(*t);
    animator_ = view_->GetComponent<Animator>();
  }
  // A handle rather than a raw pointer, since it tests false once the view is destroyed.
  Handle<GameObject> view_;
  Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysTheClipWhichEndsByCallingTheComponent) {
  ASSERT_NE(animator_, nullptr);
  Handle<TestRewardView> target = view_->GetComponent<TestRewardView>();
  animator_->SetTrigger("close");
  // 0.2 s stays short of the event at 0.25 s; the next 0.1 s brings the clip to 0.3 s and past it.
  engine_.StepSeconds(0.2f);
  ASSERT_TRUE(view_);
  EXPECT_EQ(target->closes, 0);
  EXPECT_EQ(animator_->currentState(), "close");
  engine_.StepSeconds(0.1f);
  EXPECT_FALSE(view_) << "Close destroyed the view";
}

TEST_F(AnimatorTest, ClipRunsOnScaledTime) {
  Time::set_timeScale(0.5f);
  animator_->SetTrigger("close");
  // At half speed 0.4 s moves the clip by 0.2 s. The further 0.15 s brings it to 0.275 s, past the
  // event at 0.25 s.
  engine_.StepSeconds(0.4f);
  EXPECT_TRUE(view_);
  engine_.StepSeconds(0.15f);
  EXPECT_FALSE(view_);
}

TEST_F(AnimatorTest, TriggerWithoutAClipDoesNothingQuietly) {
  LogCapture log;
  animator_->SetTrigger("open");
  engine_.StepSeconds(1);
  EXPECT_TRUE(view_);
  EXPECT_FALSE(animator_->isPlaying());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AnimatorTest, ResetTriggerBeforeTheUpdateCancelsIt) {
  animator_->SetTrigger("close");
  // No frame runs between the two calls, so the trigger is withdrawn before an update can consume
  // it.
  animator_->ResetTrigger("close");
  engine_.StepSeconds(1);
  EXPECT_TRUE(view_);
}

TEST_F(AnimatorTest, FailingAndUnansweredEventsAreLoggedAndTheFrameGoesOn) {
  LogCapture log;
  // Both events of this clip lie at 0.05 s: the first throws and the second finds no component
  // that answers. Seeing both log entries shows that the exception did not stop the second event.
  animator_->Play("Broken");
  engine_.StepSeconds(0.2f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "close failed"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Missing\" has no receiver"));
  EXPECT_FALSE(animator_->isPlaying());

  animator_->Play("Nowhere");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state \"Nowhere\""));
}

}  // namespace
}  // namespace engine::testing

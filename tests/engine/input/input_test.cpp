/*
 * Drives Input through InputInjector and checks what game code sees frame by frame. Injected
 * events wait in a queue until Engine::StepFrames takes them up, and a press and its release never
 * share a frame. Several tests condense the three mouse button queries into one letter per frame,
 * so that a whole sequence compares as a string. Each test makes its own Engine, and injection
 * comes after that.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputInjector.h"

namespace engine {
namespace {

// One letter per frame: D pressed this frame, H held, U released this frame, - idle.
char FrameLetter() {
  bool down = Input::GetMouseButtonDown(0), held = Input::GetMouseButton(0), up = Input::GetMouseButtonUp(0);
  if (down && held && !up) return 'D';
  if (held && !down && !up) return 'H';
  if (up && !down && !held) return 'U';
  if (!down && !held && !up) return '-';
  // Any other mix, such as down and up in the same frame, becomes a letter no expected string
  // contains, so the test fails visibly.
  return '?';
}

std::string Frames(Engine& e, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    // Steps singly because the pressed and released flags hold for one frame only; stepping n at
    // once would show just the last one.
    e.StepFrames(1);
    out += FrameLetter();
  }
  return out;
}

TEST(Input, TapIsDownOneFrameAndUpTheNext) {
  Engine e;
  InputInjector::Tap({120, 340});
  e.StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(120, 340, 0));
  EXPECT_EQ(Input::touchCount(), 1);
  const PointerState& p = Input::primaryPointer();
  EXPECT_EQ(p.pointerId, 0);
  EXPECT_TRUE(p.pressedThisFrame);

  e.StepFrames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::primaryPointer().releasedThisFrame);
  EXPECT_EQ(Input::touchCount(), 1);  // a touch that ended this frame still counts

  e.StepFrames(1);
  EXPECT_EQ(FrameLetter(), '-');
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), Vector3(120, 340, 0));  // the pointer stays where it lifted
}

struct SequenceCase {
  const char* name;
  std::function<void()> inject;
  std::string frames;
  // googletest finds this friend by argument lookup and prints the case name in place of the raw
  // bytes of the struct.
  friend void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }
};

class InputSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(InputSequenceTest, EventsQueuedTogetherMakeOneChangePerFrame) {
  Engine e;
  GetParam().inject();
  // The expected string also sets the number of frames, so a trailing "-" or "H" checks that the
  // state settles.
  EXPECT_EQ(Frames(e, static_cast<int>(GetParam().frames.size())), GetParam().frames);
}

// The last argument makes the case name part of the test name, so names have to be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Sequences, InputSequenceTest,
                         ::testing::Values(SequenceCase{"Held",
                                                        [] {
                                                          InputInjector::PointerDown({1, 1});
                                                        },
                                                        "DHH"},
                                           SequenceCase{"DownThenUp",
                                                        [] {
                                                          InputInjector::PointerDown({1, 1});
                                                          InputInjector::PointerUp({1, 1});
                                                        },
                                                        "DU-"},
                                           SequenceCase{"TwoTaps",
                                                        [] {
                                                          InputInjector::Tap({1, 1});
                                                          // Four queued events take four frames: down, up,
                                                          // down, up, then idle.
                                                          InputInjector::Tap({2, 2});
                                                        },
                                                        "DUDU-"},
                                           SequenceCase{"UpWithoutDown",
                                                        [] {
                                                          // A release with no press before it gives no 'U'
                                                          // frame.
                                                          InputInjector::PointerUp({1, 1});
                                                        },
                                                        "--"},
                                           SequenceCase{"RepeatedDown",
                                                        [] {
                                                          InputInjector::PointerDown({1, 1});
                                                          InputInjector::PointerDown({2, 2});
                                                          // The second press, while the pointer is already
                                                          // down, neither adds a frame nor a second 'D', so
                                                          // the release follows in frame two.
                                                          InputInjector::PointerUp();
                                                        },
                                                        "DU-"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Input, DragFollowsMovesAndReleasesWhereThePointerIs) {
  Engine e;
  InputInjector::PointerDown({10, 10});
  e.StepFrames(1);
  InputInjector::PointerMove({20, 15});
  // Moves do not take a frame each: both apply in the next step and only the last position, (30,
  // 20), is visible.
  InputInjector::PointerMove({30, 20});
  e.StepFrames(1);
  EXPECT_EQ(FrameLetter(), 'H');
  EXPECT_EQ(Input::mousePosition(), Vector3(30, 20, 0));
  InputInjector::PointerMove({40, 25});
  // Without an argument the release happens where the pointer is, here at (40, 25), and in the
  // same frame as the move before it.
  InputInjector::PointerUp();
  e.StepFrames(1);
  EXPECT_EQ(FrameLetter(), 'U');
  EXPECT_EQ(Input::mousePosition(), Vector3(40, 25, 0));
}

TEST(Input, MovesAfterAWaitingReleaseWaitWithIt) {
  Engine e;
  InputInjector::PointerDown({10, 10});
  InputInjector::PointerUp({10, 10});
  // Order is kept across the wait: frame one takes only the press, so the position stays (10, 10),
  // and frame two takes the release and then the move. Applying the move early would shift the
  // press.
  InputInjector::PointerMove({50, 50});
  e.StepFrames(1);
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 10, 0));
  e.StepFrames(1);
  EXPECT_EQ(Input::mousePosition(), Vector3(50, 50, 0));
}

// Records what Update saw, and taps from its first Update.
class TapRecorder : public Component {
 public:
  void Update() override {
    seen += FrameLetter();
    // The length is 1 only in the first Update, so exactly one tap is injected.
    if (seen.size() == 1) InputInjector::Tap({5, 5});
  }
  std::string seen;
};

TEST(Input, ATapInjectedDuringAFrameShowsFromTheNextFrame) {
  Engine e;
  auto* recorder = GameObject::Create("Recorder")->AddComponent<TapRecorder>();
  e.StepFrames(4);
  // The first letter is recorded before the tap is injected. Frame two shows the press, frame
  // three the release, and frame four is idle.
  EXPECT_EQ(recorder->seen, "-DU-");
}

TEST(Input, OnlyThePrimaryButtonExists) {
  Engine e;
  InputInjector::PointerDown({1, 1});
  e.StepFrames(1);
  // Button 0 is held during this loop, so a query that ignored its argument would return true
  // here.
  for (int button : {1, 2, -1}) {
    EXPECT_FALSE(Input::GetMouseButtonDown(button));
    EXPECT_FALSE(Input::GetMouseButton(button));
  }
}

TEST(Input, EachEngineStartsWithThePointerUp) {
  {
    // The scope destroys this engine while the button is still down. Input is read through static
    // calls, so a press left over would show up in the second engine.
    Engine first;
    InputInjector::PointerDown({1, 1});
    first.StepFrames(1);
    ASSERT_TRUE(Input::GetMouseButton(0));
  }
  Engine second;
  second.StepFrames(1);
  EXPECT_EQ(FrameLetter(), '-');
}

}  // namespace
}  // namespace engine

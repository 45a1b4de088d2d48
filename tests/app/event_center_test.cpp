/*
 * Checks a static event bus that maps an event id to a chain of handlers with one signature,
 * through its add, remove and send calls and its listener table. Handlers write to a file-wide
 * list of strings, which a test that uses it empties first and then compares with the expected
 * order of calls. The cases follow a handler's life: which handlers count as equal, when an id
 * leaves the table, how a signature mismatch is refused, and what a send does when handlers throw,
 * edit the table or lose their owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/framework/EventCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/economy/GameEvents.h"

namespace {

using zemora::CallBack;
using zemora::EventCenter;
using zemora::EventException;

// Each engine clears the bus, so every test starts with no listeners.
class EventCenterTest : public ::testing::Test {
 protected:
  engine::Engine engine_;
};

// At namespace scope so that Record and lambdas without captures can reach it. The fixture does
// not reset it, so entries of an earlier test remain until the next clear.
std::vector<std::string> calls;
void Record() { calls.push_back("free"); }

// A plain target that the engine does not manage. The name in its entries tells which instance
// ran, since instances share the one member function.
struct Listener {
  std::string name;
  void OnCombo(int combo) { calls.push_back(name + ":" + std::to_string(combo)); }
};

// Unlike Listener, this target belongs to a game object, so a test can destroy it while its
// handler is still registered.
class ListenerComponent : public engine::Component {
 public:
  void OnEvent() { calls.push_back(name()); }
};

// Hands back the text and not just the fact of a throw, so that tests can compare messages word
// for word. Another exception type is not caught here and fails the test.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EventException& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

TEST_F(EventCenterTest, SameHandlerAddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
  calls.clear();
  Listener a{"a"};
  EventCenter::AddListener(zemora::MergeStep, CallBack<int>::Bind(&a, &Listener::OnCombo));
  EventCenter::AddListener(zemora::MergeStep, CallBack<int>::Bind(&a, &Listener::OnCombo));
  EventCenter::Send(zemora::MergeStep, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "a:2"}));

  calls.clear();
  // A fresh binding of the same target and member is the same handler.
  EventCenter::RemoveListener(zemora::MergeStep, CallBack<int>::Bind(&a, &Listener::OnCombo));
  // One of the two equal entries is left, so the 3 arrives once.
  EventCenter::Send(zemora::MergeStep, 3);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:3"}));
}

TEST_F(EventCenterTest, HandlerIdentityDecidesWhatARemovalTakes) {
  calls.clear();
  Listener a{"a"}, b{"b"};
  auto lambda = CallBack<int>::From([](int) { calls.push_back("lambda"); });
  EventCenter::AddListener(zemora::MergeStep, CallBack<int>::Bind(&a, &Listener::OnCombo));
  EventCenter::AddListener(zemora::MergeStep, CallBack<int>::Bind(&b, &Listener::OnCombo));
  EventCenter::AddListener(zemora::MergeStep, lambda);

  // Other target, and an equal but separate lambda: neither matches.
  Listener c{"c"};
  EventCenter::RemoveListener(zemora::MergeStep, CallBack<int>::Bind(&c, &Listener::OnCombo));
  EventCenter::RemoveListener(zemora::MergeStep, CallBack<int>::From([](int) { calls.push_back("lambda"); }));
  // The two removals above matched nothing, so all three handlers are still in the chain.
  EXPECT_EQ(EventCenter::Listeners().at(zemora::MergeStep)->Count(), 3u);

  EventCenter::RemoveListener(zemora::MergeStep, CallBack<int>::Bind(&b, &Listener::OnCombo));
  // The stored CallBack matches where the look-alike lambda did not. Code that wants to remove a
  // lambda later has to keep the CallBack it registered.
  EventCenter::RemoveListener(zemora::MergeStep, lambda);
  EventCenter::Send(zemora::MergeStep, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));
}

TEST_F(EventCenterTest, RemovingTheLastHandlerDropsTheIdAndFreesItsSignature) {
  calls.clear();
  EventCenter::AddListener(zemora::NoMergeLeft, CallBack<>(&Record));
  // For a free function, a second wrapper around the same pointer equals the first, so no variable
  // is needed.
  EventCenter::RemoveListener(zemora::NoMergeLeft, CallBack<>(&Record));
  EXPECT_EQ(EventCenter::Listeners().count(zemora::NoMergeLeft), 0u);

  // An int handler would be refused while the id still had its handler without arguments. It is
  // accepted here because that signature went away with the last handler.
  EventCenter::AddListener(zemora::NoMergeLeft, CallBack<int>::From([](int v) { calls.push_back(std::to_string(v)); }));
  EventCenter::Send(zemora::NoMergeLeft, 9);
  EXPECT_EQ(calls, (std::vector<std::string>{"9"}));
}

TEST_F(EventCenterTest, UnknownIdsAndAbsentHandlersChangeNothing) {
  calls.clear();
  // Neither id has a listener, so both sends, with and without an argument, have to pass without
  // an exception.
  EventCenter::Send(zemora::FreeRescueShuffleGiven);
  EventCenter::Send(zemora::MergeChainEnded, 4);
  EventCenter::RemoveListener(zemora::FreeRescueShuffleGiven, CallBack<>(&Record));

  EventCenter::AddListener(zemora::FreeRescueShuffleGiven, CallBack<>(&Record));
  // This lambda has the right signature but another identity, so Record stays registered and runs
  // in the send below.
  EventCenter::RemoveListener(zemora::FreeRescueShuffleGiven, CallBack<>::From([] {}));
  EventCenter::Send(zemora::FreeRescueShuffleGiven);
  EXPECT_EQ(calls, (std::vector<std::string>{"free"}));
}

TEST_F(EventCenterTest, SignatureMismatchesRaiseTheirTextsAndLeaveTheTableAsItWas) {
  calls.clear();
  // This one handler fixes the signature of the id as a single int. The three calls below then try
  // to add, remove and send with something else.
  EventCenter::AddListener(zemora::MergeChainEnded, CallBack<int>::From([](int) { calls.push_back("ran"); }));

  EXPECT_EQ(MessageOf([] { EventCenter::AddListener(zemora::MergeChainEnded, CallBack<>(&Record)); }),
            "Try to add not correct event 3000. Current type is CallBack<int>, adding type is CallBack<>.");
  // The add and remove texts differ in form, down to the quote mark and the namespace prefix. They
  // are compared in full, so a change of wording fails here.
  EXPECT_EQ(
      MessageOf([] { EventCenter::RemoveListener(zemora::MergeChainEnded, CallBack<double>::From([](double) {})); }),
      "Remove listener 3000\" failed, Current type is zemora::CallBack<int>, adding type is "
      "zemora::CallBack<double>.");
  EXPECT_EQ(MessageOf([] { EventCenter::Send(zemora::MergeChainEnded); }),
            "TriggerEvent 3000 error: types of parameters are not match.");
  EXPECT_TRUE(calls.empty()) << "a mismatching send runs no handler";

  // Asserted and not just expected, because at() on the next line throws if the id is gone.
  ASSERT_EQ(EventCenter::Listeners().count(zemora::MergeChainEnded), 1u);
  EXPECT_EQ(EventCenter::Listeners().at(zemora::MergeChainEnded)->Count(), 1u);
  EventCenter::Send(zemora::MergeChainEnded, 5);
  EXPECT_EQ(calls, (std::vector<std::string>{"ran"}));
}

TEST_F(EventCenterTest, ArgumentTypesMustMatchExactly) {
  std::vector<double> amounts;
  EventCenter::AddListener(zemora::RewardCoinFlight,
                           CallBack<zemora::FlyLevel, engine::Vector3, double>::From(
                               [&](zemora::FlyLevel level, engine::Vector3 at, double amount) {
                                 EXPECT_EQ(level, zemora::FlyLevel::Level3);
                                 EXPECT_EQ(at, engine::Vector3(1, 2, 3));
                                 amounts.push_back(amount);
                               }));
  EventCenter::Send(zemora::RewardCoinFlight, zemora::FlyLevel::Level3, engine::Vector3(1, 2, 3), 2.5);
  // Send takes its types from the arguments as written, so the literal 2 makes the last one an
  // int. It is not converted to the double of the handler, and callers must write 2.0 or cast.
  EXPECT_THROW(EventCenter::Send(zemora::RewardCoinFlight, zemora::FlyLevel::Level3, engine::Vector3(1, 2, 3), 2),
               EventException)
      << "an int amount is not the double the handlers take";
  EXPECT_EQ(amounts, (std::vector<double>{2.5}));
}

TEST_F(EventCenterTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  calls.clear();
  EventCenter::AddListener(zemora::MergeStep, CallBack<int>::From([](int) { calls.push_back("first"); }));
  // Placed between two others, so that the entry "third" proves the send went on past the
  // exception.
  EventCenter::AddListener(zemora::MergeStep,
                           CallBack<int>::From([](int) -> void { throw std::runtime_error("boom"); }));
  EventCenter::AddListener(zemora::MergeStep, CallBack<int>::From([](int) { calls.push_back("third"); }));
  engine::LogCapture log;

  EXPECT_NO_THROW(EventCenter::Send(zemora::MergeStep, 1));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a handler of event 3001: boom"));
}

TEST_F(EventCenterTest, EditsDuringASendApplyFromTheNextSend) {
  calls.clear();
  // Declared first and assigned below, because the lambda has to name its own CallBack to remove
  // it. The capture by reference lets it see the assigned value.
  CallBack<> self;
  auto late = CallBack<>::From([] { calls.push_back("late"); });
  self = CallBack<>::From([&] {
    calls.push_back("self");
    EventCenter::RemoveListener(zemora::WithdrawOptionCompleted, self);
    EventCenter::AddListener(zemora::WithdrawOptionCompleted, late);
  });
  EventCenter::AddListener(zemora::WithdrawOptionCompleted, self);
  EventCenter::AddListener(zemora::WithdrawOptionCompleted, CallBack<>(&Record));

  // During this send, self is removed and late is added, yet the run is still self, then free. The
  // second send shows both edits: self is gone and late comes last.
  EventCenter::Send(zemora::WithdrawOptionCompleted);
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "free"}));
  calls.clear();
  EventCenter::Send(zemora::WithdrawOptionCompleted);
  EXPECT_EQ(calls, (std::vector<std::string>{"free", "late"}));
}

TEST_F(EventCenterTest, RemovingEveryHandlerMidSendKeepsTheSendSafe) {
  calls.clear();
  auto second = CallBack<>::From([] { calls.push_back("second"); });
  CallBack<> first;
  first = CallBack<>::From([&] {
    // Removes itself and the handler that has not run yet, which empties the id while the send is
    // still under way.
    EventCenter::RemoveListener(zemora::PayoutAccountSaved, first);
    EventCenter::RemoveListener(zemora::PayoutAccountSaved, second);
  });
  EventCenter::AddListener(zemora::PayoutAccountSaved, first);
  EventCenter::AddListener(zemora::PayoutAccountSaved, second);

  EventCenter::Send(zemora::PayoutAccountSaved);
  EXPECT_EQ(calls, (std::vector<std::string>{"second"})) << "the send's snapshot still holds it";
  EXPECT_EQ(EventCenter::Listeners().count(zemora::PayoutAccountSaved), 0u);
}

TEST_F(EventCenterTest, HandlersOfADestroyedOwnerAreSkipped) {
  calls.clear();
  auto* gone = engine::GameObject::Create("gone")->AddComponent<ListenerComponent>();
  gone->set_name("gone");
  auto* kept = engine::GameObject::Create("kept")->AddComponent<ListenerComponent>();
  kept->set_name("kept");
  auto* killer = engine::GameObject::Create("killer");
  // The first handler tears down the owner of a later one in the same send.
  EventCenter::AddListener(zemora::NoMergeLeft, CallBack<>::From(killer, [gone] {
                             calls.push_back("killer");
                             engine::DestroyImmediate(gone->gameObject());
                           }));
  EventCenter::AddListener(zemora::NoMergeLeft, CallBack<>::Bind(gone, &ListenerComponent::OnEvent));
  EventCenter::AddListener(zemora::NoMergeLeft, CallBack<>::Bind(kept, &ListenerComponent::OnEvent));

  EventCenter::Send(zemora::NoMergeLeft);
  EXPECT_EQ(calls, (std::vector<std::string>{"killer", "kept"}));

  calls.clear();
  // One stepped frame lets the Destroy take effect. The lambda owned by killer is then skipped
  // like a bound method, which matters because its captured pointer refers to a component already
  // destroyed.
  engine::Destroy(killer);
  engine_.StepFrames(1);
  EventCenter::Send(zemora::NoMergeLeft);
  EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
}

}  // namespace

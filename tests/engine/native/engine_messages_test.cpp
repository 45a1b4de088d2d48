/*
 * Checks how EngineMessages::Send routes a text by object name and method name. Sending only
 * queues the message; the next frame delivers it on the main thread to the components that expose
 * the method. The tests therefore send, step one frame, and then read what the Listener components
 * or the captured log hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/native/AndroidJavaRuntime.h"
#include "engine/native/EngineMessages.h"
#include "engine/routine/MainThreadQueue.h"

namespace engine {
namespace {

class Listener : public Component, public MessageReceiver {
 public:
  explicit Listener(std::string tag = "") : tag_(std::move(tag)) {
    ExposeMessage("OnValue", [this](const std::string& text) {
      // The tag tells apart listeners on one object: "x" sent to tags "a:" and "b:" is kept as
      // "a:x" and "b:x".
      received.push_back(tag_ + text);
      // Holds the answer for the latest delivery only.
      on_main = MainThreadQueue::IsMainThread();
    });
  }
  std::vector<std::string> received;
  bool on_main = false;

 private:
  std::string tag_;
};

class EngineMessagesTest : public ::testing::Test {
 protected:
  Engine engine_;
};

TEST_F(EngineMessagesTest, AMessageFromAnotherThreadReachesTheObjectOnTheMainThreadNextFrame) {
  auto* go = GameObject::Create("Receiver");
  auto* listener = go->AddComponent<Listener>();
  std::thread native([] { EngineMessages::Send("Receiver", "OnValue", "42"); });
  // Joining first makes sure the message has been sent, so the empty list below means "queued" and
  // not "not sent yet".
  native.join();
  EXPECT_TRUE(listener->received.empty());
  engine_.StepFrames(1);
  EXPECT_EQ(listener->received, (std::vector<std::string>{"42"}));
  EXPECT_TRUE(listener->on_main);
  auto calls = AndroidJavaRuntime::CallTexts();
  EXPECT_EQ(calls, (std::vector<std::string>{"message Receiver.OnValue(\"42\")"}));
  // A plain std::thread is recorded as Other, distinct from the engine's own native thread.
  EXPECT_EQ(AndroidJavaRuntime::Calls()[0].thread, CallThread::Other);
}

TEST_F(EngineMessagesTest, EveryComponentOfTheObjectThatExposesTheMethodTakesIt) {
  auto* go = GameObject::Create("Receiver");
  auto* first = go->AddComponent<Listener>("a:");
  auto* second = go->AddComponent<Listener>("b:");
  EngineMessages::Send("Receiver", "OnValue", "x");
  engine_.StepFrames(1);
  EXPECT_EQ(first->received, (std::vector<std::string>{"a:x"}));
  EXPECT_EQ(second->received, (std::vector<std::string>{"b:x"}));
}

TEST_F(EngineMessagesTest, AMessageNobodyTakesIsLoggedWithoutItsText) {
  struct Case {
    const char* object;
    const char* method;
    LogLevel level;
    const char* line;
  };
  GameObject::Create("Receiver")->AddComponent<Listener>();
  GameObject::Create("Inactive")->AddComponent<Listener>();
  // An inactive object is treated like one that does not exist, down to the same warning.
  GameObject::Find("Inactive")->SetActive(false);
  // A missing object is a warning, while an object that is there but exposes no such method is an
  // error.
  for (const Case& c : {Case{"Nobody", "OnValue", LogLevel::Warning, "no active object named Nobody"},
                        Case{"Inactive", "OnValue", LogLevel::Warning, "no active object named Inactive"},
                        Case{"Receiver", "OnOther", LogLevel::Error, "OnOther to Receiver has no receiver"}}) {
    // A new capture for each case keeps a line logged by an earlier one from satisfying this
    // check.
    LogCapture log;
    EngineMessages::Send(c.object, c.method, "secret-device-id");
    engine_.StepFrames(1);
    EXPECT_TRUE(log.Contains(c.level, c.line)) << c.object << "." << c.method;
    // Message texts can carry device ids, so the log names the object and method but not the text.
    EXPECT_FALSE(log.Contains("secret-device-id"));
  }
}

TEST_F(EngineMessagesTest, AThrowingHandlerIsLoggedAndTheNextComponentStillReceives) {
  struct Thrower : Component, MessageReceiver {
    Thrower() {
      ExposeMessage("OnValue", [](const std::string&) { throw std::runtime_error("bad answer"); });
    }
  };
  auto* go = GameObject::Create("Receiver");
  // Added ahead of the listener, so that an exception escaping the handler would cost the listener
  // its message.
  go->AddComponent<Thrower>();
  auto* listener = go->AddComponent<Listener>();
  LogCapture log;
  EngineMessages::Send("Receiver", "OnValue", "1");
  engine_.StepFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "bad answer"));
  EXPECT_EQ(listener->received, (std::vector<std::string>{"1"}));
}

}  // namespace
}  // namespace engine

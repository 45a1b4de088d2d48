/*
 * Exercises the simulated Java bridge with a made-up counter class. Typed calls on
 * AndroidJavaObject and AndroidJavaClass reach lambdas registered through
 * AndroidJavaRuntime::Simulate, and the runtime records each call with its thread. Callbacks go
 * the other way: simulated code posts to NativeThread, which invokes a proxy, and the proxy queues
 * its work for the main thread, where it runs in the next frame. The fixture registers the counter
 * class anew for each test, since a new engine starts without it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/native/AndroidJava.h"
#include "engine/native/NativeThread.h"
#include "engine/routine/MainThreadQueue.h"

namespace engine {
namespace {

constexpr char kCounter[] = "com.example.Counter";
// Java writes a nested class with a dollar sign in its binary name, and the proxy has to carry the
// same name.
constexpr char kListener[] = "com.example.Counter$Listener";

// A small Java class: a counter object with a static default and a
// listener that it calls back from the native thread.
void SimulateCounter() {
  AndroidJavaRuntime::Simulate(kCounter)
      .StaticField("START", 10)
      .Constructor([](JavaObjectState& self, const JavaArgs& args) -> JavaValue {
        // Constructing without arguments is allowed and starts at 0; the field is created here,
        // and the methods below rely on it being present.
        self.fields["value"] = args.empty() ? 0 : JavaArg<int>(args, 0);
        return {};
      })
      .Method("add",
              [](JavaObjectState& self, const JavaArgs& args) -> JavaValue {
                // State lives in the object's own field map, so two counters do not share a value.
                int value = FromJava<int>(self.fields["value"]) + JavaArg<int>(args, 0);
                self.fields["value"] = value;
                return value;
              })
      .Method("label",
              [](JavaObjectState& self, const JavaArgs& args) -> JavaValue {
                return JavaArg<std::string>(args, 0) + "=" + std::to_string(FromJava<int>(self.fields["value"]));
              })
      .StaticMethod("describe",
                    [](const JavaArgs& args) -> JavaValue {
                      // The argument types are strict parts of the signature: the second is a
                      // 64-bit integer, so callers pass std::int64_t and not a plain int.
                      return JavaArg<std::string>(args, 0) + "/" + std::to_string(JavaArg<std::int64_t>(args, 1)) +
                             "/" + (JavaArg<bool>(args, 2) ? "yes" : "no") + "/" +
                             std::to_string(JavaArg<JavaStringArray>(args, 3).size());
                    })
      .StaticMethod("watch", [](const JavaArgs& args) -> JavaValue {
        auto listener = JavaArg<JavaProxyRef>(args, 0);
        int times = JavaArg<int>(args, 1);
        // The listener is captured by value as a shared reference, so the proxy stays alive until
        // the posted work has run. The call returns at once, before any tick.
        NativeThread::Post([listener, times] {
          for (int i = 1; i <= times; ++i) listener->Invoke("onTick", {i});
          listener->Invoke("onDone", {std::string("finished")});
        });
        return {};
      });
}

class CounterListener : public AndroidJavaProxy {
 public:
  CounterListener() : AndroidJavaProxy(kListener) {
    Implement("onTick", [this](const JavaArgs& args) -> JavaValue {
      if (NativeThread::IsCurrent()) ++ticks_on_native;
      int tick = JavaArg<int>(args, 0);
      // Game state only on the main thread.
      MainThreadQueue::Enqueue([this, tick] {
        // Work run on another thread would leave the vector empty, and the comparison in the test
        // would then fail.
        if (MainThreadQueue::IsMainThread()) seen.push_back(tick);
      });
      return {};
    });
    Implement("onDone", [this](const JavaArgs& args) -> JavaValue {
      // The text is copied out first because the queued work runs after this call, and its
      // arguments, have ended.
      std::string text = JavaArg<std::string>(args, 0);
      MainThreadQueue::Enqueue([this, text] { done = text; });
      return {};
    });
  }
  // Atomic because the native thread increments it while the test reads it from the main thread.
  std::atomic<int> ticks_on_native{0};
  std::vector<int> seen;
  std::string done;
};

class AndroidJavaTest : public ::testing::Test {
 protected:
  // The engine is a member with an initializer, so it already exists here; classes registered
  // before it was made would not be in its runtime.
  void SetUp() override { SimulateCounter(); }
  // Ends this engine and makes the next one.
  void Restart() {
    // The old engine is destroyed before the new one is built. A plain assignment would construct
    // the second while the first still existed.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
  }
  std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
};

TEST_F(AndroidJavaTest, ObjectsKeepTheirStateAcrossTypedCalls) {
  // The value runs 5, then 8 after adding 3, then 10 after adding 2. Set overwrites it with 1, so
  // adding 1 gives 2, and a separate counter still starts from 0.
  AndroidJavaObject counter(kCounter, 5);
  EXPECT_EQ(counter.className(), kCounter);
  EXPECT_EQ(counter.Call<int>("add", 3), 8);
  EXPECT_EQ(counter.Call<int>("add", 2), 10);
  EXPECT_EQ(counter.Call<std::string>("label", "n"), "n=10");
  EXPECT_EQ(counter.Get<int>("value"), 10);
  counter.Set("value", 1);
  EXPECT_EQ(counter.Call<int>("add", 1), 2);
  EXPECT_EQ(AndroidJavaObject(kCounter).Call<int>("add", 0), 0);
}

TEST_F(AndroidJavaTest, StaticCallsTakeTypedArgumentsAndStaticFieldsCanBeSet) {
  AndroidJavaClass counter(kCounter);
  EXPECT_EQ(counter.CallStatic<std::string>("describe", "a", std::int64_t{7}, true, JavaStringArray{"x", "y"}),
            "a/7/yes/2");
  EXPECT_EQ(counter.GetStatic<int>("START"), 10);
  counter.SetStatic("START", 20);
  // Read through a fresh AndroidJavaClass, which shows that the value belongs to the simulated
  // class and not to the wrapper that set it.
  EXPECT_EQ(AndroidJavaClass(kCounter).GetStatic<int>("START"), 20);
}

TEST_F(AndroidJavaTest, JavaErrorsReachTheCallerAsExceptions) {
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;
  };
  // Built outside the cases so that constructing it cannot be mistaken for the exception a case
  // expects; the default-constructed object beside it stands for Java null.
  AndroidJavaObject counter(kCounter);
  AndroidJavaObject null_object;
  // Each message is only a fragment to look for in what(), so the rest of the text may change. The
  // two ClassCastException rows differ in direction: one asks for text from an int result, the
  // other passes text to an int parameter.
  std::vector<Case> cases = {
      {"unknown class", [] { AndroidJavaClass("com.example.Missing"); }, "ClassNotFoundException"},
      {"unknown class on new", [] { AndroidJavaObject("com.example.Missing"); }, "ClassNotFoundException"},
      {"unknown static", [] { AndroidJavaClass(kCounter).CallStatic("nothing"); }, "NoSuchMethodError"},
      {"unknown method", [&] { counter.Call("nothing"); }, "NoSuchMethodError"},
      {"unknown field", [] { AndroidJavaClass(kCounter).GetStatic<int>("NONE"); }, "NoSuchFieldError"},
      {"wrong return type", [&] { counter.Call<std::string>("add", 1); }, "ClassCastException"},
      {"wrong argument type", [&] { counter.Call<int>("add", "one"); }, "ClassCastException"},
      {"missing argument", [&] { counter.Call<int>("add"); }, "missing argument"},
      {"call on null", [&] { null_object.Call("add", 1); }, "NullPointerException"},
  };
  for (auto& c : cases) {
    try {
      c.call();
      // Reached only when the call returned normally. Without it, a case that raises nothing would
      // pass unnoticed.
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const AndroidJavaException& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST_F(AndroidJavaTest, NullTextReadsEmptyAndNullObjectsReadNull) {
  // An empty JavaValue plays the part of Java null, and the requested type decides how it is read.
  AndroidJavaRuntime::Simulate(kCounter).StaticMethod("nothing", [](const JavaArgs&) -> JavaValue { return {}; });
  AndroidJavaClass counter(kCounter);
  EXPECT_EQ(counter.CallStatic<std::string>("nothing"), "");
  EXPECT_TRUE(counter.CallStatic<AndroidJavaObject>("nothing").IsNull());
}

TEST_F(AndroidJavaTest, TheRecordShowsEveryCallInOrderWithItsThread) {
  // Starts the record afresh, so the expected list holds only the calls made below.
  AndroidJavaRuntime::ClearCalls();
  AndroidJavaObject counter(kCounter, 1);
  counter.Call<int>("add", 2);
  AndroidJavaClass(kCounter).GetStatic<int>("START");
  AndroidJavaClass(kCounter).CallStatic<std::string>("describe", "d", std::int64_t{3}, false, JavaStringArray{"m"});
  counter.Set("value", 0);
  // Making an AndroidJavaClass leaves no entry; only its use does. Values are written by type: a
  // 64-bit 3 appears as 3L and strings are quoted.
  EXPECT_EQ(AndroidJavaRuntime::CallTexts(), (std::vector<std::string>{
                                                 "new com.example.Counter(1)",
                                                 "call com.example.Counter.add(2)",
                                                 "getstatic com.example.Counter.START",
                                                 "static com.example.Counter.describe(\"d\", 3L, false, [\"m\"])",
                                                 "set com.example.Counter.value = 0",
                                             }));
  for (auto& call : AndroidJavaRuntime::Calls()) EXPECT_EQ(call.thread, CallThread::Main);
}

TEST_F(AndroidJavaTest, ProxiesAreCalledOnTheNativeThreadAndHandTheirWorkToTheMainThread) {
  auto listener = std::make_shared<CounterListener>();
  AndroidJavaRuntime::ClearCalls();
  AndroidJavaClass(kCounter).CallStatic("watch", listener, 3);
  // Waits for the posted work, so that the tick count and the call record are complete before they
  // are read.
  ASSERT_TRUE(NativeThread::WaitIdle());
  EXPECT_EQ(listener->ticks_on_native, 3);
  EXPECT_TRUE(listener->seen.empty());  // not before the main thread's frame
  // One frame drains all the queued work, the three ticks and the final text, in the order it was
  // queued.
  engine_->StepFrames(1);
  EXPECT_EQ(listener->seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(listener->done, "finished");

  auto calls = AndroidJavaRuntime::Calls();
  // One static call, three ticks and one onDone.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].ToString(), "static com.example.Counter.watch(<proxy com.example.Counter$Listener>, 3)");
  EXPECT_EQ(calls[0].thread, CallThread::Main);
  EXPECT_EQ(calls[1].ToString(), "proxy com.example.Counter$Listener.onTick(1)");
  EXPECT_EQ(calls[4].ToString(), "proxy com.example.Counter$Listener.onDone(\"finished\")");
  for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_EQ(calls[i].thread, CallThread::Native);
}

TEST_F(AndroidJavaTest, AProxyMethodItDoesNotImplementFailsOnTheNativeSideAndIsLogged) {
  auto listener = std::make_shared<CounterListener>();
  LogCapture log;
  // The exception arises inside work posted to the native thread, so it cannot reach this test;
  // the log is where it shows.
  NativeThread::Post([listener] { listener->Invoke("onPause", {}); });
  ASSERT_TRUE(NativeThread::WaitIdle());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "proxy of com.example.Counter$Listener has no onPause"));
}

TEST_F(AndroidJavaTest, EachEngineStartsFromTheEnginesOwnClassesWithAnEmptyRecord) {
  // Puts an entry in the record first, since an empty record after the restart would otherwise
  // prove nothing.
  AndroidJavaClass(kCounter).CallStatic<std::string>("describe", "d", std::int64_t{1}, true, JavaStringArray{});
  ASSERT_FALSE(AndroidJavaRuntime::Calls().empty());
  Restart();
  EXPECT_TRUE(AndroidJavaRuntime::Calls().empty());
  EXPECT_FALSE(AndroidJavaRuntime::Has(kCounter));
  EXPECT_TRUE(AndroidJavaRuntime::Has("android.content.Intent"));
}

TEST_F(AndroidJavaTest, InstallersAddTheirClassesToEveryEngine) {
  // Installers outlast an engine, so the flag keeps the list from growing if the test runs again
  // in the same process.
  static bool added = false;
  if (!added) {
    added = true;
    AndroidJavaRuntime::AddInstaller([] { AndroidJavaRuntime::Simulate("com.example.Installed"); });
  }
  // The current engine was made before the installer was added, so on a first run this shows that
  // adding one also applies it at once. The check after the restart covers engines made later.
  EXPECT_TRUE(AndroidJavaRuntime::Has("com.example.Installed"));
  Restart();
  EXPECT_TRUE(AndroidJavaRuntime::Has("com.example.Installed"));
}

}  // namespace
}  // namespace engine

/*
 * Plays the library's Java classes in memory: an adapter's constructor files it under its
 * placement, load takes a scripted answer or one drawn by the mode, and the answer reaches the
 * listener as a task on the native thread. The simulator's static methods work on the same state
 * from the program's side, mostly on a placement's newest adapter. One mutex guards the adapters
 * and scripts and is not recursive, so Of, Newest and Tell, which lock it themselves, must be
 * called without it, while Answer and Draw expect it held. Listeners are invoked with the lock
 * released.
 */
#include "engine/vendor/NetMarvelClasses.h"

#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#include "engine/core/PerEngine.h"
#include "engine/core/Random.h"
#include "engine/native/AndroidJava.h"
#include "engine/native/EngineMessages.h"
#include "engine/native/JavaObjectState.h"
#include "engine/native/NativeThread.h"

namespace engine {
namespace {

// One adapter object as the library keeps it.
struct Adapter {
  // Keeps the object's address from being reused while it is a key below.
  JavaObjectRef object;
  std::string placementId;
  bool rewarded = false;
  // Null until setListener is called, and again after a null one is set; the adapter then works on
  // in silence.
  JavaProxyRef listener;
  // Falls as soon as an answer is chosen, not when the listener hears it, so ScriptLoad cannot
  // answer the same load twice.
  bool loading = false;
  // Rises in the task that reports the fill; a new load or a show clears it.
  bool ready = false;
};

struct Sim {
  std::mutex mutex;
  NetMarvelSimulator::Settings settings;
  // Per placement in the order made, the last being the newest. Entries stay until the reset.
  std::map<std::string, std::vector<std::shared_ptr<Adapter>>> adapters;
  // The same adapters by their Java object's address, which is how a method called on the object
  // finds its state.
  std::map<const JavaObjectState*, std::shared_ptr<Adapter>> byObject;
  // Answers waiting for a load, oldest first, shared by the placement's adapters.
  std::map<std::string, std::vector<NetMarvelLoadOutcome>> scripts;
  std::map<std::string, int> failModeDraws;  // per placement
};

Sim& S() {
  static PerEngine<Sim> sim([](Sim& s) {
    // Tasks in flight hold adapters and listeners: they go first.
    NativeThread::Shutdown();
    // Taken after the shutdown because a load's task locks this mutex too; holding it while the
    // thread is being stopped could block both.
    std::lock_guard lock(s.mutex);
    s.settings = {};
    s.adapters.clear();
    s.byObject.clear();
    s.scripts.clear();
    s.failModeDraws.clear();
  });
  return *sim;
}

// Calls the listener on the native thread; the task holds the proxy.
void Tell(const std::shared_ptr<Adapter>& a, int delayMs, const std::string& method, JavaArgs args = {}) {
  JavaProxyRef listener;
  {
    std::lock_guard lock(S().mutex);
    // Read when the call is posted, so a later setListener does not redirect it.
    listener = a->listener;
  }
  if (!listener) return;
  NativeThread::PostAfter(delayMs, [listener, method, args] { listener->Invoke(method, args); });
}

// Takes the answer of a load in flight; under the lock.
void Answer(const std::shared_ptr<Adapter>& a, const NetMarvelLoadOutcome& outcome, int delayMs) {
  a->loading = false;
  // The listener of this moment gets the answer, even if another is set during the delay.
  JavaProxyRef listener = a->listener;
  NativeThread::PostAfter(delayMs, [a, outcome, listener] {
    {
      // Released before the listener is invoked, which may call load or show and so take the lock
      // again.
      std::lock_guard lock(S().mutex);
      a->ready = outcome.fill;
    }
    if (!listener) return;
    if (outcome.fill) {
      listener->Invoke("onAdLoaded", {outcome.ecpm});
    } else {
      listener->Invoke("onAdLoadFailed", {outcome.code, outcome.message});
    }
  });
}

// Under the lock.
NetMarvelLoadOutcome Draw(const NetMarvelSimulator::Settings& s, const std::string& placementId) {
  switch (s.mode) {
    case NetMarvelSimulator::Mode::Empty:
      return NetMarvelLoadOutcome::Error(NetMarvelSimulator::kNoFillCode, "no fill");
    case NetMarvelSimulator::Mode::Fail:
      // The count goes up before the test: a placement's first draw makes it 1, odd, and fails;
      // the second makes it 2 and falls through to a fill. Scripted answers do not come here and
      // leave the count alone.
      if (++S().failModeDraws[placementId] % 2 == 1)
        return NetMarvelLoadOutcome::Error(NetMarvelSimulator::kNetworkErrorCode, "network error");
      [[fallthrough]];
    default: {
      std::uniform_real_distribution<double> ecpm(s.minEcpm, s.maxEcpm);
      return NetMarvelLoadOutcome::Fill(ecpm(Random::Generator()));
    }
  }
}

// Null for an object with no adapter filed; setListener, load and show then do nothing.
std::shared_ptr<Adapter> Of(const JavaObjectState& self) {
  std::lock_guard lock(S().mutex);
  auto it = S().byObject.find(&self);
  return it == S().byObject.end() ? nullptr : it->second;
}

std::shared_ptr<Adapter> Newest(const std::string& placementId) {
  std::lock_guard lock(S().mutex);
  auto& list = S().adapters[placementId];
  return list.empty() ? nullptr : list.back();
}

// Java finds a method by its signature, so a wrong number of arguments shows up as a missing
// method, not as a bad value.
void RequireArgs(const JavaArgs& args, std::size_t n, const std::string& method) {
  if (args.size() != n) throw AndroidJavaException("java.lang.NoSuchMethodError: " + method);
}

// The argument must be exactly a Java long.
std::int64_t LongArg(const JavaArgs& args, std::size_t i, const std::string& method) {
  // An int is another alternative of the variant and is refused, not widened.
  if (i >= args.size() || !std::holds_alternative<std::int64_t>(args[i])) {
    throw AndroidJavaException("java.lang.NoSuchMethodError: " + method + " wants a long");
  }
  return std::get<std::int64_t>(args[i]);
}

// Both adapter classes share this code; rewarded only adds the onReward call to a show. The
// constructor's lambda keeps the className pointer, so the text must outlive the simulated class,
// as the header's constants do.
void InstallAdapter(const char* className, bool rewarded) {
  AndroidJavaRuntime::Simulate(className)
      .Constructor([className, rewarded](JavaObjectState& self, const JavaArgs& args) -> JavaValue {
        RequireArgs(args, 1, "<init>");
        auto a = std::make_shared<Adapter>();
        a->object = self.shared_from_this();
        a->placementId = JavaArg<std::string>(args, 0);
        a->rewarded = rewarded;
        std::lock_guard lock(S().mutex);
        // Checked before anything is filed, so a failed construction leaves no adapter behind and
        // AdapterCount stays as it was.
        if (S().settings.adaptersMissing)
          throw AndroidJavaException(std::string("java.lang.ClassNotFoundException: ") + className);
        S().adapters[a->placementId].push_back(a);
        S().byObject[&self] = a;
        return {};
      })
      .Method("setListener",
              [](JavaObjectState& self, const JavaArgs& args) -> JavaValue {
                RequireArgs(args, 1, "setListener");
                JavaProxyRef proxy = JavaArg<JavaProxyRef>(args, 0);
                // A null proxy passes and removes the listener; the interface is checked only when
                // there is one.
                if (proxy && proxy->javaInterface() != netmarvel::kListenerInterface) {
                  throw AndroidJavaException("java.lang.ClassCastException: " + proxy->javaInterface());
                }
                if (auto a = Of(self)) {
                  std::lock_guard lock(S().mutex);
                  a->listener = proxy;
                }
                return {};
              })
      .Method("load",
              [](JavaObjectState& self, const JavaArgs& args) -> JavaValue {
                RequireArgs(args, 0, "load");
                auto a = Of(self);
                if (!a) return {};
                std::lock_guard lock(S().mutex);
                a->loading = true;
                // A new load gives up an ad on hand before its own answer is known.
                a->ready = false;
                auto& script = S().scripts[a->placementId];
                // A queued script beats the mode. With none queued, Hold answers nothing and
                // loading stays true until ScriptLoad or AnswerLoad supplies the outcome; the
                // other modes draw one now.
                if (!script.empty()) {
                  NetMarvelLoadOutcome outcome = script.front();
                  script.erase(script.begin());
                  Answer(a, outcome, S().settings.loadDelayMs);
                } else if (S().settings.mode != NetMarvelSimulator::Mode::Hold) {
                  Answer(a, Draw(S().settings, a->placementId), S().settings.loadDelayMs);
                }
                return {};
              })
      .Method("isReady",
              [](JavaObjectState& self, const JavaArgs& args) -> JavaValue {
                RequireArgs(args, 0, "isReady");
                auto a = Of(self);
                std::lock_guard lock(S().mutex);
                return a && a->ready;
              })
      .Method("show", [](JavaObjectState& self, const JavaArgs& args) -> JavaValue {
        RequireArgs(args, 0, "show");
        auto a = Of(self);
        if (!a) return {};
        bool ready;
        bool failing;
        double play;
        {
          // Reading and clearing the flag under one lock lets just one of two shows find the ad
          // ready. The block ends before the Tell calls, which lock again.
          std::lock_guard lock(S().mutex);
          ready = a->ready;
          a->ready = false;  // an ad shows once
          failing = S().settings.mode == NetMarvelSimulator::Mode::Fail;
          play = S().settings.playSeconds;
        }
        if (!ready) {
          Tell(a, 0, "onAdShowFailed", {NetMarvelSimulator::kNoFillCode, std::string("no ad to show")});
          return {};
        }
        if (failing) {
          Tell(a, 0, "onAdShowFailed", {NetMarvelSimulator::kShowFailedCode, std::string("the ad failed to play")});
          return {};
        }
        // The ad stays open and not even onAdShow is sent: Shown, Click, Reward and Close play it
        // by hand.
        if (play < 0) return {};
        const int end = static_cast<int>(play * 1000);
        Tell(a, 0, "onAdShow");
        // With playSeconds 3 the reward comes at 2800 ms and the close at 3000; with 0.1 the
        // reward would fall at -100 and is moved to 0.
        if (a->rewarded) Tell(a, std::max(0, end - 200), "onReward");
        Tell(a, end, "onAdClosed");
        return {};
      });
}

}  // namespace

// A live reference: methods read the fields when called, so a change touches later loads and
// shows, not tasks already posted.
NetMarvelSimulator::Settings& NetMarvelSimulator::settings() { return S().settings; }

void NetMarvelSimulator::ScriptLoad(const std::string& placementId, NetMarvelLoadOutcome outcome) {
  std::lock_guard lock(S().mutex);
  auto& list = S().adapters[placementId];
  // Only the newest adapter's load is answered here, and only with no earlier script waiting;
  // otherwise the outcome joins the end of the queue. An older adapter's load is reached through
  // AnswerLoad.
  if (!list.empty() && list.back()->loading && S().scripts[placementId].empty()) {
    Answer(list.back(), outcome, S().settings.loadDelayMs);
    return;
  }
  S().scripts[placementId].push_back(std::move(outcome));
}

void NetMarvelSimulator::AnswerLoad(const std::string& placementId, int index, NetMarvelLoadOutcome outcome) {
  std::lock_guard lock(S().mutex);
  auto& list = S().adapters[placementId];
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  Answer(list[index], outcome, S().settings.loadDelayMs);
}

int NetMarvelSimulator::AdapterCount(const std::string& placementId) {
  std::lock_guard lock(S().mutex);
  return static_cast<int>(S().adapters[placementId].size());
}

// This and the next four steps only call the newest adapter's listener; they do not touch the
// ready flag, and a placement with no adapter is left alone.
void NetMarvelSimulator::Shown(const std::string& placementId) {
  if (auto a = Newest(placementId)) Tell(a, 0, "onAdShow");
}
void NetMarvelSimulator::Click(const std::string& placementId) {
  if (auto a = Newest(placementId)) Tell(a, 0, "onAdClicked");
}
void NetMarvelSimulator::Reward(const std::string& placementId) {
  if (auto a = Newest(placementId)) Tell(a, 0, "onReward");
}
void NetMarvelSimulator::Close(const std::string& placementId) {
  if (auto a = Newest(placementId)) Tell(a, 0, "onAdClosed");
}
void NetMarvelSimulator::ShowFailed(const std::string& placementId, int code, const std::string& message) {
  if (auto a = Newest(placementId)) Tell(a, 0, "onAdShowFailed", {code, message});
}

void NetMarvelSimulator::SendMessage(const std::string& method, const std::string& text) {
  NativeThread::Post([method, text] { EngineMessages::Send(netmarvel::kMessageObject, method, text); });
}

// The utility methods check their arguments and have no other effect; only isInteractiveReady
// gives back a value, the one in the settings.
void NetMarvelSimulator::Install() {
  AndroidJavaRuntime::Simulate(netmarvel::kUtilsClass)
      .StaticMethod("init",
                    [](const JavaArgs& args) -> JavaValue {
                      RequireArgs(args, 1, "init");
                      JavaArg<std::string>(args, 0);
                      return {};
                    })
      .StaticMethod("setAdDebug",
                    [](const JavaArgs& args) -> JavaValue {
                      RequireArgs(args, 1, "setAdDebug");
                      JavaArg<bool>(args, 0);
                      return {};
                    })
      .StaticMethod("setLogDebug",
                    [](const JavaArgs& args) -> JavaValue {
                      RequireArgs(args, 1, "setLogDebug");
                      JavaArg<bool>(args, 0);
                      return {};
                    })
      .StaticMethod("loadInteractive",
                    [](const JavaArgs& args) -> JavaValue {
                      RequireArgs(args, 2, "loadInteractive");
                      JavaArg<std::string>(args, 0);
                      LongArg(args, 1, "loadInteractive");
                      return {};
                    })
      .StaticMethod("isInteractiveReady",
                    [](const JavaArgs& args) -> JavaValue {
                      RequireArgs(args, 2, "isInteractiveReady");
                      JavaArg<std::string>(args, 0);
                      LongArg(args, 1, "isInteractiveReady");
                      std::lock_guard lock(S().mutex);
                      return S().settings.interactiveReady;
                    })
      .StaticMethod("openInteractive", [](const JavaArgs& args) -> JavaValue {
        RequireArgs(args, 8, "openInteractive");
        JavaArg<std::string>(args, 0);
        // A double is refused here, so the caller must pass 1.5f, not 1.5.
        if (!std::holds_alternative<float>(args[1])) {
          throw AndroidJavaException("java.lang.NoSuchMethodError: openInteractive wants a float");
        }
        LongArg(args, 2, "openInteractive");
        for (std::size_t i = 3; i < 8; ++i) JavaArg<std::string>(args, i);
        return {};
      });
  InstallAdapter(netmarvel::kInterstitialAdapter, false);
  InstallAdapter(netmarvel::kVideoAdapter, true);
}

}  // namespace engine

/*
 * Answers Firebase calls from a script and raises token and message events for registered
 * handlers. Each asynchronous call records itself, copies the script under the lock and passes its
 * result to EndLater, which ends the task on the Firebase thread after the scripted delay. Events
 * take the same thread through Raise. Callers and that thread share one state per engine, guarded
 * by a mutex that is not held while handlers run.
 */
#include "engine/vendor/FirebaseSdk.h"

#include <map>

#include "engine/core/PerEngine.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/routine/VendorThread.h"

namespace engine {
namespace {

// Ids only grow and std::map iterates by key, so handlers are called in the order they were added.
// Raise takes a pointer to one of these members to choose the kind of event.
struct Handlers {
  std::map<FirebaseSdk::HandlerId, FirebaseSdk::TokenHandler> token;
  std::map<FirebaseSdk::HandlerId, FirebaseSdk::MessageHandler> message;
};

struct FirebaseState {
  std::mutex mutex;
  FirebaseScript script;
  Handlers handlers;
  // One counter serves both maps, and the first id is 1. The reset below leaves it alone, so an id
  // kept from an earlier engine cannot remove a newer handler.
  FirebaseSdk::HandlerId nextId = 0;
  bool tokenOnInit = true;
  bool tokenHandedOut = false;
  CallRecorder recorder;
  VendorThread thread;
};

FirebaseState& S() {
  static PerEngine<FirebaseState> state([](FirebaseState& s) {
    // Stopped before the lock is taken, because a posted event locks the same mutex to collect its
    // handlers.
    s.thread.Stop();
    std::lock_guard lock(s.mutex);
    s.script = {};
    s.handlers = {};
    s.tokenOnInit = true;
    s.tokenHandedOut = false;
    s.recorder.Clear();
  });
  return *state;
}

// Returns a copy, so a call works from one consistent script and posts its task without holding
// the lock.
FirebaseScript ScriptNow() {
  std::lock_guard lock(S().mutex);
  return S().script;
}

template <class T>
FirebaseTask<T> EndLater(const FirebaseTaskScript& script, T result, int delayMs) {
  FirebaseTask<T> task;
  // The script is captured by value: changing it after the call does not alter a task already
  // under way. The lambda ends its own copy of the task, so it relies on copies sharing one state
  // with the task returned. It is mutable so that the result can be moved out.
  S().thread.Post(delayMs, [task, script, result]() mutable {
    switch (script.status) {
      case FirebaseTaskStatus::Faulted:
        task.Fault(script.errors);
        break;
      case FirebaseTaskStatus::Cancelled:
        task.Cancel();
        break;
      default:
        task.Complete(std::move(result));
    }
  });
  return task;
}

// The handlers as they are when the event is raised, on the Firebase thread.
template <class Member, class Arg>
void Raise(Member member, Arg arg, int delayMs) {
  S().thread.Post(delayMs, [member, arg] {
    std::vector<std::function<void(const Arg&)>> now;
    {
      std::lock_guard lock(S().mutex);
      // Copied under the lock and called after it, so a handler may add or remove handlers without
      // a deadlock. One removed in between is still called this time, and one added during the
      // delay is included.
      for (auto& [id, handler] : S().handlers.*member) now.push_back(handler);
    }
    for (auto& handler : now) handler(arg);
  });
}

}  // namespace

void FirebaseRunOnMainThread(std::function<void()> action) { MainThreadQueue::Enqueue(std::move(action)); }

std::string_view ToString(FirebaseDependencyStatus status) {
  switch (status) {
    case FirebaseDependencyStatus::Available:
      return "Available";
    case FirebaseDependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case FirebaseDependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case FirebaseDependencyStatus::UnavailableMissingDependency:
      return "UnavailableMissingDependency";
    case FirebaseDependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case FirebaseDependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case FirebaseDependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case FirebaseDependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators.
  return "UnavailableOther";
}

FirebaseTask<FirebaseDependencyStatus> FirebaseSdk::CheckAndFixDependenciesAsync() {
  S().recorder.Record("checkAndFixDependencies");
  const FirebaseScript script = ScriptNow();
  // The default task script stands in for a per-task one: the scripted dependency status travels
  // as the task's result.
  return EndLater(FirebaseTaskScript{}, script.dependencies, script.delayMs);
}

void FirebaseSdk::DefaultInstance() { S().recorder.Record("defaultInstance"); }

FirebaseTask<std::string> FirebaseSdk::GetAnalyticsInstanceIdAsync() {
  S().recorder.Record("getAnalyticsInstanceId");
  const FirebaseScript script = ScriptNow();
  return EndLater(script.appInstanceIdTask, script.appInstanceId, script.delayMs);
}

FirebaseSdk::HandlerId FirebaseSdk::AddTokenReceived(TokenHandler handler) {
  std::string token;
  int delayMs = 0;
  HandlerId id;
  {
    std::lock_guard lock(S().mutex);
    id = ++S().nextId;
    // Stored before the token is raised below, so the new handler is among those the event finds.
    S().handlers.token[id] = std::move(handler);
    // The registration made at start-up answers the first listener.
    if (S().tokenOnInit && !S().tokenHandedOut && !S().script.token.empty()) {
      // The start-up token goes out once per engine, so a second listener does not trigger it
      // again. While the token is empty or registration is off, the flag stays false and a later
      // listener can still set it off.
      S().tokenHandedOut = true;
      token = S().script.token;
      delayMs = S().script.delayMs;
    }
  }
  // Raised through the common path, so it reaches every token handler registered by then, not just
  // the new one.
  if (!token.empty()) Raise(&Handlers::token, token, delayMs);
  return id;
}

void FirebaseSdk::RemoveTokenReceived(HandlerId id) {
  std::lock_guard lock(S().mutex);
  S().handlers.token.erase(id);
}

FirebaseSdk::HandlerId FirebaseSdk::AddMessageReceived(MessageHandler handler) {
  std::lock_guard lock(S().mutex);
  HandlerId id = ++S().nextId;
  S().handlers.message[id] = std::move(handler);
  return id;
}

void FirebaseSdk::RemoveMessageReceived(HandlerId id) {
  std::lock_guard lock(S().mutex);
  S().handlers.message.erase(id);
}

std::size_t FirebaseSdk::HandlerCount() {
  std::lock_guard lock(S().mutex);
  return S().handlers.token.size() + S().handlers.message.size();
}

FirebaseTask<FirebaseNothing> FirebaseSdk::SubscribeAsync(const std::string& topic) {
  S().recorder.Record("subscribe", {topic});
  const FirebaseScript script = ScriptNow();
  return EndLater(script.subscribeTask, FirebaseNothing{}, script.delayMs);
}

FirebaseTask<FirebaseNothing> FirebaseSdk::RequestPermissionAsync() {
  S().recorder.Record("requestPermission");
  const FirebaseScript script = ScriptNow();
  return EndLater(script.permissionTask, FirebaseNothing{}, script.delayMs);
}

bool FirebaseSdk::TokenRegistrationOnInitEnabled() {
  std::lock_guard lock(S().mutex);
  return S().tokenOnInit;
}

void FirebaseSdk::SetTokenRegistrationOnInitEnabled(bool enabled) {
  S().recorder.Record("tokenRegistrationOnInit", {enabled ? "True" : "False"});
  std::lock_guard lock(S().mutex);
  // Read when a token handler is added, so turning it on later sends nothing to handlers already
  // there.
  S().tokenOnInit = enabled;
}

FirebaseScript& FirebaseSdk::Script() { return S().script; }

// Ignores the registration setting and does not mark the start-up token as handed out; it also
// uses no delay instead of the script's.
void FirebaseSdk::SendToken(const std::string& token) { Raise(&Handlers::token, token, 0); }

void FirebaseSdk::SendMessage(const FirebaseMessage& message) { Raise(&Handlers::message, message, 0); }

CallRecorder& FirebaseSdk::Recorder() { return S().recorder; }

bool FirebaseSdk::WaitIdle(std::chrono::milliseconds timeout) { return S().thread.WaitIdle(timeout); }

}  // namespace engine

#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/vendor/CallRecorder.h"

namespace engine {

enum class FirebaseDependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissingDependency,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
std::string_view ToString(FirebaseDependencyStatus status);

// One inner exception of a faulted task; a Firebase exception carries the
// messaging error code.
struct FirebaseTaskError {
  std::string message;
  bool firebaseException = false;
  int errorCode = 0;
};

enum class FirebaseTaskStatus { Pending, Completed, Faulted, Cancelled };

// How the stand-in ends a task it hands out.
struct FirebaseTaskScript {
  FirebaseTaskStatus status = FirebaseTaskStatus::Completed;
  std::vector<FirebaseTaskError> errors;  // Faulted
};

// A task of the Firebase SDK. It ends once, on the Firebase thread; each
// continuation runs on the main thread in a later frame. Any thread.
template <class T>
class FirebaseTask {
 public:
  using Continuation = std::function<void(const FirebaseTask&)>;

  FirebaseTask() : shared_(std::make_shared<Shared>()) {}

  FirebaseTaskStatus Status() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->status;
  }
  bool IsCanceled() const { return Status() == FirebaseTaskStatus::Cancelled; }
  bool IsFaulted() const { return Status() == FirebaseTaskStatus::Faulted; }
  // Ran to completion.
  bool IsCompleted() const { return Status() == FirebaseTaskStatus::Completed; }
  // The flattened inner exceptions of a faulted task.
  std::vector<FirebaseTaskError> Errors() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->errors;
  }
  // Only for a completed task: reading any other throws, as the SDK's does.
  T Result() const;

  void ContinueWithOnMainThread(Continuation then) const;

  // The stand-in's side.
  void Complete(T result) { End(FirebaseTaskStatus::Completed, std::move(result), {}); }
  void Fault(std::vector<FirebaseTaskError> errors) { End(FirebaseTaskStatus::Faulted, T{}, std::move(errors)); }
  void Cancel() { End(FirebaseTaskStatus::Cancelled, T{}, {}); }

 private:
  struct Shared {
    mutable std::mutex mutex;
    FirebaseTaskStatus status = FirebaseTaskStatus::Pending;
    T result{};
    std::vector<FirebaseTaskError> errors;
    std::vector<Continuation> continuations;
  };
  void End(FirebaseTaskStatus status, T result, std::vector<FirebaseTaskError> errors);
  static void RunOnMain(Continuation then, FirebaseTask task);

  std::shared_ptr<Shared> shared_;
};

// A task that gives nothing.
struct FirebaseNothing {};

// One push message. Data keeps the order it was sent in.
struct FirebaseMessage {
  struct Notification {
    std::string title;
    std::string body;
  };
  std::optional<Notification> notification;
  std::string from;
  std::string link;
  std::vector<std::pair<std::string, std::string>> data;
  bool notificationOpened = false;
};

// What the Firebase stand-in answers, set before the adapter starts.
struct FirebaseScript {
  FirebaseDependencyStatus dependencies = FirebaseDependencyStatus::Available;
  FirebaseTaskScript appInstanceIdTask;
  std::string appInstanceId = "fb-app-instance-1";
  FirebaseTaskScript subscribeTask;
  FirebaseTaskScript permissionTask;
  // Handed out once a token handler is added while registration on init
  // is on; "" hands out none.
  std::string token = "fcm-token-0123456789abcdef";
  // How long after the asking a task ends or the token comes.
  int delayMs = 0;
};

// The Firebase app, analytics ids and messaging stand-in. Tasks end and the
// messaging events are raised on the Firebase thread, as the real SDK does.
// Every call is recorded:
//   checkAndFixDependencies() defaultInstance() getAnalyticsInstanceId()
//   subscribe(topic) requestPermission() tokenRegistrationOnInit(True)
// State resets with every engine; any thread.
class FirebaseSdk {
 public:
  using HandlerId = std::uint64_t;
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const FirebaseMessage& message)>;

  static FirebaseTask<FirebaseDependencyStatus> CheckAndFixDependenciesAsync();
  static void DefaultInstance();
  static FirebaseTask<std::string> GetAnalyticsInstanceIdAsync();

  static HandlerId AddTokenReceived(TokenHandler handler);
  static void RemoveTokenReceived(HandlerId id);
  static HandlerId AddMessageReceived(MessageHandler handler);
  static void RemoveMessageReceived(HandlerId id);
  static std::size_t HandlerCount();
  static FirebaseTask<FirebaseNothing> SubscribeAsync(const std::string& topic);
  static FirebaseTask<FirebaseNothing> RequestPermissionAsync();
  static bool TokenRegistrationOnInitEnabled();
  static void SetTokenRegistrationOnInitEnabled(bool enabled);

  // For tests and the program.
  static FirebaseScript& Script();
  // Raised on the Firebase thread.
  static void SendToken(const std::string& token);
  static void SendMessage(const FirebaseMessage& message);
  static CallRecorder& Recorder();
  static bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));
};

// Hands a continuation to the main thread; defined with the stand-in.
void FirebaseRunOnMainThread(std::function<void()> action);

template <class T>
T FirebaseTask<T>::Result() const {
  std::lock_guard lock(shared_->mutex);
  if (shared_->status != FirebaseTaskStatus::Completed) throw std::logic_error("the task did not complete");
  return shared_->result;
}

template <class T>
void FirebaseTask<T>::ContinueWithOnMainThread(Continuation then) const {
  if (!then) return;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->status == FirebaseTaskStatus::Pending) {
      shared_->continuations.push_back(std::move(then));
      return;
    }
  }
  RunOnMain(std::move(then), *this);
}

template <class T>
void FirebaseTask<T>::End(FirebaseTaskStatus status, T result, std::vector<FirebaseTaskError> errors) {
  std::vector<Continuation> now;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->status != FirebaseTaskStatus::Pending) return;
    shared_->status = status;
    shared_->result = std::move(result);
    shared_->errors = std::move(errors);
    now.swap(shared_->continuations);
  }
  for (Continuation& then : now) RunOnMain(std::move(then), *this);
}

template <class T>
void FirebaseTask<T>::RunOnMain(Continuation then, FirebaseTask task) {
  FirebaseRunOnMainThread([then = std::move(then), task = std::move(task)] { then(task); });
}

}  // namespace engine

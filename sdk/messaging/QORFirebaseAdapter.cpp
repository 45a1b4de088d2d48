/*
 * Brings Firebase up on phones and ties its events to the rest of the SDK. Awake subscribes to
 * login, conversion and ad events, Start asks for the dependency check, and only a result of
 * Available leads on to InitFirebaseMessaging, which hooks the message and token callbacks and
 * marks Firebase initialized near its end. Login and conversion data may come before that point,
 * so their handlers leave a flag that the setup replays. Callbacks that need the adapter hold a
 * Handle and test it when they run, since the adapter can be gone by then.
 */
#include "sdk/messaging/QORFirebaseAdapter.h"

#include "ads/AdRevenue.h"
#include "engine/core/Application.h"
#include "engine/core/PerEngine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/vendor/AnalyticsSdk.h"
#include "sdk/MainThreadDispatcher.h"
#include "sdk/attribution/QORAppsflyerAdapter.h"
#include "sdk/http/api/HttpPEV.h"
#include "sdk/tracking/Analytics.h"
#include "sdk/util/LogMask.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

struct State {
  engine::Handle<QORFirebaseAdapter> instance;
  bool initialized = false;
};

State& S() {
  static engine::PerEngine<State> state;
  return *state;
}

bool OnPhone() {
  const auto platform = engine::Application::platform();
  return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
}

// The token addresses pushes to this device: logs show only its ends.
std::string Masked(const std::string& token) {
  LogMask::KnowId(token);
  return LogMask::Id(token);
}

}  // namespace

QORFirebaseAdapter* QORFirebaseAdapter::Instance() { return S().instance.Get(); }
bool QORFirebaseAdapter::isFirebaseInitialized() { return S().initialized; }

// The subscriptions come before Start begins the asynchronous setup, so a login or conversion that
// finishes early is still noted. The returned ids are kept because OnDestroy needs them to
// unsubscribe.
void QORFirebaseAdapter::Awake() {
  S().instance = this;
  AdRevenue::SetFirebaseInitializedSource(&QORFirebaseAdapter::isFirebaseInitialized);
  engine::Handle<QORFirebaseAdapter> self(this);
  initCompletedHandler_ = Events::_onLoginCompleted().Add([self] {
    if (self) self->SetUserProperties();
  });
  conversionHandler_ = Events::_onConversionDataFinish().Add([self](const AFConversionInfo& record) {
    if (self) self->SetSourceProperty(record);
  });
  // Ad units raise it on their networks' threads.
  adShownHandler_ = Events::_onAdShowEvent().Add([self](bool shown) {
    // The handle is tested inside the posted call because the adapter may be destroyed between the
    // ad event and its turn in the queue.
    MainThreadDispatcher::Enqueue([self, shown] {
      if (self) self->OnAdShown(shown);
    });
  });
}

void QORFirebaseAdapter::Start() {
  if (!OnPhone()) return;
  engine::Handle<QORFirebaseAdapter> self(this);
  engine::FirebaseSdk::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
      [self](const engine::FirebaseTask<engine::FirebaseDependencyStatus>& task) {
        if (self) self->OnDependenciesChecked(task);
      });
}

void QORFirebaseAdapter::OnDestroy() {
  Events::_onLoginCompleted().Remove(initCompletedHandler_);
  Events::_onConversionDataFinish().Remove(conversionHandler_);
  Events::_onAdShowEvent().Remove(adShownHandler_);
  // The two handler ids mean something only after InitFirebaseMessaging has run; without the
  // dependencies there is nothing to remove.
  if (messagingHooked_ && OnPhone()) {
    engine::FirebaseSdk::RemoveTokenReceived(tokenHandler_);
    engine::FirebaseSdk::RemoveMessageReceived(messageHandler_);
  }
  // Another adapter may have taken the slot in its own Awake, and its entry must survive the end
  // of this one.
  if (S().instance.Get() == this) S().instance.Reset();
}

void QORFirebaseAdapter::OnDependenciesChecked(const engine::FirebaseTask<engine::FirebaseDependencyStatus>& task) {
  // Result is read only from a completed task; any other end counts as UnavailableOther and stops
  // the setup with the error below.
  dependencyStatus_ = task.IsCompleted() ? task.Result() : engine::FirebaseDependencyStatus::UnavailableOther;
  if (dependencyStatus_ == engine::FirebaseDependencyStatus::Available) {
    InitFirebaseMessaging();
    return;
  }
  QORLog::Error("[Firebase] dependencies not available: " + std::string(engine::ToString(dependencyStatus_)));
}

void QORFirebaseAdapter::InitFirebaseMessaging() {
  engine::FirebaseSdk::DefaultInstance();
  engine::FirebaseSdk::GetAnalyticsInstanceIdAsync().ContinueWithOnMainThread(
      [](const engine::FirebaseTask<std::string>& task) {
        // A failed task has no result: the id stays "".
        if (!LogTaskResult(task, "[Firebase] app instance id")) return;
        if (HttpPEV* pev = HttpPEV::Instance()) pev->SetFirebaseAppInstanceId(task.Result());
      });
  if (engine::PlayerPrefs::HasKey(K(kTokenKey))) {
    if (HttpPEV* pev = HttpPEV::Instance()) pev->firebaseToken = engine::PlayerPrefs::GetString(K(kTokenKey));
  }
  engine::Handle<QORFirebaseAdapter> self(this);
  messageHandler_ = engine::FirebaseSdk::AddMessageReceived([self](const engine::FirebaseMessage& message) {
    MainThreadDispatcher::Enqueue([self, message] {
      if (self) self->OnMessageReceived(message);
    });
  });
  tokenHandler_ = engine::FirebaseSdk::AddTokenReceived([self](const std::string& token) {
    MainThreadDispatcher::Enqueue([self, token] {
      if (self) self->OnTokenReceived(token);
    });
  });
  messagingHooked_ = true;
  engine::FirebaseSdk::SubscribeAsync(K(kTopic)).ContinueWithOnMainThread(
      [](const engine::FirebaseTask<engine::FirebaseNothing>& task) {
        LogTaskResult(task, "[Firebase] subscribe to " + K(kTopic));
      });
  QORLog::Info("[Firebase] messaging set up");
  // The flag is stored before the request goes out, so a failure or an exit during the request
  // does not lead to a second one at the next start.
  if (!engine::PlayerPrefs::HasKey(K(kPermissionAskedKey))) {
    engine::PlayerPrefs::SetInt(K(kPermissionAskedKey), 1);
    engine::FirebaseSdk::RequestPermissionAsync().ContinueWithOnMainThread(
        [](const engine::FirebaseTask<engine::FirebaseNothing>& task) {
          LogTaskResult(task, "[Firebase] notification permission");
        });
  }
  // Must precede the two replays, as both setters return early while this is false. The conversion
  // handler keeps only the fact that a record came, so the record itself is read back from
  // QORAppsflyerAdapter.
  S().initialized = true;
  if (conversionSeen) SetSourceProperty(QORAppsflyerAdapter::conversionInfo());
  if (initCompletedSeen) SetUserProperties();
}

// Saves the token first, so that the next start finds it even if the service cannot be told now.
// The upload needs both an HttpPEV instance and a non-empty HttpPEV::Token(); without the latter
// the value just stays in firebaseToken.
void QORFirebaseAdapter::OnTokenReceived(const std::string& token) {
  QORLog::Info("[Firebase] token received: " + Masked(token));
  engine::PlayerPrefs::SetString(K(kTokenKey), token);
  HttpPEV* pev = HttpPEV::Instance();
  if (pev) pev->firebaseToken = token;
  Events::OnFirebaseTokenReceived(token);
  if (pev && !HttpPEV::Token().empty()) pev->UpdateFirebaseToken(token);
}

// Each part of a message is optional and handled by itself: a push with data but no notification
// raises only the key and value events, one per pair.
void QORFirebaseAdapter::OnMessageReceived(const engine::FirebaseMessage& message) {
  QORLog::Info("[Firebase] message received");
  if (message.notification) {
    QORLog::Info("[Firebase] title: " + message.notification->title);
    QORLog::Info("[Firebase] body: " + message.notification->body);
    Events::OnFirebaseMessageReceived(message.notification->title, message.notification->body);
  }
  if (!message.from.empty()) QORLog::Info("[Firebase] from: " + message.from);
  if (!message.link.empty()) QORLog::Info("[Firebase] link: " + message.link);
  if (!message.data.empty()) {
    QORLog::Info("[Firebase] data:");
    for (const auto& [key, value] : message.data) Events::OnFirebaseReceivedKV(key, value);
  }
  if (message.notificationOpened) {
    Analytics::Track(K(kNotificationOpenedEvent));
    notificationOpened = true;
  }
}

// Logs at most one event per opened notification: after open, ad, ad, only the first ad counts,
// since the flag is cleared with it. An ad event before Firebase is initialized leaves the flag
// set for a later one.
void QORFirebaseAdapter::OnAdShown(bool) {
  if (!notificationOpened || !isFirebaseInitialized()) return;
  engine::AnalyticsSdk::LogEvent(K(kOpenedAndShownEvent));
  notificationOpened = false;
}

void QORFirebaseAdapter::SetSourceProperty(const AFConversionInfo& record) {
  // Set even when Firebase is not ready: InitFirebaseMessaging looks at it to decide whether to
  // call this again.
  conversionSeen = true;
  if (!isFirebaseInitialized()) return;
  engine::AnalyticsSdk::SetUserProperty(K(kSourceProperty), record.source);
  QORLog::Info("[Firebase] user property " + K(kSourceProperty) + " " + record.source);
}

void QORFirebaseAdapter::SetUserProperties() {
  initCompletedSeen = true;
  if (!isFirebaseInitialized()) return;
  // Calling an empty std::function throws, so a UserSource not handed in yet is treated like a
  // missing record.
  std::shared_ptr<QORUserInfo> user = UserSource ? UserSource() : nullptr;
  if (!user) {
    QORLog::LogWarning("[Firebase] no user record for the user properties");
    return;
  }
  const std::string created = engine::FormatDouble(user->CreateTimeStamp);
  const std::string activeDays = std::to_string(user->ActiveDays);
  engine::AnalyticsSdk::SetUserProperty(K(kCreateTimeStampProperty), created);
  engine::AnalyticsSdk::SetUserProperty(K(kCountryProperty), user->Country);
  engine::AnalyticsSdk::SetUserProperty(K(kActiveDaysProperty), activeDays);
  QORLog::Info("[Firebase] user properties: " + K(kCreateTimeStampProperty) + " " + created + ", " +
               K(kCountryProperty) + " " + user->Country + ", " + K(kActiveDaysProperty) + " " + activeDays);
}

void QORFirebaseAdapter::ToggleTokenOnInit() {
  const bool enabled = !engine::FirebaseSdk::TokenRegistrationOnInitEnabled();
  engine::FirebaseSdk::SetTokenRegistrationOnInitEnabled(enabled);
  QORLog::Info(std::string("[Firebase] token registration on init: ") + (enabled ? "True" : "False"));
}

// A true result is what allows a caller to read task.Result(). A Firebase error with code 7 and
// message "x" is logged as "messaging error 7: x", another error as its bare message.
bool QORFirebaseAdapter::LogTaskEnd(engine::FirebaseTaskStatus status,
                                    const std::vector<engine::FirebaseTaskError>& errors, const std::string& label) {
  if (status == engine::FirebaseTaskStatus::Cancelled) {
    QORLog::Info(label + " cancelled");
    return false;
  }
  if (status == engine::FirebaseTaskStatus::Faulted) {
    QORLog::Info(label + " failed");
    for (const auto& e : errors) {
      std::string prefix = e.firebaseException ? "messaging error " + std::to_string(e.errorCode) + ": " : "";
      QORLog::Info(prefix + e.message);
    }
    return false;
  }
  QORLog::Info(label + " completed");
  return true;
}

}  // namespace QOR

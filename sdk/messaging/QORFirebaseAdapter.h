#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/vendor/FirebaseSdk.h"
#include "sdk/Events.h"
#include "sdk/QORLog.h"
#include "sdk/QORUserInfo.h"

namespace QOR {

// Connects the SDK to Firebase: the dependency check, the messaging token
// and pushes, one topic, the notification permission asked once per
// installation, the app instance id and token for the user service, and the
// analytics user properties. Everything here runs on the main thread; the
// messaging events arrive on the Firebase thread and are handed over.
class QORFirebaseAdapter : public engine::Component {
 public:
  static constexpr const char* kTypeName = "QORFirebaseAdapter";
  // Settings entries (plain).
  static constexpr std::string_view kTokenKey = "QOR_FirebaseToken";
  static constexpr std::string_view kPermissionAskedKey = "QOR_FirebasePermissionAsked";
  static constexpr std::string_view kTopic = "zemora_all";
  static constexpr std::string_view kNotificationOpenedEvent = "notification_opened";
  static constexpr std::string_view kOpenedAndShownEvent = "notification_open_ad_show";
  static constexpr std::string_view kSourceProperty = "source";
  static constexpr std::string_view kCreateTimeStampProperty = "CreateTimeStamp";
  static constexpr std::string_view kCountryProperty = "Country";
  static constexpr std::string_view kActiveDaysProperty = "ActiveDays";

  // The current user record; the SDK manager hands it in.
  static inline std::function<std::shared_ptr<QORUserInfo>()> UserSource;

  static QORFirebaseAdapter* Instance();
  static bool isFirebaseInitialized();

  const char* TypeName() const override { return kTypeName; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  engine::FirebaseDependencyStatus dependencyStatus() const { return dependencyStatus_; }
  void OnDependenciesChecked(const engine::FirebaseTask<engine::FirebaseDependencyStatus>& task);
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const engine::FirebaseMessage& message);
  void OnAdShown(bool shown);
  void SetSourceProperty(const AFConversionInfo& record);
  void SetUserProperties();
  void ToggleTokenOnInit();

  // Cancelled, then faulted (each inner exception), then completed: true
  // only for a completed task.
  template <class T>
  static bool LogTaskResult(const engine::FirebaseTask<T>& task, const std::string& label) {
    return LogTaskEnd(task.Status(), task.Errors(), label);
  }

 private:
  static bool LogTaskEnd(engine::FirebaseTaskStatus status, const std::vector<engine::FirebaseTaskError>& errors,
                         const std::string& label);
  void InitFirebaseMessaging();

  engine::FirebaseDependencyStatus dependencyStatus_ = engine::FirebaseDependencyStatus::UnavailableOther;
  bool notificationOpened = false;
  bool initCompletedSeen = false;
  bool conversionSeen = false;
  bool messagingHooked_ = false;
  SdkEvent<>::Id initCompletedHandler_ = 0;
  SdkEvent<const AFConversionInfo&>::Id conversionHandler_ = 0;
  SdkEvent<bool>::Id adShownHandler_ = 0;
  engine::FirebaseSdk::HandlerId tokenHandler_ = 0;
  engine::FirebaseSdk::HandlerId messageHandler_ = 0;
};

}  // namespace QOR

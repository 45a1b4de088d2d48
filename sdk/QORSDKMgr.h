#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "sdk/QORUserInfo.h"
#include "sdk/attribution/AFConversionInfo.h"
#include "sdk/http/api/NetConfigRecords.h"
#include "sdk/http/api/PEVRecords.h"

namespace QOR {

// The SDK's start-up driver, on the SDK's long-lived object with the four
// HTTP clients: device id, user record, attribution and messaging, login
// once the conversion data is known, the start-up strategy, then the
// completion. Start-up completes once per process: conversion data that
// comes again is only logged. Also reports going to the background and
// coming back. Its state is static and resets with every engine.
class QORSDKMgr : public engine::Component {
 public:
  using OnInitCompleted = std::function<void(bool success, std::shared_ptr<QORUserInfo> userinfo)>;

  static constexpr const char* kObjectName = "QORSDK";
  static constexpr std::string_view kStartupBizCode = "sdk_startup";
  static constexpr std::string_view kThrottleKey = "track_throttle";
  static constexpr std::string_view kThrottleValue = "1";
  static constexpr std::string_view kRegisterDaysEventPrefix = "register_day_";
  static constexpr std::string_view kDebugToast = "QOR SDK debug mode";

  const char* TypeName() const override { return "QORSDKMgr"; }

  // Keeps onInitCompleted (the latest call's) and starts the chain.
  static void Login(OnInitCompleted onInitCompleted);
  // Null until the device's unique id has arrived.
  static std::shared_ptr<QORUserInfo> GetUserInfo();
  static bool IsTrackThrottle();
  // Runs as each engine is made, before any scene: foregroundSince = now.
  static void AutoInit();

  // Local-clock milliseconds, in decimal, of the last coming to the foreground.
  static const std::string& foregroundSince();
  static bool initialized();

  void OnApplicationPause(bool paused) override;

 private:
  static void OnUniqueIdReceived(const std::string& id);
  static void StartAppsFlyer();
  // The messaging adapter on the manager's object, once.
  static void AddFirebaseAdapter();
  static void AnnounceConversion(const AFConversionInfo& info);
  static void OnConversionDataFinished(const AFConversionInfo& info);
  static void OnLoginCompleted(bool success, const std::string& msg, const PEVLoginResponse* response);
  static void FillUser(QORUserInfo& user, const PEVLoginResponse& response);
  static void OnInitStrategyCompleted(bool success, const std::vector<VokData>* datas);
  static void Complete(bool success);
};

}  // namespace QOR

#pragma once
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/vendor/CallRecorder.h"

namespace engine {

// Insertion-ordered text pairs, as the SDKs take their event values and
// link parameters.
using VendorDictionary = nlohmann::ordered_map<std::string, std::string>;

// Answers of the attribution SDK. They arrive on the SDK's own thread: an
// implementation must be safe to call there and hand its work to the main
// thread itself.
class AttributionReceiver {
 public:
  virtual ~AttributionReceiver() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onInviteLinkGenerated(const std::string& link) = 0;
  virtual void onInviteLinkGeneratedFailure(const std::string& error) = 0;
};

// What the attribution stand-in answers, set by tests before the SDK starts.
struct AttributionScript {
  enum class Conversion { Organic, Attributed, Failure, Never };
  // Applies to a fresh install only: a conversion stored by an earlier run
  // is answered again, as the real SDK keeps its install attribution.
  Conversion conversion = Conversion::Organic;
  std::string mediaSource;              // Attributed
  std::string campaign;                 // Attributed; left out when empty
  std::string error = "network error";  // Failure
  // How long after start (and the conversion request) the answer comes.
  int delayMs = 300;
  // Non-empty: invite links fail with this text.
  std::string inviteLinkError;
  int inviteLinkDelayMs = 0;
};

// The attribution SDK stand-in. Conversion data is answered once per run, a
// moment after both startSDK and getConversionData, on the SDK's thread:
//   organic:    {"af_status":"Organic","af_message":"organic install","is_first_launch":true}
//   attributed: {"af_status":"Non-organic","media_source":S,"campaign":C,"is_first_launch":true}
// The first organic or attributed answer and the device id are kept in
// "<persistentDataPath>/attribution-sdk.json"; later runs answer the stored
// data with "is_first_launch" false. A state file that cannot be read is
// reported, kept as a numbered backup and followed by a fresh install. Every
// method records its call; any thread.
class AttributionSdk {
 public:
  static void setIsDebug(bool debug);
  static void initSDK(const std::string& devKey, const std::string& appId,
                      std::shared_ptr<AttributionReceiver> receiver);
  static void startSDK();
  // objectName names the receiver, as the engine SDKs address it; the answer
  // goes to the receiver given to initSDK.
  static void getConversionData(const std::string& objectName);
  // Made at the first initSDK of an install and kept; "" before it.
  static std::string getDeviceId();
  // values may be null.
  static void sendEvent(const std::string& eventName, const VendorDictionary* values);
  static void setAppInviteOneLinkID(const std::string& oneLinkId);
  // Answered in order on the SDK's thread with a link made of the OneLink id
  // and a running number, or a failure when no OneLink id is set.
  static void generateUserInviteLink(const VendorDictionary& parameters, std::shared_ptr<AttributionReceiver> receiver);
  // The SDK's own log line, at the information level.
  static void AFLog(const std::string& label, const std::string& text);

  // For tests; reset with every engine.
  static AttributionScript& Script();
  static CallRecorder& Recorder();
  // A bounded wait until every answer due so far has been delivered.
  static bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

  static constexpr const char* kStateFileName = "attribution-sdk.json";
};

}  // namespace engine

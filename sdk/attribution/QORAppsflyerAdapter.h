#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/vendor/AttributionSdk.h"
#include "sdk/attribution/AFConversionInfo.h"
#include "sdk/attribution/ConversionRecord.h"

namespace QOR {

// Receives the attribution SDK's answers: turns the install conversion data
// into the stored AFConversionInfo, announces it through Events, tracks it
// and asks for the profile upload; makes and caches user-invite links. The
// SDK answers on its own thread; everything here runs on the main thread.
class QORAppsflyerAdapter : public engine::Component {
 public:
  using InviteLinkCallback = std::function<void(const std::string& link)>;

  static constexpr const char* kObjectName = "QORAppsflyerAdapter";

  // Settings entries (plain): the record as JSON and its source alone.
  static constexpr std::string_view kRecordKey = ConversionRecord::kRecordKey;
  static constexpr std::string_view kSourceKey = ConversionRecord::kSourceKey;

  // Events and their parameter keys.
  static constexpr std::string_view kConversionDataEvent = "af_conversion_data";
  static constexpr std::string_view kConversionEvent = "af_install";
  static constexpr std::string_view kConversionFailEvent = "af_conversion_fail";
  static constexpr std::string_view kSourceParam = "source";
  static constexpr std::string_view kErrorParam = "error";

  // What is read from the conversion data, and the texts filled in.
  static constexpr std::string_view kDataSourceKey = "media_source";
  static constexpr std::string_view kDataStatusKey = "af_status";
  static constexpr std::string_view kDataDetailKey = "campaign";
  static constexpr std::string_view kDataExtraKey = "af_adset";
  static constexpr std::string_view kDataSpecialKey = "af_sub1";
  static constexpr std::string_view kDataAlternativeSourceKey = "af_status";
  static constexpr std::string_view kFlaggedStatus = "Organic";
  static constexpr std::string_view kFlaggedStatusSource = AFConversionInfo::kOrganic;
  static constexpr std::string_view kFallbackSource = "unknown";
  static constexpr std::string_view kDefaultDetail = "none";
  static constexpr std::string_view kSpecialSource = "restricted";

  const char* TypeName() const override { return "QORAppsflyerAdapter"; }

  // The adapter woken last, while it lives; null otherwise.
  static QORAppsflyerAdapter* Instance();

  // The cached record: read from the settings store on first use; a default
  // (organic) record when nothing, or nothing readable, is stored.
  static AFConversionInfo& conversionInfo();
  // Caches it, stores it and its source, and saves the store at once.
  static void set_conversionInfo(const AFConversionInfo& info);

  // Answers from the settings store when a link was made for this OneLink id
  // and these parameters; else asks the SDK. Answers come in request order;
  // a link that cannot be made, or an empty OneLink id, answers "".
  static void GenerateInviteLink(const std::string& oneLinkId, const engine::VendorDictionary& parameters,
                                 InviteLinkCallback callback);

  // A record from conversion data, read leniently: texts as they are, other
  // scalars as their JSON text, null as "", nested values skipped; data that
  // is not a JSON object gives a record with rawData only.
  static AFConversionInfo ReadConversionData(const std::string& conversionData);

  // What the SDK is given to answer to: it hands every answer to the main thread.
  std::shared_ptr<engine::AttributionReceiver> Receiver();

  // The SDK's callbacks, on the main thread.
  void onConversionDataSuccess(const std::string& conversionData);
  void onConversionDataFail(const std::string& error);
  void onAppOpenAttribution(const std::string& attributionData);
  void onAppOpenAttributionFailure(const std::string& error);
  // Link answers need no adapter: the callers wait on them whether or not one exists.
  static void onInviteLinkGenerated(const std::string& link);
  static void onInviteLinkGeneratedFailure(const std::string& error);
  void onOpenStoreLinkGenerated(const std::string& link);

  void Awake() override;
  void Start() override;

 private:
  std::shared_ptr<engine::AttributionReceiver> receiver_;
};

}  // namespace QOR

/*
 * Turns the attribution SDK's answers into the stored conversion record, tracking events and
 * invite links. Answers enter through a receiver that queues them for the main thread, where the
 * adapter or its static link handlers process them. A conversion answer is read into a record and,
 * while the cached one is still organic, stored and announced to start-up through the conversion
 * event. Invite link requests wait in a queue and are matched to answers purely by order, so every
 * request that reaches the SDK must add one entry and each answer must take one.
 */
#include "sdk/attribution/QORAppsflyerAdapter.h"

#include <deque>
#include <map>
#include <optional>

#include "app/framework/Singletion.h"
#include "engine/core/Engine.h"
#include "engine/core/PerEngine.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/Events.h"
#include "sdk/MainThreadDispatcher.h"
#include "sdk/QORConfig.h"
#include "sdk/QORLog.h"
#include "sdk/attribution/ConversionRecord.h"
#include "sdk/tracking/Analytics.h"
#include "sdk/tracking/BigDataManager.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

struct PendingLink {
  std::string key;
  QORAppsflyerAdapter::InviteLinkCallback callback;
};

struct State {
  std::deque<PendingLink> pendingLinks;  // one per SDK request, in request order
  engine::Handle<QORAppsflyerAdapter> instance;
};

State& S() {
  static engine::PerEngine<State> state;
  return *state;
}

using TextDictionary = std::map<std::string, std::string, std::less<>>;

// Flattens a JSON object to text and never throws on bad input, which gives an empty map. For
// example, {"a":1,"b":null,"c":true,"d":[2]} gives a "1", b "" and c "true"; d is left out because
// arrays and objects are not kept.
TextDictionary ReadTextDictionary(const std::string& text) {
  TextDictionary out;
  Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) return out;
  for (auto& [key, value] : j.items()) {
    if (value.is_string()) {
      out[key] = value.get<std::string>();
    } else if (value.is_null()) {
      out[key] = "";
    } else if (value.is_primitive()) {
      out[key] = value.dump();
    }
  }
  return out;
}

std::string ValueOf(const TextDictionary& d, std::string_view key) {
  auto it = d.find(key);
  return it == d.end() ? std::string() : it->second;
}

void InvokeLink(const QORAppsflyerAdapter::InviteLinkCallback& callback, const std::string& link) {
  if (!callback) return;
  engine::CatchAndLog("invite link callback", [&] { callback(link); });
}

// Answers carry no request id, so the oldest request is taken. It leaves the queue before its
// callback runs, so a callback may ask for another link.
std::optional<PendingLink> TakePendingLink() {
  auto& pending = S().pendingLinks;
  if (pending.empty()) {
    QORLog::LogWarning("[AppsFlyer] invite link answer with no request waiting; dropped");
    return std::nullopt;
  }
  PendingLink next = std::move(pending.front());
  pending.pop_front();
  return next;
}

void UploadProfile() { Singletion<BigDataManager>::getInstance()->UploadUserInfo(""); }

// The SDK's thread calls in here; the adapter may be gone by the time the
// main thread runs the answer.
class MainThreadReceiver : public engine::AttributionReceiver {
 public:
  explicit MainThreadReceiver(engine::Handle<QORAppsflyerAdapter> adapter) : adapter_(std::move(adapter)) {}

  void onConversionDataSuccess(const std::string& conversionData) override {
    ToAdapter([conversionData](QORAppsflyerAdapter& a) { a.onConversionDataSuccess(conversionData); });
  }
  void onConversionDataFail(const std::string& error) override {
    ToAdapter([error](QORAppsflyerAdapter& a) { a.onConversionDataFail(error); });
  }
  void onInviteLinkGenerated(const std::string& link) override {
    // Link answers go to static handlers and need no adapter, so a waiting callback is still
    // answered when the adapter is gone.
    MainThreadDispatcher::Enqueue([link] { QORAppsflyerAdapter::onInviteLinkGenerated(link); });
  }
  void onInviteLinkGeneratedFailure(const std::string& error) override {
    MainThreadDispatcher::Enqueue([error] { QORAppsflyerAdapter::onInviteLinkGeneratedFailure(error); });
  }

 private:
  template <class F>
  void ToAdapter(F call) {
    // The handle is resolved only when the queued call runs on the main thread, and the answer's
    // text is captured by value because the SDK's string may not outlive its callback.
    MainThreadDispatcher::Enqueue([adapter = adapter_, call = std::move(call)] {
      if (QORAppsflyerAdapter* a = adapter.Get()) {
        call(*a);
      } else {
        QORLog::LogWarning("[AppsFlyer] answer for an adapter that is gone; dropped");
      }
    });
  }
  engine::Handle<QORAppsflyerAdapter> adapter_;
};

}  // namespace

QORAppsflyerAdapter* QORAppsflyerAdapter::Instance() { return S().instance.Get(); }

AFConversionInfo& QORAppsflyerAdapter::conversionInfo() { return ConversionRecord::Cached(); }

void QORAppsflyerAdapter::set_conversionInfo(const AFConversionInfo& info) { ConversionRecord::Store(info); }

AFConversionInfo QORAppsflyerAdapter::ReadConversionData(const std::string& conversionData) {
  AFConversionInfo r;
  r.rawData = conversionData;
  r.received = true;
  TextDictionary d = ReadTextDictionary(conversionData);
  // Without the main source key only the alternative source is read and the detail stays empty. If
  // that is missing too, the source is empty, and IsOrganic later turns it into the organic text.
  if (!d.contains(kDataSourceKey)) {
    r.source = ValueOf(d, kDataAlternativeSourceKey);
    return r;
  }
  r.source = ValueOf(d, kDataSourceKey);
  if (r.source.empty()) {
    // The key is present but its value is empty or null, so the status picks one of two fixed
    // sources.
    bool flagged = d.contains(kDataStatusKey) && ValueOf(d, kDataStatusKey) == kFlaggedStatus;
    r.source = K(flagged ? kFlaggedStatusSource : kFallbackSource);
  }
  r.sourceDetail = ValueOf(d, kDataDetailKey);
  if (r.sourceDetail.empty()) r.sourceDetail = K(kDefaultDetail);
  if (std::string extra = ValueOf(d, kDataExtraKey); !extra.empty()) r.extraValue = extra;
  // Compared after the fallbacks above, so it tests the final source.
  if (r.source == kSpecialSource) r.specialSourceValue = ValueOf(d, kDataSpecialKey);
  return r;
}

std::shared_ptr<engine::AttributionReceiver> QORAppsflyerAdapter::Receiver() {
  // Made on first use and kept, so initSDK and the invite links share one receiver. It holds only
  // a handle back, not ownership of the adapter.
  if (!receiver_) receiver_ = std::make_shared<MainThreadReceiver>(engine::Handle<QORAppsflyerAdapter>(this));
  return receiver_;
}

void QORAppsflyerAdapter::Awake() { S().instance = this; }

void QORAppsflyerAdapter::Start() { QORLog::Info("[AppsFlyer] adapter started"); }

void QORAppsflyerAdapter::onConversionDataSuccess(const std::string& conversionData) {
  QORLog::Info("[AppsFlyer] conversion data: " + conversionData);
  if (conversionData.empty()) return;
  Analytics::Track(K(kConversionDataEvent), conversionData);
  AFConversionInfo record = ReadConversionData(conversionData);
  // The first attributed record stays for good.
  if (!conversionInfo().IsOrganic()) return;
  set_conversionInfo(record);
  if (!QORConfig::AppKey().empty()) {
    Analytics::TrackArgs(K(kConversionEvent), {TrackArg(K(kSourceParam)), TrackArg(record.source)});
    UploadProfile();
  }
  // Raised after the record is stored, so handlers that read conversionInfo see the new one.
  Events::OnConversionDataFinish(record);
}

void QORAppsflyerAdapter::onConversionDataFail(const std::string& error) {
  QORLog::Error("[AppsFlyer] conversion data failed: " + error);
  AFConversionInfo record;
  record.error = error;
  record.received = false;
  // An attributed record was already announced by StartAppsFlyer, so a failure changes nothing.
  // Otherwise the failure record is announced but not stored: login can go on, and the cached
  // record stays organic.
  if (!conversionInfo().IsOrganic()) return;
  Events::OnConversionDataFinish(record);
  if (!QORConfig::AppKey().empty()) {
    UploadProfile();
    Analytics::TrackArgs(K(kConversionFailEvent), {TrackArg(K(kErrorParam)), TrackArg(error)});
  }
}

void QORAppsflyerAdapter::onAppOpenAttribution(const std::string& attributionData) {
  engine::AttributionSdk::AFLog("onAppOpenAttribution", attributionData);
}

void QORAppsflyerAdapter::onAppOpenAttributionFailure(const std::string& error) {
  engine::AttributionSdk::AFLog("onAppOpenAttributionFailure", error);
}

void QORAppsflyerAdapter::onOpenStoreLinkGenerated(const std::string&) {}

void QORAppsflyerAdapter::GenerateInviteLink(const std::string& oneLinkId, const engine::VendorDictionary& parameters,
                                             InviteLinkCallback callback) {
  if (oneLinkId.empty()) {
    QORLog::Error("[AppsFlyer] invite link: the OneLink id is empty");
    InvokeLink(callback, "");
    return;
  }
  // The key joins the link id with a hash of the parameters, so a repeated request with the same
  // parameters is answered at once from the settings store, without the SDK.
  std::string key =
      oneLinkId + StringCategory::MD5(Json(parameters).dump(-1, ' ', false, Json::error_handler_t::replace));
  if (engine::PlayerPrefs::HasKey(key)) {
    InvokeLink(callback, engine::PlayerPrefs::GetString(key));
    return;
  }
  // Queued before the SDK is asked, so that the answer finds its request.
  S().pendingLinks.push_back({key, std::move(callback)});
  engine::AttributionSdk::setAppInviteOneLinkID(oneLinkId);
  // Without an adapter, a receiver with an empty handle still delivers link answers, since those
  // do not go through the adapter.
  auto receiver =
      Instance() ? Instance()->Receiver() : std::make_shared<MainThreadReceiver>(engine::Handle<QORAppsflyerAdapter>());
  engine::AttributionSdk::generateUserInviteLink(parameters, receiver);
}

void QORAppsflyerAdapter::onInviteLinkGenerated(const std::string& link) {
  std::optional<PendingLink> request = TakePendingLink();
  if (!request) return;
  InvokeLink(request->callback, link);
  engine::PlayerPrefs::SetString(request->key, link);
}

// A failure takes its queue entry too; otherwise the next link would go to the wrong callback. The
// caller gets an empty link and nothing is stored, so the same request asks the SDK again next
// time.
void QORAppsflyerAdapter::onInviteLinkGeneratedFailure(const std::string& error) {
  engine::AttributionSdk::AFLog("onInviteLinkGeneratedFailure", error);
  std::optional<PendingLink> request = TakePendingLink();
  if (request) InvokeLink(request->callback, "");
}

}  // namespace QOR

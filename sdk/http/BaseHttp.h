#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/PerEngine.h"
#include "engine/net/WebRequest.h"
#include "sdk/QORLog.h"
#include "sdk/http/HttpRecords.h"
#include "sdk/http/ProtocolTexts.h"
#include "sdk/util/DateTime.h"

namespace QOR {

// The payload cipher of one client.
class iHttp {
 public:
  virtual ~iHttp() = default;
  virtual std::string Encrypt(const std::string& text) = 0;
  virtual std::string Decrypt(const std::string& text) = 0;
};

// A typed record lists its public properties (name, value text) for a typed
// query request by declaring QueryProperties(); records without it send none.
template <class D>
concept HasQueryProperties = requires(const D& d) {
  { d.QueryProperties() } -> std::convertible_to<std::vector<std::pair<std::string, std::string>>>;
};

// What every request says about the install, the device and the user. The
// pipeline is handed these sources (HandInRequestFacts) instead of reaching
// up to the attribution, device and user-service classes; a source not handed
// in gives "". tokenRefused hears of every answer that refused the user
// token a request carried, with that token.
struct RequestFacts {
  std::function<std::string()> attributionSource;
  std::function<std::string()> versionName;
  std::function<std::string()> deviceId;
  std::function<std::string()> userToken;
  std::function<void(const std::string& refused)> tokenRefused;
};

// Everything of the pipeline that does not depend on the client type: the
// request is built, signed, encrypted and sent here, and its answer decrypted.
class HttpClientBase : public engine::Component, public iHttp {
 public:
  // The timeout, in seconds, that the SDK's calls pass (the maker's 10 s).
  // 10 with every engine.
  static int& RequestTimeoutSeconds();

  std::vector<std::pair<std::string, std::string>> RequestHeaders;
  std::string BaseUrl;
  std::string PlatformName{Protocol::kPlatformDefault};
  std::string QueryPathSuffix{Protocol::kQueryPathSuffix};
  static constexpr DateTime Epoch = kEpoch;

  static RequestFacts& Facts();

  // Sets a fixed header, replacing a value of the same name in place.
  void SetRequestHeader(const std::string& name, const std::string& value);

  engine::WebRequest CreateWebRequest(const std::string& url, std::string_view method) const;
  // Whole milliseconds from Epoch to the local clock's now.
  static std::int64_t GetTimeStamp();

  void Awake() override;

 protected:
  // What the routine hands back to the typed layer.
  struct Delivery {
    bool answered = false;  // false: no network, transport or HTTP error, or the request could not be built
    int code = -1;
    std::string msg;
    std::string text;                      // the decrypted answer when answered
    std::optional<std::string> userToken;  // the user token the request carried, if any
  };
  using Deliver = std::function<void(const Delivery&)>;

  using QueryPairs = std::vector<std::pair<std::string, std::string>>;
  // Typed records and JSON objects differ only in where a query goes, what a
  // body's log names and which paths carry no user token.
  enum class RequestKind { Typed, JsonObject };
  // The one request routine. query_pairs is read for the query method only;
  // no data means the address BaseUrl + api and no signature.
  void Run(RequestKind kind, const Json* data, const QueryPairs& query_pairs, std::string api, std::string_view method,
           int timeout, Deliver deliver);
  // A JSON object's members as query pairs, in their order.
  static QueryPairs MemberPairs(const Json& data);

  // Reads the answer text as R; a text that is not such a record fails with -1.
  template <class R>
  static void Complete(const Delivery& d, const std::string& api, const RequestComplete<R>& callback);

  static Json BuildGetObject(const Json& data, const std::string& api);
  static Json BuildPostObject(const Json& data, const std::string& api);
  static Json ToObject(const Json& data);
  static std::string ValueText(const Json& value);

  virtual const std::string& FallbackToken() const = 0;

 private:
  struct Prepared {
    std::string url;
    std::string method;
    std::string sign;
    std::string body;
    std::string api;
    bool token_free = false;
  };
  // A body request: the JSON text signed, encrypted as the body, sent to BaseUrl.
  void PrepareBody(Prepared& p, const Json& data, const std::string& logged_as);
  void Transmit(Prepared p, int timeout, Deliver deliver);
  void OnAnswer(const engine::WebRequestOperation& op, const std::string& api,
                const std::optional<std::string>& userToken, const Deliver& deliver);
  static void LogAnswer(bool success, const std::string& api, const std::string& text);
  static void ReportRefusedToken(const Delivery& d, int code);
  static void Fail(const Deliver& deliver, int code, std::string msg);
  static void InvokeGuarded(const char* where, const std::function<void()>& call);
};

// The base of the four service clients: T derives from BaseHttp<T> and
// implements Encrypt and Decrypt.
template <class T>
class BaseHttp : public HttpClientBase {
 public:
  // The woken client; null, with an error log, when there is none.
  static T* Instance() {
    T* t = Woken().Get();
    if (!t) QORLog::Error("HTTP client is not created yet");
    return t;
  }
  // Always "" in the SDK; the fallback value of the token header.
  static void set_Token(std::string token) { FallbackTokenText() = std::move(token); }

  void Awake() override {
    Woken() = static_cast<T*>(this);
    HttpClientBase::Awake();
  }

  template <class R, class D>
  requires(!std::is_same_v<D, Json> && !std::is_same_v<D, std::nullptr_t>) void SendRequest(
      const D& data, std::string api, RequestComplete<R> callback, std::string_view method, int timeout) {
    std::vector<std::pair<std::string, std::string>> properties;
    if constexpr (HasQueryProperties<D>) properties = data.QueryProperties();
    Json json;
    try {
      json = data;
    } catch (const std::exception& e) {
      Complete<R>(Delivery{false, -1, std::string(Protocol::kEncryptFailedMessage) + e.what(), {}}, api, callback);
      return;
    }
    Run(RequestKind::Typed, &json, properties, api, method, timeout,
        [api, callback = std::move(callback)](const Delivery& d) { Complete<R>(d, api, callback); });
  }
  // A request without data: the address is BaseUrl + api and there is no signature.
  template <class R>
  void SendRequest(std::nullptr_t, std::string api, RequestComplete<R> callback, std::string_view method, int timeout) {
    Run(RequestKind::Typed, nullptr, {}, api, method, timeout,
        [api, callback = std::move(callback)](const Delivery& d) { Complete<R>(d, api, callback); });
  }
  // The JSON-object routine.
  template <class R>
  void SendRequest(const Json& data, std::string api, RequestComplete<R> callback, std::string_view method,
                   int timeout) {
    Run(RequestKind::JsonObject, &data, method == Protocol::kMethodQuery ? MemberPairs(data) : QueryPairs{}, api,
        method, timeout, [api, callback = std::move(callback)](const Delivery& d) { Complete<R>(d, api, callback); });
  }

  template <class D>
  void Post(const D& data, const std::string& api, OnRequestComlete callback) {
    SendGeneric(data, api, std::move(callback), Protocol::kMethodBody);
  }
  template <class D>
  void Get(const D& data, const std::string& api, OnRequestComlete callback) {
    SendGeneric(data, api, std::move(callback), Protocol::kMethodQuery);
  }

  template <class D>
  static std::string CrateGetApiWrapper(const D& data, const std::string& api) {
    std::string out = api + std::string(Protocol::kWrapperSeparator);
    if constexpr (HasQueryProperties<D>) {
      for (auto& [name, value] : data.QueryProperties()) {
        out += name + std::string(Protocol::kKeyValueSeparator) + value + std::string(Protocol::kPairSeparator);
      }
    }
    out.pop_back();
    return out;
  }

 protected:
  const std::string& FallbackToken() const override { return FallbackTokenText(); }

 private:
  template <class D>
  void SendGeneric(const D& data, const std::string& api, OnRequestComlete callback, std::string_view method) {
    RequestComplete<BaseJsonResponseBean> adapter = [callback = std::move(callback)](bool ok,
                                                                                     const BaseJsonResponseBean& r) {
      if (callback) callback(ok, r.msg, r.code, r.data.dump(-1, ' ', false, Json::error_handler_t::replace));
    };
    Json object;
    try {
      Json plain = data;
      object = method == Protocol::kMethodQuery ? BuildGetObject(plain, api) : BuildPostObject(plain, api);
    } catch (const std::exception& e) {
      Complete<BaseJsonResponseBean>(Delivery{false, -1, std::string(Protocol::kEncryptFailedMessage) + e.what(), {}},
                                     api, adapter);
      return;
    }
    SendRequest<BaseJsonResponseBean>(object, api, std::move(adapter), method, RequestTimeoutSeconds());
  }

  // None and "" with every engine.
  static engine::Handle<T>& Woken() {
    static engine::PerEngine<engine::Handle<T>> value;
    return *value;
  }
  static std::string& FallbackTokenText() {
    static engine::PerEngine<std::string> value;
    return *value;
  }
};

template <class R>
void HttpClientBase::Complete(const Delivery& d, const std::string& api, const RequestComplete<R>& callback) {
  if (!callback) return;
  R response;
  bool success = false;
  if (!d.answered) {
    response.code = d.code;
    response.msg = d.msg;
  } else {
    try {
      Json j = Json::parse(d.text);
      if (!j.is_object()) throw std::runtime_error("the answer is not a JSON object");
      if (!j.contains("code")) QORLog::Info("[http] answer without code, read as 0: " + api);
      from_json(std::move(j), response);
      response.answered = true;
      success = response.code == 0;
      LogAnswer(success, api, d.text);
      ReportRefusedToken(d, response.code);
    } catch (const std::exception& e) {
      response = R{};
      response.code = -1;
      response.msg = std::string(Protocol::kUnreadableAnswerMessage) + e.what();
      QORLog::Info("[http] " + api + " " + response.msg);
    }
  }
  InvokeGuarded("request callback", [&] { callback(success, response); });
}

}  // namespace QOR

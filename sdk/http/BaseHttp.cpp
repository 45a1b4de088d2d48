#include "sdk/http/BaseHttp.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/net/Network.h"
#include "engine/net/WebRequestService.h"
#include "sdk/util/LogMask.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

using Result = engine::WebRequestOperation::Result;

std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

template <std::size_t N>
bool ContainsAny(const std::string& api, const std::array<std::string_view, N>& fragments) {
  return std::any_of(fragments.begin(), fragments.end(),
                     [&](std::string_view f) { return api.find(f) != std::string::npos; });
}

std::string Ask(const std::function<std::string()>& source) { return source ? source() : std::string(); }

bool HasHeader(const engine::WebRequest& request, std::string_view name) {
  const auto& headers = request.requestHeaders();
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& h) { return engine::SameHeaderName(h.first, name); });
}

}  // namespace

int& HttpClientBase::RequestTimeoutSeconds() {
  static engine::PerEngine<int> value(10);
  return *value;
}

void HttpClientBase::SetRequestHeader(const std::string& name, const std::string& value) {
  for (auto& [n, v] : RequestHeaders) {
    if (engine::SameHeaderName(n, name)) {
      v = value;
      return;
    }
  }
  RequestHeaders.emplace_back(name, value);
}

engine::WebRequest HttpClientBase::CreateWebRequest(const std::string& url, std::string_view method) const {
  return engine::WebRequest(url, std::string(method));
}

RequestFacts& HttpClientBase::Facts() {
  static RequestFacts facts;
  return facts;
}

std::int64_t HttpClientBase::GetTimeStamp() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(LocalNow() - Epoch).count();
}

void HttpClientBase::Awake() {
  if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) {
    PlatformName = Protocol::kPlatformIPhone;
  }
}

std::string HttpClientBase::ValueText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  return Dump(value);
}

Json HttpClientBase::ToObject(const Json& data) {
  if (data.is_null()) return Json::object();
  if (!data.is_object()) throw std::invalid_argument("request data is not a JSON object");
  return data;
}

Json HttpClientBase::BuildGetObject(const Json& data, const std::string& api) {
  Json object = ToObject(data);
  if (!object.contains(K(Protocol::kNonceKey))) object[K(Protocol::kNonceKey)] = RandomNonceText();
  auto drop_if_empty = [&](std::string_view key) {
    auto it = object.find(K(key));
    if (it != object.end() && ValueText(*it).empty()) object.erase(K(key));
  };
  drop_if_empty(Protocol::kFirstDropKey);
  std::string wrapper = api + K(Protocol::kWrapperSeparator);
  for (auto& [key, value] : object.items()) {
    wrapper += key + K(Protocol::kKeyValueSeparator) + ValueText(value) + K(Protocol::kPairSeparator);
  }
  wrapper.pop_back();
  object[K(Protocol::kWrapperKey)] = wrapper;
  drop_if_empty(Protocol::kSecondDropKey);
  object[K(Protocol::kTagKey)] = Protocol::kQueryTag;
  return object;
}

Json HttpClientBase::BuildPostObject(const Json& data, const std::string& api) {
  // Set, not added: a record member of the same name is overwritten.
  Json object = ToObject(data);
  object[K(Protocol::kNonceKey)] = RandomNonceText();
  object[K(Protocol::kTagKey)] = Protocol::kPostTag;
  object[K(Protocol::kPostApiKey)] = api;
  return object;
}

HttpClientBase::QueryPairs HttpClientBase::MemberPairs(const Json& data) {
  QueryPairs pairs;
  for (auto& [key, value] : data.items()) pairs.emplace_back(key, ValueText(value));
  return pairs;
}

void HttpClientBase::Run(RequestKind kind, const Json* data, const QueryPairs& query_pairs, std::string api,
                         std::string_view method, int timeout, Deliver deliver) {
  if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) {
    Fail(deliver, -1, K(Protocol::kNoNetworkMessage));
    return;
  }
  const bool typed = kind == RequestKind::Typed;
  Prepared p;
  p.method = method;
  try {
    if (!data) {
      p.url = BaseUrl + api;
    } else if (method == Protocol::kMethodQuery) {
      api += QueryPathSuffix;
      std::string query;
      for (auto& [name, value] : query_pairs) {
        query += name + K(Protocol::kKeyValueSeparator) + value + K(Protocol::kPairSeparator);
      }
      p.sign = StringCategory::MD5(query);
      // A typed query names no path: the address is the base and the suffix.
      p.url = (typed ? BaseUrl + QueryPathSuffix : BaseUrl + api) + StringCategory::URLSafe(Encrypt(query));
      QORLog::Info("[http] GET " + LogMask::Address(p.url));
    } else {
      PrepareBody(p, *data, typed ? api : BaseUrl);
    }
  } catch (const std::exception& e) {
    Fail(deliver, -1, K(Protocol::kEncryptFailedMessage) + e.what());
    return;
  }
  p.api = std::move(api);
  p.token_free = typed ? ContainsAny(p.api, Protocol::kTokenFreeTyped) : ContainsAny(p.api, Protocol::kTokenFreeJson);
  Transmit(std::move(p), timeout, std::move(deliver));
}

void HttpClientBase::PrepareBody(Prepared& p, const Json& data, const std::string& logged_as) {
  std::string json = Dump(data);
  p.sign = StringCategory::MD5(json);
  p.url = BaseUrl;
  if (QORLog::Active()) QORLog::Info("[http] POST " + logged_as + " " + LogMask::Json(data));
  p.body = Encrypt(json);
}

void HttpClientBase::Transmit(Prepared p, int timeout, Deliver deliver) {
  engine::WebRequest request = CreateWebRequest(p.url, p.method);
  for (auto& [name, value] : RequestHeaders) request.SetRequestHeader(name, value);
  if (!HasHeader(request, Protocol::kHeaderToken)) request.SetRequestHeader(K(Protocol::kHeaderToken), FallbackToken());
  const RequestFacts& facts = Facts();
  request.SetRequestHeader(K(Protocol::kHeaderAttribution), Ask(facts.attributionSource));
  request.SetRequestHeader(K(Protocol::kHeaderVersionName), Ask(facts.versionName));
  request.SetRequestHeader(K(Protocol::kHeaderPlatform), PlatformName);
  request.SetRequestHeader(K(Protocol::kHeaderNonce), StringCategory::MD5(Ask(facts.deviceId) + RandomNonceText()));
  request.SetRequestHeader(K(Protocol::kHeaderSign), p.sign);
  std::optional<std::string> userToken;
  if (!p.token_free) {
    userToken = Ask(facts.userToken);
    request.SetRequestHeader(K(Protocol::kHeaderToken), *userToken);
  }
  request.set_timeout(timeout);
  if (!p.body.empty()) request.set_bodyText(p.body);

  // The routine belongs to this component: once it is torn down the answer
  // has no cipher to be read with, and is dropped as a phone engine drops it.
  engine::Handle<HttpClientBase> self(this);
  auto operation = request.Send();
  operation->OnCompleted([self, api = std::move(p.api), userToken = std::move(userToken),
                          deliver = std::move(deliver)](engine::AsyncOperation& op) {
    if (HttpClientBase* client = self.Get()) {
      client->OnAnswer(static_cast<const engine::WebRequestOperation&>(op), api, userToken, deliver);
    }
  });
}

void HttpClientBase::OnAnswer(const engine::WebRequestOperation& op, const std::string& api,
                              const std::optional<std::string>& userToken, const Deliver& deliver) {
  if (op.result() == Result::ConnectionError || op.result() == Result::ProtocolError) {
    std::string error_text = op.text();
    if (!error_text.empty() && StringCategory::IsBase64String(error_text)) {
      try {
        error_text = Decrypt(error_text);
      } catch (const std::exception& e) {
        QORLog::Error(std::string("[http] error answer not decrypted: ") + e.what());
      }
    }
    QORLog::Info("[http] request failed: " + api + " " + op.error());
    QORLog::Info("[http] error answer: " + LogMask::Text(error_text));
    int code = op.responseCode() == 0 ? -1 : static_cast<int>(op.responseCode());
    Fail(deliver, code, error_text.empty() ? op.error() : error_text);
    return;
  }
  Delivery d;
  try {
    d.text = Decrypt(op.text());
  } catch (const std::exception& e) {
    Fail(deliver, -1, K(Protocol::kUnreadableAnswerMessage) + e.what());
    return;
  }
  d.answered = true;
  d.code = 0;
  d.userToken = userToken;
  InvokeGuarded("request completion", [&] { deliver(d); });
}

void HttpClientBase::LogAnswer(bool success, const std::string& api, const std::string& text) {
  if (!QORLog::Active()) return;
  if (success) {
    QORLog::Info("[http] " + api + " answer: " + LogMask::Text(text));
  } else {
    QORLog::Info("[http] failed answer: " + LogMask::Text(text) + " (code is not 0)");
  }
}

void HttpClientBase::ReportRefusedToken(const Delivery& d, int code) {
  if (code != Protocol::kTokenRefusedCode || !d.userToken) return;
  const auto& report = Facts().tokenRefused;
  if (report) InvokeGuarded("token refusal", [&] { report(*d.userToken); });
}

void HttpClientBase::Fail(const Deliver& deliver, int code, std::string msg) {
  Delivery d;
  d.code = code;
  d.msg = std::move(msg);
  InvokeGuarded("request completion", [&] { deliver(d); });
}

void HttpClientBase::InvokeGuarded(const char* where, const std::function<void()>& call) {
  engine::CatchAndLog(where, call);
}

}  // namespace QOR

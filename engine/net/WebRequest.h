#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class WebRequestOperation;
class WebRequestService;

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

// What to send: a description that Send copies, so it may be changed or
// dropped afterwards. Redirects are followed (up to kMaxRedirects) and TLS
// peers are always verified. Only http and https are spoken.
class WebRequest {
 public:
  static constexpr long kMaxRedirects = 32;

  WebRequest() = default;
  explicit WebRequest(std::string url, std::string method = "GET");
  static WebRequest Get(std::string url);
  static WebRequest Post(std::string url, std::string_view body, std::string content_type);

  const std::string& url() const { return url_; }
  void set_url(std::string url) { url_ = std::move(url); }
  // "GET", "POST", "HEAD" or any other token, sent as given.
  const std::string& method() const { return method_; }
  void set_method(std::string method) { method_ = std::move(method); }

  // Headers go out in the order first set; setting a name again (in any
  // case) replaces its value in place. An empty value is sent empty. A name
  // or value that would break the header block is refused with an error.
  void SetRequestHeader(std::string name, std::string value);
  const WebHeaders& requestHeaders() const { return headers_; }

  // Raw bytes sent as the body. No Content-Type is sent unless set.
  const std::vector<std::uint8_t>& body() const { return body_; }
  void set_body(std::vector<std::uint8_t> body) { body_ = std::move(body); }
  void set_bodyText(std::string_view text) { body_.assign(text.begin(), text.end()); }

  // Whole seconds for the entire transfer; 0: no limit.
  int timeout() const { return static_cast<int>((transfer_timeout_.count() + 999) / 1000); }
  void set_timeout(int seconds) { set_transferTimeout(std::chrono::seconds(seconds)); }
  // The same limit to the millisecond; zero: none.
  std::chrono::milliseconds transferTimeout() const { return transfer_timeout_; }
  void set_transferTimeout(std::chrono::milliseconds limit) {
    transfer_timeout_ = std::max(limit, std::chrono::milliseconds::zero());
  }
  // How long reaching the server may take (name lookup, connection, TLS
  // handshake); zero: libcurl's own limit of 300 s. Past either limit the
  // transfer ends as a ConnectionError whose error says it timed out.
  std::chrono::milliseconds connectTimeout() const { return connect_timeout_; }
  void set_connectTimeout(std::chrono::milliseconds limit) {
    connect_timeout_ = std::max(limit, std::chrono::milliseconds::zero());
  }

  // Starts the transfer on the current engine. The operation completes in a
  // later frame's Deliver phase, on the main thread, even when it fails at once.
  std::shared_ptr<WebRequestOperation> Send() const;

  // Percent-encodes every byte but the unreserved A-Z a-z 0-9 - _ . ~
  // (space becomes %20, hex digits upper case), for query names and values.
  static std::string EscapeURL(std::string_view text);

 private:
  std::string url_;
  std::string method_ = "GET";
  WebHeaders headers_;
  std::vector<std::uint8_t> body_;
  std::chrono::milliseconds transfer_timeout_{0};
  std::chrono::milliseconds connect_timeout_{0};
};

// A request in flight, then its outcome. The engine keeps it alive until it
// completes, so a caller may drop its pointer and still get the handler call.
//
// Abort stops the transfer at once; the operation then completes in the next
// frame with ConnectionError and error "aborted". Abort after completion, or
// a second Abort, does nothing. When the engine ends with requests in flight
// they are dropped: those operations never complete and their handlers never run.
class WebRequestOperation : public AsyncOperation {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  explicit WebRequestOperation(WebRequest request) : request_(std::move(request)) {}

  const WebRequest& request() const { return request_; }
  Result result() const { return result_; }
  // The final response's status; 0 when no response arrived.
  long responseCode() const { return response_code_; }
  // The final response's headers in arrival order (after redirects).
  const WebHeaders& responseHeaders() const { return response_headers_; }
  // The first header of that name, in any case; empty when absent.
  std::string GetResponseHeader(std::string_view name) const;
  const std::string& text() const { return body_; }
  std::span<const std::uint8_t> data() const;

  void Abort();

 private:
  friend class WebRequestService;
  WebRequest request_;
  WebRequestService* service_ = nullptr;  // null once finished or the engine is gone
  Result result_ = Result::InProgress;
  long response_code_ = 0;
  WebHeaders response_headers_;
  std::string body_;
};

}  // namespace engine

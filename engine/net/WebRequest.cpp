#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequestService.h"

namespace engine {
namespace {

bool BreaksHeaderName(std::string_view name) {
  // ';' too: an empty value goes to libcurl as "Name;".
  return name.empty() || name.find_first_of(std::string_view(":; \t\r\n\0", 8)) != std::string_view::npos;
}

bool BreaksHeaderValue(std::string_view value) {
  return value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Spelled out: std::isalnum follows the locale.
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

}  // namespace

bool SameHeaderName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

WebRequest::WebRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}

WebRequest WebRequest::Get(std::string url) { return WebRequest(std::move(url), "GET"); }

WebRequest WebRequest::Post(std::string url, std::string_view body, std::string content_type) {
  WebRequest request(std::move(url), "POST");
  request.set_bodyText(body);
  request.SetRequestHeader("Content-Type", std::move(content_type));
  return request;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  if (BreaksHeaderName(name) || BreaksHeaderValue(value)) {
    Log::Error("web request: refused header \"" + name + "\"");
    return;
  }
  for (auto& [existing, old_value] : headers_) {
    if (SameHeaderName(existing, name)) {
      old_value = std::move(value);
      return;
    }
  }
  headers_.emplace_back(std::move(name), std::move(value));
}

std::shared_ptr<WebRequestOperation> WebRequest::Send() const {
  return Engine::Current().Service<WebRequestService>().Start(*this);
}

std::string WebRequest::EscapeURL(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

std::string WebRequestOperation::GetResponseHeader(std::string_view name) const {
  for (const auto& [key, value] : response_headers_) {
    if (SameHeaderName(key, name)) return value;
  }
  return {};
}

std::span<const std::uint8_t> WebRequestOperation::data() const {
  return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
}

void WebRequestOperation::Abort() {
  if (service_) service_->Abort(*this);
}

}  // namespace engine

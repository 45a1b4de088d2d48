#include "program/ServiceAddress.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace zemora {
namespace {

bool IsHostCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_'; }

bool IsBracketedHostCharacter(char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }

bool IsPort(std::string_view text) {
  unsigned port = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, port);
  return ec == std::errc() && ptr == end && port >= 1 && port <= 65535;
}

// The authority is "host", "host:port", "[v6]" or "[v6]:port".
std::string AuthorityProblem(std::string_view authority) {
  if (authority.find('@') != std::string_view::npos) return "an address with a user or password is not taken";
  std::string_view host = authority;
  std::string_view port;
  bool has_port = false;
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return "the address's host has no closing ]";
    host = authority.substr(1, close - 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && !after.starts_with(':')) return "the address has text after its host";
    has_port = !after.empty();
    port = has_port ? after.substr(1) : after;
    if (!std::all_of(host.begin(), host.end(), IsBracketedHostCharacter))
      return "the address's host is not an IPv6 one";
  } else {
    const auto colon = authority.find(':');
    has_port = colon != std::string_view::npos;
    if (has_port) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
    }
    if (!std::all_of(host.begin(), host.end(), IsHostCharacter)) return "the address's host is not a host name";
  }
  if (host.empty()) return "the address has no host";
  if (has_port && !IsPort(port)) return "the address's port is not a number from 1 to 65535";
  return {};
}

// The SDK takes an address that does not start with "http" for a bare host,
// so the scheme is matched as written, in lower case.
std::optional<std::string_view> AfterScheme(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (url.starts_with(scheme)) return url.substr(scheme.size());
  }
  return std::nullopt;
}

}  // namespace

std::string ServiceAddressProblem(std::string_view url) {
  const auto rest = AfterScheme(url);
  if (!rest) return "the address does not start with http:// or https://";
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; })) {
    return "the address holds a blank or a control character";
  }
  return AuthorityProblem(rest->substr(0, rest->find_first_of("/?#")));
}

}  // namespace zemora

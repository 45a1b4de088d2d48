#include "sdk/util/Utils.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/text/NumberFormat.h"
#include "sdk/util/Crypto.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

constexpr std::string_view kRandomAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "[sign]digits[.digits]E[sign]digits" in fixed notation; any other text as given.
std::string ExpandExponent(std::string_view s) {
  std::size_t e = s.find_first_of("Ee");
  if (e == std::string_view::npos) return std::string(s);
  std::string_view mantissa = s.substr(0, e);
  std::string_view exponent = s.substr(e + 1);
  std::string sign;
  if (!mantissa.empty() && (mantissa[0] == '-' || mantissa[0] == '+')) {
    if (mantissa[0] == '-') sign = "-";
    mantissa.remove_prefix(1);
  }
  std::size_t dot = mantissa.find('.');
  std::string_view whole = mantissa.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view{} : mantissa.substr(dot + 1);
  if (!exponent.empty() && exponent[0] == '+') exponent.remove_prefix(1);
  int exp = 0;
  auto [ptr, ec] = std::from_chars(exponent.data(), exponent.data() + exponent.size(), exp);
  bool digits_only = !whole.empty() || !frac.empty();
  for (char c : whole) digits_only = digits_only && IsDigit(c);
  for (char c : frac) digits_only = digits_only && IsDigit(c);
  if (!digits_only || ec != std::errc{} || ptr != exponent.data() + exponent.size() || exp > 400 || exp < -400) {
    return std::string(s);
  }
  std::string all = std::string(whole) + std::string(frac);
  long point = static_cast<long>(whole.size()) + exp;
  std::string out;
  if (point <= 0) {
    out = "0." + std::string(static_cast<std::size_t>(-point), '0') + all;
  } else if (static_cast<std::size_t>(point) >= all.size()) {
    out = all + std::string(static_cast<std::size_t>(point) - all.size(), '0');
  } else {
    out = all.substr(0, static_cast<std::size_t>(point)) + "." + all.substr(static_cast<std::size_t>(point));
  }
  std::size_t lead = 0;
  while (lead + 1 < out.size() && out[lead] == '0' && out[lead + 1] != '.') ++lead;
  return sign + out.substr(lead);
}

std::string KeepTwoDecimals(std::string text) {
  std::size_t dot = text.find('.');
  if (dot != std::string::npos && text.size() > dot + 3) text.resize(dot + 3);
  return text;
}

std::string TrimNumber(std::string text) {
  while (text.find('.') != std::string::npos && !text.empty() && (text.back() == '0' || text.back() == '.')) {
    text.pop_back();
  }
  std::erase(text, ' ');
  return text;
}

std::string Compact(const std::string& s) {
  std::string whole = s.substr(0, s.find('.'));
  std::size_t sign = (!whole.empty() && (whole[0] == '-' || whole[0] == '+')) ? 1 : 0;
  std::size_t length = whole.size() - sign;
  auto split = [&](std::size_t tail) {
    return whole.substr(0, whole.size() - tail) + "." + whole.substr(whole.size() - tail);
  };
  if (length < 4) return TrimNumber(KeepTwoDecimals(s));
  if (length <= 6) return TrimNumber(KeepTwoDecimals(split(3))) + "K";
  if (length <= 9) return TrimNumber(KeepTwoDecimals(split(6))) + "M";
  return Compact(split(9)) + "B";
}

std::string TruncateTwoAndTrim(double value) { return TrimNumber(KeepTwoDecimals(engine::FormatShortestFixed(value))); }

// Bytes of the system's secure generator, drawn 4 KB at a time: one draw per
// identifier costs more than the rest of tracking an event.
bool NextRandomBytes(unsigned char* out, std::size_t n) {
  thread_local std::array<unsigned char, 4096> pool{};
  thread_local std::size_t used = pool.size();
  if (used + n > pool.size()) {
    if (RAND_bytes(pool.data(), static_cast<int>(pool.size())) != 1) return false;
    used = 0;
  }
  std::memcpy(out, pool.data() + used, n);
  std::fill_n(pool.data() + used, n, 0);  // a byte handed out is not kept
  used += n;
  return true;
}

}  // namespace

std::string Utils::MD5String(std::string_view content) { return Crypto::Md5Hex(content); }

std::string Utils::getuuId() {
  std::array<unsigned char, 16> b{};
  if (!NextRandomBytes(b.data(), b.size())) {
    for (auto& x : b) x = static_cast<unsigned char>(engine::Random::Generator()());
  }
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  std::string hex = Crypto::Hex(b.data(), b.size());
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

std::int64_t Utils::ToMilliseconds(DateTime t) {
  return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(t.time_since_epoch().count()) / 1000.0));
}

std::int64_t Utils::ToSeconds(DateTime t) {
  return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(t.time_since_epoch().count()) / 1e6));
}

std::string Utils::str(std::int64_t v) { return std::to_string(v); }

DateTime Utils::ConvertTimeToUtc(DateTime t, double hours) {
  using namespace std::chrono;
  auto whole = floor<seconds>(t);
  std::time_t as_utc = static_cast<std::time_t>(whole.time_since_epoch().count());
  std::tm fields{};
  gmtime_r(&as_utc, &fields);
  fields.tm_isdst = -1;  // let the zone rules decide for that wall-clock time
  std::time_t utc = std::mktime(&fields);
  auto shift = duration_cast<microseconds>(duration<double>(hours * 3600.0));
  return DateTime{seconds{utc}} + (t - whole) + shift;
}

std::string Utils::getRandomString(int length) {
  int n = length < 1 ? 1 : length;
  std::string out;
  out.reserve(static_cast<std::size_t>(n));
  out += kRandomAlphabet[static_cast<std::size_t>(engine::Random::Range(0, 32))];
  for (int i = 1; i < n; ++i) {
    out +=
        kRandomAlphabet[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kRandomAlphabet.size())))];
  }
  return out;
}

std::string Utils::Base64Encode(std::string_view source) { return Crypto::Base64Encode(source); }

std::string Utils::Base64Encode(std::string_view source, TextEncoding encoding) {
  if (encoding == TextEncoding::UTF8) return Crypto::Base64Encode(source);
  try {
    return Crypto::Base64Encode(Utf8ToUtf16Le(source));
  } catch (const std::exception&) {
    return std::string(source);
  }
}

std::string Utils::UrlEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (char ch : value) {
    auto c = static_cast<unsigned char>(ch);
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '!' || c == '(' ||
                c == ')' || c == '*' || c == '-' || c == '.' || c == '_';
    if (keep) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Utils::NumberToUnit(std::string_view value) {
  std::string s = ExpandExponent(value);
  bool comma = s.find(',') != std::string::npos;
  if (comma) std::replace(s.begin(), s.end(), ',', '.');
  std::string out = Compact(s);
  if (comma) std::replace(out.begin(), out.end(), '.', ',');
  return out;
}

std::string Utils::NumberToUnit(double value) { return NumberToUnit(engine::FormatShortestFixed(value)); }
std::string Utils::NumberToUnit(float value) { return NumberToUnit(engine::FormatShortestFixed(value)); }

std::string Utils::NumberTrim(std::string_view s) {
  std::size_t dot = s.find('.');
  if (dot == std::string_view::npos || dot + 1 == s.size()) return std::string(s);
  for (char c : s.substr(dot + 1)) {
    if (c != '0') return std::string(s);
  }
  return std::string(s.substr(0, dot));
}

std::string Utils::ConvertToKMG(double data, int decimalPlaces) {
  static constexpr std::array<const char*, 4> kUnits = {"K", "M", "G", "T"};
  double magnitude = std::fabs(data);
  if (!(magnitude >= 1000)) return engine::FormatShortestFixed(engine::RoundHalfEven(data, decimalPlaces));
  double power = 1000;
  std::size_t unit = 0;
  while (unit + 1 < kUnits.size() && magnitude >= power * 1000) {
    power *= 1000;
    ++unit;
  }
  return TruncateTwoAndTrim(data / power) + kUnits[unit];
}

double Utils::Decimal2(double num) {
  std::string text = KeepTwoDecimals(engine::FormatShortestFixed(num));
  double out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

int Utils::largest(float v) { return static_cast<int>(std::ceil(v)); }

void Utils::ClearChildren(engine::Transform* parent) {
  if (!parent) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->gameObject());
}

}  // namespace QOR

/*
 * Stores typed values in PlayerPrefs under encrypted names, each as a one-character type tag
 * followed by the encrypted value. The setters go through WriteTagged; the getters go through
 * ReadTagged and Decode, and return the caller's default when nothing is stored. Date-times travel
 * as text through the string pair. SetBool and GetBool stand apart and use the plain key and a
 * plain integer.
 */
#include "app/PrefsStore.h"

#include <fmt/format.h>

#include <optional>
#include <string_view>

namespace zemora {
namespace {

constexpr char kIntTag = '1';
constexpr char kTextTag = '2';
constexpr char kBoolTag = '3';

// The stored value without its tag, or nothing when nothing is stored.
std::optional<std::string> ReadTagged(const std::string& key) {
  // A written entry holds at least its tag, so an empty result can only mean that there is no
  // entry.
  std::string stored = engine::PlayerPrefs::GetString(PrefsStore::EncodedName(key), "");
  if (stored.empty()) return std::nullopt;
  // The tag is dropped without being compared; the getter that was called decides how the rest is
  // decrypted.
  return stored.substr(1);
}

void WriteTagged(const std::string& key, char tag, const std::string& encrypted) {
  engine::PlayerPrefs::SetString(PrefsStore::EncodedName(key), tag + encrypted);
}

// Runs decode and rethrows a PrefsStoreError with the readable key added, since the stored name is
// encrypted. Other exceptions pass through unchanged.
template <class F>
auto Decode(const std::string& key, F decode) {
  try {
    return decode();
  } catch (const PrefsStoreError& e) {
    throw PrefsStoreError("PrefsStore: the entry \"" + key + "\" cannot be decoded: " + e.what());
  }
}

std::string RoundTripText(QOR::DateTime value) {
  using namespace std::chrono;
  // floor goes to the earlier day even before 1970, which keeps the time of day non-negative: one
  // microsecond before the epoch gives 1969-12-31T23:59:59.9999990.
  auto day = floor<days>(value);
  year_month_day ymd{day};
  hh_mm_ss<microseconds> time{value - day};
  // Seven digits of 100 ns ticks; the clock's resolution is 1 us.
  return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}.{:06d}0", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), time.hours().count(),
                     time.minutes().count(), time.seconds().count(), time.subseconds().count());
}

// Reads n decimal digits from position at. The caller must have checked the length, as the index
// is not; with at most seven digits the result fits an int.
bool Digits(std::string_view text, std::size_t at, std::size_t n, int& out) {
  out = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

std::optional<QOR::DateTime> ParseRoundTrip(std::string_view text) {
  using namespace std::chrono;
  // The trailing Z is optional and changes nothing in the result; what remains must be exactly 27
  // characters, which makes the fixed positions below valid to read.
  if (text.size() == 28 && text.back() == 'Z') text.remove_suffix(1);
  if (text.size() != 27 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      text[19] != '.') {
    return std::nullopt;
  }
  int y, mo, d, h, mi, s, ticks;
  if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) ||
      !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s) || !Digits(text, 20, 7, ticks)) {
    return std::nullopt;
  }
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // ok() refuses days that the month lacks, such as 30 February. A leap second, written as 60, is
  // refused too.
  if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  // The seventh digit is below the clock's resolution and is cut off, not rounded: 1234567 ticks
  // become 123456 microseconds.
  return QOR::DateTime{sys_days{ymd}} + hours{h} + minutes{mi} + seconds{s} + microseconds{ticks / 10};
}

}  // namespace

// Computed anew for every read and write, so the cipher must give the same text for the same key.
// A change to the prefix or the cipher would leave existing entries unreachable.
std::string PrefsStore::EncodedName(const std::string& key) { return kPrefix + PrefsCipher::EncryptString(key); }

void PrefsStore::SetEncodedInt(const std::string& key, int value) {
  WriteTagged(key, kIntTag, PrefsCipher::EncryptInt(value));
}

int PrefsStore::GetEncodedInt(const std::string& key, int defaultValue) {
  auto stored = ReadTagged(key);
  if (!stored) return defaultValue;
  return Decode(key, [&] { return PrefsCipher::DecryptInt(*stored); });
}

void PrefsStore::SetEncodedString(const std::string& key, const std::string& value) {
  WriteTagged(key, kTextTag, PrefsCipher::EncryptString(value));
}

std::string PrefsStore::GetEncodedString(const std::string& key, const std::string& defaultValue) {
  auto stored = ReadTagged(key);
  if (!stored) return defaultValue;
  return Decode(key, [&] { return PrefsCipher::DecryptString(*stored); });
}

void PrefsStore::SetEncodedBool(const std::string& key, bool value) {
  WriteTagged(key, kBoolTag, PrefsCipher::EncryptBool(value));
}

bool PrefsStore::GetEncodedBool(const std::string& key, bool defaultValue) {
  auto stored = ReadTagged(key);
  if (!stored) return defaultValue;
  return Decode(key, [&] { return PrefsCipher::DecryptBool(*stored); });
}

void PrefsStore::SetDateTime(const std::string& key, QOR::DateTime value) {
  SetEncodedString(key, RoundTripText(value));
}

// Empty text counts as no entry and gives the default, while text in another format throws.
QOR::DateTime PrefsStore::GetDateTime(const std::string& key, QOR::DateTime defaultValue) {
  std::string text = GetEncodedString(key, "");
  if (text.empty()) return defaultValue;
  auto parsed = ParseRoundTrip(text);
  if (!parsed) throw PrefsStoreError("PrefsStore: the entry \"" + key + "\" is not a round-trip date-time");
  return *parsed;
}

void PrefsStore::SetBool(const std::string& key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

bool PrefsStore::GetBool(const std::string& key, bool defaultValue) {
  // HasKey tells a stored false from a missing entry; any nonzero integer reads as true.
  return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetInt(key, 0) != 0 : defaultValue;
}

}  // namespace zemora

/*
 * Keeps encrypted settings in memory as plain values and writes them to the store together at the
 * commit. An encrypted setter goes through Hold, which replaces the held entry; a getter looks at
 * the held value first, then at the stored text, and falls back to the default. WriteBack, hooked
 * in by the first Hold of an engine, encrypts and then empties the held entries. Names and entries
 * sit in one Held per engine behind one recursive mutex. SetBool and GetBool bypass all this and
 * go straight to PlayerPrefs.
 */
#include "app/storage/PrefsStore.h"

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "engine/core/PerEngine.h"
#include "engine/storage/PrefsDatabase.h"

namespace zemora {
namespace {

constexpr char kIntTag = '1';
constexpr char kTextTag = '2';
constexpr char kBoolTag = '3';

// A value written since the last commit, kept plain: encrypting the same
// entry at every change of a frame costs more than the frame itself. The
// commit writes it back once, encrypted, in the same transaction as the rest
// of the frame's settings.
using PlainValue = std::variant<int, bool, std::string, std::function<std::string()>>;
struct HeldEntry {
  std::string name;  // the encrypted name it is stored under
  char tag;
  PlainValue value;
};

struct Held {
  std::recursive_mutex mutex;                          // a record's maker may read other entries
  std::unordered_map<std::string, std::string> names;  // key -> encrypted name
  std::unordered_map<std::string, HeldEntry> entries;
  bool hooked = false;  // the write-back is set on this engine's store
};

// A new engine may have another key and another store, so cached names and uncommitted values are
// dropped and the hook must be set again.
engine::PerEngine<Held> held([](Held& h) {
  std::lock_guard lock(h.mutex);
  h.names.clear();
  h.entries.clear();
  h.hooked = false;
});

std::string Encrypted(const PlainValue& value) {
  if (auto* i = std::get_if<int>(&value)) return PrefsCipher::EncryptInt(*i);
  if (auto* b = std::get_if<bool>(&value)) return PrefsCipher::EncryptBool(*b);
  if (auto* s = std::get_if<std::string>(&value)) return PrefsCipher::EncryptString(*s);
  return PrefsCipher::EncryptString(std::get<std::function<std::string()>>(value)());
}

// Runs with the mutex held throughout. A maker may read entries from here but must not set one: an
// insertion into the map during the loop could rehash it and break the iteration.
void WriteBack(engine::PrefsDatabase& store) {
  Held& h = *held;
  std::lock_guard lock(h.mutex);
  // Named, not bound: the fuzz build's clang cannot capture structured bindings.
  for (auto& item : h.entries) {
    const std::string& key = item.first;
    const auto& entry = item.second;
    // Caught per entry, so one record whose maker raises does not stop the others; its Set is not
    // reached and the stored value stays.
    engine::CatchAndLog([&] { return "PrefsStore: writing \"" + key + "\""; },
                        [&] { store.Set(entry.name, entry.tag + Encrypted(entry.value)); });
  }
  h.entries.clear();
}

void Hold(const std::string& key, char tag, PlainValue value) {
  std::string name = PrefsStore::EncodedName(key);  // no usable key: raises here, as a write would
  Held& h = *held;
  std::lock_guard lock(h.mutex);
  if (!h.hooked) {
    engine::PlayerPrefs::SetBeforeCommit(&WriteBack);
    h.hooked = true;
  }
  h.entries.insert_or_assign(key, HeldEntry{std::move(name), tag, std::move(value)});
}

// The value held for key when it is of type T (a record's text for strings).
template <class T>
std::optional<T> HeldValue(const std::string& key) {
  Held& h = *held;
  std::lock_guard lock(h.mutex);
  auto it = h.entries.find(key);
  if (it == h.entries.end()) return std::nullopt;
  if (auto* v = std::get_if<T>(&it->second.value)) return *v;
  // The maker runs anew on each read and its text is not kept, so reading a held record costs a
  // full encoding.
  if constexpr (std::is_same_v<T, std::string>) {
    if (auto* make = std::get_if<std::function<std::string()>>(&it->second.value)) return (*make)();
  }
  return std::nullopt;
}

// The stored value without its tag, or nothing when nothing is stored. A
// held value of another type reads as its encrypted form would.
std::optional<std::string> ReadTagged(const std::string& key) {
  {
    Held& h = *held;
    std::lock_guard lock(h.mutex);
    // A held entry normally gets here only when the types differ. An int 1 read as a string gives
    // "AQAAAA==", the Base64 of its four bytes, just as it would after the commit.
    if (auto it = h.entries.find(key); it != h.entries.end()) return Encrypted(it->second.value);
  }
  std::string stored = engine::PlayerPrefs::GetString(PrefsStore::EncodedName(key), "");
  if (stored.empty()) return std::nullopt;
  // Drops the tag. An entry of a tag alone is not missing: it goes on to the decoder and fails
  // there.
  return stored.substr(1);
}

template <class F>
auto Decode(const std::string& key, F decode) {
  // ReadTagged runs outside this wrapper, so a PrefsKeyError raised while making the name reaches
  // the caller with its own type.
  try {
    return decode();
  } catch (const PrefsStoreError& e) {
    throw PrefsStoreError("PrefsStore: the entry \"" + key + "\" cannot be decoded: " + e.what());
  }
}

std::string RoundTripText(QOR::DateTime value) {
  using namespace std::chrono;
  auto day = floor<days>(value);
  year_month_day ymd{day};
  hh_mm_ss<microseconds> time{value - day};
  // Seven digits of 100 ns ticks; the clock's resolution is 1 us.
  return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}.{:06d}0", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), time.hours().count(),
                     time.minutes().count(), time.seconds().count(), time.subseconds().count());
}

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
  // chrono counts year 0 as valid, so it is refused here; ok() refuses a day that the month lacks,
  // before sys_days relies on it.
  if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  // Ticks are 100 ns, so 0001230 becomes 123 us; a last digit other than 0 is cut off.
  return QOR::DateTime{sys_days{ymd}} + hours{h} + minutes{mi} + seconds{s} + microseconds{ticks / 10};
}

}  // namespace

std::string PrefsStore::EncodedName(const std::string& key) {
  Held& h = *held;
  {
    std::lock_guard lock(h.mutex);
    if (auto it = h.names.find(key); it != h.names.end()) return it->second;
  }
  // Encrypted outside this method's own lock: two threads may both do the work, but the same key
  // gives the same name and emplace keeps the first.
  std::string name = kPrefix + PrefsCipher::EncryptString(key);
  std::lock_guard lock(h.mutex);
  h.names.emplace(key, name);
  return name;
}

void PrefsStore::SetEncodedInt(const std::string& key, int value) { Hold(key, kIntTag, value); }

int PrefsStore::GetEncodedInt(const std::string& key, int defaultValue) {
  // Held value first: until the commit the store still has the previous one.
  if (auto value = HeldValue<int>(key)) return *value;
  auto stored = ReadTagged(key);
  if (!stored) return defaultValue;
  return Decode(key, [&] { return PrefsCipher::DecryptInt(*stored); });
}

void PrefsStore::SetEncodedString(const std::string& key, const std::string& value) { Hold(key, kTextTag, value); }

// make may run several times, for reads and at the commit, so whatever it captures must stay valid
// until then.
void PrefsStore::SetEncodedStringFrom(const std::string& key, std::function<std::string()> make) {
  Hold(key, kTextTag, std::move(make));
}

std::string PrefsStore::GetEncodedString(const std::string& key, const std::string& defaultValue) {
  if (auto value = HeldValue<std::string>(key)) return *value;
  auto stored = ReadTagged(key);
  if (!stored) return defaultValue;
  return Decode(key, [&] { return PrefsCipher::DecryptString(*stored); });
}

void PrefsStore::SetEncodedBool(const std::string& key, bool value) { Hold(key, kBoolTag, value); }

bool PrefsStore::GetEncodedBool(const std::string& key, bool defaultValue) {
  if (auto value = HeldValue<bool>(key)) return *value;
  auto stored = ReadTagged(key);
  if (!stored) return defaultValue;
  return Decode(key, [&] { return PrefsCipher::DecryptBool(*stored); });
}

void PrefsStore::SetDateTime(const std::string& key, QOR::DateTime value) {
  SetEncodedString(key, RoundTripText(value));
}

QOR::DateTime PrefsStore::GetDateTime(const std::string& key, QOR::DateTime defaultValue) {
  std::string text = GetEncodedString(key, "");
  if (text.empty()) return defaultValue;
  auto parsed = ParseRoundTrip(text);
  if (!parsed) throw PrefsStoreError("PrefsStore: the entry \"" + key + "\" is not a round-trip date-time");
  return *parsed;
}

void PrefsStore::SetBool(const std::string& key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

bool PrefsStore::GetBool(const std::string& key, bool defaultValue) {
  // HasKey tells a stored 0, which reads as false, from a missing entry, which reads as the
  // default.
  return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetInt(key, 0) != 0 : defaultValue;
}

}  // namespace zemora

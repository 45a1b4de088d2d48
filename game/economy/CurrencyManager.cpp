/*
 * Balances and lifetime totals per currency type are held in memory and written back as encoded
 * JSON text, while the currency symbol and the decimal digits come from a configuration.
 * InitCurrency fills the configuration part; the amounts load by themselves on first use.
 * AddCurrency rounds an amount by the type's digits, so InitCurrency should run before money is
 * booked. Listeners are told only through RaiseCurrencyChanged, which AddCurrency does not call.
 */
#include "game/economy/CurrencyManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/storage/PrefsCipher.h"
#include "app/storage/PrefsStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "game/config/ConfigRecordReader.h"
#include "sdk/QORSDK.h"

namespace zemora {
namespace {

// The upper limit for dotDigits. The warning in InitCurrency spells the range out as text, so
// change both together.
constexpr int kMaxDigits = 15;

using AmountMap = std::map<int, double>;

// An unset map means not loaded yet, which differs from a loaded map with no entries. The handlers
// and the amounts outlive a repeated InitCurrency, which replaces only the exchange and the types.
struct State {
  std::optional<CountryExchange> exchange;
  std::map<int, TypeConfig> types;
  std::optional<AmountMap> balances;
  std::optional<AmountMap> totals;
  std::vector<CurrencyManager::Handler> handlers;
};

engine::PerEngine<State> state;

State& S() { return *state; }

// Derives from std::runtime_error so that the general handler in LoadAmounts takes it along with
// storage errors and keeps the text aside.
class UnreadableMap : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// {"0":12.34}: the type number as the key. Anything else makes the whole
// entry unreadable, so that a half-read map never replaces the stored one.
AmountMap ParseAmounts(const std::string& text) {
  // The false turns parse exceptions off; malformed text comes back as a discarded value and is
  // reported as UnreadableMap like the other cases.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw UnreadableMap("not a JSON object");
  AmountMap amounts;
  for (auto& [key, value] : doc.items()) {
    int type = 0;
    if (!engine::TryParseInt(key, type)) throw UnreadableMap("\"" + key + "\" is not a currency type");
    if (!value.is_number()) throw UnreadableMap("the amount of type " + key + " is not a number");
    amounts[type] = value.get<double>();
  }
  return amounts;
}

void KeepAside(const char* key, const char* backupKey) {
  engine::PlayerPrefs::Save();  // entries held in memory are stored as they will be read next time
  // The raw text is copied still encoded, since decoding it may be the very step that failed. A
  // later unreadable entry replaces the copy under the same backup key.
  std::string raw = engine::PlayerPrefs::GetString(PrefsStore::EncodedName(key), "");
  engine::PlayerPrefs::SetString(backupKey, raw);
  engine::PlayerPrefs::Save();
}

// An absent entry is an empty map. An unreadable one is too, but its stored
// value is copied aside first: the next save would otherwise wipe the
// player's money for good. Without the settings key nothing is unreadable:
// the error goes on to the caller and the stored amounts stay as they are.
AmountMap LoadAmounts(const char* key, const char* backupKey) {
  std::string text;
  try {
    text = PrefsStore::GetEncodedString(key, "");
    if (text.empty()) return {};
    return ParseAmounts(text);
  } catch (const PrefsKeyError&) {
    throw;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("CurrencyManager: the stored \"") + key + "\" cannot be read (" + e.what() +
                       "); it is kept under \"" + backupKey + "\" and the amounts start empty");
    KeepAside(key, backupKey);
    return {};
  }
}

std::string AmountsText(const AmountMap& amounts) {
  // The ordered form keeps the map's numeric order, so type 2 is written before type 10; a plain
  // JSON object would sort the keys as text and put "10" first.
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (auto [type, amount] : amounts) doc[std::to_string(type)] = amount;
  return doc.dump();
}

AmountMap& Balances() {
  auto& s = S();
  // When loading throws, the map stays unset and the next call tries again, so no empty map takes
  // the place of the stored amounts.
  if (!s.balances) s.balances = LoadAmounts(CurrencyManager::kBalanceKey, CurrencyManager::kBalanceBackupKey);
  return *s.balances;
}

AmountMap& Totals() {
  auto& s = S();
  if (!s.totals) s.totals = LoadAmounts(CurrencyManager::kTotalKey, CurrencyManager::kTotalBackupKey);
  return *s.totals;
}

// The map's text is made when the settings commit: a merge credits many
// times in one frame.
void SaveAmounts(const char* key, AmountMap& (*amounts)()) {
  // Hands over the accessor rather than a copy of the map, so the text made at the commit holds
  // every amount booked up to then.
  PrefsStore::SetEncodedStringFrom(key, [amounts] { return AmountsText(amounts()); });
}

// Composed only when the log shows it: a merge credits many times a frame.
template <class... Args>
void LogAmount(std::string_view pattern, const Args&... args) {
  if (engine::Log::GetLevel() <= engine::LogLevel::Info) engine::Log::Info(engine::Format(pattern, args...));
}

// The general format prints a negative zero as "-0".
double WithoutNegativeZero(double v) { return v == 0 ? 0.0 : v; }

// Compares whole pieces between commas, with case and spaces counting: "pt,br" has "br", but not
// "BR" or "b". The last piece has no comma after it, and substr then takes all that is left.
bool CodeHas(std::string_view code, std::string_view wanted) {
  while (true) {
    auto comma = code.find(',');
    if (code.substr(0, comma) == wanted) return true;
    if (comma == std::string_view::npos) return false;
    code.remove_prefix(comma + 1);
  }
}

std::optional<std::size_t> FirstWithCode(const std::vector<CountryExchange>& exchanges, const std::string& wanted) {
  for (std::size_t i = 0; i < exchanges.size(); ++i) {
    if (CodeHas(exchanges[i].code, wanted)) return i;
  }
  return std::nullopt;
}

}  // namespace

using config_detail::Read;
using config_detail::RequireObject;

void from_json(const nlohmann::json& j, CountryExchange& e) {
  RequireObject(j, "CountryExchange");
  Read(j, "code", e.code);
  Read(j, "exchangeRate", e.exchangeRate);
  Read(j, "symbol", e.symbol);
}

void from_json(const nlohmann::json& j, TypeConfig& t) {
  RequireObject(j, "TypeConfig");
  Read(j, "type", t.type);
  Read(j, "dotDigits", t.dotDigits);
}

void from_json(const nlohmann::json& j, CurrencyConfig& c) {
  RequireObject(j, "CurrencyConfig");
  Read(j, "countryExchanges", c.countryExchanges);
  Read(j, "typeConfigs", c.typeConfigs);
}

void CurrencyManager::InitCurrency() {
  auto config = ReadModuleRecord<CurrencyConfig>(kModuleName, ServedModule);
  // Holding the shared pointer keeps the user record alive while its country is read.
  std::shared_ptr<QOR::QORUserInfo> user = QOR::QORSDK::Instance().GetUserInfo();
  InitCurrency(config, QOR::QORSDK::GetLanguage(), user ? user->Country : "");
}

void CurrencyManager::InitCurrency(const CurrencyConfig& config, const std::string& language,
                                   const std::string& country) {
  auto& s = S();
  s.exchange.reset();
  s.types.clear();
  if (auto chosen = ChooseExchange(config.countryExchanges, language, country)) {
    // A copy, because the configuration may be a local of the other overload and gone after the
    // call.
    s.exchange = config.countryExchanges[*chosen];
  } else {
    engine::Log::Error("CurrencyManager: the currency configuration has no exchange; no currency symbol is shown");
  }
  // Taken by value so that clamping leaves the caller's configuration unchanged: 20 digits become
  // 15, and -1 becomes 0.
  for (TypeConfig t : config.typeConfigs) {
    if (s.types.contains(t.type)) {
      engine::Log::Warning(
          engine::Format("CurrencyManager: currency type {0} is configured twice; the first is kept", t.type));
      continue;
    }
    if (t.dotDigits < 0 || t.dotDigits > kMaxDigits) {
      engine::Log::Warning(
          engine::Format("CurrencyManager: dotDigits {0} of type {1} is outside 0..15; clamped", t.dotDigits, t.type));
      t.dotDigits = std::clamp(t.dotDigits, 0, kMaxDigits);
    }
    s.types.emplace(t.type, t);
  }
}

// A language match wins over a country match wherever the entries stand. With codes "us" and
// "pt,br", language "pt" and country "us" give position 1. When neither matches, the first entry
// serves.
std::optional<std::size_t> CurrencyManager::ChooseExchange(const std::vector<CountryExchange>& exchanges,
                                                           const std::string& language, const std::string& country) {
  if (auto byLanguage = FirstWithCode(exchanges, language)) return byLanguage;
  if (auto byCountry = FirstWithCode(exchanges, country)) return byCountry;
  if (exchanges.empty()) return std::nullopt;
  return 0;
}

// Rounds halves to the even neighbour: with 0 digits, 2.5 books 2 and 3.5 books 4.
double CurrencyManager::BookedAmount(int type, double amount) {
  return WithoutNegativeZero(engine::RoundHalfEven(amount, GetDecimalDigits(type)));
}

// A negative amount lowers the balance but not the lifetime total. From 10 and 10, adding 5 gives
// 15 and 15, and adding -3 then gives 12 and 15. Nothing stops a balance from going below zero, so
// a caller that spends checks GetBalance first. An amount that rounds to 0 leaves both values as
// they were, and done still runs.
void CurrencyManager::AddCurrency(int type, double amount, const Done& done) {
  const double a = BookedAmount(type, amount);
  auto& balances = Balances();
  balances[type] += a;
  SaveAmounts(kBalanceKey, &Balances);
  LogAmount("[Add] Type:{0}  Amount:{1}", type, a);
  if (a > 0) {
    auto& totals = Totals();
    totals[type] += a;
    SaveAmounts(kTotalKey, &Totals);
    LogAmount("[Total] Type:{0}  Amount:{1}", type, totals[type]);
  }
  if (done) done();
}

// Rounds again on reading, because sums of doubles pick up tiny errors: 0.1 + 0.2 is slightly
// above 0.3. It uses find, so that asking about an unknown type adds no entry to the map that is
// saved.
double CurrencyManager::GetBalance(int type) {
  auto& balances = Balances();
  auto it = balances.find(type);
  if (it == balances.end()) return 0;
  return WithoutNegativeZero(engine::RoundHalfEven(it->second, GetDecimalDigits(type)));
}

std::string CurrencyManager::GetBalanceText(int type) { return engine::FormatDouble(GetBalance(type)); }

// Returns the sum as accumulated, without the rounding that GetBalance applies.
double CurrencyManager::GetTotal(int type) {
  auto& totals = Totals();
  auto it = totals.find(type);
  if (it == totals.end()) {
    LogAmount("[Total] Type:{0}  Amount:0", type);
    return 0;
  }
  LogAmount("[Total] Type:{0}  Amount:{1}", type, it->second);
  return it->second;
}

int CurrencyManager::GetDecimalDigits(int type) {
  auto& types = S().types;
  auto it = types.find(type);
  // A type the configuration does not list, and any type before InitCurrency, gets the default
  // digits.
  return it == types.end() ? kDefaultDigits : it->second.dotDigits;
}

std::string CurrencyManager::GetCurrencySymbol() {
  auto& exchange = S().exchange;
  return exchange ? exchange->symbol : std::string();
}

void CurrencyManager::SubscribeCurrencyChanged(const Handler& handler) {
  auto& handlers = S().handlers;
  // Subscribing an equal handler twice has no further effect, so a single unsubscribe is enough to
  // remove it.
  if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) handlers.push_back(handler);
}

void CurrencyManager::UnsubscribeCurrencyChanged(const Handler& handler) {
  auto& handlers = S().handlers;
  auto it = std::find(handlers.begin(), handlers.end(), handler);
  if (it != handlers.end()) handlers.erase(it);
}

void CurrencyManager::RaiseCurrencyChanged() {
  auto snapshot = S().handlers;  // handlers may subscribe or unsubscribe while called
  for (const auto& handler : snapshot) {
    // Checked at each handler's turn, since an earlier handler may have ended this one's owner. A
    // handler unsubscribed during the round is still called from the snapshot, and one added
    // during it waits for the next.
    if (handler.OwnerGone() || !handler) continue;
    engine::CatchAndLog("currency-change handler", handler);
  }
}

}  // namespace zemora

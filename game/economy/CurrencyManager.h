#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/EventCenter.h"

namespace zemora {

// One exchange choice of the "currency" module: `code` holds language or
// country codes separated by ','.
struct CountryExchange {
  std::string code;
  float exchangeRate = 0;  // carried, never used
  std::string symbol;
};

struct TypeConfig {
  int type = 0;
  int dotDigits = 2;
};

struct CurrencyConfig {
  std::vector<CountryExchange> countryExchanges;
  std::vector<TypeConfig> typeConfigs;
};

// Absent members keep their defaults; a member of the wrong type throws.
void from_json(const nlohmann::json& j, CountryExchange& e);
void from_json(const nlohmann::json& j, TypeConfig& t);
void from_json(const nlohmann::json& j, CurrencyConfig& c);

// The player's money: a balance and a lifetime total of credits per currency
// type, both persisted, and the display rules the server configures. Type 0
// is cash. Main thread only; reset with every engine.
class CurrencyManager {
 public:
  static constexpr const char* kBalanceKey = "Currency";
  static constexpr const char* kTotalKey = "TotalCurrency";
  // Where an unreadable stored map is kept, raw, before anything replaces it.
  static constexpr const char* kBalanceBackupKey = "Currency_Unreadable";
  static constexpr const char* kTotalBackupKey = "TotalCurrency_Unreadable";
  static constexpr const char* kModuleName = "currency";
  static constexpr int kCash = 0;
  static constexpr int kDefaultDigits = 2;

  using Handler = CallBack<>;
  using Done = std::function<void()>;

  // Reads the "currency" module (the shipped record when it is missing or
  // malformed), chooses the exchange and builds the type table.
  static void InitCurrency();
  // The same from a given record; dotDigits outside 0..15 are clamped and a
  // repeated type keeps its first entry.
  static void InitCurrency(const CurrencyConfig& config, const std::string& language, const std::string& country);

  // The first exchange whose code parts equal the language, else the
  // country, else the first; nullopt for an empty list.
  static std::optional<std::size_t> ChooseExchange(const std::vector<CountryExchange>& exchanges,
                                                   const std::string& language, const std::string& country);

  // Rounds amount to the type's decimals, then credits (or, negative,
  // debits) it; positive amounts also grow the lifetime total. Calls done
  // last. Never raises the change event.
  static void AddCurrency(int type, double amount, const Done& done = {});
  // The amount as AddCurrency books it.
  static double BookedAmount(int type, double amount);

  static double GetBalance(int type);
  static std::string GetBalanceText(int type);
  static double GetTotal(int type);
  static int GetDecimalDigits(int type);
  static std::string GetCurrencySymbol();

  static void SubscribeCurrencyChanged(const Handler& handler);
  static void UnsubscribeCurrencyChanged(const Handler& handler);
  static void RaiseCurrencyChanged();
};

}  // namespace zemora

#pragma once
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/framework/EnumNames.h"
#include "sdk/util/DateTime.h"

namespace zemora {

// The payout methods. Member names are stored and sent as text.
enum class WithdrawAccountType : std::int32_t {
  None = -1,
  AmericanExpress = 1,
  CashApp = 2,
  Convenience = 3,
  DANA = 4,
  DOKU = 5,
  Elo = 6,
  GooglePay = 7,
  GoPay = 8,
  Maestro = 9,
  Mastercard = 10,
  MercadoPago = 11,
  MOMO = 12,
  OnlineBankingIndia = 13,
  OVO = 14,
  OXOX = 15,
  PagBank = 16,
  PayPal = 17,
  Paytm = 18,
  PhonePe = 19,
  Pix = 20,
  QlWl = 21,
  Sberbank = 22,
  Viettel = 23,
  Visa = 24,
};

template <>
struct EnumNames<WithdrawAccountType> {
  using T = WithdrawAccountType;
  static constexpr std::pair<T, std::string_view> kMembers[] = {
      {T::None, "None"},
      {T::AmericanExpress, "AmericanExpress"},
      {T::CashApp, "CashApp"},
      {T::Convenience, "Convenience"},
      {T::DANA, "DANA"},
      {T::DOKU, "DOKU"},
      {T::Elo, "Elo"},
      {T::GooglePay, "GooglePay"},
      {T::GoPay, "GoPay"},
      {T::Maestro, "Maestro"},
      {T::Mastercard, "Mastercard"},
      {T::MercadoPago, "MercadoPago"},
      {T::MOMO, "MOMO"},
      {T::OnlineBankingIndia, "OnlineBankingIndia"},
      {T::OVO, "OVO"},
      {T::OXOX, "OXOX"},
      {T::PagBank, "PagBank"},
      {T::PayPal, "PayPal"},
      {T::Paytm, "Paytm"},
      {T::PhonePe, "PhonePe"},
      {T::Pix, "Pix"},
      {T::QlWl, "QlWl"},
      {T::Sberbank, "Sberbank"},
      {T::Viettel, "Viettel"},
      {T::Visa, "Visa"},
  };
};

enum class WithdrawItemState : std::int32_t { Condition = 0, Compelete = 3 };

// Condition types of an option.
enum WithdrawConditionType : int { CashBalance = 1, AdsWatched = 2, LoginDays = 3, Watermelons = 4 };

struct WithdrawAccountInfo {
  WithdrawAccountType accType = WithdrawAccountType::None;
  std::string account;
  std::string name;
  bool operator==(const WithdrawAccountInfo&) const = default;
};

// DateTime.MinValue, the stamp of a record never withdrawn.
inline constexpr QOR::DateTime kNoWithdrawalTime{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};

// One option's record on the device.
struct WithdrawData {
  int id = 0;
  double amount = 0;
  int state = 0;
  std::optional<WithdrawAccountInfo> accountInfo;
  QOR::DateTime withdrawalTime = kNoWithdrawalTime;

  WithdrawData Copy() const { return *this; }
  bool operator==(const WithdrawData&) const = default;
};

struct WithdrawCondition {
  int type = 0;
  int target = 0;
  bool operator==(const WithdrawCondition&) const = default;
};

struct WithdrawLevelConfig {
  int id = 0;
  double amount = 0;
  bool openWheelAfter = false;
  std::vector<WithdrawCondition> conditions;

  // The sum of the cash-balance targets: what completing the option costs.
  double CashCost() const;
};

struct WithdrawCountryTypes {
  std::string country;
  std::vector<WithdrawAccountType> types;
};

// The "withdraw" module. Missing, it offers nothing and never guides.
struct WithdrawConfig {
  std::vector<WithdrawLevelConfig> levels;
  std::vector<WithdrawCountryTypes> countries;
  double guideCashThreshold = std::numeric_limits<double>::infinity();
};

// A payout sent and not yet answered for certain; resent under the same
// order id until the service says yes or no.
struct WithdrawPendingRequest {
  std::string orderId;
  int id = 0;
  WithdrawAccountInfo accountInfo;
  double amount = 0;
  double refund = 0;  // the cash costs given back when the service refuses
  bool operator==(const WithdrawPendingRequest&) const = default;
};

using WithdrawJson = nlohmann::ordered_json;

// "yyyy-MM-ddTHH:mm:ss", with seven fraction digits only when there is a fraction.
std::string WithdrawalTimeText(QOR::DateTime t);
// The same, a fraction of 1 to 7 digits and a trailing zone ("Z", "+02:00",
// ignored) also accepted.
std::optional<QOR::DateTime> ParseWithdrawalTime(std::string_view text);

void to_json(WithdrawJson& j, const WithdrawAccountInfo& r);
void from_json(const WithdrawJson& j, WithdrawAccountInfo& r);
void to_json(WithdrawJson& j, const WithdrawData& r);
void from_json(const WithdrawJson& j, WithdrawData& r);
void to_json(WithdrawJson& j, const WithdrawPendingRequest& r);
void from_json(const WithdrawJson& j, WithdrawPendingRequest& r);
// Conditions and types come as JSON texts inside the document; raw arrays
// are read too. Types may be member names or numbers.
void from_json(const WithdrawJson& j, WithdrawLevelConfig& r);
void from_json(const WithdrawJson& j, WithdrawCountryTypes& r);
void from_json(const WithdrawJson& j, WithdrawConfig& r);

}  // namespace zemora

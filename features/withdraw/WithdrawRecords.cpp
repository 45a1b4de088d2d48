#include "features/withdraw/WithdrawRecords.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/text/JsonRead.h"

namespace zemora {
namespace {

// A present, non-null member replaces out; one that cannot be read throws.
template <class T>
void Read(const WithdrawJson& j, const char* key, T& out) {
  using namespace engine::json_read;
  if (TryReadMember(j, key, out) == MemberRead::Unreadable) throw std::invalid_argument(UnreadableMember<T>(j, key));
}

// A member that holds JSON as text, or the JSON itself.
WithdrawJson Embedded(const WithdrawJson& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return WithdrawJson::array();
  if (it->is_string()) {
    const auto& text = it->get_ref<const std::string&>();
    return text.empty() ? WithdrawJson::array() : WithdrawJson::parse(text);
  }
  return *it;
}

WithdrawAccountType TypeOf(const WithdrawJson& v) {
  if (v.is_string()) {
    if (auto member = ParseEnumName<WithdrawAccountType>(v.get_ref<const std::string&>())) return *member;
    throw std::invalid_argument("\"" + v.get<std::string>() + "\" is no account type");
  }
  int number = 0;
  if (!engine::json_read::TryRead(v, number)) throw std::invalid_argument("an account type is no number: " + v.dump());
  return static_cast<WithdrawAccountType>(number);
}

bool Digits(std::string_view text, std::size_t at, std::size_t n, int& out) {
  if (at + n > text.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

bool IsZone(std::string_view rest) {
  int h = 0, m = 0;
  if (rest.empty() || rest == "Z") return true;
  return rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && rest[3] == ':' && Digits(rest, 1, 2, h) &&
         Digits(rest, 4, 2, m);
}

}  // namespace

double WithdrawLevelConfig::CashCost() const {
  double sum = 0;
  for (const auto& c : conditions) {
    if (c.type == CashBalance) sum += c.target;
  }
  return sum;
}

std::string WithdrawalTimeText(QOR::DateTime t) {
  using namespace std::chrono;
  auto day = floor<days>(t);
  year_month_day ymd{day};
  hh_mm_ss<microseconds> time{t - day};
  std::string text = fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}", static_cast<int>(ymd.year()),
                                 static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                                 time.hours().count(), time.minutes().count(), time.seconds().count());
  if (time.subseconds().count() != 0) text += fmt::format(".{:06d}0", time.subseconds().count());
  return text;
}

std::optional<QOR::DateTime> ParseWithdrawalTime(std::string_view text) {
  using namespace std::chrono;
  int y, mo, d, h, mi, s;
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      !Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) ||
      !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s)) {
    return std::nullopt;
  }
  std::size_t at = 19;
  long long ticks = 0;
  if (at < text.size() && text[at] == '.') {
    std::size_t digits = 0;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 7; ++at, ++digits)
      ticks = ticks * 10 + (text[at] - '0');
    if (digits == 0) return std::nullopt;
    for (; digits < 7; ++digits) ticks *= 10;
  }
  if (!IsZone(text.substr(at))) return std::nullopt;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return QOR::DateTime{sys_days{ymd}} + hours{h} + minutes{mi} + seconds{s} + microseconds{ticks / 10};
}

void to_json(WithdrawJson& j, const WithdrawAccountInfo& r) {
  j = WithdrawJson{{"accType", static_cast<int>(r.accType)}, {"account", r.account}, {"name", r.name}};
}

void from_json(const WithdrawJson& j, WithdrawAccountInfo& r) {
  int type = static_cast<int>(r.accType);
  Read(j, "accType", type);
  r.accType = static_cast<WithdrawAccountType>(type);
  Read(j, "account", r.account);
  Read(j, "name", r.name);
}

void to_json(WithdrawJson& j, const WithdrawData& r) {
  j = WithdrawJson{{"id", r.id}, {"amount", r.amount}, {"state", r.state}};
  j["accountInfo"] = r.accountInfo ? WithdrawJson(*r.accountInfo) : WithdrawJson(nullptr);
  j["withdrawalTime"] = WithdrawalTimeText(r.withdrawalTime);
}

void from_json(const WithdrawJson& j, WithdrawData& r) {
  Read(j, "id", r.id);
  Read(j, "amount", r.amount);
  Read(j, "state", r.state);
  auto info = j.find("accountInfo");
  if (info != j.end() && !info->is_null()) r.accountInfo = info->get<WithdrawAccountInfo>();
  std::string time;
  Read(j, "withdrawalTime", time);
  if (!time.empty()) {
    auto parsed = ParseWithdrawalTime(time);
    if (!parsed) throw std::invalid_argument("withdrawalTime \"" + time + "\" is no date-time");
    r.withdrawalTime = *parsed;
  }
}

void to_json(WithdrawJson& j, const WithdrawPendingRequest& r) {
  j = WithdrawJson{
      {"orderId", r.orderId}, {"id", r.id}, {"accountInfo", r.accountInfo}, {"amount", r.amount}, {"refund", r.refund}};
}

void from_json(const WithdrawJson& j, WithdrawPendingRequest& r) {
  Read(j, "orderId", r.orderId);
  Read(j, "id", r.id);
  r.accountInfo = j.at("accountInfo").get<WithdrawAccountInfo>();
  Read(j, "amount", r.amount);
  Read(j, "refund", r.refund);
}

void from_json(const WithdrawJson& j, WithdrawLevelConfig& r) {
  Read(j, "id", r.id);
  Read(j, "amount", r.amount);
  Read(j, "openWheelAfter", r.openWheelAfter);
  r.conditions.clear();
  for (const auto& pair : Embedded(j, "conditions")) {
    WithdrawCondition c;
    if (!pair.is_array() || pair.size() != 2 || !engine::json_read::TryRead(pair[0], c.type) ||
        !engine::json_read::TryRead(pair[1], c.target)) {
      throw std::invalid_argument("a condition is no pair of integers: " + pair.dump());
    }
    r.conditions.push_back(c);
  }
}

void from_json(const WithdrawJson& j, WithdrawCountryTypes& r) {
  Read(j, "country", r.country);
  r.types.clear();
  for (const auto& v : Embedded(j, "types")) r.types.push_back(TypeOf(v));
}

void from_json(const WithdrawJson& j, WithdrawConfig& r) {
  if (!j.is_object()) throw std::invalid_argument("the withdraw configuration is no object");
  if (auto it = j.find("levels"); it != j.end() && !it->is_null())
    r.levels = it->get<std::vector<WithdrawLevelConfig>>();
  if (auto it = j.find("countries"); it != j.end() && !it->is_null())
    r.countries = it->get<std::vector<WithdrawCountryTypes>>();
  Read(j, "guideCashThreshold", r.guideCashThreshold);
}

}  // namespace zemora

#include "features/withdraw/AccountFormCheck.h"

#include <algorithm>

#include "sdk/util/StringCategory.h"

namespace zemora {

std::string WithoutBlanks(std::string_view account) {
  std::string out(account);
  std::erase(out, ' ');
  return out;
}

bool IsAccountAccepted(WithdrawAccountType type, std::string_view account, std::string_view name) {
  if (type == WithdrawAccountType::None) return false;
  const std::string stored = WithoutBlanks(account);
  if (stored.empty()) return false;
  if (type == WithdrawAccountType::Pix) return !name.empty();
  if (type == WithdrawAccountType::PayPal) return QOR::StringCategory::IsEmail(stored);
  return true;
}

}  // namespace zemora

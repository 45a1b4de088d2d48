#include "features/withdraw/AccountFormCheck.h"

#include <algorithm>

#include "sdk/util/StringCategory.h"

namespace zemora {
namespace {

using T = WithdrawAccountType;

// An e-mail address: the longest path a mail server takes (RFC 5321).
constexpr std::size_t kLongestEmail = 254;
// A Pix key: an e-mail key is the longest kind the central bank admits.
constexpr std::size_t kLongestPixKey = 77;
// A card number (ISO/IEC 7812).
constexpr std::size_t kLongestCardNumber = 19;
// A phone number, a wallet or a bank account id: far above any of them.
constexpr std::size_t kLongestOtherAccount = 64;

// UTF-8 continuation bytes are not characters of their own.
std::size_t Characters(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string WithoutBlanks(std::string_view account) {
  std::string out(account);
  std::erase(out, ' ');
  return out;
}

std::size_t LongestAccount(WithdrawAccountType type) {
  switch (type) {
    case T::PayPal:
      return kLongestEmail;
    case T::Pix:
      return kLongestPixKey;
    case T::AmericanExpress:
    case T::Elo:
    case T::Maestro:
    case T::Mastercard:
    case T::Visa:
      return kLongestCardNumber;
    default:
      return kLongestOtherAccount;
  }
}

bool IsAccountAccepted(WithdrawAccountType type, std::string_view account, std::string_view name) {
  if (type == T::None) return false;
  const std::string stored = WithoutBlanks(account);
  if (stored.empty() || Characters(stored) > LongestAccount(type)) return false;
  if (type == T::Pix) return !name.empty();
  if (type == T::PayPal) return QOR::StringCategory::IsEmail(stored);
  return true;
}

}  // namespace zemora

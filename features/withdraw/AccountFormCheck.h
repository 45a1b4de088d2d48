#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "features/withdraw/WithdrawRecords.h"

namespace zemora {

// The account text as stored: every " " removed, nothing else.
std::string WithoutBlanks(std::string_view account);
// The most characters an account of the type may hold once its blanks are gone.
std::size_t LongestAccount(WithdrawAccountType type);
// Whether the form may save this account: an account that is not empty once
// its blanks are gone and no longer than its type allows; a PayPal account
// that is an e-mail address then; a Pix account with a name. No type, no
// account.
bool IsAccountAccepted(WithdrawAccountType type, std::string_view account, std::string_view name);

}  // namespace zemora

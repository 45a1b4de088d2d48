#pragma once
#include <string>
#include <string_view>

#include "features/withdraw/WithdrawRecords.h"

namespace zemora {

// The account text as stored: every " " removed, nothing else.
std::string WithoutBlanks(std::string_view account);
// Whether the form may save this account: an account that is not empty once
// its blanks are gone; a PayPal account that is an e-mail address then; a
// Pix account with a name. No type, no account.
bool IsAccountAccepted(WithdrawAccountType type, std::string_view account, std::string_view name);

}  // namespace zemora

#pragma once

namespace zemora {

// The cash-out screens' components, by the names templates use.
void RegisterWithdrawTypes();

}  // namespace zemora

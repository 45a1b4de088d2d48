#pragma once
#include <string>

namespace zemora {

// The cash texts of the cash-out screens: an amount with the cash type's
// decimals, and with the currency symbol before it; the balance in its
// shortest text.
std::string CashText(double amount);
std::string FormatCashWithSymbol(double amount);
double GetCashBalance();
std::string GetCashBalanceText();

// The sounds of the cash-out screens.
namespace withdraw_sound {
inline constexpr const char* kPopup = "popup";
inline constexpr const char* kClick = "click";
inline constexpr const char* kClickClose = "clickClose";
}  // namespace withdraw_sound

// A withdraw guide tip draws this far over its layer's base order: over the
// layer's views, under the next layer's.
inline constexpr int kGuideOverLayer = 9000;

}  // namespace zemora

/*
 * Each function reads CurrencyManager at call time and keeps nothing, so a changed symbol or
 * balance shows on the next call; FormatCashWithSymbol builds on CashText, so both round an amount
 * alike.
 */
#include "features/withdraw/WithdrawTexts.h"

#include "engine/text/NumberFormat.h"
#include "game/economy/CurrencyManager.h"

namespace zemora {

std::string CashText(double amount) {
  return engine::FormatFixed(amount, CurrencyManager::GetDecimalDigits(CurrencyManager::kCash));
}

std::string FormatCashWithSymbol(double amount) { return CurrencyManager::GetCurrencySymbol() + CashText(amount); }

double GetCashBalance() { return CurrencyManager::GetBalance(CurrencyManager::kCash); }

std::string GetCashBalanceText() { return CurrencyManager::GetBalanceText(CurrencyManager::kCash); }

}  // namespace zemora

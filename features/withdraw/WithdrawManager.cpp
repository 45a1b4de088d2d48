#include "features/withdraw/WithdrawManager.h"

#include <algorithm>

#include "app/framework/Singletion.h"
#include "app/storage/PrefsCipher.h"
#include "app/storage/PrefsStore.h"
#include "app/views/ZEMORA_ToastView.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/image/Sprite.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/LocalizationManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/SpriteAddress.h"
#include "game/economy/CurrencyManager.h"
#include "sdk/QORSDK.h"
#include "sdk/ServerTimeMgr.h"
#include "sdk/http/ProtocolTexts.h"
#include "sdk/http/api/HttpPEV.h"
#include "sdk/util/LogMask.h"
#include "sdk/util/Utils.h"

namespace zemora {
namespace {

constexpr const char* kPaidEvent = "paypal_ID";
constexpr const char* kFailedEvent = "paypal_fail";
constexpr const char* kCompletedEvent = "redeem_suc";
constexpr const char* kFailedToastTerm = "Script/Toast/WithdrawFailed";
constexpr float kToastSeconds = 1;

// The stored text as it is, copied aside before a save replaces it.
void KeepAside(const char* key, const char* backupKey) {
  engine::PlayerPrefs::Save();
  engine::PlayerPrefs::SetString(backupKey, engine::PlayerPrefs::GetString(PrefsStore::EncodedName(key), ""));
  engine::PlayerPrefs::Save();
}

// Without the settings key nothing stored is unreadable: the error goes on
// to the caller and the stored list stays as it is.
template <class T>
std::vector<T> LoadList(const char* key, const char* backupKey) {
  try {
    return PrefsStore::LoadObject<std::vector<T>>(key, {});
  } catch (const PrefsKeyError&) {
    throw;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("WithdrawManager: ") + e.what() + "; it is kept under \"" + backupKey + "\"");
    KeepAside(key, backupKey);
    return {};
  }
}

// What is stored under key, or fallback when nothing readable is: the
// manager itself reports and keeps aside what it cannot read.
template <class T>
T ReadOr(const std::string& key, T fallback) {
  try {
    return PrefsStore::LoadObject<T>(key, fallback);
  } catch (const std::exception&) {
    return fallback;
  }
}

void TrackPayout(const char* event, const WithdrawAccountInfo* info, double amount) {
  QOR::QORSDK::Instance().Track(
      event, {"result", info ? info->account : std::string(), "type",
              EnumName(info ? info->accType : WithdrawAccountType::None), "reason", engine::FormatDouble(amount)});
}

}  // namespace

std::shared_ptr<WithdrawManager> WithdrawManager::Instance() { return QOR::Singletion<WithdrawManager>::getInstance(); }

void WithdrawManager::OnSingletonInit() {
  LoadRecords();
  LoadPending();
  TakeConfig();
  // The manager is process-wide: a weak holder lets a renewal after a reset fall away.
  std::weak_ptr<WithdrawManager> self = Instance();
  QOR::HttpPEV::TokenRenewed().Add([self] {
    if (auto manager = self.lock()) manager->ResendPending();
  });
  QOR::QORSDK::ModuleConfigLoaded().Add([self] {
    if (auto manager = self.lock()) {
      manager->TakeConfig();
      manager->ConfigChanged.Invoke();
    }
  });
}

void WithdrawManager::TakeConfig() {
  config_ = QOR::QORSDK::Instance().GetExtraConfig<WithdrawConfig>(kModuleName);
  TakeAmountsFromOptions();
}

void WithdrawManager::LoadRecords() { records_ = LoadList<WithdrawData>(kRecordsKey, kRecordsBackupKey); }

// A record not done yet pays what its option pays under the configuration in
// force, as its cost is; a record made under another configuration would
// otherwise keep the amount it copied then.
void WithdrawManager::TakeAmountsFromOptions() {
  bool changed = false;
  for (auto& record : records_) {
    if (record.state == static_cast<int>(WithdrawItemState::Compelete)) continue;
    const WithdrawLevelConfig* option = GetWithdrawOption(record.id);
    if (!option || record.amount == option->amount) continue;
    engine::Log::Info("WithdrawManager: option " + std::to_string(record.id) + " now pays " +
                      engine::FormatDouble(option->amount) + " in place of " + engine::FormatDouble(record.amount));
    record.amount = option->amount;
    changed = true;
  }
  if (changed) SaveWithdrawData();
}

void WithdrawManager::LoadPending() {
  pending_ = LoadList<WithdrawPendingRequest>(kPendingKey, kPendingBackupKey);
  for (const auto& p : pending_) QOR::LogMask::KnowAccount(p.accountInfo.account);
}

const WithdrawLevelConfig* WithdrawManager::GetWithdrawOption(int id) const {
  auto it = std::find_if(config_.levels.begin(), config_.levels.end(), [id](const auto& l) { return l.id == id; });
  return it == config_.levels.end() ? nullptr : &*it;
}

WithdrawData WithdrawManager::GetWithdrawData(int id) {
  auto it = std::find_if(records_.begin(), records_.end(), [id](const auto& r) { return r.id == id; });
  if (it != records_.end()) return it->Copy();
  WithdrawData made;
  made.id = id;
  const WithdrawLevelConfig* option = GetWithdrawOption(id);
  made.amount = option ? option->amount : 0;
  records_.push_back(made);
  return made.Copy();
}

void WithdrawManager::StoreWithdrawData(const WithdrawData& record) {
  bool replaced = false;
  for (auto& r : records_) {
    if (r.id != record.id) continue;
    r = record;
    replaced = true;
  }
  if (!replaced) records_.push_back(record);
  SaveWithdrawData();
}

void WithdrawManager::SaveWithdrawData() { PrefsStore::SaveObject(kRecordsKey, records_); }

std::vector<WithdrawAccountType> WithdrawManager::GetAccountTypesForCountry() const {
  auto user = QOR::QORSDK::Instance().GetUserInfo();
  return AccountTypesFor(user ? user->Country : std::string());
}

std::vector<WithdrawAccountType> WithdrawManager::AccountTypesFor(const std::string& country) const {
  if (config_.countries.empty()) return {};
  for (const auto& entry : config_.countries) {
    if (entry.country == country) return entry.types;
  }
  return config_.countries.front().types;
}

std::string WithdrawManager::AccountKey(WithdrawAccountType type) { return EnumName(type) + kAccountKeySuffix; }

void WithdrawManager::KnowStoredAccounts() {
  std::vector<std::string> accounts;
  for (const auto& [type, name] : EnumNames<WithdrawAccountType>::kMembers) {
    accounts.push_back(ReadOr<WithdrawAccountInfo>(AccountKey(type), {}).account);
  }
  for (const auto& record : ReadOr<std::vector<WithdrawData>>(kRecordsKey, {})) {
    if (record.accountInfo) accounts.push_back(record.accountInfo->account);
  }
  for (const auto& request : ReadOr<std::vector<WithdrawPendingRequest>>(kPendingKey, {})) {
    accounts.push_back(request.accountInfo.account);
  }
  for (const auto& account : accounts) QOR::LogMask::KnowAccount(account);
}

std::optional<WithdrawAccountInfo> WithdrawManager::GetAccountInfo(WithdrawAccountType type) const {
  try {
    const std::string key = AccountKey(type);
    if (PrefsStore::GetEncodedString(key, "").empty()) return std::nullopt;
    auto info = PrefsStore::LoadObject<WithdrawAccountInfo>(key, {});
    QOR::LogMask::KnowAccount(info.account);
    return info;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("WithdrawManager: ") + e.what());
    return std::nullopt;
  }
}

void WithdrawManager::SaveAccountInfo(WithdrawAccountType type, const WithdrawAccountInfo& info) {
  QOR::LogMask::KnowAccount(info.account);
  PrefsStore::SaveObject(AccountKey(type), info);
}

WithdrawAccountType WithdrawManager::GetSelectedAccountType() const {
  return PrefsStore::GetEnum(kSelectedTypeKey, WithdrawAccountType::None);
}

void WithdrawManager::SetSelectedAccountType(WithdrawAccountType type) { PrefsStore::SetEnum(kSelectedTypeKey, type); }

std::optional<WithdrawAccountInfo> WithdrawManager::SelectedAccount() const {
  auto info = GetAccountInfo(GetSelectedAccountType());
  if (!info || info->account.empty()) return std::nullopt;
  return info;
}

bool WithdrawManager::GetVerificationCodeDone() const { return PrefsStore::GetEncodedBool(kVerificationKey, false); }

void WithdrawManager::SetVerificationCodeDone(bool done) { PrefsStore::SetEncodedBool(kVerificationKey, done); }

std::string WithdrawManager::GetPaymentTypeName(WithdrawAccountType type) {
  switch (type) {
    case WithdrawAccountType::DANA:
      return "payerMax-DANA";
    case WithdrawAccountType::PagBank:
      return "payerMax-PagBank";
    case WithdrawAccountType::PayPal:
      return "Paypal";
    case WithdrawAccountType::Pix:
      return "payerMax-PIX";
    case WithdrawAccountType::QlWl:
      return "QlWl";
    case WithdrawAccountType::Sberbank:
      return "Sberbank";
    default:
      return "error";
  }
}

std::shared_ptr<engine::Sprite> WithdrawManager::GetAccountTypeIcon(WithdrawAccountType type) {
  return engine::LoadSpriteByAddress("Card_" + EnumName(type));
}

std::shared_ptr<engine::Sprite> WithdrawManager::GetSmallAccountTypeIcon(WithdrawAccountType type) {
  return engine::LoadSpriteByAddress("SmallCard_" + EnumName(type));
}

void WithdrawManager::StampWithdrawal(int id) {
  WithdrawData copy = GetWithdrawData(id);
  copy.withdrawalTime = QOR::ServerTimeMgr::GetRealDateTime();
  copy.accountInfo = GetAccountInfo(GetSelectedAccountType());
  StoreWithdrawData(copy);
}

// The record is stored done before the payout goes out, so that the debit,
// the record and the pending payout reach the disk in one commit.
void WithdrawManager::CompleteWithdraw(int id) {
  WithdrawData copy = GetWithdrawData(id);
  if (const WithdrawLevelConfig* option = GetWithdrawOption(id)) copy.amount = option->amount;
  copy.state = static_cast<int>(WithdrawItemState::Compelete);
  StoreWithdrawData(copy);
  engine::Log::Info("WithdrawManager: option " + std::to_string(id) + " completed; cash balance now " +
                    CurrencyManager::GetBalanceText(CurrencyManager::kCash));
  RequestWithdraw(id, 1);
  QOR::QORSDK::Instance().Track(kCompletedEvent, {"result", copy.amount});
}

void WithdrawManager::RequestWithdraw(int id, double multiplier, std::function<void(bool)> completion) {
  WithdrawData data = GetWithdrawData(id);
  if (!data.accountInfo) {
    engine::Log::Error("WithdrawManager: option " + std::to_string(id) + " has no payout account; nothing is sent");
    TrackPayout(kFailedEvent, nullptr, data.amount * multiplier);
    if (completion) completion(false);
    return;
  }
  const WithdrawLevelConfig* option = GetWithdrawOption(id);
  WithdrawPendingRequest request{QOR::Utils::getuuId(), id, *data.accountInfo, data.amount * multiplier,
                                 option ? option->CashCost() : 0};
  if (GetPaymentTypeName(request.accountInfo.accType) == "error") {
    engine::Log::Error("WithdrawManager: account type " + EnumName(request.accountInfo.accType) +
                       " has no payout channel");
  }
  pending_.push_back(request);
  SavePending();
  engine::PlayerPrefs::Save();  // a kill after this still knows the payout went out
  Send(request, std::move(completion));
}

void WithdrawManager::ResendPending() {
  if (QOR::HttpPEV::Token().empty()) return;
  for (const auto& request : std::vector<WithdrawPendingRequest>(pending_)) {
    if (!inFlight_.count(request.orderId)) Send(request, {});
  }
}

void WithdrawManager::Send(const WithdrawPendingRequest& request, std::function<void(bool)> completion) {
  inFlight_.insert(request.orderId);
  const WithdrawAccountInfo& info = request.accountInfo;
  const bool pix = info.accType == WithdrawAccountType::Pix;
  engine::Log::Info("WithdrawManager: payout of option " + std::to_string(request.id) + ", " +
                    engine::FormatDouble(request.amount) + " by " + EnumName(info.accType) + ", order " +
                    request.orderId);
  // The manager is process-wide: a weak holder lets an answer after a reset fall away.
  std::weak_ptr<WithdrawManager> self = Instance();
  QOR::QORSDK::RequestMicroWithdraw(
      kAssetsType, GetPaymentTypeName(info.accType), info.account, pix ? info.name : "", request.amount,
      [self, request, completion = std::move(completion)](bool ok, const QOR::WithdrawRequestResponse& response) {
        const bool refused = response.answered && QOR::Protocol::IsWithdrawRefusal(response.code);
        if (auto manager = self.lock()) manager->OnAnswer(request, ok, refused, response.code, completion);
      },
      pix ? "C" : "", pix ? info.account : "", request.orderId);
}

void WithdrawManager::OnAnswer(const WithdrawPendingRequest& request, bool success, bool refused, int code,
                               const std::function<void(bool)>& completion) {
  inFlight_.erase(request.orderId);
  auto still =
      std::find_if(pending_.begin(), pending_.end(), [&](const auto& p) { return p.orderId == request.orderId; });
  if (still == pending_.end()) return;  // a second answer to the same order
  if (success) {
    engine::Log::Info("WithdrawManager: order " + request.orderId + " paid; cash balance " +
                      CurrencyManager::GetBalanceText(CurrencyManager::kCash));
    RemovePending(request.orderId);
    TrackPayout(kPaidEvent, &request.accountInfo, request.amount);
  } else if (refused) {
    Refuse(request, code);
  } else {
    // No answer, an HTTP error, a refused token, any other code: the order may
    // have been paid, so it stays pending under its id.
    engine::Log::Warning("WithdrawManager: order " + request.orderId + " has no answer yet (code " +
                         std::to_string(code) + "); it is sent again later");
  }
  if (completion) completion(success);
}

void WithdrawManager::Refuse(const WithdrawPendingRequest& request, int code) {
  engine::Log::Warning("WithdrawManager: order " + request.orderId + " refused (code " + std::to_string(code) + "); " +
                       engine::FormatDouble(request.refund) + " cash is given back");
  RemovePending(request.orderId);
  WithdrawData copy = GetWithdrawData(request.id);
  copy.state = static_cast<int>(WithdrawItemState::Condition);
  StoreWithdrawData(copy);
  if (request.refund > 0) {
    CurrencyManager::AddCurrency(CurrencyManager::kCash, request.refund,
                                 [] { CurrencyManager::RaiseCurrencyChanged(); });
  }
  TrackPayout(kFailedEvent, &request.accountInfo, request.amount);
  QOR::ZEMORA_ToastView::Show(engine::LocalizationManager::GetTranslation(kFailedToastTerm), kToastSeconds);
  OptionReopened.Invoke(request.id);
}

void WithdrawManager::RemovePending(const std::string& orderId) {
  std::erase_if(pending_, [&](const auto& p) { return p.orderId == orderId; });
  SavePending();
}

void WithdrawManager::SavePending() { PrefsStore::SaveObject(kPendingKey, pending_); }

}  // namespace zemora

#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "features/withdraw/WithdrawRecords.h"

namespace engine {
class Sprite;
}

namespace zemora {

// Cash-out data and logic: the "withdraw" module, the option records, the
// payout accounts and the payout requests. Made on first use; start-up goes
// on without an SDK that is late, so the module is read again each time the
// SDK loads a module configuration after that. Main thread only.
//
// A payout is kept, encrypted, under "withdrawPending" from before it is sent
// until the service answers for certain, and resent under the same order id
// (also once a refused login token is renewed); the service pays an order
// once. Only the payout service's own refusal codes are a definite no: they
// give the cash costs back and open the option again.
class WithdrawManager {
 public:
  static constexpr const char* kModuleName = "withdraw";
  static constexpr const char* kRecordsKey = "withdrawData";
  // Where unreadable records are kept, raw, before anything replaces them.
  static constexpr const char* kRecordsBackupKey = "withdrawData_Unreadable";
  static constexpr const char* kPendingKey = "withdrawPending";
  static constexpr const char* kPendingBackupKey = "withdrawPending_Unreadable";
  static constexpr const char* kSelectedTypeKey = "CurSelectType";
  static constexpr const char* kVerificationKey = "IsVerificationCode";
  static constexpr const char* kAccountKeySuffix = "_Account";
  static constexpr int kAssetsType = 8;

  static std::shared_ptr<WithdrawManager> Instance();
  void OnSingletonInit();

  const WithdrawConfig& config() const { return config_; }
  const std::vector<WithdrawData>& records() const { return records_; }
  std::vector<WithdrawPendingRequest> pending() const { return pending_; }

  const WithdrawLevelConfig* GetWithdrawOption(int id) const;
  // A copy of the option's record; a record made here (state 0, the option's
  // amount, 0 for an id with no option) is kept but not saved. A record not
  // done yet holds its option's amount under the configuration in force.
  WithdrawData GetWithdrawData(int id);
  void StoreWithdrawData(const WithdrawData& record);
  void SaveWithdrawData();

  std::vector<WithdrawAccountType> GetAccountTypesForCountry() const;
  // The same for a given country.
  std::vector<WithdrawAccountType> AccountTypesFor(const std::string& country) const;

  static std::string AccountKey(WithdrawAccountType type);
  // Hands the log mask every stored payout account (per type, in the records
  // and in the pending payouts); needs no module configuration, so start-up
  // calls it before the SDK, whose first upload may carry the last run's.
  static void KnowStoredAccounts();
  std::optional<WithdrawAccountInfo> GetAccountInfo(WithdrawAccountType type) const;
  void SaveAccountInfo(WithdrawAccountType type, const WithdrawAccountInfo& info);
  WithdrawAccountType GetSelectedAccountType() const;
  void SetSelectedAccountType(WithdrawAccountType type);
  // The selected type's stored account with a non-empty account text.
  std::optional<WithdrawAccountInfo> SelectedAccount() const;
  bool GetVerificationCodeDone() const;
  void SetVerificationCodeDone(bool done);

  static std::string GetPaymentTypeName(WithdrawAccountType type);
  // Null when the package has no such sprite.
  static std::shared_ptr<engine::Sprite> GetAccountTypeIcon(WithdrawAccountType type);
  static std::shared_ptr<engine::Sprite> GetSmallAccountTypeIcon(WithdrawAccountType type);

  // Stamps the server time and the selected type's account, and stores.
  void StampWithdrawal(int id);
  // Marks the option done, with its option's amount, and sends its payout.
  void CompleteWithdraw(int id);
  // Sends the record's payout times multiplier under a new order id, kept
  // pending first. completion gets true only when the service paid.
  void RequestWithdraw(int id, double multiplier, std::function<void(bool)> completion = {});
  // Sends again every pending payout that is not in flight (needs a login).
  void ResendPending();
  bool PayoutInFlight() const { return !inFlight_.empty(); }

  // An option opened again after a refused payout (its id).
  engine::Event<int> OptionReopened;
  // The "withdraw" module was read again; records not done yet hold their
  // options' amounts under it.
  engine::Event<> ConfigChanged;

 private:
  void TakeConfig();
  void LoadRecords();
  void LoadPending();
  void SavePending();
  void TakeAmountsFromOptions();
  void Send(const WithdrawPendingRequest& request, std::function<void(bool)> completion);
  void OnAnswer(const WithdrawPendingRequest& request, bool success, bool refused, int code,
                const std::function<void(bool)>& completion);
  void Refuse(const WithdrawPendingRequest& request, int code);
  void RemovePending(const std::string& orderId);

  WithdrawConfig config_;
  std::vector<WithdrawData> records_;
  std::vector<WithdrawPendingRequest> pending_;
  std::set<std::string> inFlight_;
};

}  // namespace zemora

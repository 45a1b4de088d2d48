#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/views/ZEMORA_GGView.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace zemora {

// What tells one reward popup from another: its amounts, its ad placements
// and the counter of its free claims.
struct RewardPopupKind {
  double base = 0;
  float multiplier = 1;
  int freeClaims = 0;
  bool insOnClose = false;
  std::string videoPlacement;
  std::string insPlacement;
  std::function<int()> freeUsed;
  std::function<void(int)> setFreeUsed;
};

// A popup that pays a reward: plainly, multiplied through a rewarded video,
// or (closed) once after an interstitial. It pays at most once.
class CollectRewardView : public QOR::GGViewBase {
 public:
  void Start() override;

  void Claim();
  void CloseWithoutClaim();

  bool NeedsVideo() const { return needVideo_; }
  bool InterstitialOnClose() const { return kind_.insOnClose; }
  double Base() const { return base_; }
  float Multiplier() const { return multiplier_; }
  bool Settled() const { return settlement_->settled; }
  engine::Button* claimButton() const { return claimButton_; }
  engine::Button* closeButton() const { return closeButton_; }

  // Shared with the ad callbacks, which can outlive the view.
  struct Settlement {
    bool settled = false;
    std::string address;  // names the popup in the log
  };

  // The credit every settled popup makes: the amount as booked, then the
  // coin flight of that amount.
  static void Pay(const std::string& address, double product, const char* how);

 protected:
  virtual RewardPopupKind Kind() const = 0;

 private:
  void ApplyFreeClaim(const RewardPopupKind& kind);
  void SetButtons(bool interactable);
  void TriggerClose();

  RewardPopupKind kind_;
  double base_ = 0;
  float multiplier_ = 1;
  bool needVideo_ = false;
  std::shared_ptr<Settlement> settlement_ = std::make_shared<Settlement>();
  engine::Button* claimButton_ = nullptr;
  engine::Button* closeButton_ = nullptr;
  engine::GameObject* adIcon_ = nullptr;
  engine::Animator* animator_ = nullptr;
};

class ZEMORA_CollectChestView : public CollectRewardView {
 public:
  static constexpr const char* kTypeName = "ZEMORA_CollectChestView";
  const char* TypeName() const override { return kTypeName; }
  // Queues the popup on the reward root.
  static void Show(QOR::ViewResultCallback callback = {});

 protected:
  RewardPopupKind Kind() const override;
};

class ZEMORA_CollectComboView : public CollectRewardView {
 public:
  static constexpr const char* kTypeName = "ZEMORA_CollectComboView";
  const char* TypeName() const override { return kTypeName; }
  // Queues the popup on the reward root.
  static void Show(QOR::ViewResultCallback callback = {});

 protected:
  RewardPopupKind Kind() const override;
};

class ZEMORA_CollectMaxBallView : public CollectRewardView {
 public:
  static constexpr const char* kTypeName = "ZEMORA_CollectMaxBallView";
  const char* TypeName() const override { return kTypeName; }
  // Queues the popup on the reward root.
  static void Show(QOR::ViewResultCallback callback = {});

 protected:
  RewardPopupKind Kind() const override;
};

}  // namespace zemora

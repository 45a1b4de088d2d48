#pragma once
#include <deque>
#include <memory>

#include "app/framework/EventCenter.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/tween/Tween.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameEvents.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
struct Template;
}  // namespace engine

namespace zemora {

class ZEMORA_CashTips;

// The cash counter of the game view with its reward animations: coins that
// fly from a point to the counter, which then rolls up to the balance, and
// the floating tip of a merge reward. It raises the currency change once a
// reward has been shown. Fields: "coinTemplate" and "tipsTemplate", each a
// template node (the tip's holds a ZEMORA_CashTips).
class ZEMORA_CurrencyToast : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_CurrencyToast";
  static constexpr float kTurnSeconds = 0.3f;
  static constexpr float kSpreadSeconds = 0.15f;
  static constexpr float kFlightSeconds = 0.6f;
  static constexpr float kRollSeconds = 1;

  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;
  void OnDestroy() override;

  // Called by the game view when it opens.
  void Init();

  void FlyCoin(FlyLevel level, engine::Vector3 start, double amount);
  void FlyTips(engine::Vector3 position, double amount);
  void Roll(double from, double to);
  void ScaleBroad();
  void Refresh();

  // How many coins a flight shows: 2..4 plus three per level.
  static int CoinCount(FlyLevel level);
  std::size_t CoinObjects() const { return coinObjects_; }

 private:
  engine::GameObject* TakeCoin();
  ZEMORA_CashTips* TakeTip();

  std::shared_ptr<engine::Template> coinTemplate_;
  std::shared_ptr<engine::Template> tipsTemplate_;
  engine::Text* amountText_ = nullptr;
  engine::GameObject* currency_ = nullptr;
  engine::RectTransform* topBg_ = nullptr;
  std::deque<engine::Handle<engine::GameObject>> idleCoins_;
  std::deque<engine::Handle<ZEMORA_CashTips>> idleTips_;
  std::size_t coinObjects_ = 0;
  engine::Tween roll_;
  double rollValue_ = 0;
  bool initialized_ = false;
  CurrencyManager::Handler refresh_;
  CallBack<FlyLevel, engine::Vector3, double> onCoinFlight_;
  CallBack<engine::Vector3, double> onTip_;
};

}  // namespace zemora

/*
 * Declares a screen that builds its cards from two templates and rebuilds them when the
 * configuration changes. The cards belong to the scene; the view keeps handles to them, which have
 * to be tested before use.
 */
#pragma once
#include <string>
#include <vector>

#include "app/framework/EventCenter.h"
#include "app/views/ZEMORA_GGView.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "features/withdraw/WithdrawWheelFlag.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace zemora {

class ZEMORA_PrefabBinder;
class ZEMORA_WithdrawItem;

// The withdraw screen: one card per option, cash options under the first
// header and watermelon options under the second.
// Fields: "itemTemplate", "itemTemplate1" (the card templates' addresses).
class ZEMORA_WithdrawView : public QOR::ZEMORA_GGView<ZEMORA_WithdrawView> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_WithdrawView";
  // A reference to the flag from WithdrawWheelFlag.h, not a copy, so a write through either name
  // is seen by both. When it is true, Close opens the wheel.
  static inline bool& ShowWheelView = *withdraw_view::ShowWheelView;

  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;
  void Start() override;
  void OnDestroy() override;
  void Close() override;

  void RefreshCash();
  const std::vector<engine::Handle<ZEMORA_WithdrawItem>>& cards() const { return cards_; }

  std::string itemTemplate = "WithdrawItemTemplate";
  std::string itemTemplate1 = "WithdrawItemTemplate_1";
  // The first card made from itemTemplate, the one the guide points at; empty when there is none.
  engine::Handle<ZEMORA_WithdrawItem> firstCard;

 private:
  static constexpr float kCardSpacing = 16;
  void BuildCards();
  void RebuildCards();
  void StackContainer();
  void AddCard(const std::string& address, int optionId);
  engine::Routine SecondGuide();

  ZEMORA_PrefabBinder* binder_ = nullptr;
  engine::Handle<engine::RectTransform> container_;
  // In the order of building, which can differ from the configuration's order.
  std::vector<engine::Handle<ZEMORA_WithdrawItem>> cards_;
  CallBack<> cashRefresh_;
  engine::Event<>::Id configChanged_ = 0;
};

}  // namespace zemora

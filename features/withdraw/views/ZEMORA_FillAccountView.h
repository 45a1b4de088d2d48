#pragma once
#include <vector>

#include "app/views/ZEMORA_GGView.h"
#include "engine/core/Object.h"
#include "features/withdraw/WithdrawRecords.h"

namespace engine {
class InputField;
class RectTransform;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace zemora {

class ZEMORA_FillAccountView;
class ZEMORA_PrefabBinder;

// One payout method's toggle on the account form.
class ZEMORA_FillAccountViewTypeToggle : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_FillAccountViewTypeToggle";
  const char* TypeName() const override { return kTypeName; }

  void Init(WithdrawAccountType accountType, engine::ToggleGroup* group, ZEMORA_FillAccountView* form);
  void Select();

  WithdrawAccountType type = WithdrawAccountType::None;
  ZEMORA_FillAccountView* view = nullptr;
};

// The payout account form: a toggle per method of the player's country, the
// account and (for Pix) the holder's name. Reports only Destroy.
// Fields: "toggleTemplate" (the toggle template's address).
class ZEMORA_FillAccountView : public QOR::ZEMORA_GGView<ZEMORA_FillAccountView> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_FillAccountView";
  static constexpr float kRowHeight = 150;
  static constexpr float kPixBase = 550;
  static constexpr float kOtherBase = 450;
  static constexpr float kToggleWidth = 400;  // two to a row

  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;
  void Start() override;
  void ChangeWithdrawType(WithdrawAccountType type);
  void OnSubmit();
  void OnLater();
  // ((count + 1) / 2) rows of two toggles above the fields.
  static float BackgroundHeight(std::size_t typeCount, WithdrawAccountType selected);

  std::vector<WithdrawAccountType> types;
  WithdrawAccountType selectedType = WithdrawAccountType::None;
  std::vector<engine::Handle<ZEMORA_FillAccountViewTypeToggle>> toggles;
  std::string toggleTemplate = "FillAccountViewTypeToggle";
  engine::Handle<engine::InputField> accountField;
  engine::Handle<engine::InputField> nameField;

 private:
  void BuildToggles();
  ZEMORA_PrefabBinder* binder_ = nullptr;
};

}  // namespace zemora

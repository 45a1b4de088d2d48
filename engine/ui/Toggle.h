#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off control; a click flips it. In a group, turning one on turns the
// others off.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  const char* TypeName() const override { return "Toggle"; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Event<bool> onValueChanged;

  bool isOn() const { return is_on_; }
  void set_isOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  ToggleGroup* group() const { return group_.Get(); }
  void set_group(ToggleGroup* group);

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void Join(ToggleGroup* group, bool enforce);

  bool is_on_ = true;
  Handle<ToggleGroup> group_;
};

// Keeps at most one of its toggles on; exactly one unless allowSwitchOff.
class ToggleGroup : public Component {
 public:
  const char* TypeName() const override { return "ToggleGroup"; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;
  void Start() override;
  void OnEnable() override;

  bool allowSwitchOff() const { return allow_switch_off_; }
  void set_allowSwitchOff(bool v) { allow_switch_off_ = v; }

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns the other toggles off, notifying them when notify.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);
  // One on unless switching off is allowed, never more than one.
  void EnsureValidState();

 private:
  std::vector<Toggle*> Alive() const;

  bool allow_switch_off_ = false;
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine

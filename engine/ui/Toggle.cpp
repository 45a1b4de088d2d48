/*
 * Keeps on/off controls and the groups that make them exclusive. A toggle registers with its group
 * while active, and each change of its value goes through Set, which asks the group whether it may
 * stand. The group answers by calling back into Set on the other toggles, so the two classes
 * recurse into each other.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/JsonNumber.h"
#include "engine/core/Template.h"
#include "engine/ui/EventData.h"

namespace engine {

void Toggle::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Selectable::Deserialize(f, context);
  is_on_ = engine::FieldValue(f, "isOn", is_on_);
  // Only stores the group; OnEnable does the registering.
  if (f.contains("group")) group_ = context.Resolve<ToggleGroup>(f["group"]);
}

void Toggle::OnEnable() { Join(group_.Get(), false); }

void Toggle::OnDisable() {
  if (auto* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::OnDestroy() {
  if (auto* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::set_group(ToggleGroup* group) { Join(group, true); }

// Leaves the old group before joining the new one. An inactive toggle just remembers its group and
// registers once enabled. With enforce, the others are turned off even if the group itself is
// disabled.
void Toggle::Join(ToggleGroup* group, bool enforce) {
  if (auto* old = group_.Get(); old && old != group) old->UnregisterToggle(this);
  group_ = group;
  if (!group || !IsActive()) return;
  group->RegisterToggle(this);
  // Joining while on turns the others off (as an "on" click would).
  if (is_on_ && (enforce || group->isActiveAndEnabled())) group->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool notify) {
  if (is_on_ == value) return;
  // Stored before the group is asked, because AnyTogglesOn has to see the new value. When B goes
  // on while A is on, A's Set(false) finds B on and is allowed.
  is_on_ = value;
  ToggleGroup* g = group_.Get();
  if (g && g->isActiveAndEnabled() && IsActive()) {
    // The last toggle on stays on unless the group allows none.
    if (is_on_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      // Turning off the last toggle is undone here. The value then differs from the requested one,
      // so the check below raises no event.
      is_on_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  if (notify && is_on_ == value) onValueChanged.Invoke(is_on_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  set_isOn(!is_on_);
}

void ToggleGroup::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Component::Deserialize(f, context);
  allow_switch_off_ = engine::FieldValue(f, "allowSwitchOff", allow_switch_off_);
}

void ToggleGroup::Start() { EnsureValidState(); }
void ToggleGroup::OnEnable() { EnsureValidState(); }

// Returns a separate list without dead handles, so callbacks that register or unregister toggles
// do not disturb a loop over it.
std::vector<Toggle*> ToggleGroup::Alive() const {
  std::vector<Toggle*> out;
  for (auto& h : toggles_) {
    if (h) out.push_back(h.Get());
  }
  return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), Handle<Toggle>(toggle)) == toggles_.end()) toggles_.push_back(toggle);
}

// Drops handles of destroyed toggles in the same pass.
void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [&](const Handle<Toggle>& h) { return !h || h.Get() == toggle; }),
                 toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  for (Toggle* other : Alive()) {
    if (other == toggle) continue;
    if (notify) {
      other->set_isOn(false);
    } else {
      other->SetIsOnWithoutNotify(false);
    }
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Alive()) {
    if (t->isOn()) return true;
  }
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Alive()) {
    if (t->isOn()) out.push_back(t);
  }
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool old = allow_switch_off_;
  // Lifted for the loop, since Set would otherwise turn the last toggle back on.
  allow_switch_off_ = true;
  for (Toggle* t : Alive()) t->Set(false, notify);
  allow_switch_off_ = old;
}

void ToggleGroup::EnsureValidState() {
  auto toggles = Alive();
  // With none on, the first registered toggle is chosen.
  if (!allow_switch_off_ && !AnyTogglesOn() && !toggles.empty()) {
    toggles.front()->set_isOn(true);
    NotifyToggleOn(toggles.front());
  }
  auto on = ActiveToggles();
  // Of several that are on, the first registered one stays.
  for (std::size_t i = 1; i < on.size(); ++i) on[i]->set_isOn(false);
}

}  // namespace engine

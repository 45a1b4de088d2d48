/*
 * Shows one object while a toggle is on and another while it is off; Init must run after
 * Deserialize, as it does nothing without tg.
 */
#include "app/ui/CustomToggle.h"

#include "engine/core/Template.h"

namespace QOR {

void CustomToggle::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  if (fields.contains("on")) on = context.ResolveObject(fields["on"]);
  if (fields.contains("off")) off = context.ResolveObject(fields["off"]);
  if (fields.contains("tg")) tg = context.Resolve<engine::Toggle>(fields["tg"]);
}

void CustomToggle::Init(std::function<void(bool)> listener) {
  if (!tg) return;
  if (listener) tg->onValueChanged.Add(std::move(listener));
  // A handle, not this: the toggle may fire after the component is gone.
  engine::Handle<CustomToggle> self(this);
  tg->onValueChanged.Add([self](bool v) {
    if (!self) return;
    if (self->on) self->on->SetActive(v);
    if (self->off) self->off->SetActive(!v);
  });
}

}  // namespace QOR

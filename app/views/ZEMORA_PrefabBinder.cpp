#include "app/views/ZEMORA_PrefabBinder.h"

#include <memory>
#include <typeinfo>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace zemora {
namespace {

// The component of a registered class on the object. A class registered
// under a second name ("TextMeshProUGUI" for Text) is matched by its type.
engine::Component* FindComponent(engine::GameObject* go, const std::string& type) {
  for (auto& c : go->components()) {
    if (c->TypeName() == type) return c.get();
  }
  auto prototype = engine::ComponentRegistry::Create(type);
  if (!prototype) return nullptr;
  for (auto& c : go->components()) {
    if (typeid(*c) == typeid(*prototype)) return c.get();
  }
  return nullptr;
}

engine::Object* ResolveItem(const nlohmann::json& ref, engine::TemplateContext& context) {
  engine::GameObject* go = context.ResolveObject(ref);
  if (!go) return nullptr;
  if (ref.is_object() && ref.contains("component") && ref["component"].is_string()) {
    return FindComponent(go, ref["component"].get<std::string>());
  }
  return go;
}

}  // namespace

void ZEMORA_PrefabBinder::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  Component::Deserialize(fields, context);
  if (!fields.contains("items") || !fields["items"].is_array()) return;
  for (const auto& entry : fields["items"]) {
    Item item;
    item.name = engine::FieldValue(entry, "name", std::string());
    if (entry.contains("obj")) item.obj = ResolveItem(entry["obj"], context);
    item.select_ = engine::FieldValue(entry, "select_", true);
    items.push_back(std::move(item));
  }
}

void ZEMORA_PrefabBinder::Init() {
  for (auto& item : items) {
    if (!objects.emplace(item.name, item.obj).second) {
      engine::Log::Error("PrefabBinder duplicate name = " + item.name + ", the first is kept");
    }
  }
  items.clear();
}

engine::Object* ZEMORA_PrefabBinder::GetObj(const std::string& name) const {
  if (name.empty()) return nullptr;
  auto it = objects.find(name);
  return it == objects.end() ? nullptr : it->second.Get();
}

engine::Button* ZEMORA_PrefabBinder::SetButton(const std::string& name, std::function<void()> action) {
  auto* button = GetObj<engine::Button>(name);
  if (button) {
    button->onClick.Add(std::move(action));
  } else {
    engine::Log::Error("PrefabSlot SetButton Error, obj is null: " + name);
  }
  return button;
}

engine::Toggle* ZEMORA_PrefabBinder::SetToggle(const std::string& name, std::function<void(bool)> action) {
  auto* toggle = GetObj<engine::Toggle>(name);
  if (toggle) {
    toggle->onValueChanged.Add(std::move(action));
  } else {
    engine::Log::Error("PrefabSlot SetToggle Error, obj is null: " + name);
  }
  return toggle;
}

engine::Text* ZEMORA_PrefabBinder::SetText(const std::string& name, const std::string& text) {
  auto* label = GetObj<engine::Text>(name);
  if (label) {
    label->set_text(text);
  } else {
    engine::Log::Error("PrefabSlot SetText Error, obj is null: " + name);
  }
  return label;
}

}  // namespace zemora

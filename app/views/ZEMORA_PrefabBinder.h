#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace zemora {

// Finds a view's children by name ("Button_Play") instead of by path. The
// template lists the items:
//   {"type":"ZEMORA_PrefabBinder","items":[
//     {"name":"Button_Play","obj":{"ref":"Panel/Button_Play","component":"Button"}},
//     {"name":"Panel","obj":"Panel"}]}
// "component" picks a component of that class on the object; without it the
// item is the object itself. Every lookup treats a destroyed object as missing.
class ZEMORA_PrefabBinder : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ZEMORA_PrefabBinder";

  struct Item {
    std::string name;
    engine::Handle<engine::Object> obj;
    bool select_ = true;  // the template editor's; no code reads it
  };

  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;

  // Moves the items into objects; a repeated name keeps the first.
  void Init();

  // Null for an empty or unknown name.
  engine::Object* GetObj(const std::string& name) const;
  template <class T>
  T* GetObj(const std::string& name) const {
    engine::Object* obj = GetObj(name);
    if (!obj) return nullptr;
    if (auto* typed = dynamic_cast<T*>(obj)) return typed;
    engine::Log::Error("PrefabBinder GetObj name = " + name);
    return nullptr;
  }

  engine::Button* SetButton(const std::string& name, std::function<void()> action);
  engine::Toggle* SetToggle(const std::string& name, std::function<void(bool)> action);
  engine::Text* SetText(const std::string& name, const std::string& text);

  std::vector<Item> items;
  std::map<std::string, engine::Handle<engine::Object>> objects;
};

}  // namespace zemora

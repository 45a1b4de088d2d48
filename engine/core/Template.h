#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// An object template (a prefab): a JSON object tree.
//   { "name": "...", "tag": "...", "active": true, "layer": 0,
//     "transform": { "position": [x,y,z], "euler": [x,y,z], "scale": [x,y,z] },
//     "rect": { ... }                        (a rect transform in place of "transform")
//     "components": [ { "type": "Image", "enabled": true, ...fields } ],
//     "children": [ ...nodes ] }
// A field that refers to another object of the tree holds its path from the
// template's root ("" is the root, "Panel/Button_Close" a descendant).
struct Template {
  std::string name;
  nlohmann::json root;

  static std::shared_ptr<Template> FromJson(std::string name, nlohmann::json root);
  // Null (and an error) when the text is not a template.
  static std::shared_ptr<Template> Parse(std::string name, const std::string& text);
};

// What a component's Deserialize sees while its template is instantiated.
class TemplateContext {
 public:
  GameObject* root() const { return root_; }
  // "" or "." is the root; a path runs below it. Null when absent.
  GameObject* FindObject(const std::string& path) const;
  // A reference field: a path text, or { "ref": path }. Null when absent or null.
  GameObject* ResolveObject(const nlohmann::json& ref) const;
  template <class T>
  T* Resolve(const nlohmann::json& ref) const {
    GameObject* go = ResolveObject(ref);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Reads fields[key] as a reference to a T, leaving out untouched when absent.
  template <class T>
  void Read(const nlohmann::json& fields, const char* key, T*& out) const {
    if (fields.contains(key)) out = Resolve<T>(fields[key]);
  }

 private:
  friend class TemplateBuilder;
  GameObject* root_ = nullptr;
  std::unordered_map<std::string, GameObject*> by_path_;
};

// Builds the tree, resolves references, then wakes the components.
// worldPositionStays=false keeps the template's local placement under parent.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const Template& t, Vector3 position, Transform* parent = nullptr);

Vector3 ReadVector3(const nlohmann::json& j, Vector3 fallback = {});
Vector2 ReadVector2(const nlohmann::json& j, Vector2 fallback = {});
Color ReadColor(const nlohmann::json& j, Color fallback = Color::white());

}  // namespace engine

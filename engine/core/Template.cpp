/*
 * Turns JSON templates into live object trees in passes: the first creates the objects and
 * attaches their components, the next lets each queued component read its fields, and the last
 * wakes components in active branches. Because fields are read only once the whole tree exists, a
 * reference can point to an object that comes later in the JSON. The path table and the pending
 * queue belong to a builder made for a single instantiation. The readers at the end turn JSON
 * values into vectors and colours, with a fallback for other shapes.
 */
#include "engine/core/Template.h"

#include <charconv>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Template> Template::FromJson(std::string name, nlohmann::json root) {
  auto t = std::make_shared<Template>();
  t->name = std::move(name);
  t->root = std::move(root);
  return t;
}

std::shared_ptr<Template> Template::Parse(std::string name, const std::string& text) {
  // With exceptions turned off, malformed text comes back as a discarded value and takes the same
  // error path as a root that is no object.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("template " + name + " is not a JSON object");
    return nullptr;
  }
  return FromJson(std::move(name), std::move(doc));
}

GameObject* TemplateContext::FindObject(const std::string& path) const {
  // The root is not entered in the path table, so both of its spellings are answered from root_.
  if (path.empty() || path == ".") return root_;
  auto it = by_path_.find(path);
  return it == by_path_.end() ? nullptr : it->second;
}

GameObject* TemplateContext::ResolveObject(const nlohmann::json& ref) const {
  if (ref.is_string()) return FindObject(ref.get<std::string>());
  if (ref.is_object() && ref.contains("ref") && ref["ref"].is_string())
    return FindObject(ref["ref"].get<std::string>());
  return nullptr;
}

namespace {

// A member of a template node, or the fallback (with an error) when the node
// is no object or the member has another type: a malformed template builds
// what it can instead of throwing through the caller.
template <class T>
T Field(const nlohmann::json& node, const char* key, T fallback, const std::string& where) {
  if (!node.is_object()) return fallback;
  auto it = node.find(key);
  if (it == node.end()) return fallback;
  try {
    return it->get<T>();
  } catch (const nlohmann::json::exception&) {
    Log::Error("template " + where + ": \"" + key + "\" has the wrong type");
    return fallback;
  }
}

}  // namespace

class TemplateBuilder {
 public:
  struct Pending {
    Component* component;
    // Points into the template's own JSON, which must stay alive and unchanged until the run ends.
    const nlohmann::json* fields;
  };

  GameObject* Build(const nlohmann::json& node, Transform* parent, const std::string& path) {
    std::string name = Field(node, "name", std::string("GameObject"), path);
    const bool isObject = node.is_object();
    std::unique_ptr<Transform> transform;
    if (isObject && node.contains("rect")) {
      auto made = ComponentRegistry::Create("RectTransform");
      if (auto* rect = dynamic_cast<Transform*>(made.get())) {
        // Ownership moves to the transform pointer only after the cast succeeds; otherwise made
        // still owns the component and deletes it.
        made.release();
        transform.reset(rect);
      } else {
        Log::Error("template " + name + " asks for a rect transform, which is not registered");
      }
    }
    GameObject* go = Engine::Current().CreateGameObject(name, std::move(transform));
    go->building_ = true;
    built_.push_back(go);
    go->tag_ = Field(node, "tag", std::string("Untagged"), name);
    go->layer_ = Field(node, "layer", 0, name);
    go->active_self_ = Field(node, "active", true, name);
    if (parent) go->transform()->SetParent(parent, false);
    if (!path.empty()) context_.by_path_.emplace(path, go);  // first of equal paths wins

    // A node that is no object still yields an object with default values, so the rest of the tree
    // is built around it.
    if (!isObject) return go;
    const nlohmann::json* placement =
        node.contains("rect") ? &node["rect"] : (node.contains("transform") ? &node["transform"] : nullptr);
    // Queued before the object's components and before its children are built, so a transform has
    // its placement by the time anything on or below it reads fields.
    if (placement) pending_.push_back({go->transform(), placement});

    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
      for (auto& entry : *it) {
        std::string type = Field(entry, "type", std::string(), name);
        auto component = ComponentRegistry::Create(type);
        if (!component) {
          Log::Error("template " + name + ": unknown component type \"" + type + "\"");
          continue;
        }
        Component* c = go->AttachComponent(std::move(component), false);
        // The component's own initial value is the fallback, so leaving out "enabled" keeps what
        // its type chose.
        c->enabled_ = Field(entry, "enabled", c->enabled_, name);
        pending_.push_back({c, &entry});
      }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
      for (auto& child : *it) {
        std::string child_name = Field(child, "name", std::string("GameObject"), name);
        // The root's name is not part of a path: its child "Panel" is stored as "Panel", and that
        // child's "Icon" as "Panel/Icon".
        Build(child, go->transform(), path.empty() ? child_name : path + "/" + child_name);
      }
    }
    return go;
  }

  GameObject* Run(const Template& t, Transform* parent, bool world_position_stays) {
    GameObject* root = Build(t.root, nullptr, "");
    context_.root_ = root;
    for (auto& p : pending_) {
      CatchAndLog([&] { return "template " + t.name + ", " + p.component->TypeName(); },
                  [&] { p.component->Deserialize(*p.fields, context_); });
    }
    // Attached after the fields are read, so that when the world placement is kept, it is the one
    // the template gave.
    if (parent) root->transform()->SetParent(parent, world_position_stays);
    // Cleared on the whole tree before the first wake, so no wake runs while part of the tree is
    // still marked as building.
    for (auto* go : built_) go->building_ = false;
    // Wake in tree order; an inactive branch wakes when it is activated.
    for (auto* go : built_) {
      if (go->Token().expired() || !go->activeInHierarchy()) continue;
      // Goes by index and reads the size again each round, because a wake may add components to
      // the object it runs on.
      for (std::size_t i = 0; i < go->components_.size(); ++i) go->WakeComponent(go->components_[i].get());
    }
    return root;
  }

 private:
  TemplateContext context_;
  std::vector<GameObject*> built_;
  std::vector<Pending> pending_;
};

GameObject* Instantiate(const Template& t, Transform* parent, bool worldPositionStays) {
  TemplateBuilder builder;
  return builder.Run(t, parent, worldPositionStays);
}

GameObject* Instantiate(const Template& t, Vector3 position, Transform* parent) {
  GameObject* go = Instantiate(t, parent, false);
  // This is a world position, set after the components have woken, so a wake still sees the
  // template's own placement.
  go->transform()->set_position(position);
  return go;
}

Vector3 ReadVector3(const nlohmann::json& j, Vector3 fallback) {
  // Two numbers are enough: [3, 4] with a fallback of {1, 1, 1} gives {3, 4, 1}. A shorter array
  // yields the whole fallback.
  if (j.is_array() && j.size() >= 2) {
    return {engine::NumberAs<float>(j[0]), engine::NumberAs<float>(j[1]),
            j.size() > 2 ? engine::NumberAs<float>(j[2]) : fallback.z};
  }
  if (j.is_object())
    return {engine::FieldValue(j, "x", fallback.x), engine::FieldValue(j, "y", fallback.y),
            engine::FieldValue(j, "z", fallback.z)};
  return fallback;
}

Vector2 ReadVector2(const nlohmann::json& j, Vector2 fallback) {
  Vector3 v = ReadVector3(j, {fallback.x, fallback.y, 0});
  return {v.x, v.y};
}

Color ReadColor(const nlohmann::json& j, Color fallback) {
  if (j.is_array() && j.size() >= 3) {
    return {engine::NumberAs<float>(j[0]), engine::NumberAs<float>(j[1]), engine::NumberAs<float>(j[2]),
            j.size() > 3 ? engine::NumberAs<float>(j[3]) : 1.0f};
  }
  if (j.is_string()) {  // "#RRGGBB" or "#RRGGBBAA"
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return fallback;
    float channels[4] = {0, 0, 0, 1};
    // Each pair of hex digits is one channel: "#FF8000" gives 1, 128/255 (about 0.502) and 0, and
    // alpha keeps its preset 1.
    for (std::size_t i = 0; i * 2 < s.size(); ++i) {
      const char* first = s.data() + i * 2;
      unsigned value = 0;
      auto [end, ec] = std::from_chars(first, first + 2, value, 16);
      // The end check rejects a pair such as "1G", where parsing stops after one digit without
      // reporting an error.
      if (ec != std::errc{} || end != first + 2) return fallback;
      channels[i] = static_cast<float>(value) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
  }
  return fallback;
}

}  // namespace engine

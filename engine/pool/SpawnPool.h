#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {

// A named pool of objects made from templates. Spawn hands out a despawned
// object of the template if there is one, else instantiates it; Despawn
// deactivates the object and keeps it for the next Spawn. Registers with the
// PoolManager under its pool name when it wakes.
// Fields: "poolName" (the object's name when absent).
class SpawnPool : public Component {
 public:
  // Supplies a template by name when none was added under it.
  using TemplateProvider = std::function<std::shared_ptr<const Template>(const std::string& name)>;

  const char* TypeName() const override { return "SpawnPool"; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;
  void Awake() override;
  void OnDestroy() override;

  const std::string& poolName() const { return pool_name_; }

  void Add(std::shared_ptr<const Template> t);
  void SetTemplateProvider(TemplateProvider provider) { provider_ = std::move(provider); }

  // At position, with identity rotation and no parent. Null (and an error)
  // when the template is unknown.
  Transform* Spawn(const std::string& templateName, Vector3 position = Vector3::zero());
  // Logs and does nothing for an object this pool has not spawned.
  void Despawn(GameObject* object);
  void Despawn(Transform* object);
  void DespawnAll();
  bool IsSpawned(const GameObject* object) const;
  bool IsSpawned(const Transform* object) const;
  std::size_t SpawnedCount() const;

 private:
  friend class PoolManager;
  struct Prefab {
    std::shared_ptr<const Template> tmpl;
    std::deque<Handle<GameObject>> despawned;  // oldest first
  };
  struct Instance {
    Handle<GameObject> handle;
    std::string template_name;
    bool spawned = false;
  };

  Prefab* FindPrefab(const std::string& name);
  GameObject* TakeDespawned(Prefab& prefab);
  const Instance* FindInstance(const GameObject* object) const;
  void Notify(GameObject* object, bool spawned);
  // Forgets objects destroyed by others.
  void PruneDead();

  std::string pool_name_;
  TemplateProvider provider_;
  std::map<std::string, Prefab> prefabs_;
  // Keyed by address, checked by handle: a freed address may come back.
  std::unordered_map<const GameObject*, Instance> instances_;
  std::vector<Handle<GameObject>> spawned_;  // spawn order
};

}  // namespace engine

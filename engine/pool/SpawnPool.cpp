/*
 * Hands out objects made from templates and takes them back for reuse. Spawn reuses a despawned
 * object or instantiates one, records it in instances_ and spawned_, then notifies its IPoolable
 * components; Despawn reverses this and queues the object under its template's name. Handlers may
 * spawn, despawn or destroy during a notification, so the spawned state is brought up to date
 * before Notify and the object's handle is checked again after it.
 */
#include "engine/pool/SpawnPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/PoolRegistry.h"

namespace engine {
namespace {

// Another live pool of the same name keeps it; this one is then not found by name.
void Register(SpawnPool* pool) {
  auto& registry = PoolRegistry::Current();
  if (SpawnPool* existing = registry.Find(pool->poolName()); existing && existing != pool) {
    Log::Error("PoolManager: a pool named \"" + pool->poolName() + "\" already exists; " + pool->gameObject()->name() +
               " is not registered");
    return;
  }
  registry.pools[pool->poolName()] = pool;
}

void Unregister(SpawnPool* pool) {
  auto& pools = PoolRegistry::Current().pools;
  auto it = pools.find(pool->poolName());
  // A pool that Register turned away shares the name but must not take out the one that holds it.
  if (it != pools.end() && it->second.Get() == pool) pools.erase(it);
}

}  // namespace

void SpawnPool::Deserialize(const nlohmann::json& f, TemplateContext& /*context*/) {
  pool_name_ = engine::FieldValue(f, "poolName", pool_name_);
}

void SpawnPool::Awake() {
  if (pool_name_.empty()) pool_name_ = gameObject()->name();
  Register(this);
}

void SpawnPool::OnDestroy() {
  Unregister(this);
  // Despawned objects are the pool's own; spawned ones belong to the game.
  for (auto& [name, prefab] : prefabs_) {
    for (auto& h : prefab.despawned) {
      if (GameObject* go = h.Get()) Destroy(go);
    }
    prefab.despawned.clear();
  }
}

void SpawnPool::Add(std::shared_ptr<const Template> t) {
  if (!t) {
    Log::Error("SpawnPool " + pool_name_ + ": cannot add a null template");
    return;
  }
  std::string name = t->name;
  // A second template of the same name replaces the first, but objects already queued from the old
  // one stay and are handed out before the new one is instantiated.
  prefabs_[name].tmpl = std::move(t);
}

SpawnPool::Prefab* SpawnPool::FindPrefab(const std::string& name) {
  if (auto it = prefabs_.find(name); it != prefabs_.end()) return &it->second;
  if (!provider_) return nullptr;
  std::shared_ptr<const Template> t;
  CatchAndLog([&] { return "SpawnPool " + pool_name_ + " template provider"; }, [&] { t = provider_(name); });
  // A miss is not remembered, so the provider is asked again at the next Spawn.
  if (!t) return nullptr;
  Prefab& prefab = prefabs_[name];
  prefab.tmpl = std::move(t);
  return &prefab;
}

GameObject* SpawnPool::TakeDespawned(Prefab& prefab) {
  while (!prefab.despawned.empty()) {
    // Oldest first, since Despawn adds at the back. Objects destroyed while they waited are
    // dropped: with a dead A ahead of a live B, A is discarded and B returned.
    Handle<GameObject> h = prefab.despawned.front();
    prefab.despawned.pop_front();
    if (GameObject* go = h.Get(); go && !go->IsDestroying()) return go;
  }
  return nullptr;
}

Transform* SpawnPool::Spawn(const std::string& templateName, Vector3 position) {
  Prefab* prefab = FindPrefab(templateName);
  if (!prefab) {
    Log::Error("SpawnPool " + pool_name_ + ": unknown template \"" + templateName + "\"");
    return nullptr;
  }
  GameObject* go = TakeDespawned(*prefab);
  if (go) {
    // Placed before it wakes, so what it builds on enable (bodies) starts there.
    Transform* t = go->transform();
    t->SetParent(nullptr, false);
    t->set_position(position);
    t->set_eulerAngles({0, 0, 0});
    go->SetActive(true);
  } else {
    // Destroyed objects leave dead entries behind; Spawn sweeps them only when the pool has to
    // grow, so reuse skips the scan.
    PruneDead();
    go = Instantiate(*prefab->tmpl);
    go->transform()->set_position(position);
    go->transform()->set_eulerAngles({0, 0, 0});
  }
  Handle<GameObject> handle(go);
  instances_[go] = {handle, templateName, true};
  spawned_.push_back(handle);
  Notify(go, true);
  return handle ? go->transform() : nullptr;
}

void SpawnPool::PruneDead() {
  std::erase_if(spawned_, [](const Handle<GameObject>& h) { return !h; });
  std::erase_if(instances_, [](const auto& entry) { return !entry.second.handle; });
}

const SpawnPool::Instance* SpawnPool::FindInstance(const GameObject* object) const {
  auto it = instances_.find(object);
  // Entries are keyed by address, and a new object may get the address of a destroyed one; the
  // handle tells them apart.
  if (it == instances_.end() || it->second.handle.Get() != object) return nullptr;
  return &it->second;
}

void SpawnPool::Despawn(GameObject* object) {
  auto it = instances_.find(object);
  if (!object || it == instances_.end() || it->second.handle.Get() != object || !it->second.spawned) {
    Log::Error("SpawnPool " + pool_name_ + ": " + (object ? object->name() : std::string("null")) +
               " was not spawned by this pool");
    return;
  }
  // Cleared before the handlers run, so a Despawn of the same object from OnDespawned ends in the
  // error above and does not recurse.
  it->second.spawned = false;
  // Copied out because the entry may be erased during Notify: a handler can destroy the object and
  // then Spawn, which may prune dead entries.
  Handle<GameObject> handle = it->second.handle;
  std::string template_name = it->second.template_name;
  spawned_.erase(std::remove(spawned_.begin(), spawned_.end(), handle), spawned_.end());
  Notify(object, false);
  if (!handle) return;  // a handler destroyed it
  object->SetActive(false);
  // Only now can a Spawn reuse it, even one made from OnDespawned.
  prefabs_[template_name].despawned.push_back(handle);
}

void SpawnPool::Despawn(Transform* object) { Despawn(object ? object->gameObject() : nullptr); }

void SpawnPool::DespawnAll() {
  // Despawn erases from spawned_, so the loop walks a copy. Objects first instantiated by handlers
  // meanwhile are not in it and stay spawned; IsSpawned passes over those a handler already took
  // back.
  auto snapshot = spawned_;
  for (auto& h : snapshot) {
    if (GameObject* go = h.Get(); go && IsSpawned(go)) Despawn(go);
  }
}

bool SpawnPool::IsSpawned(const GameObject* object) const {
  const Instance* instance = FindInstance(object);
  return instance && instance->spawned;
}

bool SpawnPool::IsSpawned(const Transform* object) const { return object && IsSpawned(object->gameObject()); }

std::size_t SpawnPool::SpawnedCount() const {
  // Destroyed objects stay in spawned_ until PruneDead, so only live handles count.
  return static_cast<std::size_t>(std::count_if(spawned_.begin(), spawned_.end(), [](auto& h) { return bool(h); }));
}

void SpawnPool::Notify(GameObject* object, bool spawned) {
  // Handlers may destroy components, or the object: call only the living.
  std::vector<std::pair<IPoolable*, Handle<Component>>> targets;
  for (IPoolable* p : object->GetComponentsInChildren<IPoolable>()) {
    // The handle comes from the Component side, since a bare IPoolable pointer cannot tell whether
    // its component still lives.
    targets.emplace_back(p, dynamic_cast<Component*>(p));
  }
  const char* what = spawned ? "OnSpawned" : "OnDespawned";
  // Named, not bound: the fuzz build's clang cannot capture structured bindings.
  for (auto& target : targets) {
    IPoolable* poolable = target.first;
    const Handle<Component>& handle = target.second;
    if (!handle) continue;
    CatchAndLog([&] { return std::string(handle->TypeName()) + "." + what; },
                [&] { spawned ? poolable->OnSpawned(*this) : poolable->OnDespawned(*this); });
  }
}

}  // namespace engine

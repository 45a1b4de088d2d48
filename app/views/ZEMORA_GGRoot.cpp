/*
 * Opens views from templates, orders them by depth and takes them down again. OpenView shows a
 * view as soon as its template is there, while QueueView shows its requests one at a time. Both
 * pass through LoadTemplate, Create, the view's Init and SetDepth. RemoveView reverses this: it
 * frees the depth, drops the template of a view that is not cached and starts the next queued
 * request. The lists of views, depths, templates and requests must stay in step.
 */
#include "app/views/ZEMORA_GGRoot.h"

#include <algorithm>

#include "app/ui/ViewEvents.h"
#include "app/views/UICamera.h"
#include "app/views/ZEMORA_GGView.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"

namespace QOR {
namespace {

constexpr const char* kPackageName = "DefaultPackage";

// The view component of a class name on an instance, as the view interface.
IGGView* FindView(engine::GameObject* go, const std::string& typeName) {
  // A component with the right name that is not a view is passed over, and the search goes on.
  for (auto& c : go->components()) {
    if (c->TypeName() == typeName) {
      if (auto* view = dynamic_cast<IGGView*>(c.get())) return view;
    }
  }
  return nullptr;
}

}  // namespace

void GGRootBase::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  MonoBehaviour::Deserialize(fields, context);
  m_baseSortOrder = engine::FieldValue(fields, "m_baseSortOrder", m_baseSortOrder);
}

void GGRootBase::Awake() { UICamera::Attach(GetComponent<engine::Canvas>()); }

std::string GGRootBase::AddressNameOf(std::string_view typeName) {
  // Takes the part between the first two underscores: A_Shop_View and A_Shop both give Shop, and a
  // name without underscores is used whole.
  auto first = typeName.find('_');
  if (first == std::string_view::npos) return std::string(typeName);
  auto rest = typeName.substr(first + 1);
  return std::string(rest.substr(0, rest.find('_')));
}

int GGRootBase::ChildrenCount() const {
  // Entries of destroyed views stay listed until they are pruned or removed, so they must not be
  // counted.
  return static_cast<int>(std::count_if(views.begin(), views.end(), [](const OpenEntry& e) { return e.alive; }));
}

bool GGRootBase::IsOpen(const IGGView* view) const {
  return std::any_of(views.begin(), views.end(), [view](const OpenEntry& e) { return e.view == view && e.alive; });
}

// A view destroyed by another path than Close must not keep its depth.
void GGRootBase::PruneGone() {
  for (auto it = views.begin(); it != views.end();) {
    if (it->alive) {
      ++it;
      continue;
    }
    if (it->takenDepth) usedDepths.erase(*it->takenDepth);
    it = views.erase(it);
  }
}

int GGRootBase::NextDepth() {
  PruneGone();
  // One above the highest depth in use: with base 100 the first view gets 101 and the next 102. If
  // 101 then closes, the next still gets 103.
  int d = usedDepths.empty() ? m_baseSortOrder : *usedDepths.rbegin();
  usedDepths.insert(d + 1);
  return d + 1;
}

int GGRootBase::TakeDepthFor(const IGGView* view) {
  // Taken before the loop, because NextDepth may erase entries from views. The depth is recorded
  // in the entry so that removal can free it.
  int d = NextDepth();
  for (auto& e : views) {
    if (e.view == view) e.takenDepth = d;
  }
  return d;
}

void GGRootBase::RaiseViewEvents() const { ViewEvents::Raise(gameObject()->name(), ChildrenCount()); }

// Calls onLoaded at once for a cached template or a missing package, otherwise when the load
// completes. An empty Loaded means failure, so callers test its asset first.
void GGRootBase::LoadTemplate(const std::string& addressName, std::function<void(Loaded)> onLoaded) {
  if (auto it = templates.find(addressName); it != templates.end()) {
    onLoaded(it->second);
    return;
  }
  if (!packageResolved) {
    package = engine::AssetSystem::GetPackage(kPackageName);
    // Only a success is remembered, so a later call looks for the package again.
    packageResolved = package != nullptr;
  }
  if (!package) {
    engine::Log::Error("view template " + addressName + " cannot load: no package " + kPackageName);
    onLoaded({});
    return;
  }
  auto handle = package->LoadAssetAsync(addressName, 0);
  // The load can outlast this root, and onLoaded captures the root as a raw pointer; this handle
  // tells whether it may still be called.
  engine::Handle<engine::Object> self(this);
  std::weak_ptr<engine::AssetHandle> weak = handle;  // the handle holds this handler: no cycle
  handle->Completed([self, weak, addressName, onLoaded = std::move(onLoaded)](engine::AssetHandle& h) {
    if (!self) {
      h.Release();
      return;
    }
    std::shared_ptr<engine::Template> asset;
    if (h.status() == engine::AsyncOperation::Status::Succeeded) asset = h.GetAssetObject<engine::Template>();
    if (!asset) {
      engine::Log::Error("view template " + addressName +
                         " failed to load: " + (h.error().empty() ? std::string("not a template") : h.error()));
      h.Release();
      onLoaded({});
      return;
    }
    // The package holds the handle until it completes; the cache holds it after.
    onLoaded({asset, weak.lock()});
  });
}

void GGRootBase::Keep(const std::string& addressName, const Loaded& loaded) {
  // An existing entry wins. For a template that came from the cache the handles are equal, and
  // nothing is released.
  auto [it, fresh] = templates.emplace(addressName, loaded);
  // A second load that raced the first is not needed.
  if (!fresh && it->second.handle != loaded.handle && loaded.handle) loaded.handle->Release();
}

IGGView* GGRootBase::Create(const Loaded& loaded, const std::string& typeName, const std::string& addressName) {
  engine::GameObject* go = engine::Instantiate(*loaded.asset, transform(), false);
  IGGView* view = go ? FindView(go, typeName) : nullptr;
  if (!view) {
    engine::Log::Error("view template " + addressName + " has no " + typeName + " component");
    if (go) engine::Destroy(go);
    // A handle in the cache belongs to the cache; only one that was not kept is released here.
    if (loaded.handle && !templates.count(addressName)) loaded.handle->Release();
    return nullptr;
  }
  // Listed before the caller runs Init, so a view that closes itself during Init is found by
  // RemoveView.
  views.push_back({view, engine::Handle<engine::Object>(dynamic_cast<engine::Object*>(view)), std::nullopt});
  Keep(addressName, loaded);
  return view;
}

void GGRootBase::OpenView(const std::string& typeName, std::optional<int> order, DidShow onDidShow,
                          ViewResultCallback callback) {
  std::string addressName = AddressNameOf(typeName);
  LoadTemplate(addressName, [this, typeName, addressName, order, onDidShow = std::move(onDidShow),
                             callback = std::move(callback)](Loaded loaded) {
    if (!loaded.asset) return;
    IGGView* view = Create(loaded, typeName, addressName);
    if (!view) return;
    // Shares its counter with QueueView, so a directly opened view does not match a queued
    // request's serial in RemoveView.
    ++serialCounter;
    view->Init(this, serialCounter, addressName, callback);
    // A view closed from its own ShowSuccess has left already: no depth, no did-show.
    if (!IsOpen(view)) return;
    // An explicit order is added to the base, 100 and 5 giving 105, and is not entered in
    // usedDepths, so it does not raise later depths.
    view->SetDepth(order ? m_baseSortOrder + *order : TakeDepthFor(view));
    RaiseViewEvents();
    if (onDidShow) onDidShow(view);
  });
}

void GGRootBase::QueueView(const std::string& typeName, DidShow onDidShow, ViewResultCallback callback) {
  ++serialCounter;
  queue.push_back({typeName, AddressNameOf(typeName), serialCounter, std::move(callback), std::move(onDidShow)});
  // Only a request that found the queue empty starts here; the others wait for RemoveView or
  // DropHead.
  if (queue.size() == 1) ShowHead();
}

void GGRootBase::ShowHead() {
  // A copy, since the queue can change before the load completes.
  const ViewOpenArgs head = queue.front();
  LoadTemplate(head.addressName, [this, head](Loaded loaded) {
    IGGView* view = loaded.asset ? Create(loaded, head.typeName, head.addressName) : nullptr;
    if (!view) {
      DropHead();
      return;
    }
    view->Init(this, head.serialId, head.addressName, head.callback);
    if (!IsOpen(view)) return;
    view->SetDepth(TakeDepthFor(view));
    if (head.onDidShow) head.onDidShow(view);
    RaiseViewEvents();
  });
}

// A head that cannot be shown must not hold back the popups behind it.
void GGRootBase::DropHead() {
  if (queue.empty()) return;
  queue.pop_front();
  // If this head fails too, ShowHead comes back here, until one shows or the queue is empty.
  if (!queue.empty()) ShowHead();
}

void GGRootBase::RemoveView(IGGView* view) {
  auto it = std::find_if(views.begin(), views.end(), [view](const OpenEntry& e) { return e.view == view; });
  // A repeated call for the same view ends here, so its depth and queue entry are handled once.
  if (it == views.end()) return;
  std::optional<int> taken = it->takenDepth;
  bool alive = static_cast<bool>(it->alive);
  views.erase(it);
  if (taken) usedDepths.erase(*taken);
  RaiseViewEvents();
  // The view is dereferenced from here on, which a destroyed one does not allow. Its entry and
  // depth are already gone by now.
  if (!alive) return;

  const std::string address = view->AddressName();
  const std::uint32_t serial = view->SerialId();
  // A cached view leaves its template in place for the next opening; otherwise that opening loads
  // it again.
  if (!view->Cache()) {
    if (auto t = templates.find(address); t != templates.end()) {
      if (t->second.handle) t->second.handle->Release();
      templates.erase(t);
      if (package) package->UnloadUnusedAssets();
    }
  }
  // A view opened directly matches no request. For a queued one, its request is erased before
  // ShowHead, which reads the front of the queue.
  for (auto q = queue.begin(); q != queue.end(); ++q) {
    if (q->serialId != serial) continue;
    queue.erase(q);
    if (!queue.empty()) ShowHead();
    break;
  }
  engine::Destroy(view->Context());
}

engine::Coroutine GGRootBase::InvokeDelay(float delay, std::function<void()> action) {
  return StartCoroutine(DelayedAction(delay, false, std::move(action)));
}

engine::Coroutine GGRootBase::InvokeDelayRealtime(float delay, std::function<void()> action) {
  return StartCoroutine(DelayedAction(delay, true, std::move(action)));
}

}  // namespace QOR

/*
 * Takes a package from its manifest to loaded objects: an address leads to a manifest entry, that
 * to a bundle, and the bundle's raw asset to a cached object. Async requests are stamped with the
 * current frame and wait in queues that Update drains on later frames, while a sync load takes the
 * same steps at once. Bundles sit in shared slots, so loads waiting for the same bundle share its
 * result. Each cached asset keeps its slot alive, and reference counts decide what an unload
 * drops.
 */
#include "engine/assets/AssetPackage.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/PackageManifest.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace engine {

namespace {

// One bundle on its way in or already loaded. The bundle map, queued loads and cached assets share
// it, so its reference count tells whether it is still needed.
struct BundleSlot {
  std::string name;
  std::shared_ptr<AssetBundle> bundle;
  std::shared_ptr<AssetBundleCreateRequest> request;
  std::unique_ptr<std::istream> managed_stream;
  std::string error;

  // Takes the outcome of a load, sync or async. The slot gets a bundle only if the name inside the
  // file matches the one asked for, so a misplaced file fails here and not later as a missing
  // asset.
  void Accept(std::shared_ptr<AssetBundle> loaded, std::string why) {
    if (bundle) return;  // a sync load overtook this one
    if (!loaded) {
      error = why.empty() ? "no bundle came of its file" : std::move(why);
    } else if (loaded->name() != name) {
      error = "its file holds bundle \"" + loaded->name() + "\"";
    } else {
      bundle = std::move(loaded);
    }
  }
  // Polled by Update. A finished request is moved out first, so its result is accepted only once.
  // True means there is a bundle or an error, and false means the request is still running.
  bool Settled() {
    if (request && request->isDone()) {
      auto done = std::move(request);
      Accept(done->status() == AsyncOperation::Status::Succeeded ? done->assetBundle() : nullptr, done->error());
    }
    return bundle || !error.empty();
  }
};

// A queued load. Until resolved is set, neither bundle nor error says anything about the outcome.
struct PendingLoad {
  std::shared_ptr<AssetHandle> handle;
  std::int64_t frame = 0;
  bool resolved = false;
  std::shared_ptr<BundleSlot> bundle;
  std::string error;
};

struct PendingInit {
  std::shared_ptr<InitializationOperation> op;
  std::int64_t frame = 0;
  OfflinePlayModeParameters parameters;
  std::string root;
};

std::int64_t FrameNow() { return Engine::Current().time().frame_count; }

AssetInfo ToInfo(const ManifestAsset& a) { return {a.address, a.tags, a.kind, a.bundle}; }

}  // namespace

struct CachedAsset {
  LoadedAsset object;
  std::shared_ptr<BundleSlot> bundle;
};

struct AssetPackage::State {
  std::string name;
  std::string root;
  std::shared_ptr<IDecryptionServices> decrypt;
  // Unset until an initialisation succeeds; its presence is what counts as being initialised.
  std::optional<PackageManifest> manifest;
  std::vector<PendingInit> inits;
  std::map<std::string, std::shared_ptr<BundleSlot>> bundles;
  // A bundle that cannot be read is reported once and stays so: a damaged
  // file makes every load that needs it fail the same way, and a retry per
  // load would only repeat the report.
  std::map<std::string, std::string> unreadable;
  // The map above sorts by name, so the order of failure is kept separately.
  std::vector<std::string> unreadable_order;
  std::map<std::string, std::shared_ptr<CachedAsset>> assets;
  std::deque<PendingLoad> queue;

  void Fail(AssetHandle& handle, const std::string& error) {
    Log::Error("AssetPackage " + name + ": load of \"" + handle.address() + "\" failed: " + error);
    handle.Complete(AsyncOperation::Status::Failed, error);
  }

  // Reads and checks the manifest. A package takes only one: a later initialisation fails and
  // leaves the manifest, root and decryption service as they were.
  void RunInit(PendingInit& init) {
    std::string error;
    if (manifest) {
      error = "already initialised";
    } else {
      std::string path = (std::filesystem::path(init.root) / PackageManifest::kFileName).string();
      bool found = false;
      auto bytes = ReadFileBytes(path, found);
      // With exceptions turned off, bad input gives a discarded value. A missing file is tested
      // for first, so that it gets its own message and not the one about JSON.
      auto doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
      std::optional<PackageManifest> read;
      if (!found) {
        error = "no manifest at " + path;
      } else if (doc.is_discarded()) {
        error = "manifest " + path + " is not JSON";
      } else if ((read = PackageManifest::FromJson(doc, error)) && read->package != name) {
        error = "manifest " + path + " is for package \"" + read->package + "\"";
      } else if (read) {
        manifest = std::move(read);
        root = init.root;
        decrypt = init.parameters.DecryptionServices;
      }
    }
    // Both tests matter: a repeated initialisation has a manifest from before and an error of its
    // own.
    if (!manifest || !error.empty()) {
      Log::Error("AssetPackage " + name + ": initialisation failed: " + error);
      init.op->Complete(AsyncOperation::Status::Failed, error);
      return;
    }
    init.op->Complete(AsyncOperation::Status::Succeeded);
  }

  // Needs a manifest and a bundle name taken from one of its assets. The lookup is not checked for
  // null because PackageManifest::FromJson refuses assets that name an unknown bundle.
  DecryptFileInfo FileInfo(const std::string& bundle) const {
    const ManifestBundle* b = manifest->FindBundle(bundle);
    return {bundle, (std::filesystem::path(root) / b->file).string(), b->crc};
  }

  // Leaves the slot with a bundle or an error before returning. An exception from the service
  // becomes the slot's error and does not reach the caller.
  void LoadBundleSync(BundleSlot& slot) {
    DecryptFileInfo info = FileInfo(slot.name);
    std::shared_ptr<AssetBundle> loaded;
    std::string error;
    if (!decrypt) {
      bool found = false;
      auto bytes = ReadFileBytes(info.FileLoadPath, found);
      if (!found) error = "no bundle file " + info.FileLoadPath;
      if (found) loaded = AssetBundle::Decode(bytes, info.FileLoadCRC, error);
    } else {
      try {
        loaded = decrypt->LoadAssetBundle(info, slot.managed_stream);
      } catch (const std::exception& e) {
        error = std::string("the decryption service failed: ") + e.what();
      }
    }
    slot.Accept(std::move(loaded), std::move(error));
  }

  // Starts a request for Settled to collect. Without a decryption service the file is still read
  // here and now, and only the bundle made from its bytes arrives through the request. A failure
  // to start goes straight into the slot's error.
  void StartBundleAsync(BundleSlot& slot) {
    DecryptFileInfo info = FileInfo(slot.name);
    if (!decrypt) {
      bool found = false;
      auto bytes = ReadFileBytes(info.FileLoadPath, found);
      if (!found) {
        slot.error = "no bundle file " + info.FileLoadPath;
        return;
      }
      slot.request = AssetBundle::LoadFromMemoryAsync(bytes, info.FileLoadCRC);
      return;
    }
    try {
      slot.request = decrypt->LoadAssetBundleAsync(info, slot.managed_stream);
      if (!slot.request) slot.error = "the decryption service made no request";
    } catch (const std::exception& e) {
      slot.error = std::string("the decryption service failed: ") + e.what();
    }
  }

  // Finds or creates the slot for a bundle and starts its load if nothing has yet. The caller must
  // look at the slot's error, since failures come back that way too.
  std::shared_ptr<BundleSlot> AcquireBundle(const std::string& bundle, bool sync) {
    if (auto known = unreadable.find(bundle); known != unreadable.end()) {
      // A throwaway slot that stays out of the map, so the known error reaches the load without
      // another read of the file.
      auto failed = std::make_shared<BundleSlot>();
      failed->name = bundle;
      failed->error = known->second;
      return failed;
    }
    auto& slot = bundles[bundle];
    if (!slot) {
      slot = std::make_shared<BundleSlot>();
      slot->name = bundle;
    }
    std::shared_ptr<BundleSlot> held = slot;  // the service may reach back into this map
    if (held->bundle || !held->error.empty()) return held;
    // A sync load does not wait for an async request already under way. It loads the bundle
    // itself, and Accept later ignores the request's result.
    if (sync) {
      LoadBundleSync(*held);
    } else if (!held->request) {
      StartBundleAsync(*held);
    }
    return held;
  }

  // Looks up the address and starts its bundle. Errors are only stored, so that the load fails in
  // its turn in the queue.
  void Resolve(PendingLoad& load) {
    load.resolved = true;
    const ManifestAsset* asset = manifest ? manifest->FindAsset(load.handle->address()) : nullptr;
    if (!manifest) {
      load.error = "package \"" + name + "\" is not initialised";
    } else if (!asset) {
      load.error = "no asset \"" + load.handle->address() + "\" in package \"" + name + "\"";
    } else {
      load.bundle = AcquireBundle(asset->bundle, false);
    }
  }

  // The cached asset, loading it from its bundle on first use; null and error otherwise.
  std::shared_ptr<CachedAsset> Obtain(const std::string& address, const std::shared_ptr<BundleSlot>& slot,
                                      std::string& error) {
    // A cached object counts only if it came from this very slot. Otherwise it is loaded again and
    // the entry replaced.
    if (auto it = assets.find(address); it != assets.end() && it->second->bundle == slot) return it->second;
    const RawAsset* raw = slot->bundle->Find(address);
    if (!raw) {
      error = "bundle \"" + slot->name + "\" has no asset \"" + address + "\"";
      return nullptr;
    }
    LoadedAsset object;
    try {
      // Loaders are supplied from outside and may throw. Catching here makes that the failure of
      // one load, where it would otherwise escape through Update and stop the loads behind it.
      object = AssetLoaders::Load(*raw);
    } catch (const std::exception& e) {
      error = "loader for kind \"" + raw->kind + "\" threw: " + e.what();
      return nullptr;
    }
    if (!object) {
      error = "loader for kind \"" + raw->kind + "\" made nothing";
      return nullptr;
    }
    // The entry keeps a reference to the slot, so the bundle stays loaded for as long as the asset
    // does.
    auto cached = std::make_shared<CachedAsset>(CachedAsset{std::move(object), slot});
    assets[address] = cached;
    return cached;
  }

  // The first time only, the log says which bundle and why.
  std::string MarkUnreadable(const BundleSlot& slot) {
    // Only the slot that failed is removed. A throwaway slot from AcquireBundle has the same name
    // but is not the one in the map.
    if (auto it = bundles.find(slot.name); it != bundles.end() && it->second.get() == &slot) bundles.erase(it);
    const std::string error = "bundle \"" + slot.name + "\" cannot be read: " + slot.error;
    if (unreadable.emplace(slot.name, slot.error).second) {
      unreadable_order.push_back(slot.name);
      Log::Error("AssetPackage " + name + ": " + error);
    }
    return error;
  }

  // Brings a load to its end. An error passed in comes first, then the slot's, and only then is
  // the asset fetched. A bundle error completes the handle directly and not through Fail, which
  // would log a line for each load.
  void Finish(AssetHandle& handle, const std::shared_ptr<BundleSlot>& slot, std::string error) {
    if (error.empty() && slot && !slot->error.empty()) {
      handle.Complete(AsyncOperation::Status::Failed, MarkUnreadable(*slot));
      return;
    }
    if (error.empty()) {
      handle.asset_ = Obtain(handle.address(), slot, error);
    }
    if (!error.empty()) {
      Fail(handle, error);
      return;
    }
    handle.Complete(AsyncOperation::Status::Succeeded);
  }

  bool InitPending() const { return !inits.empty(); }

  // Runs once per Deliver phase: initialisations first, then lookups, then completions. Only
  // earlier frames count, so a load requested in frame 10 is first looked at in frame 11.
  void Update() {
    const std::int64_t now = FrameNow();
    while (!inits.empty() && inits.front().frame < now) {
      PendingInit init = std::move(inits.front());
      inits.erase(inits.begin());
      RunInit(init);
    }
    // Lookups run ahead of completions, so bundles for the whole queue can load while the front
    // one waits. They are held back while an initialisation is pending, as the manifest may still
    // be to come. The index and the repeated size check allow for a service that queues another
    // load meanwhile.
    for (std::size_t i = 0; i < queue.size() && queue[i].frame < now; ++i) {
      if (!queue[i].resolved && !InitPending()) Resolve(queue[i]);
    }
    while (!queue.empty() && queue.front().frame < now) {
      PendingLoad& front = queue.front();
      // Released loads are dropped only on reaching the front. Until then they keep their place
      // and their hold on the bundle.
      if (front.handle->released_) {
        queue.pop_front();
        continue;
      }
      if (!front.resolved || (front.bundle && !front.bundle->Settled())) break;  // later loads wait their turn
      PendingLoad load = std::move(front);
      queue.pop_front();  // before completing: a handler may queue more loads
      Finish(*load.handle, load.bundle, std::move(load.error));
    }
  }
};

bool AssetHandle::IsValid() const { return !released_ && asset_ != nullptr; }

// The cast relies on the operation handed to the handler being this handle.
void AssetHandle::Completed(std::function<void(AssetHandle&)> handler) {
  OnCompleted([handler = std::move(handler)](AsyncOperation& op) { handler(static_cast<AssetHandle&>(op)); });
}

// Refers into the cached asset, or to a shared empty object when there is none. Copy the result if
// it must outlive the handle's hold on the asset.
const LoadedAsset& AssetHandle::AssetObject() const {
  static const LoadedAsset kNone;
  return asset_ ? asset_->object : kNone;
}

// The type must match exactly, so a text or binary asset ends up in the error branch just as an
// unloaded one does.
GameObject* AssetHandle::InstantiateSync(Transform* parent) const {
  auto tpl = GetAssetObject<Template>();
  if (!tpl) {
    Log::Error("AssetHandle \"" + address_ + "\": InstantiateSync needs a loaded template");
    return nullptr;
  }
  return Instantiate(*tpl, parent);
}

// Gives up this handle's reference only. The object stays cached until UnloadUnusedAssets finds no
// other holder, and a queued load sees the flag in Update.
void AssetHandle::Release() {
  released_ = true;
  asset_.reset();
}

AssetPackage::AssetPackage(std::string name) : state_(std::make_unique<State>()) { state_->name = std::move(name); }
AssetPackage::~AssetPackage() = default;

const std::string& AssetPackage::PackageName() const { return state_->name; }

// Only queues the work, so the caller can attach handlers before the outcome is known. The
// parameters are copied and need not outlive the call.
std::shared_ptr<InitializationOperation> AssetPackage::InitializeAsync(const OfflinePlayModeParameters& parameters) {
  auto op = std::make_shared<InitializationOperation>();
  std::string root = parameters.RootDirectory;
  if (root.empty()) root = (std::filesystem::path(Application::streamingAssetsPath()) / state_->name).string();
  state_->inits.push_back({op, FrameNow(), parameters, std::move(root)});
  return op;
}

bool AssetPackage::IsInitialized() const { return state_->manifest.has_value(); }

std::vector<AssetInfo> AssetPackage::GetAssetInfos(const std::string& tag) const {
  std::vector<AssetInfo> out;
  if (!state_->manifest) {
    Log::Error("AssetPackage " + state_->name + ": GetAssetInfos before initialisation");
    return out;
  }
  for (auto& a : state_->manifest->assets) {
    if (std::find(a.tags.begin(), a.tags.end(), tag) != a.tags.end()) out.push_back(ToInfo(a));
  }
  return out;
}

// Even a load that is already known to fail goes through the queue, so its handle completes on a
// later frame, after the caller has had time to attach a handler.
std::shared_ptr<AssetHandle> AssetPackage::LoadAssetAsync(const std::string& address, int priority) {
  auto handle = std::make_shared<AssetHandle>();
  handle->address_ = address;
  handle->priority_ = priority;
  PendingLoad load;
  load.handle = handle;
  load.frame = FrameNow();
  // Before initialisation ends, the address is looked up when it does.
  if (!state_->InitPending()) state_->Resolve(load);
  state_->queue.push_back(std::move(load));
  return handle;
}

std::shared_ptr<AssetHandle> AssetPackage::LoadAssetAsync(const AssetInfo& info, int priority) {
  return LoadAssetAsync(info.Address, priority);
}

// Bypasses the queue, so it can finish before async loads requested earlier. It does not wait for
// a pending initialisation: without a manifest it fails at once.
std::shared_ptr<AssetHandle> AssetPackage::LoadAssetSync(const std::string& address) {
  auto handle = std::make_shared<AssetHandle>();
  handle->address_ = address;
  auto& s = *state_;
  const ManifestAsset* asset = s.manifest ? s.manifest->FindAsset(address) : nullptr;
  if (!s.manifest) {
    s.Fail(*handle, "package \"" + s.name + "\" is not initialised");
  } else if (!asset) {
    s.Fail(*handle, "no asset \"" + address + "\" in package \"" + s.name + "\"");
  } else {
    s.Finish(*handle, s.AcquireBundle(asset->bundle, true), {});
  }
  return handle;
}

void AssetPackage::UnloadUnusedAssets() {
  // The cache's own reference is the only one left on what nobody holds.
  std::erase_if(state_->assets, [](auto& entry) { return entry.second.use_count() == 1; });
  std::erase_if(state_->bundles, [](auto& entry) { return entry.second.use_count() == 1; });
}

// Slots still waiting for their bundle are not counted.
std::size_t AssetPackage::LoadedBundleCount() const {
  return std::count_if(state_->bundles.begin(), state_->bundles.end(),
                       [](auto& entry) { return entry.second->bundle != nullptr; });
}

std::size_t AssetPackage::CachedAssetCount() const { return state_->assets.size(); }

const std::vector<std::string>& AssetPackage::UnreadableBundles() const { return state_->unreadable_order; }

void AssetPackage::Update() { state_->Update(); }

}  // namespace engine

#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/IGGView.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/routine/MonoBehaviour.h"

namespace engine {
class AssetHandle;
class AssetPackage;
struct Template;
}  // namespace engine

namespace QOR {

// What every root shares: open views, the template cache, depths and the
// queue. ZEMORA_GGRoot adds the typed add operations and Instance.
class GGRootBase : public engine::MonoBehaviour, public IGGRoot {
 public:
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;
  // A root's canvas in camera mode draws through the UI camera.
  void Awake() override;

  int ChildrenCount() const override;
  engine::GameObject* Context() const override { return gameObject(); }
  // A view that is not open here is left alone.
  void RemoveView(IGGView* view) override;

  engine::Coroutine InvokeDelay(float delay, std::function<void()> action);
  engine::Coroutine InvokeDelayRealtime(float delay, std::function<void()> action);

  int BaseSortOrder() const { return m_baseSortOrder; }
  std::size_t QueueLength() const { return queue.size(); }
  bool HasTemplate(const std::string& addressName) const { return templates.count(addressName) != 0; }

  // "ZEMORA_GameView" gives "GameView"; a name without "_" is its own address.
  static std::string AddressNameOf(std::string_view typeName);

 protected:
  using DidShow = std::function<void(IGGView*)>;
  // order empty: the next free depth; else the base sort order plus order.
  void OpenView(const std::string& typeName, std::optional<int> order, DidShow onDidShow, ViewResultCallback callback);
  void QueueView(const std::string& typeName, DidShow onDidShow, ViewResultCallback callback);

  int m_baseSortOrder = 0;

 private:
  struct Loaded {
    std::shared_ptr<engine::Template> asset;
    std::shared_ptr<engine::AssetHandle> handle;
  };
  struct OpenEntry {
    IGGView* view = nullptr;
    engine::Handle<engine::Object> alive;
    std::optional<int> takenDepth;  // only depths from NextDepth are freed
  };

  // onLoaded runs in this call when the template is cached; with an empty
  // asset when the load failed (the error is logged).
  void LoadTemplate(const std::string& addressName, std::function<void(Loaded)> onLoaded);
  // Instantiates, adds to the open views and keeps the template; null (and an error) on failure.
  IGGView* Create(const Loaded& loaded, const std::string& typeName, const std::string& addressName);
  void Keep(const std::string& addressName, const Loaded& loaded);
  bool IsOpen(const IGGView* view) const;
  int NextDepth();
  int TakeDepthFor(const IGGView* view);
  void ShowHead();
  void DropHead();
  void RaiseViewEvents() const;
  void PruneGone();

  std::vector<OpenEntry> views;
  std::map<std::string, Loaded> templates;
  std::deque<ViewOpenArgs> queue;
  std::set<int> usedDepths;
  std::uint32_t serialCounter = 0;
  engine::AssetPackage* package = nullptr;
  bool packageResolved = false;
};

// TRoot names its class in kTypeName. Instance is set when the root wakes;
// reading it while there is no root logs an error and gives null.
// A root that adds behaviour to every request defines OnAddRequested().
template <class TRoot>
class ZEMORA_GGRoot : public GGRootBase {
 public:
  const char* TypeName() const override { return TRoot::kTypeName; }
  void Awake() override {
    GGRootBase::Awake();
    instance_ = static_cast<TRoot*>(this);
  }

  static TRoot* Instance() {
    TRoot* root = instance_.Get();
    if (!root) engine::Log::Error(std::string(TRoot::kTypeName) + ".Instance is missing");
    return root;
  }
  // Whether the root has woken, without the error Instance logs.
  static bool HasInstance() { return instance_.Get() != nullptr; }

  template <class TView>
  void AddView(std::function<void(TView*)> onDidShow = {}, ViewResultCallback callback = {}) {
    OpenView(TView::kTypeName, std::nullopt, Typed<TView>(std::move(onDidShow)), std::move(callback));
    static_cast<TRoot*>(this)->OnAddRequested();
  }
  template <class TView>
  void AddView(int order, std::function<void(TView*)> onDidShow = {}, ViewResultCallback callback = {}) {
    OpenView(TView::kTypeName, order, Typed<TView>(std::move(onDidShow)), std::move(callback));
    static_cast<TRoot*>(this)->OnAddRequested();
  }
  template <class TView>
  void AddQueueView(std::function<void(IGGView*)> onDidShow = {}, ViewResultCallback callback = {}) {
    QueueView(TView::kTypeName, std::move(onDidShow), std::move(callback));
    static_cast<TRoot*>(this)->OnAddRequested();
  }

 protected:
  void OnAddRequested() {}

 private:
  template <class TView>
  static DidShow Typed(std::function<void(TView*)> onDidShow) {
    if (!onDidShow) return {};
    return [f = std::move(onDidShow)](IGGView* view) {
      if (auto* typed = dynamic_cast<TView*>(view)) f(typed);
    };
  }

  static inline engine::Handle<TRoot> instance_;
};

}  // namespace QOR

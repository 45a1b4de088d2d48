#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace engine {

// The stages of one frame, in the order they run. Services (routines,
// tweens, physics, input, assets, storage, ...) hook into them.
enum class FramePhase {
  Deliver,        // vendor tasks due, the main-thread queue, finished asset loads, web requests
  InputPoll,      // pointer state for this frame
  InputDispatch,  // UI event dispatch
  Routines,       // after Update: routines resume
  Tweens,         // after routines
  EndOfFrame,     // after LateUpdate and teardown: commits
};

// The order in which the engine's services act within one phase (and a fixed
// step), whatever order they were first used in: the vendor threads' tasks
// due on a manual clock first, then work handed over from other threads, then
// finished loads, then web answers. A service names its place in a static
// member kOrder; services that name none act after these, in the order they
// were made.
enum class ServiceOrder {
  VendorThreads,
  MainThreadQueue,
  Assets,
  WebRequests,
  Input,
  EventSystem,
  Physics,
  Routines,
  Tweens,
  Storage,
  Unordered,
};

// A module's per-engine state, made on first use by Engine::Service<T>().
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void OnPhase(FramePhase /*phase*/) {}
  // After the components' FixedUpdate of one fixed step.
  virtual void OnFixedStep(float /*dt*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
};

struct Scene {
  std::string name;
  int handle = 0;
  bool persistent = false;  // the keep-across-loads scene
  std::vector<Transform*> roots;
  bool isLoaded = true;
};

struct EngineOptions {
  // Manual: the clock advances only by StepFrames/StepSeconds/RunFrame.
  bool manual_clock = true;
  float manual_delta = 1.0f / 60.0f;
  ApplicationSettings application;
  std::uint32_t seed = 12345;
};

struct TimeState {
  float delta_time = 0;
  float unscaled_delta_time = 0;
  float time = 0;
  float unscaled_time = 0;
  double realtime_since_startup = 0;
  float time_scale = 1;
  float fixed_delta_time = 0.02f;
  float fixed_time = 0;
  bool in_fixed_step = false;
  std::int64_t frame_count = 0;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  // A reset that sets up what each engine needs; every registered reset
  // runs when an engine is made and when it ends. State kept in statics
  // belongs in a PerEngine holder instead.
  static void RegisterReset(std::function<void()> reset);
  // A per-engine holder's reset: all of these run before the set-ups above.
  static void RegisterHolderReset(std::function<void()> reset);

  // One frame of dt seconds (unscaled).
  void RunFrame(float dt);
  void StepFrames(int n);
  // Steps whole frames of the manual delta until at least s seconds passed.
  void StepSeconds(float s);
  // Runs on the real clock at the application's target frame rate until
  // RequestQuit, or until the limits (<= 0: none) are reached.
  void RunRealTime(double max_seconds, std::int64_t max_frames);
  void RequestQuit() { quit_requested_ = true; }
  bool QuitRequested() const { return quit_requested_; }

  void SetApplicationPaused(bool paused);
  // Delivers OnApplicationQuit to components and services (once).
  void Quit();
  // Quit with the status the process should end with; the first non-zero one stays.
  void Quit(int exit_code);
  int ExitCode() const { return exit_code_; }

  const EngineOptions& options() const { return options_; }
  TimeState& time() { return time_; }
  ApplicationSettings& application() { return options_.application; }

  template <class S>
  S& Service() {
    auto key = std::type_index(typeid(S));
    if (auto it = service_index_.find(key); it != service_index_.end()) return static_cast<S&>(*services_[it->second]);
    auto owned = std::make_unique<S>();
    S& ref = *owned;
    service_index_[key] = services_.size();
    services_.push_back(std::move(owned));
    AddToServiceOrder(ref, OrderOf<S>());
    return ref;
  }
  template <class S>
  S* FindService() {
    auto it = service_index_.find(std::type_index(typeid(S)));
    return it == service_index_.end() ? nullptr : static_cast<S*>(services_[it->second].get());
  }

  // Objects and scenes.
  GameObject* CreateGameObject(std::string name, std::unique_ptr<Transform> transform = nullptr);
  void Destroy(Object* object);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* object);
  Scene* activeScene() { return active_scene_; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  // Unloads every scene but the keep-across-loads one and opens a new empty scene.
  Scene* LoadScene(std::string name);
  std::size_t ObjectCount() const { return objects_.size(); }
  // Every root of every loaded scene, scenes in load order.
  std::vector<Transform*> AllRoots() const;

  // Internal, for GameObject/Transform.
  void AddRoot(Transform* t);
  void RemoveRoot(Transform* t);
  void RegisterFrameComponent(Component* c);
  void UnregisterFrameComponent(Component* c);

 private:
  template <class S>
  static constexpr ServiceOrder OrderOf() {
    if constexpr (requires { S::kOrder; }) {
      return S::kOrder;
    } else {
      return ServiceOrder::Unordered;
    }
  }
  void AddToServiceOrder(EngineService& service, ServiceOrder order);
  void RunPhase(FramePhase phase);
  void RunFixedSteps();
  void StartPass();
  template <class F>
  void ForEachFrameComponent(F&& f);
  void TearDownPending();
  void TearDownObject(GameObject* go);
  void TearDownComponent(Component* c);
  void CompactFrameComponents();
  void AdvanceClock(float dt);

  EngineOptions options_;
  // The temporary data folder this engine made for itself; removed when it goes.
  std::string temporary_data_path_;
  TimeState time_;
  float fixed_accumulator_ = 0;
  bool quit_requested_ = false;
  bool quit_delivered_ = false;
  int exit_code_ = 0;
  bool paused_ = false;

  std::vector<std::unique_ptr<EngineService>> services_;
  std::unordered_map<std::type_index, std::size_t> service_index_;
  // Services by their written order, then by when they were made.
  std::vector<std::pair<ServiceOrder, EngineService*>> ordered_services_;
  std::vector<EngineService*> acting_;  // the services of the phase running now

  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_scene_ = nullptr;
  Scene* persistent_scene_ = nullptr;
  int next_scene_handle_ = 1;

  std::vector<Component*> frame_components_;
  bool frame_components_dirty_ = false;
  std::vector<Handle<Object>> pending_destroy_;
  std::chrono::steady_clock::time_point start_real_;
};

// Phone-engine style free functions over the current engine.
void Destroy(Object* object);
void Destroy(GameObject* object);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

// The first component of type T on an object active in the hierarchy,
// searching the loaded scenes in hierarchy order.
template <class T>
T* FindObjectOfType(bool include_inactive = false) {
  for (Transform* root : Engine::Current().AllRoots()) {
    if (auto* t = root->gameObject()->GetComponentInChildren<T>(include_inactive)) return t;
  }
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool include_inactive = false) {
  std::vector<T*> out;
  for (Transform* root : Engine::Current().AllRoots()) {
    for (auto* t : root->gameObject()->GetComponentsInChildren<T>(include_inactive)) out.push_back(t);
  }
  return out;
}

}  // namespace engine

/*
 * Owns the scenes, objects and services of a running program and moves them forward frame by
 * frame. RunFrame advances the clock, then mixes service phases and component callbacks in a fixed
 * order. Destroy only queues its target, and the queue is emptied near the end of the frame. Frame
 * components share one flat list, where a removed entry turns null until the frame compacts it, so
 * callbacks may add or remove components during a pass. Static entry points reach the engine
 * through g_current.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

// Process-wide and never emptied: the same resets run when an engine is made and again when it
// ends.
struct ResetList {
  std::mutex mutex;  // holders made on other threads register too
  std::vector<std::function<void()>> holders;
  std::vector<std::function<void()>> setups;
};

ResetList& Resets() {
  static ResetList list;
  return list;
}

void RunPass(std::vector<std::function<void()>> ResetList::*pass) {
  // A reset may make holders that register more resets: those were just made
  // fresh and wait for the next run; the list may grow while this one runs.
  std::size_t count = 0;
  {
    std::lock_guard lock(Resets().mutex);
    count = (Resets().*pass).size();
  }
  for (std::size_t i = 0; i < count; ++i) {
    std::function<void()> reset;
    {
      std::lock_guard lock(Resets().mutex);
      // Copied under the lock and run outside it, because a reset may register another one, which
      // takes this mutex and can move the vector's storage.
      reset = (Resets().*pass)[i];
    }
    CatchAndLog("reset", reset);
  }
}

// Every holder is put back before any set-up runs, so a set-up that first
// makes a holder, or writes one registered after it, keeps what it set.
void RunResets() {
  // The SDK sets the level from its configuration; each engine starts at
  // Info again, as a new process would.
  Log::SetLevel(LogLevel::Info);
  RunPass(&ResetList::holders);
  RunPass(&ResetList::setups);
}

// Labels a failure with the class and callback, such as "Component.Update".
template <class F>
void Guarded(const char* where, Component* c, F&& f) {
  CatchAndLog([&] { return std::string(c->TypeName()) + "." + where; }, std::forward<F>(f));
}

std::string MakeTempDataPath() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zemora-data-XXXXXX").string();
  // mkdtemp makes the folder and replaces the X's in place, so tmpl holds the real path
  // afterwards.
  if (!mkdtemp(tmpl.data())) {
    throw std::filesystem::filesystem_error("no temporary data folder", tmpl,
                                            std::error_code(errno, std::generic_category()));
  }
  return tmpl;
}

constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  if (g_current) Log::Error("an engine already exists; the new one replaces it as current");
  // Set before the resets and the rest of the set-up, so code they run can already call Current().
  g_current = this;
  RunResets();
  // Seeded after the resets, so none of them can undo the seed.
  Random::InitState(options_.seed);
  if (options_.application.persistent_data_path.empty()) {
    // Remembering the path marks the folder as the engine's own; the destructor leaves a folder
    // given by the caller alone.
    temporary_data_path_ = MakeTempDataPath();
    options_.application.persistent_data_path = temporary_data_path_;
  }
  std::filesystem::create_directories(options_.application.persistent_data_path);
  start_real_ = std::chrono::steady_clock::now();
  auto scene = std::make_unique<Scene>();
  scene->name = "Main";
  scene->handle = next_scene_handle_++;
  active_scene_ = scene.get();
  scenes_.push_back(std::move(scene));
}

Engine::~Engine() {
  // Objects first (their OnDestroy may still reach services), then services.
  std::vector<GameObject*> roots;
  for (auto* t : AllRoots()) roots.push_back(t->gameObject());
  for (auto* go : roots) {
    // An OnDestroy may already have taken a later root with it. The lookup uses just the address,
    // so a dead pointer is not followed.
    if (objects_.count(go)) TearDownObject(go);
  }
  objects_.clear();
  frame_components_.clear();
  // Holds bare pointers to the services, so it is emptied before they are freed.
  ordered_services_.clear();
  while (!services_.empty()) services_.pop_back();  // last made, first gone
  service_index_.clear();
  RunResets();
  // A newer engine may have taken over as current, and must stay so.
  if (g_current == this) g_current = nullptr;
  if (!temporary_data_path_.empty()) {
    // With an error code remove_all does not throw on a file system error, which matters in a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(temporary_data_path_, ignored);
  }
}

Engine& Engine::Current() {
  if (!g_current) {
    Log::Error("no engine exists");
    std::abort();
  }
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

// Only stores the reset; it first runs when an engine is next made or ends.
void Engine::RegisterReset(std::function<void()> reset) {
  std::lock_guard lock(Resets().mutex);
  Resets().setups.push_back(std::move(reset));
}

void Engine::RegisterHolderReset(std::function<void()> reset) {
  std::lock_guard lock(Resets().mutex);
  Resets().holders.push_back(std::move(reset));
}

void Engine::AdvanceClock(float dt) {
  if (dt < 0) dt = 0;
  auto& t = time_;
  t.frame_count++;
  t.unscaled_delta_time = dt;
  // The cap comes before the scale: a dt of 0.5 at time_scale 2 gives a delta_time of about 0.667,
  // while unscaled_delta_time stays 0.5.
  float capped = std::min(dt, kMaximumDeltaTime);
  t.delta_time = capped * t.time_scale;
  t.time += t.delta_time;
  t.unscaled_time += dt;
  // Under a manual clock real time follows dt too, so a stepped run does not depend on the
  // machine's speed.
  if (options_.manual_clock) {
    t.realtime_since_startup += dt;
  } else {
    t.realtime_since_startup = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_real_).count();
  }
  // Fed with scaled time, so a time_scale of 0 also stops the fixed steps.
  fixed_accumulator_ += t.delta_time;
}

// Fixed steps come before StartPass and skip components not yet started, so a new component gets
// its first Update a frame or more before its first FixedUpdate.
void Engine::RunFrame(float dt) {
  AdvanceClock(dt);
  RunPhase(FramePhase::Deliver);
  RunFixedSteps();
  RunPhase(FramePhase::InputPoll);
  RunPhase(FramePhase::InputDispatch);
  StartPass();
  ForEachFrameComponent([](Component* c) { Guarded("Update", c, [c] { c->Update(); }); });
  RunPhase(FramePhase::Routines);
  RunPhase(FramePhase::Tweens);
  ForEachFrameComponent([](Component* c) { Guarded("LateUpdate", c, [c] { c->LateUpdate(); }); });
  // Teardown leaves null slots and compaction then closes them. Compaction moves entries, so it
  // has to wait until the component passes are over.
  TearDownPending();
  CompactFrameComponents();
  RunPhase(FramePhase::EndOfFrame);
}

void Engine::StepFrames(int n) {
  for (int i = 0; i < n; ++i) RunFrame(options_.manual_delta);
}

// Runs whole frames until s is covered: with a manual_delta of 0.25, both 0.9 and 1.0 take 4
// frames.
void Engine::StepSeconds(float s) {
  float elapsed = 0;
  // A small tolerance keeps 1.0 s at 60 frames, not 61, despite rounding.
  while (elapsed + options_.manual_delta * 0.001f < s) {
    RunFrame(options_.manual_delta);
    elapsed += options_.manual_delta;
  }
}

void Engine::RunRealTime(double max_seconds, std::int64_t max_frames) {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  auto begin = last;
  std::int64_t frames = 0;
  while (!quit_requested_) {
    // Read again each frame, so a new target rate applies at once.
    int fps = options_.application.target_frame_rate > 0 ? options_.application.target_frame_rate : 60;
    auto frame_length = std::chrono::duration<double>(1.0 / fps);
    auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    RunFrame(dt);
    ++frames;
    // Limits of zero or less mean no limit. Both are checked after the frame, so at least one
    // frame runs unless quitting was already requested.
    if (max_frames > 0 && frames >= max_frames) break;
    if (max_seconds > 0 && std::chrono::duration<double>(clock::now() - begin).count() >= max_seconds) break;
    // Counted from the start of the frame, so its work is part of its length: at 60 fps, 5 ms of
    // work leaves about 11.7 ms of sleep, and an overlong frame leaves none.
    auto next = now + std::chrono::duration_cast<clock::duration>(frame_length);
    std::this_thread::sleep_until(next);
  }
}

void Engine::AddToServiceOrder(EngineService& service, ServiceOrder order) {
  // upper_bound places a service after those of equal order, so they keep the order in which they
  // were added.
  auto after = std::upper_bound(ordered_services_.begin(), ordered_services_.end(), order,
                                [](ServiceOrder o, const auto& entry) { return o < entry.first; });
  ordered_services_.insert(after, {order, &service});
}

void Engine::RunPhase(FramePhase phase) {
  // Services may be made while a phase runs; they join from the next phase.
  acting_.clear();
  for (auto& entry : ordered_services_) acting_.push_back(entry.second);
  // acting_ is one list shared with the fixed steps, so OnPhase must not start another phase or
  // frame while this loop walks it.
  for (EngineService* service : acting_) CatchAndLog("engine service", [&] { service->OnPhase(phase); });
}

void Engine::RunFixedSteps() {
  const float step = time_.fixed_delta_time;
  // Bounded so that a long hitch cannot spiral.
  int budget = static_cast<int>(kMaximumDeltaTime / step) + 1;
  // With a step of 0.02, 0.05 pending runs two steps and carries 0.01 over. The small tolerance
  // keeps rounding from delaying a step that is due.
  while (fixed_accumulator_ + 1e-6f >= step && budget-- > 0) {
    fixed_accumulator_ -= step;
    time_.fixed_time += step;
    time_.in_fixed_step = true;
    ForEachFrameComponent([](Component* c) { Guarded("FixedUpdate", c, [c] { c->FixedUpdate(); }); });
    acting_.clear();
    for (auto& entry : ordered_services_) acting_.push_back(entry.second);
    for (EngineService* service : acting_) {
      CatchAndLog("engine service fixed step", [&] { service->OnFixedStep(step); });
    }
    time_.in_fixed_step = false;
  }
  // Time beyond the budget is dropped, not carried over: 1.0 pending at a step of 0.02 runs 17
  // steps and forgets the rest.
  if (budget <= 0) fixed_accumulator_ = 0;
}

// Goes by index because a callback may grow the list. Each component is checked just before its
// turn, so one disabled or removed earlier in the pass is skipped.
template <class F>
void Engine::ForEachFrameComponent(F&& f) {
  // Components added during the pass run from the next frame.
  std::size_t n = frame_components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = frame_components_[i];
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    f(c);
  }
}

void Engine::StartPass() {
  std::size_t n = frame_components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = frame_components_[i];
    if (!c || c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
    // Set before the call, so a Start that throws is not tried again.
    c->started_ = true;
    Guarded("Start", c, [c] { c->Start(); });
  }
}

GameObject* Engine::CreateGameObject(std::string name, std::unique_ptr<Transform> transform) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(transform)));
  GameObject* go = owned.get();
  // The map owns the object; erasing its entry frees it.
  objects_[go] = std::move(owned);
  go->scene_ = active_scene_;
  active_scene_->roots.push_back(go->transform());
  return go;
}

void Engine::AddRoot(Transform* t) {
  // An object that becomes a root stays in its own scene while that is loaded, and otherwise joins
  // the active one.
  Scene* scene = t->gameObject()->scene() ? t->gameObject()->scene() : active_scene_;
  if (!scene->isLoaded) scene = active_scene_;
  t->gameObject()->SetSceneRecursive(scene);
  scene->roots.push_back(t);
}

void Engine::RemoveRoot(Transform* t) {
  for (auto& scene : scenes_) {
    auto& roots = scene->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), t), roots.end());
  }
}

std::vector<Transform*> Engine::AllRoots() const {
  std::vector<Transform*> out;
  for (auto& scene : scenes_) out.insert(out.end(), scene->roots.begin(), scene->roots.end());
  return out;
}

void Engine::RegisterFrameComponent(Component* c) {
  c->engine_slot_ = frame_components_.size();
  frame_components_.push_back(c);
}

void Engine::UnregisterFrameComponent(Component* c) {
  if (c->engine_slot_ < frame_components_.size() && frame_components_[c->engine_slot_] == c) {
    // Cleared, not erased, so that the indexes of a running pass and the other components' slots
    // stay right.
    frame_components_[c->engine_slot_] = nullptr;
    frame_components_dirty_ = true;
  }
  c->engine_slot_ = static_cast<std::size_t>(-1);
}

void Engine::CompactFrameComponents() {
  if (!frame_components_dirty_) return;
  // Order is kept: [A, null, B] becomes [A, B], and B's slot changes from 2 to 1.
  std::size_t out = 0;
  for (std::size_t i = 0; i < frame_components_.size(); ++i) {
    if (Component* c = frame_components_[i]) {
      c->engine_slot_ = out;
      frame_components_[out++] = c;
    }
  }
  frame_components_.resize(out);
  frame_components_dirty_ = false;
}

void Engine::Destroy(Object* object) {
  if (!object || object->Token().expired() || object->destroying_) return;
  if (dynamic_cast<Transform*>(object)) {
    Log::Error("a transform cannot be destroyed; destroy its game object");
    return;
  }
  object->destroying_ = true;
  // Queued as a handle, which reads as null if the object is torn down before its turn.
  pending_destroy_.emplace_back(object);
}

void Engine::DestroyImmediate(Object* object) {
  if (!object || object->Token().expired()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // Does not look at destroying_, so an object already queued can still be torn down now.
    TearDownObject(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) return;
    TearDownComponent(c);
  }
}

void Engine::TearDownPending() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!pending_destroy_.empty()) {
    auto batch = std::move(pending_destroy_);
    // A moved-from vector has no promised content, so it is cleared before callbacks queue more.
    pending_destroy_.clear();
    for (auto& handle : batch) {
      Object* object = handle.Get();
      if (!object) continue;  // already gone with its parent
      if (auto* go = dynamic_cast<GameObject*>(object)) {
        TearDownObject(go);
      } else if (auto* c = dynamic_cast<Component*>(object)) {
        TearDownComponent(c);
      }
    }
  }
}

void Engine::TearDownComponent(Component* c) {
  GameObject* go = c->gameObject();
  if (c->enabled_called_) {
    c->enabled_called_ = false;
    Guarded("OnDisable", c, [c] { c->OnDisable(); });
  }
  // A component that never woke gets no OnDestroy.
  if (c->awoken_) Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
  UnregisterFrameComponent(c);
  c->ReleaseToken();
  auto& list = go->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      // Frees the component, so c must not be used after this.
      list.erase(it);
      break;
    }
  }
}

void Engine::TearDownObject(GameObject* go) {
  if (go->Token().expired()) return;
  go->destroying_ = true;
  // Children go with their parent, deepest first.
  auto children = go->transform()->children();
  for (auto* child : children) TearDownObject(child->gameObject());
  // OnDisable runs from last to first and finishes for the whole object before any of its own
  // components gets OnDestroy, which runs from first to last.
  for (std::size_t i = go->components_.size(); i-- > 0;) {
    Component* c = go->components_[i].get();
    if (c->enabled_called_) {
      c->enabled_called_ = false;
      Guarded("OnDisable", c, [c] { c->OnDisable(); });
    }
  }
  for (std::size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->awoken_ && !dynamic_cast<Transform*>(c)) Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
  }
  // Tokens are released after the callbacks, so handles to sibling components still work inside
  // OnDestroy.
  for (auto& c : go->components_) {
    UnregisterFrameComponent(c.get());
    c->ReleaseToken();
  }
  go->ReleaseToken();
  // Detach last: OnDestroy may still read the hierarchy.
  Transform* t = go->transform();
  if (t->parent()) {
    auto& siblings = t->parent()->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
  } else {
    RemoveRoot(t);
  }
  objects_.erase(go);
}

void Engine::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // Works on the root, so a call on a child moves the whole tree.
  Transform* root = go->transform()->root();
  if (!persistent_scene_) {
    auto scene = std::make_unique<Scene>();
    scene->name = "DontDestroyOnLoad";
    scene->handle = next_scene_handle_++;
    scene->persistent = true;
    persistent_scene_ = scene.get();
    scenes_.push_back(std::move(scene));
  }
  if (root->gameObject()->scene() == persistent_scene_) return;
  RemoveRoot(root);
  root->gameObject()->SetSceneRecursive(persistent_scene_);
  persistent_scene_->roots.push_back(root);
}

Scene* Engine::LoadScene(std::string name) {
  // Gathered first, because teardown edits the root lists. Persistent scenes keep their objects.
  std::vector<GameObject*> doomed;
  for (auto& scene : scenes_) {
    if (scene->persistent) continue;
    for (auto* t : scene->roots) doomed.push_back(t->gameObject());
  }
  for (auto* go : doomed) TearDownObject(go);
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [](auto& s) { return !s->persistent; }), scenes_.end());
  auto scene = std::make_unique<Scene>();
  scene->name = std::move(name);
  scene->handle = next_scene_handle_++;
  active_scene_ = scene.get();
  // The new scene comes first so that hierarchy searches match load order.
  scenes_.insert(scenes_.begin(), std::move(scene));
  return active_scene_;
}

void Engine::SetApplicationPaused(bool paused) {
  paused_ = paused;
  // The size is read again each round, so an active component added by a callback is told as well.
  // Services follow the components.
  for (std::size_t i = 0; i < frame_components_.size(); ++i) {
    Component* c = frame_components_[i];
    if (c && c->isActiveAndEnabled()) Guarded("OnApplicationPause", c, [c, paused] { c->OnApplicationPause(paused); });
  }
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnApplicationPause(paused);
}

void Engine::Quit() {
  if (quit_delivered_) return;
  // Set first, so a Quit from inside OnApplicationQuit returns at once.
  quit_delivered_ = true;
  for (std::size_t i = 0; i < frame_components_.size(); ++i) {
    Component* c = frame_components_[i];
    if (c && c->isActiveAndEnabled()) Guarded("OnApplicationQuit", c, [c] { c->OnApplicationQuit(); });
  }
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnApplicationQuit();
  // Ends the loop in RunRealTime after the current frame; StepFrames and StepSeconds do not look
  // at it.
  quit_requested_ = true;
}

void Engine::Quit(int exit_code) {
  // The first code other than zero wins: 3 then 5 keeps 3, while 0 then 5 gives 5.
  if (exit_code_ == 0) exit_code_ = exit_code;
  Quit();
}

void Destroy(Object* object) { Engine::Current().Destroy(object); }
void Destroy(GameObject* object) { Engine::Current().Destroy(object); }
void DestroyImmediate(Object* object) { Engine::Current().DestroyImmediate(object); }
void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }

}  // namespace engine

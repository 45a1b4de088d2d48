/*
 * Runs callbacks later as coroutines on one persistent object per engine. Keyed calls are
 * remembered in calls_ so that they can be replaced or cancelled; calls without a key can be
 * stopped only by Clear.
 */
#include "app/framework/DelayCallMgr.h"

#include "engine/core/Engine.h"
#include "engine/core/PerEngine.h"

namespace Sundry {
namespace {

// The parameters are taken by value because they must live in the coroutine across the wait.
engine::Routine Delayed(float delay, DelayCallMgr::Action callback) {
  co_await engine::WaitForSeconds(delay);
  callback();
}

engine::Routine AfterRoutine(engine::Coroutine routine, DelayCallMgr::Action callback) {
  if (routine.IsRunning()) {
    co_await routine;
  } else {
    co_await engine::NextFrame{};
  }
  if (callback) callback();
}

engine::Handle<DelayCallMgr>& Stored() {
  static engine::PerEngine<engine::Handle<DelayCallMgr>> stored;
  return *stored;
}

}  // namespace

DelayCallMgr* DelayCallMgr::Instance() {
  auto& stored = Stored();
  // The handle also tests false once the component is destroyed; the new one starts with no
  // remembered calls.
  if (!stored) {
    auto* go = engine::GameObject::Create("DelayCallMgr");
    engine::DontDestroyOnLoad(go);
    stored = go->AddComponent<DelayCallMgr>();
  }
  return stored.Get();
}

void DelayCallMgr::Call(const std::string& key, float delay, Action callback) {
  // An empty callback returns before the key is looked up, so a pending call of that key keeps
  // running.
  if (!callback) return;
  auto routine = Delayed(delay, std::move(callback));
  if (!key.empty()) {
    if (auto it = calls_.find(key); it != calls_.end()) {
      StopCoroutine(it->second);
      calls_.erase(it);
    }
    calls_[key] = StartCoroutine(std::move(routine));
    return;
  }
  StartCoroutine(std::move(routine));
}

void DelayCallMgr::Call(float delay, Action callback) { Call(std::string(), delay, std::move(callback)); }

void DelayCallMgr::Cancel(const std::string& key) {
  if (auto it = calls_.find(key); it != calls_.end()) {
    StopCoroutine(it->second);
    calls_.erase(it);
  }
}

void DelayCallMgr::Clear() {
  StopAllCoroutines();
  calls_.clear();
}

void DelayCallMgr::WaitCoroutine(const engine::Coroutine& routine, Action callback) {
  StartCoroutine(AfterRoutine(routine, std::move(callback)));
}

}  // namespace Sundry

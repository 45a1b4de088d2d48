#include "app/framework/Timer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/core/Time.h"

namespace QOR {

std::shared_ptr<Timer> Timer::Create(float interval, int repeatCount, Action callback, bool useScaledTime) {
  std::shared_ptr<Timer> timer(new Timer(interval, repeatCount, std::move(callback), useScaledTime));
  TimerManager::Instance()->AddTimer(timer);
  return timer;
}

Timer::Timer(float interval, int repeatCount, Action callback, bool useScaledTime)
    : callback_(std::move(callback)),
      interval_(interval),
      repeat_count_(repeatCount),
      use_scaled_time_(useScaledTime) {}

void Timer::Reset() {
  elapsed_ = 0;
  finished_ = false;
  running_ = true;
  fire_count_ = 0;
}

void Timer::Start() {
  // A stopped timer has left the keeper; starting it again must bring it back.
  TimerManager::Instance()->AddTimer(shared_from_this());
  if (!running_) Reset();
}

void Timer::Restart() {
  TimerManager::Instance()->AddTimer(shared_from_this());
  Reset();
}

void Timer::Pause() { running_ = false; }

void Timer::Stop() {
  running_ = false;
  TimerManager::Instance()->RemoveTimer(this);
}

void Timer::Tick(float scaledDelta, float unscaledDelta) {
  elapsed_ += use_scaled_time_ ? scaledDelta : unscaledDelta;
  if (elapsed_ < interval_) return;
  ++fire_count_;
  if (repeat_count_ >= 0 && fire_count_ > repeat_count_) {
    finished_ = true;
    running_ = false;
    return;
  }
  // A throwing callback must still use up its interval, or it would fire again every frame.
  if (callback_) engine::CatchAndLog("Timer callback", callback_);
  elapsed_ -= interval_;
}

namespace {

engine::Handle<TimerManager>& StoredManager() {
  static engine::PerEngine<engine::Handle<TimerManager>> stored;
  return *stored;
}

}  // namespace

TimerManager* TimerManager::Instance() {
  auto& stored = StoredManager();
  if (!stored) {
    auto* go = engine::GameObject::Create("TimerManager");
    engine::DontDestroyOnLoad(go);
    stored = go->AddComponent<TimerManager>();
  }
  return stored.Get();
}

void TimerManager::AddTimer(const std::shared_ptr<Timer>& timer) {
  if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) timers_.push_back(timer);
}

void TimerManager::RemoveTimer(const Timer* timer) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [timer](const auto& t) { return t.get() == timer; });
  if (it != timers_.end()) timers_.erase(it);
}

void TimerManager::Update() {
  if (timers_.empty()) return;
  float scaled = engine::Time::deltaTime();
  float unscaled = engine::Time::unscaledDeltaTime();
  // By index over the live length: timers added during the walk tick this frame.
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    std::shared_ptr<Timer> timer = timers_[i];  // held: its callback may remove it
    if (timer->IsRunning()) timer->Tick(scaled, unscaled);
  }
}

}  // namespace QOR

#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/MonoBehaviour.h"

namespace QOR {

// A repeating callback ticked by TimerManager. The keeper shares ownership,
// so a registered timer lives as long as it is registered.
class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Action = std::function<void()>;

  // Registered with the keeper, not yet running. A negative repeatCount repeats without end.
  static std::shared_ptr<Timer> Create(float interval, int repeatCount, Action callback, bool useScaledTime);

  // Resets and runs, unless already running.
  void Start();
  // Resets and runs whether running or not.
  void Restart();
  // Stops ticking; stays registered.
  void Pause();
  // Stops ticking and leaves the keeper.
  void Stop();
  bool IsRunning() const { return running_; }

  bool finished() const { return finished_; }
  float interval() const { return interval_; }
  int fireCount() const { return fire_count_; }
  int repeatCount() const { return repeat_count_; }
  float elapsed() const { return elapsed_; }
  bool useScaledTime() const { return use_scaled_time_; }

  // The keeper's per-frame step.
  void Tick(float scaledDelta, float unscaledDelta);

 private:
  Timer(float interval, int repeatCount, Action callback, bool useScaledTime);
  void Reset();

  bool finished_ = false;
  bool running_ = false;
  Action callback_;
  float interval_;
  int fire_count_ = 0;
  int repeat_count_;
  float elapsed_ = 0;
  bool use_scaled_time_;
};

// Ticks every registered timer once a frame, from a persistent "TimerManager" object.
class TimerManager : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "TimerManager"; }

  // Creates the keeper's object when it is missing or destroyed.
  static TimerManager* Instance();

  // Adds once; a timer already in the list stays where it is.
  void AddTimer(const std::shared_ptr<Timer>& timer);
  void RemoveTimer(const Timer* timer);
  std::size_t Count() const { return timers_.size(); }

  void Update() override;

 private:
  std::vector<std::shared_ptr<Timer>> timers_;
};

}  // namespace QOR

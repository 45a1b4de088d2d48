#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

// Work that finishes on a later frame: asset loads, package initialisation,
// web requests. Completion is always delivered on the main thread.
class AsyncOperation {
 public:
  enum class Status { None, Succeeded, Failed };
  virtual ~AsyncOperation() = default;

  bool isDone() const { return done_; }
  Status status() const { return status_; }
  const std::string& error() const { return error_; }
  float progress() const { return done_ ? 1.0f : progress_; }

  // Called once, on completion; a handler added after completion runs at once.
  void OnCompleted(std::function<void(AsyncOperation&)> handler) {
    if (done_) {
      handler(*this);
      return;
    }
    completed_.Add(std::move(handler));
  }

  // For the producer of the operation.
  void Complete(Status status, std::string error = {}) {
    if (done_) return;
    done_ = true;
    status_ = status;
    error_ = std::move(error);
    completed_.Invoke(*this);
    completed_.Clear();
  }
  void SetProgress(float p) { progress_ = p; }

 private:
  bool done_ = false;
  Status status_ = Status::None;
  std::string error_;
  float progress_ = 0;
  Event<AsyncOperation&> completed_;
};

}  // namespace engine

#include "app/images/GifDecodeThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <iterator>

#include "engine/core/PerEngine.h"

namespace QOR {
namespace {

// One lock for the shared instance, every worker's slot list and the threads
// to join, so registering and the end of a pass are serialised.
std::mutex& WorkerLock() {
  static std::mutex lock;
  return lock;
}
// Told when a worker stops, under WorkerLock.
std::condition_variable& WorkerStopped() {
  static std::condition_variable stopped;
  return stopped;
}
struct WorkerThread {
  std::thread thread;
  std::shared_ptr<std::atomic<bool>> finished;
};
// The live worker and the threads to join. Each engine begins and ends with
// none: its decoders are cancelled and their threads joined. Made at start-up,
// so that no holder is first made under WorkerLock.
struct Workers {
  std::shared_ptr<GifDecodeThread> instance;
  std::vector<WorkerThread> threads;
};
engine::PerEngine<Workers> workers([](Workers&) { GifDecodeThread::Shutdown(); });

std::shared_ptr<GifDecodeThread>& SharedInstance() { return workers->instance; }
std::vector<WorkerThread>& Threads() { return workers->threads; }

// Joins the worker threads that have returned; the rest stay for later.
void JoinFinished(std::vector<WorkerThread>& threads) {
  for (auto& w : threads) {
    if (w.thread.joinable()) w.thread.join();
  }
  threads.clear();
}

void LowerThisThreadsPriority() {
  const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
  ::setpriority(PRIO_PROCESS, tid, 5);
}

}  // namespace

GifDecodeThread::GifDecodeThread(GifThreadPriority priority) : priority_(priority) {}

std::shared_ptr<GifDecodeThread> GifDecodeThread::Instance(GifThreadPriority priority, bool /*background*/) {
  // Background or not, every worker is joined at Shutdown.
  std::lock_guard<std::mutex> guard(WorkerLock());
  auto& instance = SharedInstance();
  if (!instance) instance = std::make_shared<GifDecodeThread>(priority);
  return instance;
}

void GifDecodeThread::Submit(const std::shared_ptr<GifDecoder>& decoder, GifThreadPriority priority) {
  std::vector<WorkerThread> finished;
  {
    std::lock_guard<std::mutex> guard(WorkerLock());
    auto& instance = SharedInstance();
    if (!instance) instance = std::make_shared<GifDecodeThread>(priority);
    instance->RegisterLocked(decoder);
    instance->StartLocked();
    auto& threads = Threads();
    auto done =
        std::stable_partition(threads.begin(), threads.end(), [](const WorkerThread& w) { return !*w.finished; });
    std::move(done, threads.end(), std::back_inserter(finished));
    threads.erase(done, threads.end());
  }
  JoinFinished(finished);
}

void GifDecodeThread::Remove(const std::shared_ptr<GifDecoder>& decoder) {
  if (!decoder) return;
  std::shared_ptr<GifDecodeThread> instance;
  {
    std::lock_guard<std::mutex> guard(WorkerLock());
    instance = SharedInstance();
  }
  if (instance) instance->RemoveDecoder(decoder);
  decoder->CancelGifDecode();
}

void GifDecodeThread::Shutdown() {
  std::vector<std::shared_ptr<GifDecoder>> decoders;
  std::vector<WorkerThread> threads;
  {
    std::lock_guard<std::mutex> guard(WorkerLock());
    if (auto& instance = SharedInstance()) {
      decoders = instance->decoders_;
      instance->StopLocked();
    }
    threads.swap(Threads());
  }
  // Outside the lock: a cancel calls ClearSlot, which takes it.
  for (auto& d : decoders) {
    if (d) d->CancelGifDecode();
  }
  JoinFinished(threads);
}

bool GifDecodeThread::WaitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(WorkerLock());
  return WorkerStopped().wait_for(lock, timeout, [] { return SharedInstance() == nullptr; });
}

bool GifDecodeThread::RegisterDecoder(const std::shared_ptr<GifDecoder>& decoder) {
  std::lock_guard<std::mutex> guard(WorkerLock());
  return RegisterLocked(decoder);
}

bool GifDecodeThread::RegisterLocked(const std::shared_ptr<GifDecoder>& decoder) {
  if (stopped_ || !decoder) return false;
  if (std::find(decoders_.begin(), decoders_.end(), decoder) == decoders_.end()) decoders_.push_back(decoder);
  return true;
}

void GifDecodeThread::StartWorker() {
  std::lock_guard<std::mutex> guard(WorkerLock());
  StartLocked();
}

void GifDecodeThread::StartLocked() {
  if (!not_started_ || stopped_) return;
  not_started_ = false;
  auto finished = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([self = shared_from_this(), finished] {
    self->GifDecodeLoop();
    *finished = true;
  });
  Threads().push_back({std::move(thread), std::move(finished)});
}

void GifDecodeThread::RemoveDecoder(const std::shared_ptr<GifDecoder>& decoder) {
  bool found = false;
  {
    std::lock_guard<std::mutex> guard(WorkerLock());
    for (auto& d : decoders_) {
      if (d == decoder) {
        d.reset();
        found = true;
      }
    }
  }
  if (!found) return;
  decoder->CancelGifDecode();
  std::lock_guard<std::mutex> guard(WorkerLock());
  if (std::none_of(decoders_.begin(), decoders_.end(), [](const auto& d) { return d != nullptr; })) StopLocked();
}

void GifDecodeThread::ClearSlot(int slot) {
  std::lock_guard<std::mutex> guard(WorkerLock());
  if (slot >= 0 && static_cast<std::size_t>(slot) < decoders_.size()) decoders_[static_cast<std::size_t>(slot)].reset();
}

int GifDecodeThread::ActiveDecoderCount() const {
  std::lock_guard<std::mutex> guard(WorkerLock());
  return static_cast<int>(
      std::count_if(decoders_.begin(), decoders_.end(), [](const auto& d) { return d != nullptr; }));
}

bool GifDecodeThread::stopped() const {
  std::lock_guard<std::mutex> guard(WorkerLock());
  return stopped_;
}

void GifDecodeThread::StopLocked() {
  if (stopped_) return;
  stopped_ = true;
  running_ = false;
  decoders_.clear();
  auto& instance = SharedInstance();
  if (instance.get() == this) instance.reset();
  WorkerStopped().notify_all();
}

void GifDecodeThread::GifDecodeLoop() {
  if (priority_ == GifThreadPriority::BelowNormal) LowerThisThreadsPriority();
  std::weak_ptr<GifDecodeThread> weak = weak_from_this();
  {
    std::lock_guard<std::mutex> guard(WorkerLock());
    if (running_ || stopped_) return;
    running_ = true;
  }
  for (std::size_t i = 0;; ++i) {
    std::shared_ptr<GifDecoder> decoder;
    {
      std::lock_guard<std::mutex> guard(WorkerLock());
      // The last check and the stop under one lock: a decoder registered
      // before it is decoded in this pass, one registered after gets a new worker.
      if (stopped_) return;
      if (i >= decoders_.size()) {
        StopLocked();
        return;
      }
      decoder = decoders_[i];
    }
    if (!decoder || decoder->cancelled() || decoder->decoding()) continue;
    decoder->DecodeGif(static_cast<int>(i), [weak](int slot) {
      if (auto self = weak.lock()) self->ClearSlot(slot);
    });
  }
}

}  // namespace QOR

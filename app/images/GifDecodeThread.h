#pragma once
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/images/GifDecoder.h"

namespace QOR {

enum class GifThreadPriority { BelowNormal, Normal };

// One worker thread that runs the registered decoders one after another, in
// slot order, and ends when a pass finds no more slots. Work that arrives
// after that gets a new worker; every worker thread is joined at Shutdown.
class GifDecodeThread : public std::enable_shared_from_this<GifDecodeThread> {
 public:
  // The live worker, made (not started) when there is none.
  static std::shared_ptr<GifDecodeThread> Instance(GifThreadPriority priority, bool background);
  // Registers with the live worker, or a new one, and starts it: one step,
  // so a pass that is ending cannot drop the decoder.
  static void Submit(const std::shared_ptr<GifDecoder>& decoder,
                     GifThreadPriority priority = GifThreadPriority::BelowNormal);
  // Removes the decoder from the live worker, and cancels it in any case.
  static void Remove(const std::shared_ptr<GifDecoder>& decoder);
  // Cancels every decoder and joins every worker thread (tests, program exit).
  static void Shutdown();
  // Waits until no worker has a decoder left to run; false when the wait ran out.
  static bool WaitIdle(std::chrono::milliseconds timeout);

  // Appends unless present; false when this worker has already stopped.
  bool RegisterDecoder(const std::shared_ptr<GifDecoder>& decoder);
  void StartWorker();
  // Cancels the decoder and empties its slot; the worker stops when no slot is left.
  void RemoveDecoder(const std::shared_ptr<GifDecoder>& decoder);
  void ClearSlot(int slot);
  int ActiveDecoderCount() const;
  bool stopped() const;

  explicit GifDecodeThread(GifThreadPriority priority);

 private:
  bool RegisterLocked(const std::shared_ptr<GifDecoder>& decoder);
  void StartLocked();
  void StopLocked();
  void GifDecodeLoop();

  GifThreadPriority priority_;
  bool not_started_ = true;
  bool running_ = false;
  bool stopped_ = false;
  std::vector<std::shared_ptr<GifDecoder>> decoders_;
};

}  // namespace QOR

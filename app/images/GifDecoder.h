#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "app/images/GifData.h"
#include "app/images/GifFrame.h"

namespace QOR {

// Decodes one GIF file into full-screen frames on the decoding worker.
// Every path ends with one onComplete and one onDone, each called outside
// the lock; frames handed to onFrame belong to their receiver.
class GifDecoder {
 public:
  // frames is null on failure or cancel.
  using CompleteCallback = std::function<void(const GifFrames* frames, int loopCount, int width, int height)>;
  using FrameCallback = std::function<void(std::shared_ptr<GifFrame>)>;
  using InfoCallback = std::function<void(const GifInfo&)>;
  using DoneCallback = std::function<void(int slot)>;

  GifDecoder(std::vector<std::uint8_t> bytes, CompleteCallback onComplete, engine::FilterMode filterMode,
             engine::TextureWrapMode wrapMode, FrameCallback onFrame, InfoCallback onInfo);

  void set_sharedTexture(bool shared) { shared_texture_ = shared; }
  void set_limits(const GifDecodeLimits& limits) { limits_ = limits; }
  // Called on the decoding thread before each frame is composed (tests hold a decode there).
  void set_frameHook(std::function<void(int frameIndex)> hook) { frame_hook_ = std::move(hook); }

  // Whether decoding these bytes would give frames, found by parsing them
  // (any thread, nothing logged).
  static bool Decodable(const std::vector<std::uint8_t>& bytes, const GifDecodeLimits& limits = {});

  // Runs the whole decode on the calling thread.
  void DecodeGif(int slot, DoneCallback onDone);
  // Any thread. Takes effect after the frame in progress.
  void CancelGifDecode();

  bool cancelled() const { return cancelled_; }
  bool decoding() const { return decoding_; }
  int slot() const;

 private:
  // The first count images, composed in file order.
  void DecodeGifFrames(const GifData& gif, std::size_t count);
  // Takes both completion callbacks under the lock, then calls them outside it.
  void Finish(const GifFrames* frames, int loopCount, int width, int height);
  void ReleaseGifFrames();

  std::vector<std::uint8_t> bytes_;
  engine::FilterMode filter_mode_;
  engine::TextureWrapMode wrap_mode_;
  bool shared_texture_ = true;
  GifDecodeLimits limits_;
  std::function<void(int)> frame_hook_;

  mutable std::mutex lock_;
  CompleteCallback on_complete_;
  FrameCallback on_frame_;
  InfoCallback on_info_;
  DoneCallback on_done_;
  int slot_ = -1;
  GifFrames frames_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> decoding_{false};
};

}  // namespace QOR

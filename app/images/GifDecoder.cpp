/*
 * Turns the bytes of one GIF into composed frames: they are parsed, checked against the limits and
 * reported as info, then each image is decoded, composed and handed out before the whole list goes
 * to the completion callback. The decode and a cancel may run on different threads. They share the
 * callbacks, the slot and the frame list under one lock, and an atomic flag that the decode checks
 * between steps. Whichever reaches Finish first takes the completion callback.
 */
#include "app/images/GifDecoder.h"

#include <algorithm>
#include <string>

#include "app/images/GifComposer.h"
#include "engine/core/Log.h"

namespace QOR {
namespace {

void LogWarnings(const std::vector<std::string>& warnings) {
  for (const auto& w : warnings) engine::Log::Warning(w);
}

bool ScreenExceedsLimits(const GifData& gif, const GifDecodeLimits& limits) {
  // Widened before multiplying: both sides are parsed from 16-bit fields, and 65535 * 65535 =
  // 4294836225 does not fit a 32-bit int.
  return static_cast<std::size_t>(gif.width) * gif.height > limits.maxFramePixels;
}

// How many frames, from the first, the memory budget holds.
std::size_t FramesWithinBudget(const GifData& gif, const GifDecodeLimits& limits) {
  // Not zero, since the parser rejects a screen without width or height, so it can divide the
  // budget below. A budget smaller than one frame gives 0 frames.
  const std::size_t frameBytes = static_cast<std::size_t>(gif.width) * gif.height * sizeof(engine::Color32);
  return std::min(gif.images.size(), limits.maxTotalBytes / frameBytes);
}

// Only the part on the screen is kept, whatever size the image declares.
std::vector<std::uint8_t> DecodeImageIndices(const GifImageBlock& image, const GifArea& area) {
  // Zero-filled because the LZW decoder writes only as far as its data goes; after a short or
  // corrupt stream the pixels not reached keep index 0.
  std::vector<std::uint8_t> indices(area.pixels(), 0);
  LzwResult result = DecodeImageArea(image, area, indices.data());
  if (result == LzwResult::BadCodeSize) {
    engine::Log::Warning("GIF image has an LZW code size out of range: " + std::to_string(image.lzwMinimumCodeSize));
  } else if (result == LzwResult::Corrupt) {
    engine::Log::Warning("GIF image data is corrupt; the image ends early.");
  }
  return indices;
}

}  // namespace

GifDecoder::GifDecoder(std::vector<std::uint8_t> bytes, CompleteCallback onComplete, engine::FilterMode filterMode,
                       engine::TextureWrapMode wrapMode, FrameCallback onFrame, InfoCallback onInfo)
    : bytes_(std::move(bytes)),
      filter_mode_(filterMode),
      wrap_mode_(wrapMode),
      on_complete_(std::move(onComplete)),
      on_frame_(std::move(onFrame)),
      on_info_(std::move(onInfo)) {}

bool GifDecoder::Decodable(const std::vector<std::uint8_t>& bytes, const GifDecodeLimits& limits) {
  std::vector<std::string> warnings;
  std::optional<GifData> gif = ParseGifData(bytes.data(), bytes.size(), warnings);
  // The same two limits as in DecodeGif; a file without images counts 0 frames and is refused. The
  // LZW data is not decompressed here.
  return gif && !ScreenExceedsLimits(*gif, limits) && FramesWithinBudget(*gif, limits) > 0;
}

int GifDecoder::slot() const {
  std::lock_guard<std::mutex> guard(lock_);
  return slot_;
}

void GifDecoder::DecodeGif(int slot, DoneCallback onDone) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    slot_ = slot;
    on_done_ = std::move(onDone);
  }
  // A cancel that came before the decode began still holds.
  if (cancelled_) {
    // A cancel that finished before this call had no onDone to call. Going through Finish again
    // delivers the one just stored, while an onComplete already taken is not called twice.
    CancelGifDecode();
    return;
  }
  decoding_ = true;
  std::vector<std::string> warnings;
  std::optional<GifData> gif = ParseGifData(bytes_.data(), bytes_.size(), warnings);
  LogWarnings(warnings);
  if (gif && ScreenExceedsLimits(*gif, limits_)) {
    engine::Log::Warning("GIF is larger than the decode limits allow.");
    gif.reset();
  }
  if (!gif) {
    engine::Log::Warning("GIF file data set error.");
    Finish(nullptr, -1, 0, 0);
    return;
  }
  const int loopCount = LoopCountOf(*gif);
  InfoCallback onInfo;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Copied under the lock but called after its release, so the callback may itself use slot() or
    // CancelGifDecode(), which lock the same non-recursive mutex.
    onInfo = on_info_;
  }
  if (onInfo) {
    GifInfo info;
    info.m_TotalFrame = static_cast<int>(gif->images.size());
    info.m_LoopCount = loopCount;
    info.m_Width = gif->width;
    info.m_Height = gif->height;
    if (!gif->images.empty()) {
      info.m_DelaySec = FrameValuesOf(*gif, gif->images.front()).delaySeconds;
      info.m_FPS = 1.0f / info.m_DelaySec;
    }
    onInfo(info);
  }
  const std::size_t kept = FramesWithinBudget(*gif, limits_);
  if (kept < gif->images.size()) {
    engine::Log::Warning("GIF frames past the memory budget are left out: " +
                         std::to_string(gif->images.size() - kept) + " of " + std::to_string(gif->images.size()) + ".");
  }
  DecodeGifFrames(*gif, kept);
  if (cancelled_) {
    // Needed even when another thread made the cancel: a frame may have been added after that
    // thread emptied the list, and this call drops it.
    CancelGifDecode();
    return;
  }
  GifFrames frames;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Copies the pointers, so a cancel that clears frames_ while onComplete runs does not empty
    // the list it is reading.
    frames = frames_;
  }
  if (frames.empty()) {
    engine::Log::Warning("GIF texture decode error.");
    Finish(nullptr, 0, 0, 0);
    return;
  }
  Finish(&frames, loopCount, gif->width, gif->height);
}

void GifDecoder::DecodeGifFrames(const GifData& gif, std::size_t count) {
  GifComposer composer(gif);
  for (std::size_t index = 0; index < count; ++index) {
    const GifImageBlock& image = gif.images[index];
    if (cancelled_) break;
    if (frame_hook_) frame_hook_(static_cast<int>(index));
    std::vector<std::uint8_t> indices = DecodeImageIndices(image, ClipToScreen(image, gif.width, gif.height));
    GifFrameValues values = FrameValuesOf(gif, image);
    const std::vector<engine::Color32>& pixels = composer.Compose(image, indices, values);
    if (cancelled_) break;
    auto frame = std::make_shared<GifFrame>(pixels, gif.width, gif.height, values.delaySeconds, filter_mode_,
                                            wrap_mode_, shared_texture_);
    FrameCallback onFrame;
    {
      std::lock_guard<std::mutex> guard(lock_);
      frames_.push_back(frame);
      onFrame = on_frame_;
    }
    if (onFrame && !cancelled_) onFrame(std::move(frame));
  }
}

void GifDecoder::Finish(const GifFrames* frames, int loopCount, int width, int height) {
  CompleteCallback onComplete;
  DoneCallback onDone;
  int slot;
  {
    std::lock_guard<std::mutex> guard(lock_);
    onComplete = std::move(on_complete_);
    // A moved-from std::function has an unspecified value; null makes the next Finish see it as
    // taken.
    on_complete_ = nullptr;
    onDone = std::move(on_done_);
    on_done_ = nullptr;
    slot = slot_;
  }
  decoding_ = false;
  if (onComplete) onComplete(frames, loopCount, width, height);
  if (onDone) onDone(slot);
}

void GifDecoder::CancelGifDecode() {
  cancelled_ = true;
  Finish(nullptr, 0, 0, 0);
  ReleaseGifFrames();
}

void GifDecoder::ReleaseGifFrames() {
  // Frames already handed out are their receiver's; only our references go.
  std::lock_guard<std::mutex> guard(lock_);
  frames_.clear();
}

}  // namespace QOR

/*
 * Puts a static picture or a playing GIF on an Image component. SetUrl picks the path by the
 * address and asks WebImageManager for a sprite or for GIF bytes; the callbacks compare
 * current_url_ to drop answers that come too late. GIF bytes go to a decoder on GifDecodeThread,
 * which fills a GifSink frame by frame, and Update takes frames from that sink when they are due.
 * The sink is shared with the decoder's callbacks, so its fields are touched under its lock, while
 * the sprite index, timing and speed belong to the view alone.
 */
#include "app/images/WebImage.h"

#include <cmath>

#include "app/images/GifDecodeThread.h"
#include "app/images/WebImageManager.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace QOR {
namespace {

// Case-sensitive match on the last four characters; the choice between the static and the GIF path
// rests on it.
bool IsGifAddress(const std::string& url) { return url.ends_with(".gif"); }

}  // namespace

// The wider ratio decides which side fills the box. A 400x200 picture in a 100x100 box has ratio 2
// against 1 and becomes 100x50; a 200x400 one becomes 50x100. The first check also keeps the
// divisions away from zero.
engine::Vector2 WebImage::FitSize(engine::Vector2 size, engine::Vector2 box) {
  if (size.x <= 0 || size.y <= 0 || box.x <= 0 || box.y <= 0) return {0, 0};
  if (size.x / size.y > box.x / box.y) return {box.x, size.y * box.x / size.x};
  return {size.x * box.y / size.y, box.y};
}

void WebImage::Start() { image(); }

// Looked up on first use and again while the handle is empty. It can return null when there is no
// Image, so callers check.
engine::Image* WebImage::image() {
  if (!image_) image_ = GetComponent<engine::Image>();
  return image_.Get();
}

// Detaches the sink and removes the decoder, so that decoding does not go on for a view that is
// gone.
void WebImage::OnDestroy() { Clear(true); }

void WebImage::SetUrl(const std::string& url, float width, float height) {
  // Stored before the request, since ApplySize reads it when the picture arrives. It stays set for
  // later calls of the other overload too.
  target_size_ = engine::Vector2{width, height};
  SetUrl(url, false);
}

void WebImage::SetUrl(const std::string& url, bool setNativeSize) {
  if (url.empty()) return;
  set_native_size_ = setNativeSize;
  // The callbacks hold a handle instead of this, because the component may be destroyed before the
  // answer comes.
  engine::Handle<WebImage> self(this);
  if (!IsGifAddress(url)) {
    // A static picture replaces a GIF, which would otherwise keep drawing over it.
    ClearGif();
    // Set before the request: the callback compares against it and would drop its own picture if
    // it still held the former address.
    current_url_ = url;
    WebImageManager::Instance()->LoadImage(
        url,
        [self, url](std::shared_ptr<engine::Sprite> sprite) {
          if (!self || !sprite || self->current_url_ != url) return;
          self->ShowSprite(sprite);
          self->ApplySize({sprite->rect().width, sprite->rect().height});
        },
        gameObject());
    return;
  }
  // The same GIF again only resumes play, keeping the frames decoded so far.
  if (current_url_ == url) {
    Resume();
    return;
  }
  // Another GIF: the old one's decoder and frames go first.
  ClearGif();
  current_url_ = url;
  WebImageManager::Instance()->LoadGif(
      url,
      [self, url](const std::vector<std::uint8_t>& bytes) {
        // Bytes for an address the view has moved on from are dropped.
        if (!self || self->current_url_ != url) return;
        self->gif_bytes_ = bytes;
        self->StartGifDecode(bytes);
      },
      gameObject());
}

void WebImage::ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) {
  current_sprite_ = sprite;
  if (auto* img = image()) img->set_sprite(sprite);
}

// Native size wins over a target size, and with neither the rect is left alone. Callers show the
// sprite first, so the image already has it here.
void WebImage::ApplySize(engine::Vector2 size) {
  auto* img = image();
  if (!img) return;
  if (set_native_size_) {
    img->SetNativeSize();
  } else if (target_size_) {
    if (auto* rect = img->rectTransform()) rect->set_sizeDelta(FitSize(size, *target_size_));
  }
}

void WebImage::StartGifDecode(const std::vector<std::uint8_t>& bytes) {
  // The decoder's callbacks capture the sink and not the view, so they stay valid after the view
  // has let go of it.
  auto sink = std::make_shared<GifSink>();
  sink_ = sink;
  sprite_index_ = -1;
  next_frame_time_ = 0;
  decoder_ = std::make_shared<GifDecoder>(
      bytes,
      [sink](const GifFrames* frames, int loopCount, int width, int height) {
        if (!frames) return;
        std::lock_guard<std::mutex> guard(sink->lock);
        sink->loopCount = loopCount;
        sink->width = width;
        sink->height = height;
      },
      m_filterMode, m_wrapMode,
      [sink](std::shared_ptr<GifFrame> frame) {
        std::lock_guard<std::mutex> guard(sink->lock);
        if (sink->detached) return;
        // Play starts with the first decoded frame, before the rest are ready. Resizing touches
        // the UI, so the callback only raises sizePending and leaves the work to Update.
        if (sink->firstFramePending) {
          sink->firstFramePending = false;
          sink->playing = true;
          sink->width = frame->width();
          sink->height = frame->height();
          sink->sizePending = true;
        }
        sink->frames.push_back(std::move(frame));
      },
      [sink](const GifInfo& info) {
        std::lock_guard<std::mutex> guard(sink->lock);
        sink->totalFrames = info.m_TotalFrame;
      });
  // Set before Submit, after which the worker may already be using the decoder.
  decoder_->set_sharedTexture(true);
  GifDecodeThread::Submit(decoder_, GifThreadPriority::BelowNormal);
}

// Runs before each new address and from Clear. Setting detached and taking the frames under one
// lock leaves a late frame two outcomes: it was added before the swap and is released below, or it
// sees detached and is dropped. A fresh sink then gives the next GIF clean state, with
// firstFramePending true again.
void WebImage::ClearGif() {
  if (decoder_) {
    GifDecodeThread::Remove(decoder_);
    decoder_.reset();
  }
  GifFrames frames;
  {
    std::lock_guard<std::mutex> guard(sink_->lock);
    sink_->detached = true;
    sink_->playing = false;
    frames.swap(sink_->frames);
  }
  // Released outside the lock, on a list the decoder's callbacks can no longer reach.
  for (auto& f : frames) f->Release();
  sink_ = std::make_shared<GifSink>();
  shared_texture_.reset();
  sprite_index_ = -1;
  next_frame_time_ = 0;
}

void WebImage::Clear(bool clearBytes) {
  StopAllCoroutines();
  if (clearBytes) gif_bytes_.clear();
  ClearGif();
  // With the address emptied, answers still on their way no longer match and are dropped.
  current_url_.clear();
}

void WebImage::Stop() {
  std::lock_guard<std::mutex> guard(sink_->lock);
  sink_->playing = false;
  sprite_index_ = 0;
}

void WebImage::Pause() {
  std::lock_guard<std::mutex> guard(sink_->lock);
  sink_->playing = false;
}

// next_frame_time_ is not moved on; after a long pause Update limits the lateness to one interval,
// so play does not race to catch up.
void WebImage::Resume() {
  std::lock_guard<std::mutex> guard(sink_->lock);
  sink_->playing = true;
}

bool WebImage::playing() const {
  std::lock_guard<std::mutex> guard(sink_->lock);
  return sink_->playing;
}

std::size_t WebImage::frameCount() const {
  std::lock_guard<std::mutex> guard(sink_->lock);
  return sink_->frames.size();
}

int WebImage::width() const {
  std::lock_guard<std::mutex> guard(sink_->lock);
  return sink_->width;
}

int WebImage::height() const {
  std::lock_guard<std::mutex> guard(sink_->lock);
  return sink_->height;
}

int WebImage::loopCount() const {
  std::lock_guard<std::mutex> guard(sink_->lock);
  return sink_->loopCount;
}

// Takes no lock itself: callers hold the sink's lock, which is not recursive. Index -1 reads frame
// 0, and a larger one wraps, so 7 of 5 frames reads frame 2.
float WebImage::IntervalOf(const GifFrames& frames, int index) const {
  if (frames.empty()) return 0.1f;
  const std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index) % frames.size();
  const float delay = frames[i]->delay();
  // The literal threshold lets a frame of 1/60 s play at 1/60 s.
  return delay <= 0.0166f ? 0.1f : delay;
}

float WebImage::interval() const {
  std::lock_guard<std::mutex> guard(sink_->lock);
  return IntervalOf(sink_->frames, sprite_index_);
}

float WebImage::Now() const { return ignoreTimeScale ? engine::Time::unscaledTime() : engine::Time::time(); }

void WebImage::set_playbackSpeed(float speed) {
  const float old = interval() / playback_speed_;
  playback_speed_ = std::max(0.01f, speed);
  const float now = Now();
  const float share = now < next_frame_time_ && old > 0 ? (next_frame_time_ - now) / old : 0;
  next_frame_time_ = now + interval() / playback_speed_ * share;
}

void WebImage::Update() {
  std::shared_ptr<GifFrame> frame;
  bool applySize = false;
  {
    std::lock_guard<std::mutex> guard(sink_->lock);
    if (!sink_->playing) return;
    const float now = Now();
    // Lateness is taken off the next wait to keep the pace: due at 5.00, stepped at 5.03 with 0.1
    // s frames at speed 1, the next is due at 5.10. A negative value means the frame is not due
    // yet.
    const float late = std::min(now - next_frame_time_, IntervalOf(sink_->frames, sprite_index_));
    if (!(late >= 0)) return;
    const int count = static_cast<int>(sink_->frames.size());
    // count grows while decoding goes on, so the wrap is at the end of the frames decoded so far.
    sprite_index_ = sprite_index_ + 1 >= count ? 0 : sprite_index_ + 1;
    next_frame_time_ = now + IntervalOf(sink_->frames, sprite_index_) / playback_speed_ - late;
    if (sprite_index_ < count) frame = sink_->frames[static_cast<std::size_t>(sprite_index_)];
    applySize = frame && sink_->sizePending;
    if (applySize) sink_->sizePending = false;
  }
  // The frame is shown after the lock is released, so that drawing does not hold up the decoder's
  // callbacks; the shared_ptr keeps it alive meanwhile.
  if (!frame) return;
  ShowSprite(frame->SharedSprite(shared_texture_));
  if (applySize) ApplySize({static_cast<float>(frame->width()), static_cast<float>(frame->height())});
}

}  // namespace QOR

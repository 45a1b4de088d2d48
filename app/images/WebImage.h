#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/images/GifDecoder.h"
#include "app/images/GifFrame.h"
#include "engine/core/Math.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Image.h"

namespace QOR {

// Shows a picture or an animated GIF by address on the image beside it.
class WebImage : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "WebImage"; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetUrl(const std::string& url, bool setNativeSize = false);
  void SetUrl(const std::string& url, float width, float height);
  void Stop();
  void Pause();
  void Resume();
  void ClearBytes() { gif_bytes_.clear(); }
  void Clear(bool clearBytes);

  int width() const;
  int height() const;
  int loopCount() const;
  // The current frame's display time: 0.1 s without frames or for delays of
  // at most 0.0166 s.
  float interval() const;
  float playbackSpeed() const { return playback_speed_; }
  void set_playbackSpeed(float speed);

  bool ignoreTimeScale = false;
  engine::FilterMode m_filterMode = engine::FilterMode::Bilinear;
  engine::TextureWrapMode m_wrapMode = engine::TextureWrapMode::Clamp;

  const std::string& currentUrl() const { return current_url_; }
  bool playing() const;
  int spriteIndex() const { return sprite_index_; }
  std::size_t frameCount() const;
  const std::vector<std::uint8_t>& gifBytes() const { return gif_bytes_; }
  const std::shared_ptr<engine::Texture2D>& sharedTexture() const { return shared_texture_; }
  bool decoding() const { return decoder_ != nullptr && decoder_->decoding(); }

  // Picture fitted into box keeping its aspect; a zero box or size gives zero.
  static engine::Vector2 FitSize(engine::Vector2 size, engine::Vector2 box);

 private:
  // What the decoding worker hands over; Clear detaches it, and whatever
  // arrives after that is dropped here.
  struct GifSink {
    std::mutex lock;
    bool detached = false;
    GifFrames frames;
    bool playing = false;
    bool firstFramePending = true;
    bool sizePending = false;
    int width = 0, height = 0, loopCount = 0, totalFrames = 0;
  };

  engine::Image* image();
  void ShowSprite(const std::shared_ptr<engine::Sprite>& sprite);
  void ApplySize(engine::Vector2 size);
  void StartGifDecode(const std::vector<std::uint8_t>& bytes);
  void ClearGif();
  float Now() const;
  float IntervalOf(const GifFrames& frames, int index) const;

  engine::Handle<engine::Image> image_;
  std::string current_url_;
  std::vector<std::uint8_t> gif_bytes_;
  std::shared_ptr<GifDecoder> decoder_;
  std::shared_ptr<GifSink> sink_ = std::make_shared<GifSink>();
  // -1: the first step shows frame 0.
  int sprite_index_ = -1;
  float next_frame_time_ = 0;
  float playback_speed_ = 1;
  std::shared_ptr<engine::Texture2D> shared_texture_;
  std::shared_ptr<engine::Sprite> current_sprite_;
  bool set_native_size_ = false;
  std::optional<engine::Vector2> target_size_;
};

}  // namespace QOR

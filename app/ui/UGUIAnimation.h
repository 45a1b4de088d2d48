/*
 * Holds the frames, settings and playback state of a sprite animation, which Update advances while
 * IsPlaying is set.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Image.h"

namespace QOR {

// Plays sprite frames on the image beside it, FPS frames a second.
class UGUIAnimation : public engine::Component {
 public:
  static constexpr const char* kTypeName = "UGUIAnimation";
  const char* TypeName() const override { return kTypeName; }

  std::vector<std::shared_ptr<engine::Sprite>> SpriteFrames;
  // At zero or below no steps are made, though IsPlaying keeps its value.
  float FPS = 5;
  bool Foward = true;
  bool AutoPlay = false;
  bool Loop = false;
  bool IsPlaying = false;
  bool Snap = true;
  // Called when a step passes either end with Loop off; Rewind replaces it.
  std::function<void()> onFinished;

  int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }
  int frameIndex() const { return frame_index_; }

  void Start() override;
  void Update() override;
  void Play();
  void PlayReverse();
  // Keeps index and direction, so Resume continues from the same frame.
  void Pause() { IsPlaying = false; }
  void Resume() { IsPlaying = true; }
  void Stop();
  void Rewind(std::function<void()> action);

 private:
  engine::Image* image();
  // Shows frame i when there is one.
  void Show(int i);
  void Finish();

  engine::Handle<engine::Image> image_;
  // Equals FrameCount() right after PlayReverse, so check the range before indexing with it.
  int frame_index_ = 0;
  float elapsed_ = 0;
};

}  // namespace QOR

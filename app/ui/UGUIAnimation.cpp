/*
 * Steps through a list of sprites by time and shows the current one as the image's override
 * sprite. Update moves the index; the playback methods set the index, direction and playing flag
 * it works from.
 */
#include "app/ui/UGUIAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace QOR {

engine::Image* UGUIAnimation::image() {
  if (!image_) image_ = GetComponent<engine::Image>();
  return image_.Get();
}

void UGUIAnimation::Start() {
  image();
  IsPlaying = AutoPlay;
  if (AutoPlay) Foward = true;
}

void UGUIAnimation::Show(int i) {
  if (i < 0 || i >= FrameCount()) return;
  if (auto* img = image()) img->set_overrideSprite(SpriteFrames[static_cast<std::size_t>(i)]);
}

void UGUIAnimation::Finish() {
  // Cleared before the callback, so a callback that starts playback again is not undone.
  IsPlaying = false;
  if (onFinished) onFinished();
}

void UGUIAnimation::Update() {
  // No frame rate, no steps.
  if (!IsPlaying || SpriteFrames.empty() || !(FPS > 0)) return;
  elapsed_ += engine::Time::deltaTime();
  if (!(elapsed_ > 1.0f / FPS)) return;
  // Zeroed rather than reduced, so a long frame still advances one step at most.
  elapsed_ = 0;
  frame_index_ += Foward ? 1 : -1;
  if (frame_index_ >= FrameCount()) {
    if (!Loop) return Finish();
    frame_index_ = 0;
  } else if (frame_index_ < 0) {
    if (!Loop) return Finish();
    frame_index_ = FrameCount() - 1;
  }
  Show(frame_index_);
}

void UGUIAnimation::Play() {
  IsPlaying = true;
  Foward = true;
}

void UGUIAnimation::PlayReverse() {
  IsPlaying = true;
  Foward = false;
  // One past the end, so the first reverse step lands on the last frame: 8 goes to 7.
  frame_index_ = FrameCount();
}

void UGUIAnimation::Stop() {
  frame_index_ = 0;
  Show(0);
  IsPlaying = false;
}

void UGUIAnimation::Rewind(std::function<void()> action) {
  onFinished = std::move(action);
  frame_index_ = 0;
  Show(0);
  IsPlaying = true;
  Foward = true;
}

}  // namespace QOR

#pragma once
#include <cstdint>
#include <vector>

#include "app/images/GifData.h"

namespace QOR {

// What one image block takes from its graphic control and the tables.
struct GifFrameValues {
  float delaySeconds = 1.0f / 60.0f;
  int transparentIndex = -1;
  int disposal = 0;
  const GifColorTable* table = nullptr;  // local, else global, else none
};

GifFrameValues FrameValuesOf(const GifData& gif, const GifImageBlock& image);
// The control's delay; 0.1 s for a delay of 0, 1/60 s without a control.
float FrameDelaySeconds(const GifGraphicControl* control);

// The logical screen as the images are drawn onto it one after another:
// the previous frame's disposal is applied first (2 restores the background
// in its rectangle, 3 restores what was there before it), then the image,
// clipped to the screen, with its transparent pixels showing what is below.
class GifComposer {
 public:
  explicit GifComposer(const GifData& gif);

  // indices: the image's indices inside its part of the screen
  // (ClipToScreen, DecodeImageArea), in row order; fewer draw nothing.
  // Returns the whole screen, row 0 at the bottom.
  const std::vector<engine::Color32>& Compose(const GifImageBlock& image, const std::vector<std::uint8_t>& indices,
                                              const GifFrameValues& values);

 private:
  void ApplyPreviousDisposal();
  void Draw(const std::vector<std::uint8_t>& indices, const GifFrameValues& values, const GifArea& area);

  const GifData& gif_;
  int width_;
  int height_;
  std::vector<engine::Color32> canvas_;
  std::vector<engine::Color32> saved_;
  GifArea previous_area_;
  int previous_disposal_ = 0;
  int previous_transparent_ = -1;
};

}  // namespace QOR

#include "app/images/GifComposer.h"

#include <algorithm>

namespace QOR {

float FrameDelaySeconds(const GifGraphicControl* control) {
  if (!control) return 1.0f / 60.0f;
  float seconds = control->delay / 100.0f;
  return seconds <= 0 ? 0.1f : seconds;
}

GifFrameValues FrameValuesOf(const GifData& gif, const GifImageBlock& image) {
  GifFrameValues values;
  const GifGraphicControl* control =
      image.controlIndex >= 0 ? &gif.graphicControls[static_cast<std::size_t>(image.controlIndex)] : nullptr;
  values.delaySeconds = FrameDelaySeconds(control);
  if (control) {
    values.disposal = control->disposalMethod;
    if (control->transparentFlag) values.transparentIndex = control->transparentIndex;
  }
  if (image.localTableFlag) {
    values.table = &image.localTable;
  } else if (gif.globalTableFlag) {
    values.table = &gif.globalTable;
  }
  return values;
}

GifComposer::GifComposer(const GifData& gif)
    : gif_(gif),
      width_(gif.width),
      height_(gif.height),
      canvas_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

void GifComposer::ApplyPreviousDisposal() {
  if (previous_disposal_ == 3 && !saved_.empty()) {
    canvas_.swap(saved_);
    saved_.clear();
    return;
  }
  if (previous_disposal_ != 2) return;
  engine::Color32 background{0, 0, 0, 0};
  if (gif_.globalTableFlag && gif_.backgroundIndex < gif_.globalTable.size()) {
    background = gif_.globalTable[gif_.backgroundIndex];
    if (gif_.backgroundIndex == previous_transparent_) background.a = 0;
  }
  for (int y = previous_area_.top; y < previous_area_.bottom; ++y) {
    engine::Color32* row = canvas_.data() + static_cast<std::size_t>(height_ - 1 - y) * width_;
    std::fill(row + previous_area_.left, row + previous_area_.right, background);
  }
}

void GifComposer::Draw(const std::vector<std::uint8_t>& indices, const GifFrameValues& values, const GifArea& area) {
  if (!values.table) return;
  const engine::Color32* table = values.table->data();
  const int tableSize = static_cast<int>(values.table->size());
  const int transparent = values.transparentIndex;
  const int spanWidth = area.width();
  for (int y = area.top; y < area.bottom; ++y) {
    const std::uint8_t* src = indices.data() + static_cast<std::size_t>(y - area.top) * spanWidth;
    engine::Color32* dst = canvas_.data() + static_cast<std::size_t>(height_ - 1 - y) * width_ + area.left;
    for (int x = 0; x < spanWidth; ++x) {
      const int index = src[x];
      if (index != transparent && index < tableSize) dst[x] = table[index];
    }
  }
}

const std::vector<engine::Color32>& GifComposer::Compose(const GifImageBlock& image,
                                                         const std::vector<std::uint8_t>& indices,
                                                         const GifFrameValues& values) {
  ApplyPreviousDisposal();
  if (values.disposal == 3) saved_ = canvas_;
  const GifArea area = ClipToScreen(image, width_, height_);
  if (indices.size() >= area.pixels()) Draw(indices, values, area);
  previous_area_ = area;
  previous_disposal_ = values.disposal;
  previous_transparent_ = values.transparentIndex;
  return canvas_;
}

}  // namespace QOR

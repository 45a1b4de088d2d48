#include "bench/GifReference.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace gifref {
namespace {

struct Source {
  const std::vector<std::uint8_t>* bytes;
  std::size_t pos = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int n) {
  auto* src = static_cast<Source*>(gif->UserData);
  std::size_t left = src->bytes->size() - src->pos;
  std::size_t take = std::min<std::size_t>(left, static_cast<std::size_t>(n));
  std::memcpy(out, src->bytes->data() + src->pos, take);
  src->pos += take;
  return static_cast<int>(take);
}

}  // namespace

Frames DecodeWithGiflib(const std::vector<std::uint8_t>& bytes) {
  Frames out;
  Source src{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&src, ReadFromMemory, &error);
  if (!gif) return out;
  if (DGifSlurp(gif) != GIF_OK || gif->SWidth <= 0 || gif->SHeight <= 0) {
    DGifCloseFile(gif, &error);
    return out;
  }
  const int W = gif->SWidth, H = gif->SHeight;
  out.width = W;
  out.height = H;
  // Top-down canvas; flipped when a frame is taken.
  std::vector<engine::Color32> canvas(static_cast<std::size_t>(W) * H), saved;
  int prevDisposal = 0, prevTransparent = -1;
  int pl = 0, pt = 0, pr = 0, pb = 0;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    int disposal = gcb.DisposalMode <= 3 ? gcb.DisposalMode : 0;
    if (prevDisposal == 3 && !saved.empty()) {
      canvas.swap(saved);
      saved.clear();
    } else if (prevDisposal == 2) {
      engine::Color32 bg{0, 0, 0, 0};
      const ColorMapObject* global = gif->SColorMap;
      if (global && gif->SBackGroundColor < global->ColorCount) {
        const GifColorType& c = global->Colors[gif->SBackGroundColor];
        bg = {c.Red, c.Green, c.Blue, static_cast<std::uint8_t>(gif->SBackGroundColor == prevTransparent ? 0 : 255)};
      }
      for (int y = pt; y < pb; ++y)
        for (int x = pl; x < pr; ++x) canvas[static_cast<std::size_t>(y) * W + x] = bg;
    }
    if (disposal == 3) saved = canvas;
    const GifImageDesc& d = image.ImageDesc;
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    const int l = std::min(d.Left, W), t = std::min(d.Top, H);
    const int r = std::min(d.Left + d.Width, W), b = std::min(d.Top + d.Height, H);
    if (map) {
      for (int y = t; y < b; ++y) {
        for (int x = l; x < r; ++x) {
          int index = image.RasterBits[static_cast<std::size_t>(y - d.Top) * d.Width + (x - d.Left)];
          if (index == gcb.TransparentColor || index >= map->ColorCount) continue;
          const GifColorType& c = map->Colors[index];
          canvas[static_cast<std::size_t>(y) * W + x] = {c.Red, c.Green, c.Blue, 255};
        }
      }
    }
    pl = l, pt = t, pr = r, pb = b;
    prevDisposal = disposal;
    prevTransparent = gcb.TransparentColor;
    std::vector<engine::Color32> frame(canvas.size());
    for (int y = 0; y < H; ++y)
      std::copy_n(canvas.begin() + static_cast<std::ptrdiff_t>(y) * W, W,
                  frame.begin() + static_cast<std::ptrdiff_t>(H - 1 - y) * W);
    out.frames.push_back(std::move(frame));
  }
  DGifCloseFile(gif, &error);
  out.ok = true;
  return out;
}

}  // namespace gifref

#pragma once
#include <chrono>
#include <cstddef>

#include "app/images/GifData.h"

namespace QOR {

// Limits of the picture downloads and of what the pictures may hold.
struct WebImageOptions {
  // A static picture of more pixels is refused: the budget of one GIF frame.
  std::size_t maxPicturePixels = GifDecodeLimits{}.maxFramePixels;
  // Decoded pictures kept in memory, counted by their pixels' bytes; the
  // least recently used go first.
  std::size_t memoryCacheBytes = 64u * 1024u * 1024u;
  // Every download, static or GIF: reaching the server, and the whole transfer.
  std::chrono::milliseconds connectTimeout{10000};
  std::chrono::milliseconds transferTimeout{30000};
};

}  // namespace QOR

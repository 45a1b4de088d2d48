#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/images/SpriteCache.h"
#include "app/images/WebImageOptions.h"
#include "engine/core/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/MonoBehaviour.h"

namespace QOR {

// Downloads pictures by address, one at a time per kind, keeps the sprites
// made in this run up to a memory budget, and keeps a copy of each picture on
// disk for later runs. A failed download, or a requester destroyed meanwhile,
// gets no callback; every download ends at its time limits, and the next
// then starts.
class WebImageManager : public engine::MonoBehaviour {
 public:
  using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;
  using BytesCallback = std::function<void(const std::vector<std::uint8_t>&)>;

  const char* TypeName() const override { return "WebImageManager"; }
  // Made on a kept-across-loads "[WebImageManager]" object when missing.
  static WebImageManager* Instance();

  void Awake() override;
  void OnDestroy() override;

  // An empty url gets a null sprite at once.
  void LoadImage(const std::string& url, SpriteCallback callback, engine::GameObject* context);
  // An empty url fails at once, without a fetch and without a callback.
  void LoadGif(const std::string& url, BytesCallback callback, engine::GameObject* context);

  const WebImageOptions& options() const { return options_; }
  void set_options(const WebImageOptions& options);

  const std::string& cacheFolder() const { return cache_folder_; }
  std::string ImageCachePath(const std::string& url) const;
  static std::string GifCachePath(const std::string& url);
  std::size_t spriteCacheSize() const { return sprite_cache_.size(); }
  std::size_t spriteCacheBytes() const { return sprite_cache_.bytes(); }

 private:
  struct Task {
    std::string Url;
    SpriteCallback callback;
    engine::Handle<engine::GameObject> context;
  };
  struct GifTask {
    std::string Url;
    BytesCallback callback;
    engine::Handle<engine::GameObject> context;
  };

  void PumpImages();
  void PumpGifs();
  engine::Routine FetchImage(std::string url);
  engine::Routine FetchGif(std::string url);
  std::shared_ptr<engine::WebRequestOperation> Download(const std::string& url) const;
  // Null, with a warning, for bytes that are no picture or one over the budget.
  std::shared_ptr<engine::Texture2D> DecodePicture(const std::string& url, std::span<const std::uint8_t> bytes) const;
  // The picture of an earlier run; a cache file that gives none is removed.
  std::shared_ptr<engine::Texture2D> ReadImageCache(const std::string& url) const;
  void WriteImageCache(const std::string& url, std::span<const std::uint8_t> body,
                       const engine::Texture2D& texture) const;
  // The GIF of an earlier run; a cache file that would not decode is removed.
  std::optional<std::vector<std::uint8_t>> ReadGifCache(const std::string& url) const;
  void OnImageDownloaded(const std::string& url, std::shared_ptr<engine::Texture2D> texture);
  void OnGifDownloaded(const std::string& url, const std::vector<std::uint8_t>* bytes);

  WebImageOptions options_;
  std::string cache_folder_;
  SpriteCache sprite_cache_{options_.memoryCacheBytes};
  std::vector<Task> image_queue_;
  bool image_loading_ = false;
  std::vector<GifTask> gif_queue_;
  bool gif_loading_ = false;
};

}  // namespace QOR

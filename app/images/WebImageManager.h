#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/routine/MonoBehaviour.h"

namespace QOR {

// Downloads pictures by address, one at a time per kind, keeps every sprite
// made in this run, and keeps a copy of each picture on disk for later runs.
// A failed download, or a requester destroyed meanwhile, gets no callback.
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

  const std::string& cacheFolder() const { return cache_folder_; }
  std::string ImageCachePath(const std::string& url) const;
  static std::string GifCachePath(const std::string& url);
  std::size_t spriteCacheSize() const { return sprite_cache_.size(); }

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
  void OnImageDownloaded(const std::string& url, std::shared_ptr<engine::Texture2D> texture, bool fromDisk);
  void OnGifDownloaded(const std::string& url, const std::vector<std::uint8_t>* bytes);

  std::string cache_folder_;
  std::map<std::string, std::shared_ptr<engine::Sprite>> sprite_cache_;
  std::vector<Task> image_queue_;
  bool image_loading_ = false;
  std::vector<GifTask> gif_queue_;
  bool gif_loading_ = false;
};

}  // namespace QOR

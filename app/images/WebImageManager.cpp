#include "app/images/WebImageManager.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "app/images/FileUtil.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/SafeFile.h"
#include "sdk/util/StringCategory.h"
#include "sdk/util/Utils.h"

namespace QOR {
namespace {

engine::Handle<WebImageManager>& SharedInstance() {
  static engine::Handle<WebImageManager>& instance = []() -> engine::Handle<WebImageManager>& {
    static engine::Handle<WebImageManager> h;
    engine::Engine::RegisterReset([] { h.Reset(); });
    return h;
  }();
  return instance;
}

// The tasks for url, newest first, taken out of the queue.
template <class T>
std::vector<T> TakeTasks(std::vector<T>& queue, const std::string& url) {
  auto matching = std::stable_partition(queue.begin(), queue.end(), [&](const T& t) { return t.Url != url; });
  std::vector<T> taken(std::make_move_iterator(matching), std::make_move_iterator(queue.end()));
  queue.erase(matching, queue.end());
  std::reverse(taken.begin(), taken.end());
  return taken;
}

}  // namespace

WebImageManager* WebImageManager::Instance() {
  auto& instance = SharedInstance();
  if (!instance) {
    auto* go = engine::GameObject::Create("[WebImageManager]");
    engine::DontDestroyOnLoad(go);
    instance = go->AddComponent<WebImageManager>();
  }
  return instance.Get();
}

void WebImageManager::Awake() {
  cache_folder_ = engine::Application::persistentDataPath() + "/ImageCache";
  auto& instance = SharedInstance();
  if (!instance) instance = this;
}

void WebImageManager::OnDestroy() {
  auto& instance = SharedInstance();
  if (instance.Get() == this) instance.Reset();
}

std::string WebImageManager::ImageCachePath(const std::string& url) const {
  return cache_folder_ + "/" + Utils::MD5String(url) + ".png";
}

std::string WebImageManager::GifCachePath(const std::string& url) {
  return engine::Application::persistentDataPath() + "/" + StringCategory::MD5(url) + ".bat";
}

void WebImageManager::LoadImage(const std::string& url, SpriteCallback callback, engine::GameObject* context) {
  if (url.empty()) {
    if (callback) callback(nullptr);
    return;
  }
  image_queue_.push_back({url, std::move(callback), context});
  PumpImages();
}

void WebImageManager::LoadGif(const std::string& url, BytesCallback callback, engine::GameObject* context) {
  if (url.empty()) return;
  gif_queue_.push_back({url, std::move(callback), context});
  PumpGifs();
}

void WebImageManager::PumpImages() {
  if (image_loading_ || image_queue_.empty()) return;
  image_loading_ = true;
  StartCoroutine(FetchImage(image_queue_.front().Url));
}

void WebImageManager::PumpGifs() {
  if (gif_loading_ || gif_queue_.empty()) return;
  gif_loading_ = true;
  StartCoroutine(FetchGif(gif_queue_.front().Url));
}

engine::Routine WebImageManager::FetchImage(std::string url) {
  // A sprite made in this run is served as it is, a picture of an earlier
  // run from its cache file, anything else from the network.
  if (sprite_cache_.contains(url)) {
    co_await engine::NextFrame{};
    OnImageDownloaded(url, nullptr, true);
    co_return;
  }
  std::vector<std::uint8_t> bytes;
  bool fromDisk = engine::SafeFile::ReadAll(ImageCachePath(url), bytes);
  bool ok = fromDisk;
  if (fromDisk) {
    co_await engine::NextFrame{};
  } else {
    auto op = engine::WebRequest::Get(url).Send();
    co_await op;
    ok = op->result() == engine::WebRequestOperation::Result::Success;
    if (ok) bytes.assign(op->data().begin(), op->data().end());
  }
  std::shared_ptr<engine::Texture2D> texture;
  if (ok) {
    texture = std::make_shared<engine::Texture2D>(0, 0);
    // A body that is not a picture is a failed download.
    if (!texture->LoadImage(bytes)) texture.reset();
  }
  OnImageDownloaded(url, std::move(texture), fromDisk);
}

void WebImageManager::OnImageDownloaded(const std::string& url, std::shared_ptr<engine::Texture2D> texture,
                                        bool fromDisk) {
  image_loading_ = false;
  std::shared_ptr<engine::Sprite> sprite;
  if (auto it = sprite_cache_.find(url); it != sprite_cache_.end()) {
    sprite = it->second;  // a texture decoded meanwhile goes with this scope
  } else if (texture) {
    sprite = engine::Sprite::Create(
        texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        {0.5f, 0.5f});
    if (sprite) {
      sprite_cache_[url] = sprite;
      if (!fromDisk) FileUtil::Instance().WriteAllBytesSafe(ImageCachePath(url), texture->EncodeToPNG());
    }
  }
  for (auto& task : TakeTasks(image_queue_, url)) {
    if (sprite && task.context && task.callback) task.callback(sprite);
  }
  PumpImages();
}

engine::Routine WebImageManager::FetchGif(std::string url) {
  const std::string path = GifCachePath(url);
  if (auto cached = FileUtil::Instance().ReadAllBytesIfExists(path)) {
    OnGifDownloaded(url, &*cached);
    co_return;
  }
  auto op = engine::WebRequest::Get(url).Send();
  co_await op;
  if (op->result() != engine::WebRequestOperation::Result::Success) {
    OnGifDownloaded(url, nullptr);
    co_return;
  }
  std::vector<std::uint8_t> body(op->data().begin(), op->data().end());
  FileUtil::Instance().WriteAllBytesSafe(path, body);
  OnGifDownloaded(url, &body);
}

void WebImageManager::OnGifDownloaded(const std::string& url, const std::vector<std::uint8_t>* bytes) {
  gif_loading_ = false;
  for (auto& task : TakeTasks(gif_queue_, url)) {
    if (bytes && task.context && task.callback) task.callback(*bytes);
  }
  PumpGifs();
}

}  // namespace QOR

/*
 * Serves picture and GIF requests from caches or the network through two separate queues, each
 * with one fetch running at a time. LoadImage and LoadGif add a task and pump; the pump starts a
 * coroutine for the front address; OnImageDownloaded or OnGifDownloaded then clears the loading
 * flag, answers the tasks waiting for that address and pumps again. Static pictures are looked for
 * in the sprite cache, then on disk, then on the network, while GIFs have only the last two. Each
 * way out of a fetch has to reach its On...Downloaded method, or that queue stands still.
 */
#include "app/images/WebImageManager.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "app/images/FileUtil.h"
#include "app/images/GifDecoder.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/image/Texture2D.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/SafeFile.h"
#include "sdk/util/StringCategory.h"
#include "sdk/util/Utils.h"

namespace QOR {
namespace {

// A handle rather than a plain pointer, so a destroyed manager reads as empty and Instance makes a
// new one.
engine::Handle<WebImageManager>& SharedInstance() {
  static engine::PerEngine<engine::Handle<WebImageManager>> instance;
  return *instance;
}

bool IsPng(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The size is checked first because std::equal reads eight bytes from the start without knowing
  // where the span ends.
  return bytes.size() >= 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

// A cache file that gives no picture would fail in every later run.
void RemoveCacheFile(const std::string& path, const std::string& url) {
  engine::Log::Warning("web image: the cache file of " + url + " gives no picture; it is removed and fetched again");
  // With an error_code, remove reports failure without throwing; the result is ignored, as the
  // fetch goes on either way.
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

// The tasks for url, newest first, taken out of the queue.
template <class T>
std::vector<T> TakeTasks(std::vector<T>& queue, const std::string& url) {
  // The stable partition keeps the other addresses in their order. From A1, B1, A2, taking A
  // returns A2, A1 and leaves B1.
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

// Claims the shared slot only when it is empty, so a second manager does not displace the first.
// The cache folder is set here, and ImageCachePath depends on it.
void WebImageManager::Awake() {
  cache_folder_ = engine::Application::persistentDataPath() + "/ImageCache";
  auto& instance = SharedInstance();
  if (!instance) instance = this;
}

void WebImageManager::OnDestroy() {
  auto& instance = SharedInstance();
  // Only the manager that holds the slot empties it; destroying another one leaves it alone.
  if (instance.Get() == this) instance.Reset();
}

std::string WebImageManager::ImageCachePath(const std::string& url) const {
  // The hash turns an address of any length, slashes included, into a fixed-length file name.
  // Changing the scheme would leave files of earlier runs unfound.
  return cache_folder_ + "/" + Utils::MD5String(url) + ".png";
}

std::string WebImageManager::GifCachePath(const std::string& url) {
  // Lies directly in the data folder, not under cache_folder_, which is why this one can be
  // static.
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

// The task stays in the queue while its address is fetched, so requests for the same address made
// meanwhile are answered by the same fetch.
void WebImageManager::PumpImages() {
  if (image_loading_ || image_queue_.empty()) return;
  image_loading_ = true;
  // The coroutine takes the address by value, since the queue may move or drop this entry while it
  // is suspended.
  StartCoroutine(FetchImage(image_queue_.front().Url));
}

void WebImageManager::PumpGifs() {
  if (gif_loading_ || gif_queue_.empty()) return;
  gif_loading_ = true;
  StartCoroutine(FetchGif(gif_queue_.front().Url));
}

void WebImageManager::set_options(const WebImageOptions& options) {
  options_ = options;
  // Trims at once when the budget shrinks. The other limits are read when a download or a decode
  // starts.
  sprite_cache_.set_capacity(options_.memoryCacheBytes);
}

std::shared_ptr<engine::WebRequestOperation> WebImageManager::Download(const std::string& url) const {
  engine::WebRequest request = engine::WebRequest::Get(url);
  request.set_connectTimeout(options_.connectTimeout);
  request.set_transferTimeout(options_.transferTimeout);
  return request.Send();
}

// Used for both downloaded bytes and cache files, so the pixel limit holds for either source.
std::shared_ptr<engine::Texture2D> WebImageManager::DecodePicture(const std::string& url,
                                                                  std::span<const std::uint8_t> bytes) const {
  const auto size = engine::Texture2D::ReadImageSize(bytes.data(), bytes.size());
  if (!size) {
    engine::Log::Warning("web image: " + url + " is not a PNG or JPEG picture");
    return nullptr;
  }
  // Refused from its header, before a pixel of it is held.
  if (static_cast<std::size_t>(size->x) * static_cast<std::size_t>(size->y) > options_.maxPicturePixels) {
    engine::Log::Warning("web image: " + url + " is " + std::to_string(size->x) + "x" + std::to_string(size->y) +
                         " pixels, more than the " + std::to_string(options_.maxPicturePixels) +
                         " a picture may have; refused");
    return nullptr;
  }
  auto texture = std::make_shared<engine::Texture2D>(0, 0);
  if (!texture->LoadImage(bytes.data(), bytes.size())) {
    engine::Log::Warning("web image: " + url + " could not be decoded");
    return nullptr;
  }
  return texture;
}

std::shared_ptr<engine::Texture2D> WebImageManager::ReadImageCache(const std::string& url) const {
  const std::string path = ImageCachePath(url);
  std::vector<std::uint8_t> bytes;
  if (!engine::SafeFile::ReadAll(path, bytes)) return nullptr;
  auto texture = DecodePicture(url, bytes);
  // DecodePicture also gives null for a picture over the pixel limit, so lowering maxPicturePixels
  // makes larger cached pictures be deleted and downloaded again.
  if (!texture) RemoveCacheFile(path, url);
  return texture;
}

void WebImageManager::WriteImageCache(const std::string& url, std::span<const std::uint8_t> body,
                                      const engine::Texture2D& texture) const {
  // The file holds PNG data: a PNG as it came, saving a second copy of its
  // pixels for the encoder, anything else encoded from the texture.
  if (IsPng(body)) {
    FileUtil::Instance().WriteAllBytesSafe(ImageCachePath(url), body);
  } else {
    FileUtil::Instance().WriteAllBytesSafe(ImageCachePath(url), texture.EncodeToPNG());
  }
}

engine::Routine WebImageManager::FetchImage(std::string url) {
  // A sprite made in this run is served as it is, a picture of an earlier
  // run from its cache file, anything else from the network.
  if (sprite_cache_.Find(url)) {
    // A frame passes before the callbacks run, so a cached picture does not call back from inside
    // its own LoadImage, and requests queued in that frame are answered with it.
    co_await engine::NextFrame{};
    // The null texture is no failure here: OnImageDownloaded finds the sprite in the cache again.
    OnImageDownloaded(url, nullptr);
    co_return;
  }
  if (auto cached = ReadImageCache(url)) {
    co_await engine::NextFrame{};
    OnImageDownloaded(url, std::move(cached));
    co_return;
  }
  auto op = Download(url);
  co_await op;
  std::shared_ptr<engine::Texture2D> texture;
  if (op->result() != engine::WebRequestOperation::Result::Success) {
    engine::Log::Warning("web image: download of " + url + " failed: " + op->error());
  } else if ((texture = DecodePicture(url, op->data()))) {
    // Written before the texture is moved into OnImageDownloaded below. A failed download or
    // decode leaves texture null and writes nothing.
    WriteImageCache(url, op->data(), *texture);
  }
  OnImageDownloaded(url, std::move(texture));
}

void WebImageManager::OnImageDownloaded(const std::string& url, std::shared_ptr<engine::Texture2D> texture) {
  // Cleared before the callbacks, so a LoadImage made from one of them can start its fetch right
  // away.
  image_loading_ = false;
  // A texture decoded meanwhile for an address already served goes with this scope.
  std::shared_ptr<engine::Sprite> sprite = sprite_cache_.Find(url);
  if (!sprite && texture) {
    sprite = engine::Sprite::Create(
        texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        {0.5f, 0.5f});
    // The cache may refuse a sprite larger than its capacity; the local pointer still carries it
    // to the callbacks.
    sprite_cache_.Put(url, sprite);
  }
  // The tasks leave the queue before the first callback runs, so a callback can add new ones
  // without disturbing this loop. Tasks are also removed without a callback when there is no
  // sprite, so a failed address is not fetched again by itself.
  for (auto& task : TakeTasks(image_queue_, url)) {
    if (sprite && task.context && task.callback) task.callback(sprite);
  }
  PumpImages();
}

std::optional<std::vector<std::uint8_t>> WebImageManager::ReadGifCache(const std::string& url) const {
  const std::string path = GifCachePath(url);
  auto cached = FileUtil::Instance().ReadAllBytesIfExists(path);
  // Checked before use, so a damaged file leads to a new download instead of reaching the callers.
  if (cached && !GifDecoder::Decodable(*cached)) {
    RemoveCacheFile(path, url);
    cached.reset();
  }
  return cached;
}

engine::Routine WebImageManager::FetchGif(std::string url) {
  if (auto cached = ReadGifCache(url)) {
    // No frame is awaited here, unlike in FetchImage: the callbacks run before the coroutine first
    // suspends, so a caller should have its state ready before calling LoadGif.
    OnGifDownloaded(url, &*cached);
    co_return;
  }
  auto op = Download(url);
  co_await op;
  if (op->result() != engine::WebRequestOperation::Result::Success) {
    engine::Log::Warning("web image: download of " + url + " failed: " + op->error());
    OnGifDownloaded(url, nullptr);
    co_return;
  }
  std::vector<std::uint8_t> body(op->data().begin(), op->data().end());
  // Bytes that would not decode reach their callers, whose decoder says so,
  // but are not kept to fail again in every later run.
  if (GifDecoder::Decodable(body)) FileUtil::Instance().WriteAllBytesSafe(GifCachePath(url), body);
  OnGifDownloaded(url, &body);
}

// Null bytes mean the download failed: the waiting tasks are dropped and the queue moves on. The
// vector belongs to the calling coroutine, so a callback that needs the bytes later has to copy
// them.
void WebImageManager::OnGifDownloaded(const std::string& url, const std::vector<std::uint8_t>* bytes) {
  gif_loading_ = false;
  for (auto& task : TakeTasks(gif_queue_, url)) {
    if (bytes && task.context && task.callback) task.callback(*bytes);
  }
  PumpGifs();
}

}  // namespace QOR

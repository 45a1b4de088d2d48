/*
 * Keeps a list of entries in order of use and an index by address into it; the two change
 * together, and bytes_ stays the sum of the entries' sizes. Find and Put move an entry to the
 * front, and Trim drops entries from the back.
 */
#include "app/images/SpriteCache.h"

namespace QOR {

std::size_t SpriteCache::BytesOf(const engine::Sprite& sprite) {
  const auto& texture = sprite.texture();
  if (!texture) return 0;
  return static_cast<std::size_t>(texture->width()) * texture->height() * sizeof(engine::Color32);
}

std::shared_ptr<engine::Sprite> SpriteCache::Find(const std::string& url) {
  auto it = index_.find(url);
  if (it == index_.end()) return nullptr;
  // splice moves the node without invalidating its iterator, so index_ needs no update.
  order_.splice(order_.begin(), order_, it->second);
  return it->second->sprite;
}

void SpriteCache::Put(const std::string& url, std::shared_ptr<engine::Sprite> sprite) {
  // The old entry goes first, so a null or oversized sprite still removes what was kept under the
  // address.
  if (auto it = index_.find(url); it != index_.end()) {
    bytes_ -= it->second->bytes;
    order_.erase(it->second);
    index_.erase(it);
  }
  if (!sprite) return;
  const std::size_t bytes = BytesOf(*sprite);
  if (bytes > capacity_) return;
  // The check above keeps this subtraction from wrapping below zero. With capacity 100 and 30 new
  // bytes, the rest is trimmed to 70.
  Trim(capacity_ - bytes);
  order_.push_front({url, std::move(sprite), bytes});
  index_[url] = order_.begin();
  bytes_ += bytes;
}

void SpriteCache::set_capacity(std::size_t bytes) {
  capacity_ = bytes;
  Trim(capacity_);
}

void SpriteCache::Trim(std::size_t room) {
  while (bytes_ > room && !order_.empty()) {
    bytes_ -= order_.back().bytes;
    // The key is read from the list entry, so the index is erased before pop_back.
    index_.erase(order_.back().url);
    order_.pop_back();
  }
}

}  // namespace QOR

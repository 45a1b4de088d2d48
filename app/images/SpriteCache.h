#pragma once
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/image/Sprite.h"

namespace QOR {

// Sprites by address, bounded by the bytes of their textures' pixels: past
// the capacity the least recently used go. A sprite that has gone from here
// lives on with whoever still shows it.
class SpriteCache {
 public:
  explicit SpriteCache(std::size_t capacityBytes) : capacity_(capacityBytes) {}

  // The sprite, now the most recently used; null when absent.
  std::shared_ptr<engine::Sprite> Find(const std::string& url);
  // Keeps the sprite as the most recently used. One larger than the whole
  // capacity is not kept.
  void Put(const std::string& url, std::shared_ptr<engine::Sprite> sprite);
  void set_capacity(std::size_t bytes);

  std::size_t size() const { return index_.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    std::string url;
    std::shared_ptr<engine::Sprite> sprite;
    std::size_t bytes = 0;
  };
  void Trim(std::size_t room);
  static std::size_t BytesOf(const engine::Sprite& sprite);

  std::size_t capacity_;
  std::size_t bytes_ = 0;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace QOR

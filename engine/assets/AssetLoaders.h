#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// One asset as a bundle stores it, before a loader turns it into an object.
struct RawAsset {
  std::string address;
  std::string kind;
  nlohmann::json data;              // the document, when stored as JSON; null otherwise
  std::vector<std::uint8_t> bytes;  // the payload: decoded bytes, the text, or the JSON's text
  std::string text() const { return {bytes.begin(), bytes.end()}; }
};

struct TextAsset {
  std::string name;
  std::string text;
};

// Raw bytes of an asset whose kind has no decoder (PNG sprites until the
// image module registers one).
struct BinaryAsset {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// A loaded object of any type, read back by its exact type.
class LoadedAsset {
 public:
  LoadedAsset() = default;
  template <class T>
  explicit LoadedAsset(std::shared_ptr<T> object) : object_(std::move(object)), type_(typeid(T)) {}

  explicit operator bool() const { return object_ != nullptr; }
  std::type_index type() const { return type_; }
  template <class T>
  std::shared_ptr<T> As() const {
    if (!object_ || type_ != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<T>(object_);
  }

 private:
  std::shared_ptr<void> object_;
  std::type_index type_ = typeid(void);
};

// Turns raw assets into objects by kind. Built in: "template" (engine::Template),
// "text" and "json" (TextAsset); any other kind without a loader gives a
// BinaryAsset. Other modules register their decoders, e.g. "sprite".
class AssetLoaders {
 public:
  using Loader = std::function<LoadedAsset(const RawAsset&)>;

  static void Register(const std::string& kind, Loader loader);
  template <class T>
  static void Register(const std::string& kind, std::function<std::shared_ptr<T>(const RawAsset&)> decode) {
    Register(kind, Loader([decode = std::move(decode)](const RawAsset& raw) { return LoadedAsset(decode(raw)); }));
  }
  // Restores the built-in behaviour for the kind.
  static void Unregister(const std::string& kind);
  static bool Has(const std::string& kind);

  // May throw when the loader does; empty when it made nothing.
  static LoadedAsset Load(const RawAsset& raw);
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetLoaders.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

class AssetBundleCreateRequest;

// A bundle file, once decrypted, is one JSON document:
//   { "bundle": "<name>",
//     "assets": { "<address>": { "kind": "template", "data": { ...JSON... } },
//                 "<address>": { "kind": "text", "text": "..." },
//                 "<address>": { "kind": "sprite", "bytes": "<base64>" } } }
// Each bundle file is encrypted whole; the manifest records the CRC32 (zlib)
// of the plain bytes, which loading checks. An expected CRC of 0 skips the check.
class AssetBundle {
 public:
  const std::string& name() const { return name_; }
  const RawAsset* Find(const std::string& address) const;
  bool Contains(const std::string& address) const { return Find(address) != nullptr; }
  std::vector<std::string> GetAllAssetNames() const;

  // Null on failure (bad CRC, not a bundle); the reason goes to the log.
  static std::shared_ptr<AssetBundle> LoadFromMemory(const std::vector<std::uint8_t>& bytes,
                                                     std::uint32_t expected_crc);
  // Decodes now, completes on a later frame; a failure is the request's status.
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(const std::vector<std::uint8_t>& bytes,
                                                                       std::uint32_t expected_crc);
  // A plain (unencrypted) bundle file.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::uint32_t expected_crc);

  // As LoadFromMemory, with the reason in error and nothing logged.
  static std::shared_ptr<AssetBundle> Decode(const std::vector<std::uint8_t>& bytes, std::uint32_t expected_crc,
                                             std::string& error);
  static std::uint32_t Crc(const std::vector<std::uint8_t>& bytes);

 private:
  std::string name_;
  std::map<std::string, RawAsset> assets_;
};

// The engine's asynchronous bundle load.
class AssetBundleCreateRequest : public AsyncOperation {
 public:
  const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }

 private:
  friend class AssetService;
  std::shared_ptr<AssetBundle> bundle_;
};

// Writes the plain bytes of one bundle (the packer's side of the format).
class AssetBundleWriter {
 public:
  explicit AssetBundleWriter(std::string name);
  void AddJson(const std::string& address, const std::string& kind, nlohmann::json data);
  void AddText(const std::string& address, const std::string& kind, const std::string& text);
  void AddBytes(const std::string& address, const std::string& kind, const std::vector<std::uint8_t>& bytes);
  bool Empty() const { return doc_["assets"].empty(); }
  std::vector<std::uint8_t> Finish() const;

 private:
  nlohmann::json doc_;
};

std::vector<std::uint8_t> ReadFileBytes(const std::string& path, bool& found);

}  // namespace engine

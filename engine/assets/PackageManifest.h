#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// "<package root>/manifest.json", plain JSON:
//   { "package": "DefaultPackage",
//     "assets":  [ { "address": "GGRoot", "kind": "template", "tags": ["UIRoot"], "bundle": "ui" } ],
//     "bundles": [ { "name": "ui", "file": "ui.bundle", "crc": 123456789 } ] }
// "crc" is the CRC32 of the bundle's decrypted bytes; "file" is relative to the root.
struct ManifestAsset {
  std::string address;
  std::string kind;
  std::vector<std::string> tags;
  std::string bundle;
};

struct ManifestBundle {
  std::string name;
  std::string file;
  std::uint32_t crc = 0;
};

struct PackageManifest {
  static constexpr const char* kFileName = "manifest.json";

  std::string package;
  std::vector<ManifestAsset> assets;
  std::vector<ManifestBundle> bundles;

  const ManifestAsset* FindAsset(const std::string& address) const;
  const ManifestBundle* FindBundle(const std::string& name) const;

  nlohmann::json ToJson() const;
  // Empty, with the reason in error, when the document is not a manifest
  // (including an asset whose bundle is not listed).
  static std::optional<PackageManifest> FromJson(const nlohmann::json& doc, std::string& error);
};

}  // namespace engine

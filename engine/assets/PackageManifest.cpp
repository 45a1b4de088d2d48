/*
 * Looks up entries in a package's manifest and converts it to and from JSON. Reading checks that
 * every asset names a listed bundle, and AssetPackage relies on that.
 */
#include "engine/assets/PackageManifest.h"

namespace engine {

// A linear search in which the first match wins. The pointer is into the vector, so it lasts only
// while the manifest is unchanged.
const ManifestAsset* PackageManifest::FindAsset(const std::string& address) const {
  for (auto& a : assets) {
    if (a.address == address) return &a;
  }
  return nullptr;
}

const ManifestBundle* PackageManifest::FindBundle(const std::string& name) const {
  for (auto& b : bundles) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

nlohmann::json PackageManifest::ToJson() const {
  nlohmann::json doc = {
      {"package", package}, {"assets", nlohmann::json::array()}, {"bundles", nlohmann::json::array()}};
  for (auto& a : assets) {
    doc["assets"].push_back({{"address", a.address}, {"kind", a.kind}, {"tags", a.tags}, {"bundle", a.bundle}});
  }
  for (auto& b : bundles) doc["bundles"].push_back({{"name", b.name}, {"file", b.file}, {"crc", b.crc}});
  return doc;
}

std::optional<PackageManifest> PackageManifest::FromJson(const nlohmann::json& doc, std::string& error) {
  try {
    PackageManifest m;
    m.package = doc.at("package").get<std::string>();
    // Bundles are read before assets because each asset's bundle is looked up among them.
    for (auto& b : doc.at("bundles")) {
      m.bundles.push_back(
          {b.at("name").get<std::string>(), b.at("file").get<std::string>(), b.at("crc").get<std::uint32_t>()});
    }
    for (auto& a : doc.at("assets")) {
      // Only tags may be absent; any other missing key throws and ends in the catch below.
      ManifestAsset asset{a.at("address").get<std::string>(), a.at("kind").get<std::string>(),
                          a.value("tags", std::vector<std::string>{}), a.at("bundle").get<std::string>()};
      if (!m.FindBundle(asset.bundle)) {
        error = "asset \"" + asset.address + "\" names unknown bundle \"" + asset.bundle + "\"";
        return std::nullopt;
      }
      m.assets.push_back(std::move(asset));
    }
    return m;
  } catch (const nlohmann::json::exception& e) {
    // Missing keys and wrong types both arrive here, and the partly filled manifest is discarded.
    error = std::string("not a manifest: ") + e.what();
    return std::nullopt;
  }
}

}  // namespace engine

#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/packer/BundleCipher.h"

namespace zemora::packer {

// Packs a source asset tree as its index file says. The index
// ("<source>/package.json" unless told otherwise):
//   { "package": "DefaultPackage",
//     "groups": [ { "bundle": "ui", "kind": "template", "tags": ["UIRoot"],
//                   "files": [ "views/*.json",
//                              { "file": "views/Root.json", "address": "GGRoot", "tags": ["Extra"] } ] } ],
//     "resources": [ "Resources/*.json" ] }
// Paths are relative to the source folder; in a pattern "*" and "?" stay
// within one folder unless it holds "**". A file is listed once. An asset's
// address is its file name without extension unless given; its tags are the
// group's plus its own. Without "kind": .json "json", .png/.jpg/.jpeg
// "sprite", .txt/.csv/.tsv "text", otherwise "bytes". JSON files are stored
// as documents, text files as text, the rest as bytes.
// Output: "<out>/<package>/manifest.json" and "<out>/<package>/<bundle>.bundle"
// (each bundle encrypted whole by the cipher; the manifest's CRC is of the
// plain bytes), and each resource copied to "<out>/Resources/<file name>".
struct PackOptions {
  std::filesystem::path source_dir;
  std::filesystem::path out_dir;
  std::string index_file = "package.json";
  std::string cipher = BundleCiphers::kDefault;
  // The identifier the "aes-256-cbc" key derives from. Empty: the source's
  // "Resources/AppSecrets.json" member "bundleAppIdentifier", else the
  // application's default identifier, as the game resolves it.
  std::string app_identifier = {};
};

struct PackResult {
  bool ok = false;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  std::size_t assets = 0;
  std::size_t bundles = 0;
  std::size_t resources = 0;
};

PackResult Pack(const PackOptions& options);
PackResult Pack(const PackOptions& options, const BundleCipher& cipher);

}  // namespace zemora::packer

/*
 * Turns the plain bytes of a bundle into raw assets looked up by address, and writes such bytes.
 * The loading functions all go through Decode, which checks the CRC, parses the JSON and has
 * ReadEntry convert each entry; they differ in whether a failure is logged or handed on with the
 * request. AssetBundleWriter builds the same document in memory and Finish dumps it. Nothing here
 * decrypts, so callers must pass plain bytes.
 */
#include "engine/assets/AssetBundle.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

#include "engine/assets/AssetService.h"
#include "engine/core/Base64.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The first usable field wins, in the order data, text, bytes; a text or bytes value that is not a
// string is passed over. On failure out may already hold the address and kind, so the caller must
// drop it.
bool ReadEntry(const std::string& address, const nlohmann::json& entry, RawAsset& out, std::string& error) {
  if (!entry.is_object() || !entry.contains("kind") || !entry["kind"].is_string()) {
    error = "asset \"" + address + "\" has no kind";
    return false;
  }
  out.address = address;
  out.kind = entry["kind"].get<std::string>();
  if (auto it = entry.find("data"); it != entry.end()) {
    out.data = *it;
    // JSON data is kept both parsed and as bytes. The bytes are a fresh compact dump, not the
    // spacing of the bundle file.
    std::string text = it->dump();
    out.bytes.assign(text.begin(), text.end());
  } else if (auto it = entry.find("text"); it != entry.end() && it->is_string()) {
    const auto& text = it->get_ref<const std::string&>();
    out.bytes.assign(text.begin(), text.end());
  } else if (auto it = entry.find("bytes"); it != entry.end() && it->is_string()) {
    auto bytes = Base64Decode(it->get_ref<const std::string&>());
    if (!bytes) {
      error = "asset \"" + address + "\" has bytes that are not base64";
      return false;
    }
    out.bytes.assign(bytes->begin(), bytes->end());
  } else {
    error = "asset \"" + address + "\" has no data, text or bytes";
    return false;
  }
  return true;
}

}  // namespace

// The pointer leads into this bundle's map, so it is valid only while the bundle lives.
const RawAsset* AssetBundle::Find(const std::string& address) const {
  auto it = assets_.find(address);
  return it == assets_.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (auto& [address, raw] : assets_) names.push_back(address);
  return names;
}

std::uint32_t AssetBundle::Crc(const std::vector<std::uint8_t>& bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes a uInt length; feed large buffers in pieces.
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    // Pieces are at most 1 GiB, and the running CRC carries over, so the result equals a single
    // pass. A 2.5 GiB buffer takes three calls.
    auto piece = static_cast<uInt>(std::min<std::size_t>(bytes.size() - offset, 1u << 30));
    crc = crc32(crc, bytes.data() + offset, piece);
    offset += piece;
  }
  return static_cast<std::uint32_t>(crc);
}

std::shared_ptr<AssetBundle> AssetBundle::Decode(const std::vector<std::uint8_t>& bytes, std::uint32_t expected_crc,
                                                 std::string& error) {
  if (expected_crc != 0) {
    std::uint32_t actual = Crc(bytes);
    if (actual != expected_crc) {
      error = "CRC mismatch: expected " + std::to_string(expected_crc) + ", got " + std::to_string(actual);
      return nullptr;
    }
  }
  // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
  // test rejects.
  auto doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("bundle") || !doc["bundle"].is_string() ||
      !doc.contains("assets") || !doc["assets"].is_object()) {
    error = "not an asset bundle";
    return nullptr;
  }
  auto bundle = std::make_shared<AssetBundle>();
  bundle->name_ = doc["bundle"].get<std::string>();
  for (auto& [address, entry] : doc["assets"].items()) {
    RawAsset raw;
    if (!ReadEntry(address, entry, raw, error)) {
      // One bad entry fails the whole bundle, so no caller gets a partly filled one. The error
      // then reads like: bundle "ui": asset "Icon" has no kind.
      error = "bundle \"" + bundle->name_ + "\": " + error;
      return nullptr;
    }
    bundle->assets_.emplace(address, std::move(raw));
  }
  return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(const std::vector<std::uint8_t>& bytes,
                                                         std::uint32_t expected_crc) {
  std::string error;
  auto bundle = Decode(bytes, expected_crc, error);
  if (!bundle) Log::Error("AssetBundle.LoadFromMemory failed: " + error);
  return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(const std::vector<std::uint8_t>& bytes,
                                                                           std::uint32_t expected_crc) {
  std::string error;
  auto bundle = Decode(bytes, expected_crc, error);
  auto request = std::make_shared<AssetBundleCreateRequest>();
  // A failed decode is passed on as a null bundle with its error text, and is not logged here.
  // Engine::Current() must be valid at the time of the call.
  Engine::Current().Service<AssetService>().Schedule(request, std::move(bundle), std::move(error));
  return request;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::uint32_t expected_crc) {
  bool found = false;
  auto bytes = ReadFileBytes(path, found);
  if (!found) {
    Log::Error("AssetBundle.LoadFromFile: no file " + path);
    return nullptr;
  }
  // Only a missing file is logged above; LoadFromMemory logs the other failures, an empty file
  // among them.
  return LoadFromMemory(bytes, expected_crc);
}

AssetBundleWriter::AssetBundleWriter(std::string name) {
  doc_["bundle"] = std::move(name);
  // Created up front because Decode rejects a document without an assets object, and because
  // Empty() reads this key through a const reference, which may not add it.
  doc_["assets"] = nlohmann::json::object();
}

void AssetBundleWriter::AddJson(const std::string& address, const std::string& kind, nlohmann::json data) {
  // Assigning by address means a second add under the same address, by whichever Add method,
  // replaces the first.
  doc_["assets"][address] = {{"kind", kind}, {"data", std::move(data)}};
}

// The text must be valid UTF-8, or dump() in Finish throws; other content belongs in AddBytes.
void AssetBundleWriter::AddText(const std::string& address, const std::string& kind, const std::string& text) {
  doc_["assets"][address] = {{"kind", kind}, {"text", text}};
}

void AssetBundleWriter::AddBytes(const std::string& address, const std::string& kind,
                                 const std::vector<std::uint8_t>& bytes) {
  doc_["assets"][address] = {
      {"kind", kind},
      {"bytes", Base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))}};
}

std::vector<std::uint8_t> AssetBundleWriter::Finish() const {
  // Object keys are kept sorted, so the same assets give the same bytes, and the same CRC,
  // whatever order they were added in.
  std::string text = doc_.dump();
  return {text.begin(), text.end()};
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path, bool& found) {
  std::ifstream in(path, std::ios::binary);
  // Tells a file that cannot be opened from an empty one, as both return no bytes.
  found = static_cast<bool>(in);
  if (!found) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace engine

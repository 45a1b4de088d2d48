#include "tools/packer/Packer.h"

#include <fnmatch.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "app/startup/BundleCrypto.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/PackageManifest.h"
#include "engine/core/Application.h"

namespace zemora::packer {
namespace fs = std::filesystem;
namespace {

struct SourceAsset {
  std::string path;  // relative to the source folder
  engine::ManifestAsset entry;
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Extension(const std::string& path) { return Lower(fs::path(path).extension().string()); }

bool IsTextExtension(const std::string& ext) { return ext == ".txt" || ext == ".csv" || ext == ".tsv"; }

std::string DefaultKind(const std::string& path) {
  std::string ext = Extension(path);
  if (ext == ".json") return "json";
  if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return "sprite";
  if (IsTextExtension(ext)) return "text";
  return "bytes";
}

bool IsPattern(const std::string& s) { return s.find_first_of("*?[") != std::string::npos; }

// A configuration resource may hold secrets, and the parser's own message
// quotes the text it read last: the error names the file and where it breaks.
std::string ResourceParseError(const std::string& file, const nlohmann::json::parse_error& e) {
  return file + " is not JSON (parse error at byte " + std::to_string(e.byte) + ")";
}

class Run {
 public:
  Run(const PackOptions& options, const BundleCipher& cipher) : options_(options), cipher_(cipher) {}

  PackResult Go() {
    try {
      if (ReadIndex()) Write();
    } catch (const std::exception& e) {
      Error(e.what());
    }
    result_.ok = result_.errors.empty();
    return std::move(result_);
  }

 private:
  void Error(std::string text) { result_.errors.push_back(std::move(text)); }
  void Warn(std::string text) { result_.warnings.push_back(std::move(text)); }

  const std::vector<std::string>& SourceFiles() {
    if (!listed_) {
      listed_ = true;
      for (auto& e : fs::recursive_directory_iterator(options_.source_dir)) {
        if (e.is_regular_file()) files_.push_back(fs::relative(e.path(), options_.source_dir).generic_string());
      }
      std::sort(files_.begin(), files_.end());
    }
    return files_;
  }

  // The files one entry names; an error when a plain path is missing.
  std::vector<std::string> Match(const std::string& pattern) {
    if (!IsPattern(pattern)) {
      if (fs::is_regular_file(options_.source_dir / pattern)) return {pattern};
      Error("no file " + pattern);
      return {};
    }
    int flags = pattern.find("**") == std::string::npos ? FNM_PATHNAME : 0;
    std::vector<std::string> out;
    for (auto& f : SourceFiles()) {
      if (fnmatch(pattern.c_str(), f.c_str(), flags) == 0) out.push_back(f);
    }
    if (out.empty()) Warn("pattern " + pattern + " matches no file");
    return out;
  }

  void AddAsset(const nlohmann::json& group, const std::string& path, const nlohmann::json* own) {
    engine::ManifestAsset a;
    a.address =
        own && own->contains("address") ? own->at("address").get<std::string>() : fs::path(path).stem().string();
    a.kind = group.contains("kind") ? group["kind"].get<std::string>() : DefaultKind(path);
    a.tags = group.value("tags", std::vector<std::string>{});
    if (own) {
      for (auto& t : own->value("tags", std::vector<std::string>{})) {
        if (std::find(a.tags.begin(), a.tags.end(), t) == a.tags.end()) a.tags.push_back(t);
      }
    }
    a.bundle = group.at("bundle").get<std::string>();
    if (auto [it, fresh] = addresses_.emplace(a.address, path); !fresh) {
      Error("address " + a.address + " is used by " + it->second + " and " + path);
      return;
    }
    assets_.push_back({path, std::move(a)});
  }

  bool ReadIndex() {
    fs::path index_path = options_.source_dir / options_.index_file;
    std::ifstream in(index_path);
    if (!in) {
      Error("no index file " + index_path.string());
      return false;
    }
    auto index = nlohmann::json::parse(in, nullptr, false);
    if (index.is_discarded() || !index.is_object()) {
      Error("index file " + index_path.string() + " is not a JSON object");
      return false;
    }
    package_ = index.value("package", std::string("DefaultPackage"));
    for (auto& group : index.value("groups", nlohmann::json::array())) {
      if (!group.contains("bundle") || !group["bundle"].is_string()) {
        Error("a group has no bundle name");
        continue;
      }
      for (auto& entry : group.value("files", nlohmann::json::array())) {
        if (entry.is_string()) {
          for (auto& path : Match(entry.get<std::string>())) AddAsset(group, path, nullptr);
        } else if (entry.is_object() && entry.contains("file")) {
          for (auto& path : Match(entry["file"].get<std::string>())) AddAsset(group, path, &entry);
        } else {
          Error("group " + group["bundle"].get<std::string>() + " has a files entry that is neither a path nor {file}");
        }
      }
    }
    for (auto& entry : index.value("resources", nlohmann::json::array())) {
      for (auto& path : Match(entry.get<std::string>())) resources_.push_back(path);
    }
    return result_.errors.empty();
  }

  void AddToBundle(engine::AssetBundleWriter& writer, const SourceAsset& asset) {
    fs::path file = options_.source_dir / asset.path;
    std::ifstream in(file, std::ios::binary);
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string ext = Extension(asset.path);
    const auto& a = asset.entry;
    if (ext == ".json") {
      auto doc = ParseJson(asset.path, content);
      if (!doc) return;
      writer.AddJson(a.address, a.kind, std::move(*doc));
    } else if (IsTextExtension(ext)) {
      writer.AddText(a.address, a.kind, content);
    } else {
      writer.AddBytes(a.address, a.kind, {content.begin(), content.end()});
    }
  }

  // The document, or nothing with an error naming the file and where it breaks.
  std::optional<nlohmann::json> ParseJson(const std::string& path, const std::string& content) {
    try {
      return nlohmann::json::parse(content);
    } catch (const nlohmann::json::parse_error& e) {
      Error(path + " is not JSON: " + e.what());
      return std::nullopt;
    }
  }

  // The game reads JSON resources at run time, where a broken one would only
  // show as a missing setting; here it stops the build.
  void CheckResources() {
    for (auto& path : resources_) {
      if (Extension(path) != ".json") continue;
      std::ifstream in(options_.source_dir / path, std::ios::binary);
      try {
        [[maybe_unused]] const auto document = nlohmann::json::parse(in);
      } catch (const nlohmann::json::parse_error& e) {
        Error(ResourceParseError(path, e));
      }
    }
  }

  void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) Error("cannot write " + path.string());
  }

  void Write() {
    std::map<std::string, engine::AssetBundleWriter> writers;
    engine::PackageManifest manifest;
    manifest.package = package_;
    for (auto& asset : assets_) {
      auto& writer = writers.try_emplace(asset.entry.bundle, asset.entry.bundle).first->second;
      AddToBundle(writer, asset);
      manifest.assets.push_back(asset.entry);
    }
    CheckResources();
    if (!result_.errors.empty()) return;

    fs::path package_dir = options_.out_dir / package_;
    fs::path resources_dir = options_.out_dir / "Resources";
    // Start clean so that removed assets do not linger in the output.
    fs::remove_all(package_dir);
    fs::remove_all(resources_dir);
    fs::create_directories(package_dir);
    fs::create_directories(resources_dir);

    for (auto& [name, writer] : writers) {
      auto plain = writer.Finish();
      std::string file = name + ".bundle";
      WriteFile(package_dir / file, cipher_.Encrypt(plain));
      manifest.bundles.push_back({name, file, engine::AssetBundle::Crc(plain)});
    }
    std::set<std::string> resource_names;
    for (auto& path : resources_) {
      std::string name = fs::path(path).filename().string();
      if (!resource_names.insert(name).second) {
        Error("two resources are named " + name);
        continue;
      }
      fs::copy_file(options_.source_dir / path, resources_dir / name, fs::copy_options::overwrite_existing);
    }
    if (!result_.errors.empty()) return;
    std::string text = manifest.ToJson().dump(2);
    // Last, so that a failed or interrupted run leaves no manifest for the build to trust.
    WriteFile(package_dir / engine::PackageManifest::kFileName, {text.begin(), text.end()});
    result_.assets = manifest.assets.size();
    result_.bundles = manifest.bundles.size();
    result_.resources = resource_names.size();
  }

  const PackOptions& options_;
  const BundleCipher& cipher_;
  PackResult result_;
  bool listed_ = false;
  std::vector<std::string> files_;
  std::string package_;
  std::vector<SourceAsset> assets_;
  std::map<std::string, std::string> addresses_;
  std::vector<std::string> resources_;
};

// Empty, with an error, when the secrets resource is there but not JSON: a
// key derived from a fallback would give bundles the game cannot read.
std::string AppIdentifier(const PackOptions& options, std::string& error) {
  if (!options.app_identifier.empty()) return options.app_identifier;
  fs::path config = options.source_dir / "Resources" / (std::string(zemora::BundleCrypto::kConfigResource) + ".json");
  std::ifstream in(config);
  if (!in) return engine::ApplicationSettings{}.identifier;
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    error = ResourceParseError(config.string(), e);
    return {};
  }
  auto member = doc.is_object() ? doc.find(zemora::BundleCrypto::kIdentifierMember) : doc.end();
  if (doc.is_object() && member != doc.end() && member->is_string()) return member->get<std::string>();
  return engine::ApplicationSettings{}.identifier;
}

}  // namespace

PackResult Pack(const PackOptions& options, const BundleCipher& cipher) { return Run(options, cipher).Go(); }

PackResult Pack(const PackOptions& options) {
  std::string error;
  const std::string identifier = AppIdentifier(options, error);
  if (!error.empty()) {
    PackResult result;
    result.errors.push_back(error);
    return result;
  }
  auto cipher = BundleCiphers::Create(options.cipher, {identifier});
  if (!cipher) {
    PackResult result;
    std::string known;
    for (auto& name : BundleCiphers::Names()) known += (known.empty() ? "" : ", ") + name;
    result.errors.push_back("unknown cipher " + options.cipher + " (known: " + known + ")");
    return result;
  }
  return Pack(options, *cipher);
}

}  // namespace zemora::packer

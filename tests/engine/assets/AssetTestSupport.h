/*
 * Gives the asset tests a small package on disk and an engine that reads it. PackageTest writes a
 * source tree into a temp folder, a test packs it plain or through a cipher, and InitPackage then
 * starts the asset system and opens the result. Packing has to come before InitPackage, which
 * expects initialisation to succeed. XorCipher and XorService form a matching pair, one used while
 * packing and the other while loading, and AssetsProbe shows that a component was built from
 * template data.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "tests/support/TempFolder.h"
#include "tools/packer/Packer.h"

namespace assets_test {

namespace fs = std::filesystem;

// XOR with a fixed byte is its own inverse, so this one function both encrypts and decrypts: 0x7B
// becomes 0x21, and 0x21 becomes 0x7B again. The argument is taken by value, so the caller's bytes
// stay as they were.
inline std::vector<std::uint8_t> Xor(std::vector<std::uint8_t> bytes) {
  for (auto& b : bytes) b ^= 0x5A;
  return bytes;
}

class XorCipher : public zemora::packer::BundleCipher {
 public:
  std::vector<std::uint8_t> Encrypt(const std::vector<std::uint8_t>& plain) const override { return Xor(plain); }
};

// Binary mode keeps line endings and zero bytes intact. A file that cannot be opened gives an
// empty vector, not an error.
inline std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes missing parent folders and replaces an existing file. The stream is a temporary, closed at
// the end of the statement, so the bytes can be read back as soon as this returns.
inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Undoes XorCipher; records each call and whether the stream slot came in empty.
class XorService : public engine::IDecryptionServices {
 public:
  // Calls counted by bundle name; a bundle that was not asked for has no entry, so comparing the
  // whole map also proves which bundles were left alone.
  std::map<std::string, int> sync_calls, async_calls;
  // Only ever combined with &=, so one filled slot turns it false for good.
  bool stream_came_in_empty = true;

  std::shared_ptr<engine::AssetBundle> LoadAssetBundle(const engine::DecryptFileInfo& info,
                                                       std::unique_ptr<std::istream>& managedStream) override {
    ++sync_calls[info.BundleName];
    stream_came_in_empty &= managedStream == nullptr;
    managedStream = nullptr;
    // The bytes are decrypted before the CRC is checked, so the CRC has to be that of the plain
    // bundle, not of the file on disk.
    return engine::AssetBundle::LoadFromMemory(Xor(ReadBytes(info.FileLoadPath)), info.FileLoadCRC);
  }
  std::shared_ptr<engine::AssetBundleCreateRequest> LoadAssetBundleAsync(
      const engine::DecryptFileInfo& info, std::unique_ptr<std::istream>& managedStream) override {
    ++async_calls[info.BundleName];
    stream_came_in_empty &= managedStream == nullptr;
    managedStream = nullptr;
    return engine::AssetBundle::LoadFromMemoryAsync(Xor(ReadBytes(info.FileLoadPath)), info.FileLoadCRC);
  }
};

// Shows which component a template made, by name.
class AssetsProbe : public engine::Component {
 public:
  const char* TypeName() const override { return "AssetsProbe"; }
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext&) override {
    // A template without a label leaves it empty instead of failing.
    label = fields.value("label", std::string());
  }
  void Awake() override { awake = true; }
  std::string label;
  bool awake = false;
};

// Bytes that a text path would mangle: a PNG signature, a zero, high bytes.
inline const std::string kLogoBytes = std::string("\x89PNG\r\n\x1a\n\0\xff\xfe", 11);
inline const std::string kTerms = "key,English\nHello,Hello there\n";

// A temp folder with a small source tree, packed into "<dir>/out", and an
// engine whose streaming assets and resources paths point there.
class PackageTest : public ::testing::Test {
 public:
  // Leaves the tree unpacked, so a test can choose the cipher, or pack nothing at all.
  void SetUp() override {
    dir_ = folder_.path();
    engine::ComponentRegistry::Register<AssetsProbe>("AssetsProbe");
    WriteSourceTree();
  }
  // The engine goes first, while the folder its paths point to still exists.
  void TearDown() override { engine_.reset(); }

  fs::path src() const { return dir_ / "src"; }
  fs::path out() const { return dir_ / "out"; }
  // For "ui" this is out/DefaultPackage/ui.bundle.
  fs::path bundle_file(const std::string& bundle) const { return out() / "DefaultPackage" / (bundle + ".bundle"); }

  // Three bundles come out of this tree: "ui" with RootA and RootB, both tagged UIRoot, "art" with
  // Logo, and "text" with Terms. Tests rely on RootA and RootB sharing a bundle and on Logo lying
  // in another.
  void WriteSourceTree() {
    WriteBytes(src() / "package.json", R"({
      "package": "DefaultPackage",
      "groups": [
        { "bundle": "ui", "kind": "template", "tags": ["UIRoot"], "files": ["views/*.json"] },
        { "bundle": "art", "kind": "sprite", "files": ["sprites/*.png"] },
        { "bundle": "text", "kind": "text", "files": ["terms/*.csv"] }
      ],
      "resources": ["Resources/*.json"]
    })");
    WriteBytes(src() / "views/RootA.json", R"({
      "name": "RootA",
      "components": [ { "type": "AssetsProbe", "label": "from template" } ],
      "children": [ { "name": "Panel" } ]
    })");
    WriteBytes(src() / "views/RootB.json", R"({ "name": "RootB" })");
    WriteBytes(src() / "sprites/Logo.png", kLogoBytes);
    WriteBytes(src() / "terms/Terms.csv", kTerms);
    WriteBytes(src() / "Resources/QORConfig.json", R"({ "appKey": "zemora-test" })");
  }

  void PackWith(const zemora::packer::BundleCipher& cipher) {
    auto result = zemora::packer::Pack({src(), out()}, cipher);
    // The error list may be empty even here, so it is checked before front() is called. A failed
    // ASSERT leaves this helper only; the calling test runs on.
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
  }
  void PackPlain() { PackWith(zemora::packer::IdentityCipher()); }

  engine::Engine& MakeEngine() {
    engine::EngineOptions options;
    options.application.streaming_assets_path = out().string();
    options.application.resources_path = (out() / "Resources").string();
    options.application.persistent_data_path = (dir_ / "data").string();
    engine_ = std::make_unique<engine::Engine>(options);
    return *engine_;
  }

  // Starts the system and initialises "DefaultPackage"; one frame passes.
  engine::AssetPackage* InitPackage(std::shared_ptr<engine::IDecryptionServices> service = nullptr) {
    // Keeps an engine the test has already made.
    if (!engine_) MakeEngine();
    engine::AssetSystem::Initialize();
    engine::AssetPackage* package = engine::AssetSystem::CreatePackage("DefaultPackage");
    engine::OfflinePlayModeParameters parameters;
    parameters.DecryptionServices = std::move(service);
    auto init = package->InitializeAsync(parameters);
    // Initialisation does not finish in the frame that requests it, so a frame has to pass before
    // the status is read.
    engine_->StepFrames(1);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(init->status(), engine::AsyncOperation::Status::Succeeded) << init->error();
    return package;
  }

  // Valid only after MakeEngine or InitPackage; before that engine_ is empty.
  engine::Engine& engine() { return *engine_; }

 protected:
  // Declared before engine_, so it is also destroyed after it.
  engine::testing::TempFolder folder_;
  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace assets_test

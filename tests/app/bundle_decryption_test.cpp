/*
 * Checks that asset bundles encrypted under a key derived from an application identifier decrypt
 * and load, and that damaged ones fail cleanly with a logged error. The openssl command line
 * serves as the independent reference for both key and cipher text, so the shell tools must be on
 * the path. A typical test encrypts the plain bundle into the package folder, writes a manifest
 * with the CRC of the plain bytes, calls Init to start an engine and open the package, then loads
 * the asset and steps frames for asynchronous loads.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/BundleCrypto.h"
#include "app/startup/BundleDecryption.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/PackageManifest.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"
#include "tools/packer/Packer.h"

namespace {

namespace fs = std::filesystem;
using Status = engine::AsyncOperation::Status;
using zemora::BundleDecryption;
using zemora::BundleDecryptionOptions;

// Must equal the identifier that decryption uses when the options name none, since fixtures
// encrypted under it are opened by a plain Init().
constexpr const char* kDefaultId = "com.zemora.mergeballs";

std::string Run(const std::string& command) {
  std::string out;
  // The pointer closes the pipe on every way out. The exit status is dropped, so a failed command
  // shows up only as missing output, which the key test catches by checking for 32 characters.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

// The key text derived by the command line alone: the first 32 hex digits of SHA-256.
std::string ShellKeyText(const std::string& id) {
  // printf adds no newline that would change the digest, and -r puts the digest first on the line
  // for cut. The id stands in single quotes, so it must not contain one.
  return Run("printf %s '" + id + "' | openssl dgst -sha256 -r | cut -c1-32 | tr -d '\\n'");
}

// Encrypts with the openssl command line, the key and IV being the hex of the key text's characters.
void OpensslEncrypt(const fs::path& in, const fs::path& out, const std::string& id) {
  // The key is the text of the digest, not the bytes it encodes: each of the 32 characters is one
  // key byte, which gives the 256 bits, and the first 16 are also the IV. openssl wants both as
  // hex, so od turns them into 64 and 32 digits. With -K and -iv given, no password or salt is
  // involved.
  std::string k = "k=$(printf %s '" + id + "' | openssl dgst -sha256 -r | cut -c1-32); ";
  std::string hex = "od -An -tx1 | tr -d ' \\n'";
  std::string command = k + "K=$(printf %s \"$k\" | " + hex + "); V=$(printf %s \"$k\" | head -c 16 | " + hex +
                        "); openssl enc -aes-256-cbc -K \"$K\" -iv \"$V\" -in '" + in.string() + "' -out '" +
                        out.string() + "'";
  // A fatal assertion leaves just this helper, not the calling test, and needs the function to
  // return void.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before a later step or the shell reads it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> PlainBundle(const std::string& greeting) {
  engine::AssetBundleWriter writer("ui");
  writer.AddText("Greeting", "text", greeting);
  return writer.Finish();
}

// A package folder holding one bundle "ui" whose manifest CRC is that of the plain bundle.
class BundleDecryptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.path();
    plain_ = PlainBundle("hello from an encrypted bundle");
    WriteBytes(dir_ / "plain.bin", plain_);
  }
  void TearDown() override { engine_.reset(); }

  fs::path root() const { return dir_ / "DefaultPackage"; }
  fs::path bundle() const { return root() / "ui.bundle"; }

  void WriteManifest(std::uint32_t crc) {
    engine::PackageManifest manifest;
    manifest.package = "DefaultPackage";
    manifest.assets.push_back({"Greeting", "text", {}, "ui"});
    manifest.bundles.push_back({"ui", "ui.bundle", crc});
    std::string text = manifest.ToJson().dump();
    WriteBytes(root() / engine::PackageManifest::kFileName, {text.begin(), text.end()});
  }
  void EncryptFixture(const std::string& id) {
    fs::create_directories(root());
    OpensslEncrypt(dir_ / "plain.bin", bundle(), id);
    // The CRC covers the plain bytes, so it can match only after decryption. The asset and bundle
    // names in the manifest must agree with those in PlainBundle.
    WriteManifest(engine::AssetBundle::Crc(plain_));
  }

  engine::AssetPackage* Init(BundleDecryptionOptions options = {}, fs::path package_root = {}) {
    engine_ = std::make_unique<engine::Engine>();
    engine::AssetSystem::Initialize();
    auto* package = engine::AssetSystem::CreatePackage("DefaultPackage");
    engine::OfflinePlayModeParameters parameters;
    parameters.DecryptionServices = std::make_shared<BundleDecryption>(std::move(options));
    parameters.RootDirectory = (package_root.empty() ? root() : package_root).string();
    auto init = package->InitializeAsync(parameters);
    engine_->StepFrames(1);
    // This holds for missing and damaged bundles too: opening the package succeeds and the trouble
    // appears at the load. It is an EXPECT because a fatal assertion cannot be used in a function
    // that returns a value.
    EXPECT_EQ(init->status(), Status::Succeeded) << init->error();
    return package;
  }

  static std::string Text(const engine::AssetHandle& handle) {
    auto text = handle.GetAssetObject<engine::TextAsset>();
    return text ? text->text : "(no text)";
  }

  engine::testing::TempFolder folder_;
  fs::path dir_;
  std::vector<std::uint8_t> plain_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(BundleDecryptionTest, KeyAndIvAreTheHexDigitsOfTheIdentifiersDigest) {
  for (std::string id : {kDefaultId, "com.example.other", ""}) {
    std::string text = ShellKeyText(id);
    // Fatal, because the lines below take an iterator 16 characters into the text.
    ASSERT_EQ(text.size(), 32u);
    EXPECT_EQ(zemora::BundleCrypto::Sha256HexPrefix(id), text);
    EXPECT_EQ(zemora::BundleCrypto::DeriveBundleKeyBytes(id, 32), std::vector<std::uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(zemora::BundleCrypto::DeriveBundleKeyBytes(id, 16),
              std::vector<std::uint8_t>(text.begin(), text.begin() + 16));
  }
}

TEST_F(BundleDecryptionTest, EncryptsAsTheOpensslCommandLineDoes) {
  OpensslEncrypt(dir_ / "plain.bin", dir_ / "openssl.bin", kDefaultId);
  // Comparing the whole output also fixes the padding and rules out any header before the first
  // block.
  EXPECT_EQ(zemora::BundleCrypto::Encrypt(plain_, kDefaultId), ReadBytes(dir_ / "openssl.bin"));
}

TEST_F(BundleDecryptionTest, AnOpensslFixtureLoadsSyncAndAsyncUnderTheApplicationIdentifier) {
  EncryptFixture(kDefaultId);
  ASSERT_NE(ReadBytes(bundle()), plain_);
  auto* package = Init();

  auto sync = package->LoadAssetSync("Greeting");
  ASSERT_EQ(sync->status(), Status::Succeeded) << sync->error();
  EXPECT_EQ(Text(*sync), "hello from an encrypted bundle");

  // The first handle is given back and unused assets are unloaded, so the asynchronous load does
  // not start with the asset still held.
  sync->Release();
  package->UnloadUnusedAssets();
  auto async = package->LoadAssetAsync("Greeting");
  engine_->StepFrames(3);
  ASSERT_EQ(async->status(), Status::Succeeded) << async->error();
  EXPECT_EQ(Text(*async), "hello from an encrypted bundle");
}

TEST_F(BundleDecryptionTest, TheIdentifierCanComeFromConfiguration) {
  EncryptFixture("com.zemora.configured");
  auto* package = Init(BundleDecryptionOptions::FromConfig({{"bundleAppIdentifier", "com.zemora.configured"}}));
  auto handle = package->LoadAssetSync("Greeting");
  EXPECT_EQ(handle->status(), Status::Succeeded) << handle->error();
}

enum class Damage { None, OtherBundle, Truncated, Removed };

struct DamageCase {
  const char* name;
  Damage damage;
  int keep_bytes;          // of a truncated file
  const char* identifier;  // the game decrypts under; null: the default
  const char* error;
};
// googletest finds this by the argument's type and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class BundleDamageTest : public BundleDecryptionTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BundleDamageTest, FailsItsLoadsWithALoggedErrorThatHoldsNoKey) {
  const DamageCase& c = GetParam();
  if (c.damage == Damage::OtherBundle) {
    // What a wrong key gives when its padding happens to come out right.
    WriteBytes(dir_ / "other.bin", PlainBundle("not the bundle the manifest names"));
    fs::create_directories(root());
    // Encrypted under the right key but with other contents, while the manifest keeps the CRC of
    // the expected bundle. Decryption thus succeeds and only the CRC check can object.
    OpensslEncrypt(dir_ / "other.bin", bundle(), kDefaultId);
    WriteManifest(engine::AssetBundle::Crc(plain_));
  } else {
    EncryptFixture(kDefaultId);
  }
  // The file is cut after encryption. Keeping 31 bytes leaves one whole 16-byte block and 15 bytes
  // over; keeping 0 leaves a file that exists but is empty.
  if (c.damage == Damage::Truncated) {
    auto bytes = ReadBytes(bundle());
    bytes.resize(static_cast<std::size_t>(c.keep_bytes));
    WriteBytes(bundle(), bytes);
  } else if (c.damage == Damage::Removed) {
    fs::remove(bundle());
  }
  auto* package = c.identifier ? Init({c.identifier}) : Init();
  // Capturing begins after Init, so the entries checked below come from the two loads.
  engine::LogCapture log;
  auto sync = package->LoadAssetSync("Greeting");
  auto async = package->LoadAssetAsync("Greeting");
  engine_->StepFrames(3);

  EXPECT_EQ(sync->status(), Status::Failed);
  EXPECT_EQ(async->status(), Status::Failed);
  EXPECT_NE(async->error().find(c.error), std::string::npos) << async->error();
  // A sync load names a CRC mismatch only in the log.
  if (c.damage != Damage::OtherBundle) {
    EXPECT_NE(sync->error().find(c.error), std::string::npos) << sync->error();
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
  // The digest prefix is itself the key text, so finding it in an entry would mean the key was
  // logged. With another identifier in use, both keys are looked for.
  for (auto& entry : log.Entries()) {
    EXPECT_EQ(entry.text.find(zemora::BundleCrypto::Sha256HexPrefix(kDefaultId)), std::string::npos);
    if (c.identifier) {
      EXPECT_EQ(entry.text.find(zemora::BundleCrypto::Sha256HexPrefix(c.identifier)), std::string::npos);
    }
  }
}

// The first case relies on the wrong key giving bad padding. About one time in 256 random bytes
// end in valid padding, so a changed fixture text or identifier could turn this error into a CRC
// mismatch. The lambda supplies the test names, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BundleDamageTest,
    ::testing::Values(DamageCase{"AnotherIdentifier", Damage::None, 0, "com.example.other", "bad padding"},
                      DamageCase{"DecryptsToOtherBytes", Damage::OtherBundle, 0, nullptr, "CRC"},
                      DamageCase{"ZeroLength", Damage::Truncated, 0, nullptr, "is empty"},
                      DamageCase{"NotWholeBlocks", Damage::Truncated, 31, nullptr, "not a whole number of AES blocks"},
                      DamageCase{"Missing", Damage::Removed, 0, nullptr, "no bundle file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BundleDecryptionTest, ThePackerEncryptsUnderTheSameConfiguredIdentifier) {
  auto src = dir_ / "src";
  std::string index = R"({ "package": "DefaultPackage",
      "groups": [ { "bundle": "ui", "kind": "text", "files": ["terms/*.txt"] } ],
      "resources": ["Resources/*.json"] })";
  std::string secrets = R"({ "bundleAppIdentifier": "com.zemora.packed" })";
  std::string greeting = "packed";
  WriteBytes(src / "package.json", {index.begin(), index.end()});
  WriteBytes(src / "Resources/AppSecrets.json", {secrets.begin(), secrets.end()});
  WriteBytes(src / "terms/Greeting.txt", {greeting.begin(), greeting.end()});

  zemora::packer::PackOptions options;
  options.source_dir = src;
  options.out_dir = dir_ / "out";
  options.cipher = "aes-256-cbc";
  auto result = zemora::packer::Pack(options);
  ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());

  // The packer took the identifier from AppSecrets.json in its source folder; the loading side is
  // given the same one by configuration. A difference between the two would make the load fail.
  auto* package = Init(BundleDecryptionOptions::FromConfig({{"bundleAppIdentifier", "com.zemora.packed"}}),
                       dir_ / "out" / "DefaultPackage");
  auto handle = package->LoadAssetSync("Greeting");
  ASSERT_EQ(handle->status(), Status::Succeeded) << handle->error();
  EXPECT_EQ(Text(*handle), "packed");
}

}  // namespace

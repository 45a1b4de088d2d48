#include "tools/packer/Packer.h"

#include <gtest/gtest.h>

#include "engine/assets/PackageManifest.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace assets_test {
namespace {

class PackerTest : public PackageTest {
 protected:
  engine::PackageManifest ReadManifest() {
    std::string error;
    auto doc = nlohmann::json::parse(std::ifstream(out() / "DefaultPackage" / "manifest.json"));
    auto manifest = engine::PackageManifest::FromJson(doc, error);
    EXPECT_TRUE(manifest.has_value()) << error;
    return manifest.value_or(engine::PackageManifest{});
  }
  zemora::packer::PackResult PackIndex(const std::string& index) {
    WriteBytes(src() / "package.json", index);
    return zemora::packer::Pack({src(), out()});
  }
};

TEST_F(PackerTest, ManifestCrcIsOfThePlainBundleBytes) {
  PackWith(XorCipher());
  auto manifest = ReadManifest();
  ASSERT_EQ(manifest.bundles.size(), 3u);
  for (auto& b : manifest.bundles) {
    auto stored = ReadBytes(out() / "DefaultPackage" / b.file);
    EXPECT_NE(engine::AssetBundle::Crc(stored), b.crc) << b.name;  // the file itself is encrypted
    EXPECT_EQ(engine::AssetBundle::Crc(Xor(stored)), b.crc) << b.name;
  }
}

TEST_F(PackerTest, ACipherRegisteredByNameIsChosenByTheFlag) {
  zemora::packer::BundleCiphers::Register("xor-test", [] { return std::make_unique<XorCipher>(); });
  zemora::packer::PackOptions options{src(), out()};
  options.cipher = "xor-test";
  ASSERT_TRUE(zemora::packer::Pack(options).ok);
  std::string error;
  auto plain = Xor(ReadBytes(bundle_file("ui")));
  EXPECT_NE(engine::AssetBundle::Decode(plain, 0, error), nullptr) << error;
}

TEST_F(PackerTest, UnknownCipherIsAnError) {
  zemora::packer::PackOptions options{src(), out()};
  options.cipher = "rot13";
  auto result = zemora::packer::Pack(options);
  EXPECT_FALSE(result.ok);
  ASSERT_FALSE(result.errors.empty());
  EXPECT_NE(result.errors[0].find("identity"), std::string::npos) << result.errors[0];
}

TEST_F(PackerTest, AddressesTagsAndKindsFollowTheIndex) {
  WriteBytes(src() / "misc/blob.bin", "\x01\x02");
  auto result = PackIndex(R"({
    "package": "DefaultPackage",
    "groups": [
      { "bundle": "ui", "tags": ["UIRoot"],
        "files": [ { "file": "views/RootA.json", "address": "GGRoot", "tags": ["Main", "UIRoot"] } ] },
      { "bundle": "misc", "files": ["views/RootB.json", "sprites/*.png", "terms/*.csv", "misc/*"] }
    ]
  })");
  ASSERT_TRUE(result.ok) << result.errors.front();
  auto manifest = ReadManifest();

  struct Expected {
    std::string address, kind, bundle;
    std::vector<std::string> tags;
  };
  std::vector<Expected> expected = {{"GGRoot", "json", "ui", {"UIRoot", "Main"}},
                                    {"RootB", "json", "misc", {}},
                                    {"Logo", "sprite", "misc", {}},
                                    {"Terms", "text", "misc", {}},
                                    {"blob", "bytes", "misc", {}}};
  ASSERT_EQ(manifest.assets.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(manifest.assets[i].address, expected[i].address);
    EXPECT_EQ(manifest.assets[i].kind, expected[i].kind) << expected[i].address;
    EXPECT_EQ(manifest.assets[i].bundle, expected[i].bundle) << expected[i].address;
    EXPECT_EQ(manifest.assets[i].tags, expected[i].tags) << expected[i].address;
  }
}

TEST_F(PackerTest, DoubleStarPatternsReachIntoSubfolders) {
  WriteBytes(src() / "views/popups/Wheel.json", "{}");
  auto shallow = PackIndex(R"({ "groups": [ { "bundle": "ui", "files": ["views/*.json"] } ] })");
  ASSERT_TRUE(shallow.ok);
  EXPECT_EQ(shallow.assets, 2u);
  auto deep = PackIndex(R"({ "groups": [ { "bundle": "ui", "files": ["views/**.json"] } ] })");
  ASSERT_TRUE(deep.ok);
  EXPECT_EQ(deep.assets, 3u);
}

TEST_F(PackerTest, BadIndexEntriesFailWithoutWritingAManifest) {
  WriteBytes(src() / "other/RootA.json", "{}");
  WriteBytes(src() / "broken/Bad.json", "{ not json");
  struct Case {
    const char* index;
    const char* expected;
  };
  for (const Case& c : {
           Case{R"({ "groups": [ { "bundle": "ui", "files": ["views/RootA.json", "other/RootA.json"] } ] })",
                "address RootA is used by"},
           Case{R"({ "groups": [ { "bundle": "ui", "files": ["views/Missing.json"] } ] })",
                "no file views/Missing.json"},
           Case{R"({ "groups": [ { "files": ["views/RootA.json"] } ] })", "no bundle name"},
           Case{R"({ "groups": [ { "bundle": "ui", "files": ["broken/Bad.json"] } ] })", "broken/Bad.json is not JSON"},
       }) {
    fs::remove_all(out());
    auto result = PackIndex(c.index);
    EXPECT_FALSE(result.ok) << c.index;
    ASSERT_FALSE(result.errors.empty()) << c.index;
    EXPECT_NE(result.errors[0].find(c.expected), std::string::npos) << result.errors[0];
    EXPECT_FALSE(fs::exists(out() / "DefaultPackage" / "manifest.json")) << c.index;
  }
}

TEST_F(PackerTest, RepackingDropsBundlesThatAreGoneAndCopiesResources) {
  PackPlain();
  ASSERT_TRUE(fs::exists(bundle_file("art")));
  auto result = PackIndex(R"({ "groups": [ { "bundle": "ui", "files": ["views/*.json"] } ],
                               "resources": ["Resources/*.json"] })");
  ASSERT_TRUE(result.ok);
  EXPECT_FALSE(fs::exists(bundle_file("art")));
  EXPECT_TRUE(fs::exists(bundle_file("ui")));
  EXPECT_EQ(ReadBytes(out() / "Resources" / "QORConfig.json"), ReadBytes(src() / "Resources" / "QORConfig.json"));
}

}  // namespace
}  // namespace assets_test

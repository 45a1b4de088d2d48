/*
 * Tests term lookup through the static LocalizationManager, whose tables and current language last
 * as long as the running Engine. Each test therefore creates an engine first, then supplies
 * language tables as JSON text, from a file or from an asset package, and looks terms up. Package
 * tests write a bundle and its manifest to disk before the engine starts. Misses and refused
 * tables are observed through captured log messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/PackageManifest.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/LocalizationManager.h"
#include "tests/support/TempFolder.h"

using engine::LocalizationManager;

namespace {

namespace fs = std::filesystem;

// A table is a language name plus a flat map of terms; the slash in "Folder/Leaf" is simply part
// of the key. The French table has no "Score", which the tests for missing terms rely on.
constexpr const char* kEnglish =
    R"({"language":"English","terms":{"Greeting":"Hello","Score":"{0} of {1}","Folder/Leaf":"Leaf"}})";
constexpr const char* kFrench = R"({"language":"French","terms":{"Greeting":"Bonjour"}})";

// The fixture leaves starting the engine to each test, because PackageWith has to put its files on
// disk first and one test needs two engines in turn.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = folder_.path(); }
  // Ends the engine while the folder that its paths point into still exists.
  void TearDown() override { engine_.reset(); }
  void MakeEngine() {
    engine::EngineOptions options;
    // The streaming path is the temporary folder itself, so a package's files go in a subfolder
    // named after the package.
    options.application.streaming_assets_path = dir_.string();
    options.application.persistent_data_path = (dir_ / "data").string();
    engine_ = std::make_unique<engine::Engine>(options);
  }
  // A plain "DefaultPackage" with one bundle of text assets, initialised.
  engine::AssetPackage* PackageWith(const std::string& address, const std::string& text) {
    engine::AssetBundleWriter writer("terms");
    writer.AddText(address, "text", text);
    auto bytes = writer.Finish();
    fs::create_directories(dir_ / "DefaultPackage");
    // The unnamed stream closes at the end of the statement, so the bundle is completely written
    // before anything reads it.
    std::ofstream(dir_ / "DefaultPackage" / "terms.bundle", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    engine::PackageManifest manifest;
    manifest.package = "DefaultPackage";
    manifest.assets.push_back({address, "text", {}, "terms"});
    // The bundle name "terms" ties this entry to the asset entry above, and the checksum is taken
    // from the very bytes written to disk.
    manifest.bundles.push_back({"terms", "terms.bundle", engine::AssetBundle::Crc(bytes)});
    std::ofstream(dir_ / "DefaultPackage" / engine::PackageManifest::kFileName) << manifest.ToJson().dump();

    MakeEngine();
    engine::AssetSystem::Initialize();
    auto* package = engine::AssetSystem::CreatePackage("DefaultPackage");
    package->InitializeAsync({});
    // Initialisation is asynchronous; one stepped frame is enough for it to finish here, which the
    // next check confirms.
    engine_->StepFrames(1);
    // A fatal ASSERT would not compile here, because it returns without a value and this method
    // returns a pointer.
    EXPECT_TRUE(package->IsInitialized());
    return package;
  }

  // The order of these members matters: they are destroyed in reverse, so the engine goes before
  // the folder.
  engine::testing::TempFolder folder_;
  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(LocalizationTest, LooksTermsUpInTheCurrentLanguage) {
  MakeEngine();
  ASSERT_TRUE(LocalizationManager::AddLanguage(kEnglish));
  ASSERT_TRUE(LocalizationManager::AddLanguage(kFrench));
  // Adding French last does not select it; the language changes only through SetCurrentLanguage.
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
  EXPECT_EQ(LocalizationManager::GetTranslation("Greeting"), "Hello");
  EXPECT_EQ(LocalizationManager::GetTranslation("Folder/Leaf"), "Leaf");
  LocalizationManager::SetCurrentLanguage("French");
  EXPECT_EQ(LocalizationManager::GetTranslation("Greeting"), "Bonjour");
}

TEST_F(LocalizationTest, FillsPositionalParameters) {
  MakeEngine();
  ASSERT_TRUE(LocalizationManager::AddLanguage(kEnglish));
  EXPECT_EQ(LocalizationManager::GetTranslation("Score", 3, 10), "3 of 10");
  EXPECT_EQ(LocalizationManager::GetTranslation("Score", 1.5f, "ten"), "1.5 of ten");
}

// A miss gives an empty string and one warning per lookup, not just one per term: "Score" is asked
// for twice, with and without parameters, and is counted twice. The warning names the language
// that was current at the time.
TEST_F(LocalizationTest, AMissingTermOrLanguageIsEmptyWithAWarning) {
  MakeEngine();
  ASSERT_TRUE(LocalizationManager::AddLanguage(kFrench));
  engine::LogCapture log;
  EXPECT_EQ(LocalizationManager::GetTranslation("Greeting"), "");  // no English table
  LocalizationManager::SetCurrentLanguage("French");
  EXPECT_EQ(LocalizationManager::GetTranslation("Score"), "");
  EXPECT_EQ(LocalizationManager::GetTranslation("Score", 1, 2), "");
  EXPECT_EQ(log.Count("no term \"Greeting\" in English"), 1u);
  EXPECT_EQ(log.Count("no term \"Score\" in French"), 2u);
}

TEST_F(LocalizationTest, LoadingALanguageAgainReplacesItsTable) {
  MakeEngine();
  ASSERT_TRUE(LocalizationManager::AddLanguage(kEnglish));
  ASSERT_TRUE(LocalizationManager::AddLanguage(R"({"language":"English","terms":{"Greeting":"Hi"}})"));
  engine::LogCapture log;
  EXPECT_EQ(LocalizationManager::GetTranslation("Greeting"), "Hi");
  // The second table has no "Score", so an empty result proves that the tables were swapped and
  // not merged.
  EXPECT_EQ(LocalizationManager::GetTranslation("Score"), "");
}

TEST_F(LocalizationTest, RefusesTablesOfAnotherShapeAndKeepsTheOldOne) {
  MakeEngine();
  ASSERT_TRUE(LocalizationManager::AddLanguage(kEnglish));
  // The cases go from text that is not JSON, through a wrong root and a missing or empty language
  // name, to missing or wrongly shaped terms. The last three name English, so they are the ones
  // that could damage the table already loaded.
  const char* cases[] = {
      "not json",
      "[]",
      R"({"terms":{"Greeting":"x"}})",
      R"({"language":"","terms":{"Greeting":"x"}})",
      R"({"language":"English"})",
      R"({"language":"English","terms":["Greeting"]})",
      R"({"language":"English","terms":{"Greeting":1}})",
  };
  for (const char* table : cases) {
    // A new capture for each table makes every refusal log its own error, not lean on an earlier
    // one.
    engine::LogCapture log;
    EXPECT_FALSE(LocalizationManager::AddLanguage(table)) << table;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Localization")) << table;
  }
  EXPECT_EQ(LocalizationManager::GetTranslation("Greeting"), "Hello");
}

TEST_F(LocalizationTest, LoadsATableFromAFile) {
  MakeEngine();
  std::ofstream(dir_ / "French.json") << kFrench;
  EXPECT_TRUE(LocalizationManager::LoadLanguageFile((dir_ / "French.json").string()));
  EXPECT_TRUE(LocalizationManager::HasLanguage("French"));
  engine::LogCapture log;
  // The failure must name the file, so that the log alone tells which table was not loaded.
  EXPECT_FALSE(LocalizationManager::LoadLanguageFile((dir_ / "Missing.json").string()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing.json"));
}

TEST_F(LocalizationTest, LoadsATableFromAPackageByAddress) {
  // The table is found by the address given to the writer and the manifest, and its language name
  // comes from the JSON inside.
  auto* package = PackageWith("Terms_French", kFrench);
  EXPECT_TRUE(LocalizationManager::LoadLanguageAsset(*package, "Terms_French"));
  LocalizationManager::SetCurrentLanguage("French");
  EXPECT_EQ(LocalizationManager::GetTranslation("Greeting"), "Bonjour");

  engine::LogCapture log;
  EXPECT_FALSE(LocalizationManager::LoadLanguageAsset(*package, "Terms_German"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Terms_German"));
}

TEST_F(LocalizationTest, ALanguageComesFromTheDefaultPackageWhenFirstNeeded) {
  auto* package = PackageWith("Terms_French", kFrench);
  // No table is loaded by hand in this test. The first lookup in French fetches the asset
  // "Terms_French" from the default package, so the address has to be "Terms_" followed by the
  // language name.
  engine::AssetSystem::SetDefaultPackage(package);
  LocalizationManager::SetCurrentLanguage("French");
  EXPECT_EQ(LocalizationManager::GetTranslation("Greeting"), "Bonjour");

  // A language the package lacks is looked for once, then misses quietly.
  LocalizationManager::SetCurrentLanguage("German");
  // The capture is created after the switch to German, so the single message counted comes from
  // the two lookups: the first searches the package, the second does not search again.
  engine::LogCapture log;
  EXPECT_EQ(LocalizationManager::GetTranslation("Greeting"), "");
  EXPECT_EQ(LocalizationManager::GetTranslation("Greeting"), "");
  EXPECT_EQ(log.Count("the term table Terms_German"), 1u);
}

TEST_F(LocalizationTest, EachEngineStartsWithoutTablesInEnglish) {
  MakeEngine();
  ASSERT_TRUE(LocalizationManager::AddLanguage(kFrench));
  LocalizationManager::SetCurrentLanguage("French");
  // The old engine must be gone before the next is made; MakeEngine alone would construct the new
  // one while the old still existed.
  engine_.reset();
  MakeEngine();
  EXPECT_FALSE(LocalizationManager::HasLanguage("French"));
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
}

}  // namespace

/*
 * Checks that an image whose template names a sprite gets it from a real asset package, and keeps
 * only the name when there is no package. SetUp writes a small PNG and a manifest to a temporary
 * folder, packs them and starts an engine that reads the packed output. Tests that want the sprite
 * must call InitDefaultPackage before they instantiate the template.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/image/ImageAssetLoaders.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TempFolder.h"
#include "tools/packer/Packer.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A template that names a sprite by address gets it from the default package.
class ImageSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.path();
    fs::create_directories(dir_ / "src/sprites");
    std::ofstream(dir_ / "src/package.json")
        << R"({"package":"DefaultPackage","groups":[{"bundle":"art","kind":"sprite","files":["sprites/*.png"]}]})";
    {
      // This engine lives only in the inner block, so it is gone before the test's own engine is
      // made.
      Engine scratch;
      Texture2D texture(4, 2);
      auto png = texture.EncodeToPNG();
      // The unnamed stream closes at the end of the statement, so the file is complete before the
      // packer reads it. Binary mode keeps the PNG bytes unchanged.
      std::ofstream(dir_ / "src/sprites/Coin.png", std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    zemora::packer::PackOptions pack;
    pack.source_dir = dir_ / "src";
    pack.out_dir = dir_ / "out";
    pack.cipher = "identity";
    auto packed = zemora::packer::Pack(pack);
    ASSERT_TRUE(packed.ok);
    RegisterUiTypes();
    RegisterImageAssetLoaders();
    EngineOptions options;
    // The packer's output folder serves as the streaming assets folder, which is where the package
    // is found.
    options.application.streaming_assets_path = (dir_ / "out").string();
    engine_ = std::make_unique<Engine>(options);
  }
  // Ends the engine while the temporary folder still exists.
  void TearDown() override { engine_.reset(); }

  // Kept out of SetUp so that a test can also run without a package.
  void InitDefaultPackage() {
    AssetSystem::Initialize();
    auto* package = AssetSystem::CreatePackage("DefaultPackage");
    AssetSystem::SetDefaultPackage(package);
    package->InitializeAsync({});
    // Initialization is asynchronous and needs a frame to finish.
    engine_->StepFrames(1);
    ASSERT_TRUE(package->IsInitialized());
  }

  engine::testing::TempFolder folder_;
  fs::path dir_;
  std::unique_ptr<Engine> engine_;
};

// The sprite goes by the file's bare name, without folder or extension.
const char* kIconTemplate = R"({"name":"Icon","rect":{},"components":[{"type":"Image","sprite":"Coin"}]})";

TEST_F(ImageSpriteTest, SpriteNamedInATemplateLoadsFromThePackage) {
  InitDefaultPackage();
  GameObject* go = Instantiate(*Template::Parse("Icon", kIconTemplate));
  auto* image = go->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->sprite(), nullptr);
  // The width of the 4x2 texture written in SetUp, which shows that the packed picture itself was
  // loaded.
  EXPECT_EQ(image->sprite()->rect().width, 4);
}

TEST_F(ImageSpriteTest, WithoutAPackageTheNameIsKeptQuietly) {
  LogCapture log;
  GameObject* go = Instantiate(*Template::Parse("Icon", kIconTemplate));
  auto* image = go->GetComponent<Image>();
  EXPECT_EQ(image->sprite(), nullptr);
  EXPECT_EQ(image->spriteName(), "Coin");
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace

/*
 * Checks the registry of packages: creating them, finding them by name, choosing a default and
 * misusing it. The registry is reached through static calls but depends on the running engine, so
 * each test makes an engine first and then calls Initialize before creating packages.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

TEST(AssetSystemTest, PackagesByNameAndTheDefaultOne) {
  engine::Engine e;
  engine::AssetSystem::Initialize();
  auto* package = engine::AssetSystem::CreatePackage("DefaultPackage");
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->PackageName(), "DefaultPackage");
  EXPECT_EQ(engine::AssetSystem::GetPackage("DefaultPackage"), package);

  engine::AssetSystem::SetDefaultPackage(package);
  EXPECT_EQ(engine::AssetSystem::GetDefaultPackage(), package);
}

TEST(AssetSystemTest, MisuseIsLoggedAndAnswersNull) {
  engine::Engine e;
  engine::LogCapture log;
  // Called before Initialize on purpose: the answer is null and a log entry, not a crash.
  EXPECT_EQ(engine::AssetSystem::CreatePackage("DefaultPackage"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not initialised"));

  engine::AssetSystem::Initialize();
  EXPECT_EQ(engine::AssetSystem::GetPackage("Missing"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no package Missing"));
  // Initialising does not choose a default package.
  EXPECT_EQ(engine::AssetSystem::GetDefaultPackage(), nullptr);
}

TEST(AssetSystemTest, EachEngineStartsWithoutPackages) {
  {
    // Destroyed at the end of this block, before the second engine is made, so the two never exist
    // together.
    engine::Engine first;
    engine::AssetSystem::Initialize();
    engine::AssetSystem::CreatePackage("DefaultPackage");
  }
  engine::Engine second;
  EXPECT_FALSE(engine::AssetSystem::Initialized());
  engine::AssetSystem::Initialize();
  EXPECT_EQ(engine::AssetSystem::TryGetPackage("DefaultPackage"), nullptr);
}

}  // namespace

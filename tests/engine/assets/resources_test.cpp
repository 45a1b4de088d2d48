#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace assets_test {
namespace {

using ResourcesTest = PackageTest;

TEST_F(ResourcesTest, PackedConfigurationLoadsByTypeName) {
  PackPlain();
  MakeEngine();
  EXPECT_EQ(engine::Resources::Load("QORConfig")["appKey"], "zemora-test");
  EXPECT_NE(engine::Resources::LoadText("QORConfig").find("\"appKey\""), std::string::npos);
}

TEST_F(ResourcesTest, MissingResourceIsNullAndLogged) {
  PackPlain();
  MakeEngine();
  engine::LogCapture log;
  EXPECT_TRUE(engine::Resources::Load("NoSuchConfig").is_null());
  EXPECT_EQ(engine::Resources::LoadText("NoSuchConfig"), "");
  EXPECT_EQ(log.Count("no resource NoSuchConfig"), 2u);
}

}  // namespace
}  // namespace assets_test

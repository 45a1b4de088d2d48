#include <gtest/gtest.h>

#include <string>

#include "tests/engine/assets/AssetTestSupport.h"
#include "tools/packer/Packer.h"

namespace assets_test {
namespace {

using PackerJsonTest = PackageTest;

// Every JSON file the game reads is checked when it is packed: a broken one
// fails the build, naming the file, and leaves no manifest to trust.
TEST_F(PackerJsonTest, RefusesATemplateResourceOrConfigurationThatIsNotJson) {
  struct Case {
    const char* file;
    const char* content;
  };
  for (const Case& c : {
           Case{"views/RootB.json", R"({ "name": "RootB", })"},
           Case{"Resources/QORConfig.json", R"({ "appKey": "zemora-test" )"},
           Case{"Resources/AppSecrets.json", R"({ "bundleAppIdentifier": com.zemora.other })"},
           Case{"Resources/Empty.json", ""},
       }) {
    SCOPED_TRACE(c.file);
    WriteSourceTree();
    WriteBytes(src() / c.file, c.content);
    fs::remove_all(out());
    zemora::packer::PackOptions options{src(), out()};
    options.cipher = "aes-256-cbc";
    auto result = zemora::packer::Pack(options);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find(std::string(c.file) + " is not JSON"), std::string::npos) << result.errors[0];
    EXPECT_FALSE(fs::exists(out() / "DefaultPackage" / "manifest.json"));
    fs::remove(src() / c.file);
  }
}

}  // namespace
}  // namespace assets_test

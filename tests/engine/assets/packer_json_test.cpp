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

// A broken configuration resource fails the build without its error quoting
// the text around the break, which may be a secret.
TEST_F(PackerJsonTest, ABrokenSecretsResourceIsReportedByFileAndByteOnly) {
  // Characters that no part of the message holds on its own.
  const std::string secret = "~^|<>`~^|<>`";
  const std::string unterminated = R"({ "appKey": "zemora-test", "appSecret": ")" + secret;
  const std::string unquoted = R"({ "prefsKeyText": ")" + secret + R"(", "bundleAppIdentifier": )" + secret + " }";
  struct Case {
    const char* file;
    std::string content;
    std::size_t byte;  // counted from 1, as the parser does
  };
  for (const Case& c : {
           Case{"Resources/QORConfig.json", unterminated, unterminated.size() + 1},
           Case{"Resources/AppSecrets.json", unquoted, unquoted.rfind(secret) + 1},
       }) {
    SCOPED_TRACE(c.file);
    WriteSourceTree();
    WriteBytes(src() / c.file, c.content);
    fs::remove_all(out());
    zemora::packer::PackOptions options{src(), out()};
    options.cipher = "aes-256-cbc";
    auto result = zemora::packer::Pack(options);
    ASSERT_EQ(result.errors.size(), 1u);
    const std::string& error = result.errors[0];
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find("at byte " + std::to_string(c.byte)), std::string::npos) << error;
    EXPECT_EQ(error.find_first_of(secret), std::string::npos) << error;
    fs::remove(src() / c.file);
  }
}

}  // namespace
}  // namespace assets_test

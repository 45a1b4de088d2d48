/*
 * Checks how a package uses a decryption service: which call it makes, what it passes along, and
 * what happens when the service is absent or throws. The bundles are packed with XorCipher and, in
 * the first two tests, read back through XorService. A bundle is the unit of decryption, so loads
 * of different assets from one bundle share a single call, and also a single failure.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace assets_test {
namespace {

using Status = engine::AsyncOperation::Status;
using DecryptionServicesTest = PackageTest;

TEST_F(DecryptionServicesTest, ServiceLoadsEachBundleOnceAndLeavesTheStreamEmpty) {
  PackWith(XorCipher());
  auto service = std::make_shared<XorService>();
  auto* package = InitPackage(service);

  auto a = package->LoadAssetAsync("RootA");
  auto b = package->LoadAssetAsync("RootB");
  // A synchronous load finishes here, while the two loads before it still wait for a frame.
  auto logo = package->LoadAssetSync("Logo");
  engine().StepFrames(1);

  EXPECT_EQ(a->status(), Status::Succeeded) << a->error();
  EXPECT_EQ(b->status(), Status::Succeeded) << b->error();
  EXPECT_EQ(logo->status(), Status::Succeeded) << logo->error();
  // RootA and RootB both lie in "ui", so two loads cause one call. The full maps are compared, so
  // this also shows that "text" was not touched.
  EXPECT_EQ(service->async_calls, (std::map<std::string, int>{{"ui", 1}}));
  EXPECT_EQ(service->sync_calls, (std::map<std::string, int>{{"art", 1}}));
  EXPECT_TRUE(service->stream_came_in_empty);
}

TEST_F(DecryptionServicesTest, ServiceIsToldTheBundleFileAndItsCrc) {
  PackWith(XorCipher());
  // Keeps a copy of the info and then decrypts as usual, so the load itself is not disturbed.
  struct Recorder : XorService {
    engine::DecryptFileInfo seen;
    std::shared_ptr<engine::AssetBundle> LoadAssetBundle(const engine::DecryptFileInfo& info,
                                                         std::unique_ptr<std::istream>& stream) override {
      seen = info;
      return XorService::LoadAssetBundle(info, stream);
    }
  };
  auto service = std::make_shared<Recorder>();
  auto* package = InitPackage(service);
  package->LoadAssetSync("Terms");

  EXPECT_EQ(service->seen.BundleName, "text");
  EXPECT_EQ(fs::path(service->seen.FileLoadPath), bundle_file("text"));
  // The manifest holds the CRC of the plain bundle, so the encrypted file is decrypted before its
  // CRC is computed here.
  EXPECT_EQ(service->seen.FileLoadCRC, engine::AssetBundle::Crc(Xor(ReadBytes(bundle_file("text")))));
}

TEST_F(DecryptionServicesTest, EncryptedBundlesDoNotLoadAsPlainFiles) {
  PackWith(XorCipher());
  auto* package = InitPackage();  // no service
  engine::LogCapture log;
  auto a = package->LoadAssetSync("RootA");
  EXPECT_EQ(a->status(), Status::Failed);
  // Without a service the encrypted bytes are checked as they are, against the CRC of the plain
  // bundle, so the load stops before the content is read.
  EXPECT_NE(a->error().find("CRC mismatch"), std::string::npos) << a->error();
}

class ThrowingService : public engine::IDecryptionServices {
 public:
  // Counts both kinds of call, so a retry by the other path would show as well.
  int calls = 0;
  std::shared_ptr<engine::AssetBundle> LoadAssetBundle(const engine::DecryptFileInfo&,
                                                       std::unique_ptr<std::istream>&) override {
    ++calls;
    throw std::runtime_error("bad padding");
  }
  std::shared_ptr<engine::AssetBundleCreateRequest> LoadAssetBundleAsync(const engine::DecryptFileInfo&,
                                                                         std::unique_ptr<std::istream>&) override {
    ++calls;
    throw std::runtime_error("bad padding");
  }
};

// A damaged file stays damaged: the bundle is reported once, by name, and
// every later load that needs it fails at once with the same reason.
TEST_F(DecryptionServicesTest, AThrowingServiceFailsTheLoadsOfItsBundleAndIsReportedOnce) {
  PackWith(XorCipher());
  auto service = std::make_shared<ThrowingService>();
  auto* package = InitPackage(service);
  engine::LogCapture log;

  auto a = package->LoadAssetAsync("RootA");
  auto b = package->LoadAssetAsync("RootB");
  engine().StepFrames(1);
  EXPECT_EQ(a->status(), Status::Failed);
  EXPECT_EQ(b->status(), Status::Failed);
  EXPECT_NE(a->error().find("bad padding"), std::string::npos) << a->error();
  // Two loads wait on "ui", but the service is asked once and both take its failure.
  EXPECT_EQ(service->calls, 1);

  // Goes by the synchronous path, which would call the other method of the service if the failure
  // were not remembered.
  auto sync = package->LoadAssetSync("RootA");
  auto later = package->LoadAssetAsync("RootB");
  engine().StepFrames(2);  // the frame goes on
  EXPECT_EQ(sync->status(), Status::Failed);
  EXPECT_NE(sync->error().find("bad padding"), std::string::npos) << sync->error();
  EXPECT_EQ(later->status(), Status::Failed);
  EXPECT_EQ(service->calls, 1);
  // Four loads failed, yet the reason stands in the log once.
  EXPECT_EQ(log.Count("bad padding"), 1u) << ::testing::PrintToString(log.Texts());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AssetPackage DefaultPackage: bundle \"ui\" cannot be read"));
  // Listed by bundle name, not by the assets that failed because of it.
  EXPECT_EQ(package->UnreadableBundles(), (std::vector<std::string>{"ui"}));
}

}  // namespace
}  // namespace assets_test

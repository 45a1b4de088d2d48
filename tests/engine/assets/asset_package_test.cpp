/*
 * Checks how an asset package initialises, loads, delivers, fails and unloads, using the package
 * built by PackageTest. Asynchronous requests finish only when the engine steps a frame, so the
 * tests request, step and then look at the handle; synchronous loads are checked without a step.
 * Handles are delivered in request order, and a failure stays on its handle with an error text and
 * a log entry. Bundles and assets are shared between handles and stay loaded until they are
 * released and the package is told to unload.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace assets_test {
namespace {

using engine::AsyncOperation;
using Status = engine::AsyncOperation::Status;

using AssetPackageTest = PackageTest;

TEST_F(AssetPackageTest, InitialisationCompletesOnALaterFrame) {
  PackPlain();
  MakeEngine();
  engine::AssetSystem::Initialize();
  auto* package = engine::AssetSystem::CreatePackage("DefaultPackage");
  auto init = package->InitializeAsync({});

  // Nothing is done in the requesting frame, even though the manifest is already on disk.
  EXPECT_FALSE(init->isDone());
  EXPECT_FALSE(package->IsInitialized());
  engine().StepFrames(1);
  EXPECT_EQ(init->status(), Status::Succeeded);
  EXPECT_TRUE(package->IsInitialized());
}

TEST_F(AssetPackageTest, MissingManifestFailsInitialisationAndTheLoadsWaitingOnIt) {
  MakeEngine();  // nothing packed
  engine::LogCapture log;
  engine::AssetSystem::Initialize();
  auto* package = engine::AssetSystem::CreatePackage("DefaultPackage");
  auto init = package->InitializeAsync({});
  // Requested while initialisation is still pending, so this load depends on its outcome.
  auto load = package->LoadAssetAsync("RootA");

  engine().StepFrames(1);
  EXPECT_EQ(init->status(), Status::Failed);
  EXPECT_NE(init->error().find("no manifest at"), std::string::npos) << init->error();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "initialisation failed"));
  // The waiting load ends too instead of hanging, with a reason of its own and not the manifest
  // error.
  EXPECT_EQ(load->status(), Status::Failed);
  EXPECT_NE(load->error().find("not initialised"), std::string::npos) << load->error();
}

TEST_F(AssetPackageTest, InfosByTagCarryAddressKindTagsAndBundle) {
  PackPlain();
  auto* package = InitPackage();

  auto roots = package->GetAssetInfos("UIRoot");
  // Fatal, because the lines below index both entries.
  ASSERT_EQ(roots.size(), 2u);
  // The address is the file name without folder or extension: views/RootA.json becomes RootA. Tag,
  // kind and bundle come from the group in package.json.
  EXPECT_EQ(roots[0].Address, "RootA");
  EXPECT_EQ(roots[1].Address, "RootB");
  EXPECT_EQ(roots[0].Kind, "template");
  EXPECT_EQ(roots[0].BundleName, "ui");
  EXPECT_EQ(roots[0].Tags, std::vector<std::string>{"UIRoot"});
  EXPECT_TRUE(package->GetAssetInfos("NoSuchTag").empty());
}

TEST_F(AssetPackageTest, LoadsCompleteInRequestOrderAndNeverInTheRequestFrame) {
  PackPlain();
  auto* package = InitPackage();
  std::vector<std::string> order;
  auto record = [&](engine::AssetHandle& h) { order.push_back(h.address()); };

  // The priorities 0, 100 and -5 would give another order if they were used for sorting; delivery
  // below still follows the requests. The last load goes by asset info instead of address.
  auto a = package->LoadAssetAsync("RootA", 0);
  auto logo = package->LoadAssetAsync("Logo", 100);
  auto b = package->LoadAssetAsync(package->GetAssetInfos("UIRoot")[1], -5);
  for (auto& h : {a, logo, b}) h->Completed(record);
  // Also shows that the callbacks were added before any load was complete.
  EXPECT_FALSE(a->isDone() || logo->isDone() || b->isDone());

  engine().StepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"RootA", "Logo", "RootB"}));
  EXPECT_EQ(logo->priority(), 100);
  EXPECT_TRUE(a->IsValid() && logo->IsValid() && b->IsValid());
}

TEST_F(AssetPackageTest, ALoadRequestedDuringDeliveryWaitsForTheNextFrame) {
  PackPlain();
  auto* package = InitPackage();
  std::shared_ptr<engine::AssetHandle> chained;
  package->LoadAssetAsync("RootA")->Completed([&](engine::AssetHandle&) {
    // Runs inside the delivery of RootA. Completing it in the same pass would let a chain of
    // callbacks keep one frame busy, so it is delivered one frame later.
    chained = package->LoadAssetAsync("RootB");  // its bundle is already loaded
  });

  engine().StepFrames(1);
  ASSERT_NE(chained, nullptr);
  EXPECT_FALSE(chained->isDone());
  engine().StepFrames(1);
  EXPECT_EQ(chained->status(), Status::Succeeded);
}

// A service that holds back the bundle "ui" until the test lets it go.
class HoldingService : public XorService {
 public:
  // Empty until "ui" is requested; then the same object the package is waiting on, so completing
  // it here lets the package go on.
  std::shared_ptr<engine::AssetBundleCreateRequest> held;
  std::shared_ptr<engine::AssetBundleCreateRequest> LoadAssetBundleAsync(
      const engine::DecryptFileInfo& info, std::unique_ptr<std::istream>& managedStream) override {
    // Other bundles take the normal path and are ready without help from the test.
    if (info.BundleName != "ui") return XorService::LoadAssetBundleAsync(info, managedStream);
    // Returned without being completed, so the load of "ui" stays pending.
    held = std::make_shared<engine::AssetBundleCreateRequest>();
    return held;
  }
};

TEST_F(AssetPackageTest, AReadyLoadWaitsBehindAnEarlierSlowOne) {
  PackWith(XorCipher());
  auto service = std::make_shared<HoldingService>();
  auto* package = InitPackage(service);
  std::vector<std::string> order;
  auto slow = package->LoadAssetAsync("RootA");
  auto quick = package->LoadAssetAsync("Logo");
  for (auto& h : {slow, quick}) h->Completed([&](engine::AssetHandle& h) { order.push_back(h.address()); });

  // Logo's bundle is not held back, yet nothing is delivered in three frames, because RootA was
  // requested first.
  engine().StepFrames(3);
  EXPECT_TRUE(order.empty());
  ASSERT_NE(service->held, nullptr);
  // Ends the wait with a failure: a failed load gives up its place in the queue just as a finished
  // one does.
  service->held->Complete(Status::Failed, "held back");
  engine().StepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"RootA", "Logo"}));
  EXPECT_EQ(slow->status(), Status::Failed);
  EXPECT_EQ(quick->status(), Status::Succeeded);
}

// One way a load can fail. The damage is done to the packed files before the package is opened,
// address is what gets loaded, and expected is a part of the error text.
struct FailureCase {
  const char* name;
  const char* address;
  void (*damage)(PackageTest& t);
  const char* expected;
  // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
  // the struct.
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class LoadFailureTest : public PackageTest, public ::testing::WithParamInterface<FailureCase> {};

// For the unknown address the files are intact; the request itself is wrong.
void NoDamage(PackageTest&) {}
// One added byte changes the file while the manifest keeps the old CRC.
void AppendToBundle(PackageTest& t) { std::ofstream(t.bundle_file("ui"), std::ios::app) << " "; }
void RemoveBundle(PackageTest& t) { fs::remove(t.bundle_file("ui")); }
// Writes the CRC of the garbage into the manifest, so the CRC check passes and the load gets as
// far as reading the bundle's content.
void ReplaceBundleKeepingCrc(PackageTest& t) {
  std::string garbage = "{\"not\": \"a bundle\"}";
  WriteBytes(t.bundle_file("ui"), garbage);
  auto manifest_path = t.out() / "DefaultPackage" / "manifest.json";
  // The input stream is a temporary and is closed after this statement, before the same file is
  // opened for writing below.
  auto manifest = nlohmann::json::parse(std::ifstream(manifest_path));
  for (auto& b : manifest["bundles"]) {
    if (b["name"] == "ui") b["crc"] = engine::AssetBundle::Crc({garbage.begin(), garbage.end()});
  }
  std::ofstream(manifest_path) << manifest.dump();
}

TEST_P(LoadFailureTest, FailureIsVisibleOnTheHandleAndLogged) {
  const FailureCase& c = GetParam();
  PackPlain();
  // Has to lie between packing, which writes the files, and InitPackage, which reads the manifest.
  c.damage(*this);
  // Expects success in every case, so a missing or damaged bundle is noticed when it is loaded,
  // not at initialisation.
  auto* package = InitPackage();
  engine::LogCapture log;

  auto failed = package->LoadAssetAsync(c.address);
  // Logo is in the bundle "art", which no case touches, so it shows that the failure stays with
  // its own load.
  auto other = package->LoadAssetAsync("Logo");
  engine().StepFrames(1);

  EXPECT_EQ(failed->status(), Status::Failed);
  EXPECT_NE(failed->error().find(c.expected), std::string::npos) << failed->error();
  EXPECT_FALSE(failed->IsValid());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.expected));
  // A failed handle answers with null instead of throwing.
  EXPECT_EQ(failed->InstantiateSync(), nullptr);
  EXPECT_EQ(other->status(), Status::Succeeded);

  // The synchronous path gives the same reason, with no frame in between.
  auto sync = package->LoadAssetSync(c.address);
  EXPECT_EQ(sync->status(), Status::Failed);
  EXPECT_NE(sync->error().find(c.expected), std::string::npos) << sync->error();
}

// Each case stops at a different step: finding the address, comparing the CRC, reading the
// content, and opening the file. The case name becomes the end of the test name.
INSTANTIATE_TEST_SUITE_P(Cases, LoadFailureTest,
                         ::testing::Values(FailureCase{"UnknownAddress", "Nope", NoDamage, "no asset \"Nope\""},
                                           FailureCase{"CrcMismatch", "RootA", AppendToBundle, "CRC mismatch"},
                                           FailureCase{"CorruptBundle", "RootA", ReplaceBundleKeepingCrc,
                                                       "not an asset bundle"},
                                           FailureCase{"MissingBundleFile", "RootA", RemoveBundle, "no bundle file"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetPackageTest, LoadedTemplateInstantiatesWithItsComponentsMadeByName) {
  PackPlain();
  auto* package = InitPackage();
  auto handle = package->LoadAssetAsync("RootA");
  engine().StepFrames(1);
  ASSERT_EQ(handle->status(), Status::Succeeded) << handle->error();
  ASSERT_NE(handle->GetAssetObject<engine::Template>(), nullptr);

  auto* parent = engine::GameObject::Create("Canvas");
  engine::GameObject* made = handle->InstantiateSync(parent->transform());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "RootA");
  EXPECT_EQ(made->transform()->parent(), parent->transform());
  // Panel is a child in the template file, so children are built along with the root.
  EXPECT_NE(made->transform()->Find("Panel"), nullptr);
  auto* probe = made->GetComponent<AssetsProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label, "from template");
  // No frame has passed since InstantiateSync, so Awake ran during the call.
  EXPECT_TRUE(probe->awake);
}

TEST_F(AssetPackageTest, InstantiatingANonTemplateIsAnError) {
  PackPlain();
  auto* package = InitPackage();
  auto logo = package->LoadAssetSync("Logo");
  engine::LogCapture log;
  // Logo loaded well but is no template, so there is nothing to build from; the answer is null and
  // a log entry.
  EXPECT_EQ(logo->InstantiateSync(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "needs a loaded template"));
}

TEST_F(AssetPackageTest, SyncLoadsGiveBytesAndTextAtOnce) {
  PackPlain();
  auto* package = InitPackage();

  auto logo = package->LoadAssetSync("Logo");
  auto terms = package->LoadAssetSync("Terms");
  ASSERT_EQ(logo->status(), Status::Succeeded) << logo->error();
  ASSERT_EQ(terms->status(), Status::Succeeded) << terms->error();
  auto bytes = logo->GetAssetObject<engine::BinaryAsset>();
  ASSERT_NE(bytes, nullptr);
  // Compared as strings built from iterators, so the zero byte inside the 11 bytes does not end
  // the comparison early.
  EXPECT_EQ(std::string(bytes->bytes.begin(), bytes->bytes.end()), kLogoBytes);
  EXPECT_EQ(terms->GetAssetObject<engine::TextAsset>()->text, kTerms);
  EXPECT_EQ(terms->GetAssetObject<engine::BinaryAsset>(), nullptr);  // read back by exact type only
}

// Keeps only the byte count, enough to prove that the decoder ran and saw the whole file.
struct FakeSprite {
  std::size_t size = 0;
};

// Registers a loader for the test's duration.
class LoaderScope {
 public:
  // The kind is kept because the destructor needs it to find the loader again.
  LoaderScope(const std::string& kind, engine::AssetLoaders::Loader loader) : kind_(kind) {
    engine::AssetLoaders::Register(kind, std::move(loader));
  }
  // Runs also when an ASSERT leaves the test early, so the loader does not reach later tests. It
  // removes by kind, so two scopes for one kind must not overlap.
  ~LoaderScope() { engine::AssetLoaders::Unregister(kind_); }

 private:
  std::string kind_;
};

TEST_F(AssetPackageTest, ARegisteredDecoderTurnsBytesIntoItsOwnType) {
  PackPlain();
  auto* package = InitPackage();
  LoaderScope scope("sprite", [](const engine::RawAsset& raw) {
    return engine::LoadedAsset(std::make_shared<FakeSprite>(FakeSprite{raw.bytes.size()}));
  });

  auto logo = package->LoadAssetSync("Logo");
  ASSERT_NE(logo->GetAssetObject<FakeSprite>(), nullptr);
  // The decoder received all 11 bytes of the logo.
  EXPECT_EQ(logo->GetAssetObject<FakeSprite>()->size, kLogoBytes.size());
}

TEST_F(AssetPackageTest, ADecoderThatThrowsFailsTheLoad) {
  PackPlain();
  auto* package = InitPackage();
  LoaderScope scope("sprite",
                    [](const engine::RawAsset&) -> engine::LoadedAsset { throw std::runtime_error("bad PNG"); });
  engine::LogCapture log;

  auto logo = package->LoadAssetAsync("Logo");
  // The exception becomes a failed handle and does not escape from the frame.
  engine().StepFrames(1);
  EXPECT_EQ(logo->status(), Status::Failed);
  EXPECT_NE(logo->error().find("bad PNG"), std::string::npos);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad PNG"));
}

TEST_F(AssetPackageTest, UnloadUnusedDropsOnlyWhatNoHandleHolds) {
  PackPlain();
  auto* package = InitPackage();
  auto a = package->LoadAssetSync("RootA");
  auto logo = package->LoadAssetSync("Logo");
  // "ui" for RootA and "art" for Logo.
  ASSERT_EQ(package->LoadedBundleCount(), 2u);

  logo->Release();
  // Release empties the handle at once, before the package is asked to unload anything.
  EXPECT_FALSE(logo->IsValid());
  EXPECT_EQ(logo->GetAssetObject<engine::BinaryAsset>(), nullptr);
  package->UnloadUnusedAssets();
  // "art" is gone; "ui" and its one cached asset remain because a still holds RootA.
  EXPECT_EQ(package->LoadedBundleCount(), 1u);
  EXPECT_EQ(package->CachedAssetCount(), 1u);
  EXPECT_TRUE(a->IsValid());

  a->Release();
  package->UnloadUnusedAssets();
  EXPECT_EQ(package->LoadedBundleCount(), 0u);
  EXPECT_EQ(package->CachedAssetCount(), 0u);
  // Unloading clears memory only; the bundle file is still there to be read.
  EXPECT_EQ(package->LoadAssetSync("RootA")->status(), Status::Succeeded);  // loads again from the file
}

TEST_F(AssetPackageTest, ALoadReleasedBeforeCompletionNeverCompletes) {
  PackPlain();
  auto* package = InitPackage();
  bool called = false;
  auto handle = package->LoadAssetAsync("RootA");
  handle->Completed([&](engine::AssetHandle&) { called = true; });
  handle->Release();

  // One frame would complete a load that was not released; the second shows that it is not merely
  // late.
  engine().StepFrames(2);
  EXPECT_FALSE(called);
  EXPECT_FALSE(handle->isDone());
}

TEST_F(AssetPackageTest, LoadsFromTheSameBundleShareOneLoadedObject) {
  PackPlain();
  auto* package = InitPackage();
  auto first = package->LoadAssetAsync("RootA");
  auto second = package->LoadAssetAsync("RootA");
  engine().StepFrames(1);
  // The same address gives the same object to both handles, so a change made through one would be
  // seen through the other.
  EXPECT_EQ(first->GetAssetObject<engine::Template>(), second->GetAssetObject<engine::Template>());
  EXPECT_EQ(package->LoadedBundleCount(), 1u);
}

}  // namespace
}  // namespace assets_test

/*
 * Collects view templates in memory and turns them into an asset package on disk that the engine
 * can load. Add only stores entries; Install writes them all into one bundle with a manifest
 * beside it, then opens the folder as the default package. Install needs a running engine, because
 * the package becomes ready over stepped frames.
 */
#include "tests/app/views/test_package.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/PackageManifest.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace zemora::testing {
namespace fs = std::filesystem;

TestPackage& TestPackage::Add(const std::string& address, nlohmann::json templateJson, std::vector<std::string> tags) {
  entries_.push_back({address, std::move(templateJson), std::move(tags)});
  return *this;
}

engine::AssetPackage* TestPackage::Install(engine::Engine& engine) {
  fs::path dir = fs::path(engine::Application::persistentDataPath()) / "TestPackage";
  fs::create_directories(dir);
  engine::AssetBundleWriter writer("views");
  engine::PackageManifest manifest;
  manifest.package = "DefaultPackage";
  for (const auto& e : entries_) {
    writer.AddJson(e.address, "template", e.data);
    manifest.assets.push_back({e.address, "template", e.tags, "views"});
  }
  // The manifest carries a checksum of the finished bytes, so the bundle has to be complete before
  // it is listed.
  auto bytes = writer.Finish();
  manifest.bundles.push_back({"views", "views.bundle", engine::AssetBundle::Crc(bytes)});
  // Both streams are temporaries that close at the end of their statement, so the files are
  // flushed before InitializeAsync reads the folder.
  std::ofstream(dir / "views.bundle", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::ofstream(dir / engine::PackageManifest::kFileName) << manifest.ToJson().dump();

  engine::AssetSystem::Initialize();
  auto* package = engine::AssetSystem::CreatePackage("DefaultPackage");
  engine::AssetSystem::SetDefaultPackage(package);
  auto op = package->InitializeAsync({nullptr, dir.string()});
  // Gives up after ten frames, so a stuck package fails the check below instead of hanging the
  // test.
  for (int i = 0; i < 10 && !op->isDone(); ++i) engine.StepFrames(1);
  EXPECT_EQ(op->status(), engine::AsyncOperation::Status::Succeeded) << op->error();
  return package;
}

nlohmann::json ViewTemplate(const std::string& name, const std::string& viewType, bool cache) {
  return {{"name", name},
          {"rect", nlohmann::json::object()},
          {"components", {{{"type", "Canvas"}}, {{"type", viewType}, {"m_cache", cache}}}}};
}

}  // namespace zemora::testing

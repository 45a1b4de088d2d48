// A stored settings entry read back: the encrypted text of a string, int,
// float or bool, as PrefsStore reads what is in the settings store.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/storage/PrefsCipher.h"
#include "app/storage/PrefsStore.h"
#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/fuzz/FuzzEngine.h"

namespace {

engine::Engine* MakeEngine() {
  return zemora::fuzz::MakeFuzzEngine("prefs", [](const std::filesystem::path& dir, engine::EngineOptions& options) {
    std::filesystem::create_directories(dir / "Resources");
    std::ofstream(dir / "Resources" / "AppSecrets.json") << R"({ "prefsKeyText": "0123456789abcdef0123456789abcdef" })";
    options.application.resources_path = (dir / "Resources").string();
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Engine* engine = MakeEngine();
  (void)engine;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    (void)zemora::PrefsCipher::DecryptString(text);
  } catch (const zemora::PrefsStoreError&) {
  }
  try {
    (void)zemora::PrefsCipher::DecryptInt(text);
  } catch (const zemora::PrefsStoreError&) {
  }
  try {
    (void)zemora::PrefsCipher::DecryptFloat(text);
  } catch (const zemora::PrefsStoreError&) {
  }
  try {
    (void)zemora::PrefsCipher::DecryptBool(text);
  } catch (const zemora::PrefsStoreError&) {
  }
  // The same text as a stored entry: an undecodable one raises PrefsStoreError by contract.
  engine::PlayerPrefs::SetString(zemora::PrefsStore::EncodedName("FuzzEntry"), text);
  try {
    (void)zemora::PrefsStore::GetEncodedString("FuzzEntry", "fallback");
  } catch (const zemora::PrefsStoreError&) {
  }
  try {
    (void)zemora::PrefsStore::GetEncodedInt("FuzzEntry", 7);
  } catch (const zemora::PrefsStoreError&) {
  }
  try {
    (void)zemora::PrefsStore::GetEncodedBool("FuzzEntry", true);
  } catch (const zemora::PrefsStoreError&) {
  }
  return 0;
}

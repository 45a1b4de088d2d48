// A template (prefab) document: parsed, instantiated with every component
// type the program registers, woken, run for a frame and torn down.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/startup/SystemTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "tests/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Engine* engine = [] {
    auto* e = zemora::fuzz::MakeFuzzEngine("template");
    zemora::RegisterSystemTypes();
    return e;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto t = engine::Template::Parse("fuzz", text);
  if (!t) return 0;
  if (engine::GameObject* go = engine::Instantiate(*t)) {
    engine->RunFrame(1.0f / 60.0f);
    engine::Destroy(go);
  }
  engine->RunFrame(1.0f / 60.0f);
  return 0;
}

/*
 * Keeps one process-wide flag behind a getter and a setter; its first use registers the engine
 * reset that turns it off.
 */
#include "app/LazySingleton.h"

namespace zemora {
namespace {

bool& Immediate() {
  static bool& flag = []() -> bool& {
    static bool f = false;
    engine::Engine::RegisterReset([] { f = false; });
    return f;
  }();
  return flag;
}

}  // namespace

bool SingletonSettings::DestroyImmediately() { return Immediate(); }
void SingletonSettings::SetDestroyImmediately(bool immediately) { Immediate() = immediately; }

}  // namespace zemora

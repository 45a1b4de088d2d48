/*
 * Reads and writes one flag through a shared reference, so a set value is what the next get
 * returns.
 */
#include "app/framework/LazySingleton.h"

#include "engine/core/PerEngine.h"
namespace zemora {
namespace {

bool& Immediate() {
  static engine::PerEngine<bool> flag;
  return *flag;
}

}  // namespace

bool SingletonSettings::DestroyImmediately() { return Immediate(); }
void SingletonSettings::SetDestroyImmediately(bool immediately) { Immediate() = immediately; }

}  // namespace zemora

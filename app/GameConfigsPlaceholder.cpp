/*
 * Keeps the one shared record in a file-level object and registers an engine reset that assigns it
 * an empty value in place.
 */
#include "app/GameConfigsPlaceholder.h"

#include "engine/core/Engine.h"

namespace zemora {
namespace {

GameConfigsPlaceholder placeholder;
const bool kResetRegistered = (engine::Engine::RegisterReset([] { placeholder = {}; }), true);

}  // namespace

GameConfigsPlaceholder& GameConfigsPlaceholder::Instance() {
  (void)kResetRegistered;
  return placeholder;
}

}  // namespace zemora

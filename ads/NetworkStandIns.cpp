#include "ads/NetworkStandIns.h"

#include "engine/core/Engine.h"

namespace QOR {

engine::CallRecorder& NetworkStandIns::Recorder() {
  static engine::CallRecorder recorder;
  static const bool registered = (engine::Engine::RegisterReset([] { recorder.Clear(); }), true);
  (void)registered;
  return recorder;
}

}  // namespace QOR

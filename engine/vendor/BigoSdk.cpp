#include "engine/vendor/BigoSdk.h"

#include "engine/core/Engine.h"
#include "engine/routine/MainThreadQueue.h"

namespace engine {
namespace {

struct BigoState : EngineService {
  CallRecorder recorder;
  VendorEvent<> finished;
  bool initialized = false;
  bool hold = false;
};

BigoState& State() { return Engine::Current().Service<BigoState>(); }

}  // namespace

void BigoSdk::Initialize(const BigoSdkConfig& config) {
  State().recorder.Record(
      "initialize", {config.appId, config.debugLog ? "true" : "false", nlohmann::ordered_json(config.extras).dump()});
  if (!State().hold) FinishInitialization();
}

bool BigoSdk::IsInitialized() { return State().initialized; }
VendorEvent<>& BigoSdk::OnInitializationFinished() { return State().finished; }
bool& BigoSdk::HoldInitialization() { return State().hold; }

void BigoSdk::FinishInitialization() {
  MainThreadQueue::Enqueue([] {
    State().initialized = true;
    State().finished.Raise();
  });
}

CallRecorder& BigoSdk::Recorder() { return State().recorder; }

}  // namespace engine

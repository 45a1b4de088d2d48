#include "engine/native/EngineMessages.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/native/AndroidJavaRuntime.h"
#include "engine/routine/MainThreadQueue.h"

namespace engine {
namespace {

void Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
  GameObject* target = GameObject::Find(objectName);
  if (!target) {
    Log::Warning("engine message " + method + ": no active object named " + objectName);
    return;
  }
  bool taken = false;
  // The handlers may add or remove components; walk a snapshot.
  std::vector<Handle<Component>> components;
  for (auto& c : target->components()) components.emplace_back(c.get());
  for (auto& handle : components) {
    auto* receiver = dynamic_cast<MessageReceiver*>(handle.Get());
    if (!receiver) continue;
    bool received = false;
    // A receiver that throws has still taken the message.
    if (!CatchAndLog([&] { return objectName + "." + method; },
                     [&] { received = receiver->ReceiveMessage(method, text); })) {
      received = true;
    }
    taken = received || taken;
  }
  if (!taken) Log::Error("engine message " + method + " to " + objectName + " has no receiver");
}

}  // namespace

bool MessageReceiver::ReceiveMessage(const std::string& method, const std::string& text) {
  auto it = methods_.find(method);
  if (it == methods_.end()) return false;
  it->second(text);
  return true;
}

void MessageReceiver::ExposeMessage(const std::string& method, Handler handler) {
  methods_[method] = std::move(handler);
}

void EngineMessages::Send(std::string objectName, std::string method, std::string text) {
  AndroidJavaRuntime::Record(JavaCallKind::Message, objectName, method, {text});
  MainThreadQueue::Enqueue([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
    Deliver(objectName, method, text);
  });
}

}  // namespace engine

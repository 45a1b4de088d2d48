#pragma once
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

// Mixed into a component that takes engine messages: it exposes message
// methods by name, each taking the message text.
class MessageReceiver {
 public:
  using Handler = std::function<void(const std::string& text)>;
  virtual ~MessageReceiver() = default;

  // Runs the method of that name; false when there is none.
  bool ReceiveMessage(const std::string& method, const std::string& text);

 protected:
  void ExposeMessage(const std::string& method, Handler handler);

 private:
  std::unordered_map<std::string, Handler> methods_;
};

// Messages from the native side to an object by name (object, method, text),
// as phone engines take them from Java and from iOS plug-ins.
class EngineMessages {
 public:
  // Any thread. Delivered on the main thread through the main-thread queue,
  // to every component of the active object of that name that exposes the
  // method; a message nobody takes is logged (without its text) and dropped.
  static void Send(std::string objectName, std::string method, std::string text);
};

}  // namespace engine

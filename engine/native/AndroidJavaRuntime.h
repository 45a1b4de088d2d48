#pragma once
#include <functional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/native/JavaObjectState.h"
#include "engine/native/JavaValue.h"

namespace engine {

using JavaStaticMethod = std::function<JavaValue(const JavaArgs& args)>;
using JavaInstanceMethod = std::function<JavaValue(JavaObjectState& self, const JavaArgs& args)>;

// The simulated side of one Java class: C++ that answers its calls by name.
// Overloads are one handler that looks at its arguments. Handlers run with
// the Java world locked: one that waits for the native thread deadlocks, so
// answers that come later are posted to it instead.
class JavaClassSimulation {
 public:
  explicit JavaClassSimulation(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  JavaClassSimulation& StaticMethod(const std::string& method, JavaStaticMethod handler);
  JavaClassSimulation& StaticField(const std::string& field, JavaValue value);
  JavaClassSimulation& Method(const std::string& method, JavaInstanceMethod handler);
  // Runs on `new`; a class without one only has the no-argument constructor.
  JavaClassSimulation& Constructor(JavaInstanceMethod handler);

 private:
  friend class AndroidJavaRuntime;
  std::string name_;
  std::unordered_map<std::string, JavaStaticMethod> static_methods_;
  std::unordered_map<std::string, JavaValue> static_fields_;
  std::unordered_map<std::string, JavaInstanceMethod> methods_;
  JavaInstanceMethod constructor_;
};

enum class JavaCallKind { New, CallStatic, Call, GetStatic, SetStatic, Get, Set, Proxy, Message };
enum class CallThread { Main, Native, Other };

// One crossing of the bridge, either way. For messages the class is the
// receiving object's name and the member its method.
struct JavaCallRecord {
  JavaCallKind kind;
  std::string className;
  std::string member;
  JavaArgs args;
  std::thread::id threadId;
  CallThread thread;
  // "static com.x.Y.m(\"a\", 1)", "new android.content.Intent()", "proxy I.onDone(true)".
  std::string ToString() const;
};

// The simulated Java world of the current engine: the classes by full name
// and the record of every call. Each engine starts with the engine's own
// classes (activity, intents, locale, the device plug-in) and those of the
// installers; tests add or replace classes and members through Simulate.
// Any thread; the calls into simulations are serialised.
class AndroidJavaRuntime {
 public:
  // The class of that name, defined empty when it is new.
  static JavaClassSimulation& Simulate(const std::string& className);
  static bool Has(const std::string& className);
  // Runs in every engine from the next one made (or now, when the current
  // one's classes are already in place); later modules add their classes here.
  static void AddInstaller(std::function<void()> installer);

  static std::vector<JavaCallRecord> Calls();
  // ToString of the calls, optionally only those of one class.
  static std::vector<std::string> CallTexts(const std::string& className = "");
  static void ClearCalls();
  static void Record(JavaCallKind kind, std::string className, std::string member, JavaArgs args);

  // The bridge itself, behind AndroidJavaObject and AndroidJavaClass.
  // Java errors arrive as AndroidJavaException.
  static JavaObjectRef New(const std::string& className, const JavaArgs& args);
  static JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args);
  static JavaValue Call(const JavaObjectRef& self, const std::string& method, const JavaArgs& args);
  static JavaValue GetStatic(const std::string& className, const std::string& field);
  static void SetStatic(const std::string& className, const std::string& field, JavaValue value);
  static JavaValue Get(const JavaObjectRef& self, const std::string& field);
  static void Set(const JavaObjectRef& self, const std::string& field, JavaValue value);
};

}  // namespace engine

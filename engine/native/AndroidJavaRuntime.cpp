#include "engine/native/AndroidJavaRuntime.h"

#include <memory>
#include <mutex>

#include "engine/core/PerEngine.h"
#include "engine/native/AndroidDevicePlugin.h"
#include "engine/native/AndroidSystemClasses.h"
#include "engine/native/NativeThread.h"
#include "engine/routine/MainThreadQueue.h"

namespace engine {
namespace {

struct World {
  // Recursive: a simulation may call other classes (a chooser makes an intent).
  std::recursive_mutex mutex;
  std::unordered_map<std::string, std::unique_ptr<JavaClassSimulation>> classes;
  std::vector<JavaCallRecord> calls;
  std::vector<std::function<void()>> installers;
  bool installed = false;
};

// Installers stay: modules hand theirs in once per process.
void OnEngineReset(World& w) {
  // The native thread may be mid-call into a simulation; stop it first.
  NativeThread::Shutdown();
  std::lock_guard lock(w.mutex);
  w.classes.clear();
  w.calls.clear();
  w.installed = false;
}

World& W() {
  static PerEngine<World> world(OnEngineReset);
  return *world;
}

void EnsureInstalled() {
  World& w = W();
  if (w.installed) return;
  w.installed = true;  // set first: installers define classes through Simulate
  InstallAndroidSystemClasses();
  AndroidDevicePlugin::Install();
  for (auto& installer : w.installers) installer();
}

CallThread ThisThread() {
  if (NativeThread::IsCurrent()) return CallThread::Native;
  if (MainThreadQueue::IsMainThread()) return CallThread::Main;
  return CallThread::Other;
}

JavaClassSimulation& FindClass(const std::string& name) {
  EnsureInstalled();
  auto it = W().classes.find(name);
  if (it == W().classes.end()) throw AndroidJavaException("java.lang.ClassNotFoundException: " + name);
  return *it->second;
}

void RecordLocked(JavaCallKind kind, std::string className, std::string member, JavaArgs args) {
  W().calls.push_back(
      {kind, std::move(className), std::move(member), std::move(args), std::this_thread::get_id(), ThisThread()});
}

const char* KindWord(JavaCallKind kind) {
  switch (kind) {
    case JavaCallKind::New:
      return "new";
    case JavaCallKind::CallStatic:
      return "static";
    case JavaCallKind::Call:
      return "call";
    case JavaCallKind::GetStatic:
      return "getstatic";
    case JavaCallKind::SetStatic:
      return "setstatic";
    case JavaCallKind::Get:
      return "get";
    case JavaCallKind::Set:
      return "set";
    case JavaCallKind::Proxy:
      return "proxy";
    default:
      return "message";
  }
}

}  // namespace

JavaClassSimulation& JavaClassSimulation::StaticMethod(const std::string& method, JavaStaticMethod handler) {
  static_methods_[method] = std::move(handler);
  return *this;
}

JavaClassSimulation& JavaClassSimulation::StaticField(const std::string& field, JavaValue value) {
  static_fields_[field] = std::move(value);
  return *this;
}

JavaClassSimulation& JavaClassSimulation::Method(const std::string& method, JavaInstanceMethod handler) {
  methods_[method] = std::move(handler);
  return *this;
}

JavaClassSimulation& JavaClassSimulation::Constructor(JavaInstanceMethod handler) {
  constructor_ = std::move(handler);
  return *this;
}

std::string JavaCallRecord::ToString() const {
  std::string out = std::string(KindWord(kind)) + " " + className;
  if (kind == JavaCallKind::New) {
    out += "(";
  } else {
    out += "." + member;
    if (kind == JavaCallKind::GetStatic || kind == JavaCallKind::Get) return out;
    out += kind == JavaCallKind::SetStatic || kind == JavaCallKind::Set ? " = " : "(";
  }
  for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + JavaValueText(args[i]);
  if (kind != JavaCallKind::SetStatic && kind != JavaCallKind::Set) out += ")";
  return out;
}

JavaClassSimulation& AndroidJavaRuntime::Simulate(const std::string& className) {
  std::lock_guard lock(W().mutex);
  EnsureInstalled();
  auto& slot = W().classes[className];
  if (!slot) slot = std::make_unique<JavaClassSimulation>(className);
  return *slot;
}

bool AndroidJavaRuntime::Has(const std::string& className) {
  std::lock_guard lock(W().mutex);
  EnsureInstalled();
  return W().classes.count(className) > 0;
}

void AndroidJavaRuntime::AddInstaller(std::function<void()> installer) {
  std::lock_guard lock(W().mutex);
  W().installers.push_back(installer);
  if (W().installed) installer();
}

std::vector<JavaCallRecord> AndroidJavaRuntime::Calls() {
  std::lock_guard lock(W().mutex);
  return W().calls;
}

std::vector<std::string> AndroidJavaRuntime::CallTexts(const std::string& className) {
  std::vector<std::string> out;
  for (auto& call : Calls()) {
    if (className.empty() || call.className == className) out.push_back(call.ToString());
  }
  return out;
}

void AndroidJavaRuntime::ClearCalls() {
  std::lock_guard lock(W().mutex);
  W().calls.clear();
}

void AndroidJavaRuntime::Record(JavaCallKind kind, std::string className, std::string member, JavaArgs args) {
  std::lock_guard lock(W().mutex);
  RecordLocked(kind, std::move(className), std::move(member), std::move(args));
}

JavaObjectRef AndroidJavaRuntime::New(const std::string& className, const JavaArgs& args) {
  std::lock_guard lock(W().mutex);
  RecordLocked(JavaCallKind::New, className, "<init>", args);
  JavaClassSimulation& cls = FindClass(className);
  auto self = std::make_shared<JavaObjectState>();
  self->className = className;
  if (cls.constructor_) {
    cls.constructor_(*self, args);
  } else if (!args.empty()) {
    throw AndroidJavaException("java.lang.NoSuchMethodError: no constructor of " + className + " takes arguments");
  }
  return self;
}

JavaValue AndroidJavaRuntime::CallStatic(const std::string& className, const std::string& method,
                                         const JavaArgs& args) {
  std::lock_guard lock(W().mutex);
  RecordLocked(JavaCallKind::CallStatic, className, method, args);
  JavaClassSimulation& cls = FindClass(className);
  auto it = cls.static_methods_.find(method);
  if (it == cls.static_methods_.end()) {
    throw AndroidJavaException("java.lang.NoSuchMethodError: no static method " + method + " in " + className);
  }
  return it->second(args);
}

JavaValue AndroidJavaRuntime::Call(const JavaObjectRef& self, const std::string& method, const JavaArgs& args) {
  std::lock_guard lock(W().mutex);
  RecordLocked(JavaCallKind::Call, self->className, method, args);
  JavaClassSimulation& cls = FindClass(self->className);
  auto it = cls.methods_.find(method);
  if (it == cls.methods_.end()) {
    throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + method + " in " + self->className);
  }
  return it->second(*self, args);
}

JavaValue AndroidJavaRuntime::GetStatic(const std::string& className, const std::string& field) {
  std::lock_guard lock(W().mutex);
  RecordLocked(JavaCallKind::GetStatic, className, field, {});
  JavaClassSimulation& cls = FindClass(className);
  auto it = cls.static_fields_.find(field);
  if (it == cls.static_fields_.end()) {
    throw AndroidJavaException("java.lang.NoSuchFieldError: no static field " + field + " in " + className);
  }
  return it->second;
}

void AndroidJavaRuntime::SetStatic(const std::string& className, const std::string& field, JavaValue value) {
  std::lock_guard lock(W().mutex);
  RecordLocked(JavaCallKind::SetStatic, className, field, {value});
  JavaClassSimulation& cls = FindClass(className);
  auto it = cls.static_fields_.find(field);
  if (it == cls.static_fields_.end()) {
    throw AndroidJavaException("java.lang.NoSuchFieldError: no static field " + field + " in " + className);
  }
  it->second = std::move(value);
}

JavaValue AndroidJavaRuntime::Get(const JavaObjectRef& self, const std::string& field) {
  std::lock_guard lock(W().mutex);
  RecordLocked(JavaCallKind::Get, self->className, field, {});
  auto it = self->fields.find(field);
  if (it == self->fields.end()) {
    throw AndroidJavaException("java.lang.NoSuchFieldError: no field " + field + " in " + self->className);
  }
  return it->second;
}

void AndroidJavaRuntime::Set(const JavaObjectRef& self, const std::string& field, JavaValue value) {
  std::lock_guard lock(W().mutex);
  RecordLocked(JavaCallKind::Set, self->className, field, {value});
  self->fields[field] = std::move(value);
}

}  // namespace engine

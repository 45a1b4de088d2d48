/*
 * Holds the non-template parts of the Java bridge: proxy dispatch by method name, and the checks
 * that raise Java-style exceptions.
 */
#include "engine/native/AndroidJava.h"

#include "engine/native/JavaObjectState.h"

namespace engine {

void ThrowJavaCast(const JavaValue& value, const char* wanted) {
  throw AndroidJavaException("java.lang.ClassCastException: " + JavaTypeName(value) + " cannot be cast to " + wanted);
}

JavaValue AndroidJavaProxy::Invoke(const std::string& method, const JavaArgs& args) {
  // Recorded before the lookup, so a call to a method the proxy lacks is on record too.
  AndroidJavaRuntime::Record(JavaCallKind::Proxy, interface_, method, args);
  auto it = methods_.find(method);
  if (it == methods_.end()) {
    throw AndroidJavaException("java.lang.NoSuchMethodError: proxy of " + interface_ + " has no " + method);
  }
  return it->second(args);
}

// A second handler under the same name replaces the first.
void AndroidJavaProxy::Implement(const std::string& method, Handler handler) { methods_[method] = std::move(handler); }

std::string AndroidJavaObject::className() const { return ref_ ? ref_->className : std::string(); }

// Callers run this before they use ref_; member goes into the message to show which access failed.
void AndroidJavaObject::RequireObject(const std::string& member) const {
  if (!ref_) throw AndroidJavaException("java.lang.NullPointerException: " + member + " on a null object");
}

AndroidJavaClass::AndroidJavaClass(std::string className) : name_(std::move(className)) {
  // Checks name_, because the parameter has been moved from by now.
  if (!AndroidJavaRuntime::Has(name_)) throw AndroidJavaException("java.lang.ClassNotFoundException: " + name_);
}

}  // namespace engine

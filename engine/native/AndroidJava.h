/*
 * Lets C++ code use Java objects, classes and interfaces through typed templates. A call converts
 * its arguments with ToJava, passes them to AndroidJavaRuntime by name, and turns the result back
 * with FromJava. Types without a Java form fail to compile, while a value of the wrong kind throws
 * at run time. In the other direction, the native side enters C++ through
 * AndroidJavaProxy::Invoke, whose handlers unpack their arguments with JavaArg.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/native/AndroidJavaRuntime.h"
#include "engine/native/JavaValue.h"

namespace engine {

class AndroidJavaObject;

// An implementation of a Java interface in C++. The native side calls its
// methods on a thread of its own; a handler that touches game state hands
// the work to the main thread first.
class AndroidJavaProxy {
 public:
  using Handler = std::function<JavaValue(const JavaArgs& args)>;

  explicit AndroidJavaProxy(std::string javaInterface) : interface_(std::move(javaInterface)) {}
  // Virtual, since subclasses are held and destroyed through base pointers.
  virtual ~AndroidJavaProxy() = default;
  // Not copyable: a handler that captured its proxy would, in a copy, still act on the original.
  AndroidJavaProxy(const AndroidJavaProxy&) = delete;
  AndroidJavaProxy& operator=(const AndroidJavaProxy&) = delete;

  const std::string& javaInterface() const { return interface_; }
  // Called by the native side. A method the proxy does not implement throws
  // as Java's would.
  JavaValue Invoke(const std::string& method, const JavaArgs& args);

 protected:
  // For subclasses to fill the table. Do so before the proxy is handed over: Invoke reads the
  // table on the native side's thread, and no lock guards it.
  void Implement(const std::string& method, Handler handler);

 private:
  std::string interface_;
  // Keyed by name alone, so Java overloads share one handler, which has to tell them apart by its
  // arguments.
  std::unordered_map<std::string, Handler> methods_;
};

// A Java object reference; the default one is null.
class AndroidJavaObject {
 public:
  AndroidJavaObject() = default;
  // Accepts a null ref, which gives the same null object as the default constructor.
  explicit AndroidJavaObject(JavaObjectRef ref) : ref_(std::move(ref)) {}
  // new className(args...)
  template <class... A>
  explicit AndroidJavaObject(const std::string& className, A&&... args);

  bool IsNull() const { return !ref_; }
  explicit operator bool() const { return !IsNull(); }
  const JavaObjectRef& ref() const { return ref_; }
  std::string className() const;

  // R is the type the result is read as; left at void, the result is dropped unchecked.
  template <class R = void, class... A>
  R Call(const std::string& method, A&&... args) const;
  // Runs on the class of the referenced object, so a null reference throws here too.
  template <class R = void, class... A>
  R CallStatic(const std::string& method, A&&... args) const;
  template <class T>
  T Get(const std::string& field) const;
  // Const because it changes the Java object, not which object this one refers to.
  template <class T>
  void Set(const std::string& field, T&& value) const;
  template <class T>
  T GetStatic(const std::string& field) const;

 private:
  void RequireObject(const std::string& member) const;
  JavaObjectRef ref_;
};

// A Java class opened by its full name; an unknown name throws
// ClassNotFoundException as it opens.
class AndroidJavaClass {
 public:
  explicit AndroidJavaClass(std::string className);
  const std::string& className() const { return name_; }

  template <class R = void, class... A>
  R CallStatic(const std::string& method, A&&... args) const;
  template <class T>
  T GetStatic(const std::string& field) const;
  template <class T>
  void SetStatic(const std::string& field, T&& value) const;

 private:
  // Known to the runtime since construction, so the static calls need no null check.
  std::string name_;
};

// C++ to Java.
template <class T>
JavaValue ToJava(T&& value) {
  using D = std::decay_t<T>;
  // The tests match exact types: an unsigned or a short fits none of them and fails to compile
  // rather than being converted silently.
  if constexpr (std::is_same_v<D, JavaValue>) {
    return value;
  } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
    // Has to come before the text test, since some standard versions also let nullptr convert to
    // string_view.
    return std::monostate{};
  } else if constexpr (std::is_same_v<D, bool>) {
    return value;
  } else if constexpr (std::is_same_v<D, int>) {
    return value;
  } else if constexpr (std::is_same_v<D, std::int64_t> || std::is_same_v<D, long long>) {
    // On some platforms int64_t is long, a different type from long long; both are stored as
    // int64_t.
    return static_cast<std::int64_t>(value);
  } else if constexpr (std::is_same_v<D, float>) {
    return value;
  } else if constexpr (std::is_same_v<D, double>) {
    return value;
  } else if constexpr (std::is_convertible_v<D, std::string_view>) {
    // Covers literals, std::string and string_view, and copies the characters, so the source may
    // go away afterwards. A char pointer must not be null.
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<D, JavaStringArray> || std::is_same_v<D, JavaByteArray>) {
    return value;
  } else if constexpr (std::is_same_v<D, AndroidJavaObject>) {
    // A null object becomes the empty JavaValue rather than a null ref inside one, so FromJava has
    // a single null to test for.
    return value.IsNull() ? JavaValue{} : JavaValue{value.ref()};
  } else if constexpr (std::is_same_v<D, JavaObjectRef>) {
    return value ? JavaValue{value} : JavaValue{};
  } else {
    // What remains has to be a smart pointer to AndroidJavaProxy or a subclass; the base pointer
    // is what gets stored.
    static_assert(std::is_base_of_v<AndroidJavaProxy, typename D::element_type>, "no Java form for this type");
    return value ? JavaValue{JavaProxyRef(value)} : JavaValue{};
  }
}

// Marked noreturn so that the branches of FromJava may end in it without returning a value.
[[noreturn]] void ThrowJavaCast(const JavaValue& value, const char* wanted);

// Java to C++. A null reads as "" for text and as an empty array; a value of
// another type throws ClassCastException.
template <class T>
T FromJava(const JavaValue& value) {
  if constexpr (std::is_void_v<T>) {
    return;
  } else if constexpr (std::is_same_v<T, JavaValue>) {
    return value;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    ThrowJavaCast(value, "String");
  } else if constexpr (std::is_same_v<T, JavaStringArray>) {
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (auto* a = std::get_if<JavaStringArray>(&value)) return *a;
    ThrowJavaCast(value, "String[]");
  } else if constexpr (std::is_same_v<T, JavaByteArray>) {
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (auto* a = std::get_if<JavaByteArray>(&value)) return *a;
    ThrowJavaCast(value, "byte[]");
  } else if constexpr (std::is_same_v<T, bool>) {
    // The primitive branches have no null case: a null read as bool, int or double throws, like
    // unboxing null in Java.
    if (auto* b = std::get_if<bool>(&value)) return *b;
    ThrowJavaCast(value, "boolean");
  } else if constexpr (std::is_same_v<T, int>) {
    // No narrowing: a stored int64_t read as int throws even when its value would fit.
    if (auto* i = std::get_if<int>(&value)) return *i;
    ThrowJavaCast(value, "int");
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    if (auto* l = std::get_if<std::int64_t>(&value)) return *l;
    // Widens as Java does, so a method that answers with an int can be read as a long.
    if (auto* i = std::get_if<int>(&value)) return *i;
    ThrowJavaCast(value, "long");
  } else if constexpr (std::is_same_v<T, float>) {
    if (auto* f = std::get_if<float>(&value)) return *f;
    ThrowJavaCast(value, "float");
  } else if constexpr (std::is_same_v<T, double>) {
    if (auto* d = std::get_if<double>(&value)) return *d;
    // A float widens to double, but a double read as float throws, and so does an int read as
    // either.
    if (auto* f = std::get_if<float>(&value)) return *f;
    ThrowJavaCast(value, "double");
  } else if constexpr (std::is_same_v<T, AndroidJavaObject>) {
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (auto* o = std::get_if<JavaObjectRef>(&value)) return AndroidJavaObject(*o);
    ThrowJavaCast(value, "Object");
  } else {
    // Proxies come back as the base pointer; any other T stops the build here.
    static_assert(std::is_same_v<T, JavaProxyRef>, "no C++ form for this type");
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (auto* p = std::get_if<JavaProxyRef>(&value)) return *p;
    ThrowJavaCast(value, "proxy");
  }
}

// Argument i of a call as T; a missing argument throws as a wrong signature would.
template <class T>
T JavaArg(const JavaArgs& args, std::size_t i) {
  // Checked first, because indexing past the end of args would be undefined. Arguments beyond
  // those a handler reads go unnoticed.
  if (i >= args.size())
    throw AndroidJavaException("java.lang.IllegalArgumentException: missing argument " + std::to_string(i));
  return FromJava<T>(args[i]);
}

// The braces convert the arguments from left to right, so their order in JavaArgs matches the
// call.
template <class... A>
AndroidJavaObject::AndroidJavaObject(const std::string& className, A&&... args)
    : ref_(AndroidJavaRuntime::New(className, JavaArgs{ToJava(std::forward<A>(args))...})) {}

template <class R, class... A>
R AndroidJavaObject::Call(const std::string& method, A&&... args) const {
  // Comes before the conversion and the runtime call, so a call on null throws without reaching
  // the runtime.
  RequireObject(method);
  return FromJava<R>(AndroidJavaRuntime::Call(ref_, method, JavaArgs{ToJava(std::forward<A>(args))...}));
}

template <class R, class... A>
R AndroidJavaObject::CallStatic(const std::string& method, A&&... args) const {
  // Needed before ref_->className, which would otherwise dereference null.
  RequireObject(method);
  return FromJava<R>(
      AndroidJavaRuntime::CallStatic(ref_->className, method, JavaArgs{ToJava(std::forward<A>(args))...}));
}

template <class T>
T AndroidJavaObject::Get(const std::string& field) const {
  RequireObject(field);
  return FromJava<T>(AndroidJavaRuntime::Get(ref_, field));
}

template <class T>
void AndroidJavaObject::Set(const std::string& field, T&& value) const {
  RequireObject(field);
  // The stored kind follows the C++ type passed: setting 1 stores an int and 1.0f a float, and a
  // later Get has to ask for a matching type.
  AndroidJavaRuntime::Set(ref_, field, ToJava(std::forward<T>(value)));
}

template <class T>
T AndroidJavaObject::GetStatic(const std::string& field) const {
  RequireObject(field);
  return FromJava<T>(AndroidJavaRuntime::GetStatic(ref_->className, field));
}

template <class R, class... A>
R AndroidJavaClass::CallStatic(const std::string& method, A&&... args) const {
  // Goes by name, with no object involved; R works as in AndroidJavaObject::Call.
  return FromJava<R>(AndroidJavaRuntime::CallStatic(name_, method, JavaArgs{ToJava(std::forward<A>(args))...}));
}

template <class T>
T AndroidJavaClass::GetStatic(const std::string& field) const {
  // A null field reads as "" for T = std::string but throws for T = int, by FromJava's rules.
  return FromJava<T>(AndroidJavaRuntime::GetStatic(name_, field));
}

template <class T>
void AndroidJavaClass::SetStatic(const std::string& field, T&& value) const {
  AndroidJavaRuntime::SetStatic(name_, field, ToJava(std::forward<T>(value)));
}

}  // namespace engine

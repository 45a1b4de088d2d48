#include "engine/native/JavaValue.h"

#include <sstream>

#include "engine/native/AndroidJava.h"
#include "engine/native/JavaObjectState.h"

namespace engine {

std::string JavaTypeName(const JavaValue& value) {
  struct Name {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool) const { return "boolean"; }
    std::string operator()(int) const { return "int"; }
    std::string operator()(std::int64_t) const { return "long"; }
    std::string operator()(float) const { return "float"; }
    std::string operator()(double) const { return "double"; }
    std::string operator()(const std::string&) const { return "String"; }
    std::string operator()(const JavaStringArray&) const { return "String[]"; }
    std::string operator()(const JavaByteArray&) const { return "byte[]"; }
    std::string operator()(const JavaObjectRef& o) const { return o ? o->className : "null"; }
    std::string operator()(const JavaProxyRef& p) const { return p ? p->javaInterface() : "null"; }
  };
  return std::visit(Name{}, value);
}

std::string JavaValueText(const JavaValue& value) {
  struct Text {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(std::int64_t v) const { return std::to_string(v) + "L"; }
    std::string operator()(float v) const {
      std::ostringstream out;
      out << v << "f";
      return out.str();
    }
    std::string operator()(double v) const {
      std::ostringstream out;
      out << v;
      return out.str();
    }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const JavaStringArray& a) const {
      std::string out = "[";
      for (std::size_t i = 0; i < a.size(); ++i) out += (i ? ",\"" : "\"") + a[i] + "\"";
      return out + "]";
    }
    std::string operator()(const JavaByteArray& a) const { return "byte[" + std::to_string(a.size()) + "]"; }
    std::string operator()(const JavaObjectRef& o) const { return o ? "<" + o->className + ">" : "null"; }
    std::string operator()(const JavaProxyRef& p) const { return p ? "<proxy " + p->javaInterface() + ">" : "null"; }
  };
  return std::visit(Text{}, value);
}

}  // namespace engine

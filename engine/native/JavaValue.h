#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct JavaObjectState;
class AndroidJavaProxy;

using JavaStringArray = std::vector<std::string>;
// Java's byte[]: signed bytes.
using JavaByteArray = std::vector<std::int8_t>;
using JavaObjectRef = std::shared_ptr<JavaObjectState>;
using JavaProxyRef = std::shared_ptr<AndroidJavaProxy>;

// A value crossing the simulated Java bridge; monostate is Java's null.
using JavaValue = std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string, JavaStringArray,
                               JavaByteArray, JavaObjectRef, JavaProxyRef>;
using JavaArgs = std::vector<JavaValue>;

// A Java exception as the C++ caller sees it.
class AndroidJavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "String", "int", the class name of an object, "null".
std::string JavaTypeName(const JavaValue& value);
// The value as the call record shows it: "text" quoted, 1.5f, ["a","b"],
// byte[<length>], <class>.
std::string JavaValueText(const JavaValue& value);

}  // namespace engine

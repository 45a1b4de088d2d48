#pragma once
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/JsonNumber.h"
#include "engine/core/Math.h"

namespace zemora {

// A vector that cannot be written or read as JSON, or a type the converter
// does not handle ("Unexpected Error Occurred").
class VectorJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The one custom JSON converter of persisted records: each vector is an
// object of its components, "x", "y"[, "z"[, "w"]] in that order (so records
// go through nlohmann::ordered_json). Floats are written in their shortest
// single-precision form ("0.1", never 0.10000000149011612); ints as integers.
class VectorJsonConverter {
 public:
  static constexpr const char* kUnexpected = "Unexpected Error Occurred";

  template <class T>
  static constexpr bool CanConvert() {
    return std::is_same_v<T, engine::Vector2> || std::is_same_v<T, engine::Vector2Int> ||
           std::is_same_v<T, engine::Vector3> || std::is_same_v<T, engine::Vector3Int> ||
           std::is_same_v<T, engine::Vector4>;
  }
  static constexpr bool CanRead() { return true; }
  static constexpr bool CanWrite() { return true; }

  // Any other type raises kUnexpected; a NaN or infinite component raises
  // too, since JSON would turn it into null and the record could not be read.
  template <class T, class Json>
  static void Write(Json& out, const T& value) {
    // Built aside and moved in: the JSON constructor that calls this cannot
    // free what it was given if this throws.
    Json doc = Json::object();
    if constexpr (std::is_same_v<T, engine::Vector2> || std::is_same_v<T, engine::Vector2Int>) {
      Put(doc, "x", value.x);
      Put(doc, "y", value.y);
    } else if constexpr (std::is_same_v<T, engine::Vector3> || std::is_same_v<T, engine::Vector3Int>) {
      Put(doc, "x", value.x);
      Put(doc, "y", value.y);
      Put(doc, "z", value.z);
    } else if constexpr (std::is_same_v<T, engine::Vector4>) {
      Put(doc, "x", value.x);
      Put(doc, "y", value.y);
      Put(doc, "z", value.z);
      Put(doc, "w", value.w);
    } else {
      throw VectorJsonError(kUnexpected);
    }
    out = std::move(doc);
  }

  // Members x, y, z, w set the components of those names; missing ones stay
  // 0 and others are ignored. A value that is not an object, or a component
  // that is not a number (an integer for int vectors), raises.
  template <class T, class Json>
  static T Read(const Json& in) {
    if constexpr (!CanConvert<T>()) {
      throw VectorJsonError(kUnexpected);
    } else {
      if (!in.is_object()) throw VectorJsonError("a vector must be a JSON object");
      T value{};
      Take(in, "x", value.x);
      Take(in, "y", value.y);
      if constexpr (requires { value.z; }) Take(in, "z", value.z);
      if constexpr (requires { value.w; }) Take(in, "w", value.w);
      return value;
    }
  }

 private:
  // The double nearest to the float's shortest text, so that the JSON
  // writer's shortest double form is the float's shortest form.
  static double ShortestFloat(float value);
  static int IntComponent(std::int64_t value);
  static int IntComponent(std::uint64_t value);

  template <class Json>
  static void Put(Json& out, const char* name, float value) {
    out[name] = ShortestFloat(value);
  }
  template <class Json>
  static void Put(Json& out, const char* name, int value) {
    out[name] = value;
  }
  template <class Json>
  static void Take(const Json& in, const char* name, float& component) {
    auto it = in.find(name);
    if (it == in.end()) return;
    if (!it->is_number()) throw VectorJsonError(std::string("vector member \"") + name + "\" is not a number");
    const double value = it->template get<double>();
    if (!engine::FitsNumber<float>(value)) {
      throw VectorJsonError(std::string("vector member \"") + name + "\" is out of range");
    }
    component = static_cast<float>(value);
  }
  template <class Json>
  static void Take(const Json& in, const char* name, int& component) {
    auto it = in.find(name);
    if (it == in.end()) return;
    if (!it->is_number_integer())
      throw VectorJsonError(std::string("vector member \"") + name + "\" is not an integer");
    component = it->is_number_unsigned() ? IntComponent(it->template get<std::uint64_t>())
                                         : IntComponent(it->template get<std::int64_t>());
  }
};

}  // namespace zemora

namespace nlohmann {

template <class V>
requires(zemora::VectorJsonConverter::CanConvert<V>()) struct adl_serializer<V> {
  template <class Json>
  static void to_json(Json& out, const V& value) {
    zemora::VectorJsonConverter::Write(out, value);
  }
  template <class Json>
  static void from_json(const Json& in, V& value) {
    value = zemora::VectorJsonConverter::Read<V>(in);
  }
};

}  // namespace nlohmann

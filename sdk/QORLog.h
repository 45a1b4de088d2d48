#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace QOR {

// The SDK's levelled log: silent unless enabled and the configuration's
// print-log flag is set, errors included.
class QORLog {
 public:
  // True with every engine.
  static bool& enabled();

  static void Info(std::string_view message);
  static void LogWarning(std::string_view message);
  static void Error(std::string_view message);

  // message followed by the JSON of value, at the information level. The
  // serialisation only runs when the line will be written.
  template <class T>
  static void LogSerialize(std::string_view message, const T& value) {
    if (!Active()) return;
    WriteSerialized(message, nlohmann::ordered_json(value));
  }

  static bool Active();

 private:
  static void WriteSerialized(std::string_view message, const nlohmann::ordered_json& value);
};

}  // namespace QOR

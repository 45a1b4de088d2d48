#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Configuration resources shipped beside the packages, one JSON file per
// type: "<resourcesPath>/<TypeName>.json".
class Resources {
 public:
  // Null (and an error) when the file is missing or not JSON.
  static nlohmann::json Load(const std::string& type_name);
  // Empty (and an error) when the file is missing.
  static std::string LoadText(const std::string& type_name);
};

}  // namespace engine

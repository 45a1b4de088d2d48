#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace zemora {

// The module configuration the game ships with: the SDK's local fallback
// document (QORConfig.LocalValueConfig, Base64 of gzip of JSON), which holds
// the same values the server serves. The game's records read their defaults
// from it, so that the values live in one place. Read once per engine.
class ShippedConfig {
 public:
  // The module's JSON; null, with an error, when the document or the module is missing.
  static nlohmann::json Module(const std::string& name);
  // A member of an object module; null, with an error, when it is missing.
  static nlohmann::json Member(const std::string& module, const std::string& member);
};

}  // namespace zemora

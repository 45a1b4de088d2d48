#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class AssetPackage;
class Engine;
}  // namespace engine

namespace zemora::testing {

// A plain "DefaultPackage" of templates, written to a fresh temporary folder.
class TestPackage {
 public:
  TestPackage& Add(const std::string& address, nlohmann::json templateJson, std::vector<std::string> tags = {});
  // Writes the package, makes it the engine's default and steps until it is ready.
  engine::AssetPackage* Install(engine::Engine& engine);

 private:
  struct Entry {
    std::string address;
    nlohmann::json data;
    std::vector<std::string> tags;
  };
  std::vector<Entry> entries_;
};

// A view template: a canvas and the view component.
nlohmann::json ViewTemplate(const std::string& name, const std::string& viewType, bool cache = false);

}  // namespace zemora::testing

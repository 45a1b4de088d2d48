#pragma once
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// A shader's named properties as a graphic is drawn with them. The renderer
// reads them; nothing here draws.
class Material : public Object {
 public:
  explicit Material(std::string shaderName = {}) : shader_name_(std::move(shaderName)) {}

  const std::string& shaderName() const { return shader_name_; }
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  void SetVector(const std::string& name, Vector4 value) { vectors_[name] = value; }
  // 0 and a zero vector when never set.
  float GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
  }
  Vector4 GetVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4{} : it->second;
  }
  bool HasProperty(const std::string& name) const { return floats_.contains(name) || vectors_.contains(name); }

 private:
  std::string shader_name_;
  std::map<std::string, float> floats_;
  std::map<std::string, Vector4> vectors_;
};

}  // namespace engine

#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace QOR {

// A toggle with an on picture and an off picture.
class CustomToggle : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CustomToggle";
  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;

  engine::Handle<engine::GameObject> on;
  engine::Handle<engine::GameObject> off;
  engine::Handle<engine::Toggle> tg;

  // The caller's listener first, then the picture switch; nothing is switched yet.
  void Init(std::function<void(bool)> listener);
};

}  // namespace QOR

#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/MonoBehaviour.h"

namespace zemora {

// The first-game tap guide: ends at the first tap on a ball, which the board
// handles as usual (the overlay takes no rays).
// Fields: "parent" (the overlay's root; the object itself when absent).
class ZEMORA_GuideMask : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_GuideMask";

  const char* TypeName() const override { return kTypeName; }
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  engine::Handle<engine::GameObject> parent;

 private:
  void OnPieceTapped();
  engine::Event<engine::Vector3>::Id subscription_ = 0;
};

}  // namespace zemora

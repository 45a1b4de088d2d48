#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/MonoBehaviour.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace zemora {

class ZEMORA_Piece;

// The first-game tap guide: ends at the first tap on a ball, which the board
// handles as usual (the overlay takes no rays). Its finger points at a ball
// that has a partner, once one is on the screen, and follows it as it settles.
// Fields: "parent" (the overlay's root; the object itself when absent),
// "finger" (its fingertip at the rect's pivot) and "tips" (the text that
// shows the first loading tip); both optional.
class ZEMORA_GuideMask : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_GuideMask";

  const char* TypeName() const override { return kTypeName; }
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  engine::Handle<engine::GameObject> parent;
  engine::Handle<engine::RectTransform> finger;
  engine::Handle<engine::Text> tips;

 private:
  void OnPieceTapped();
  void PointAtBall();
  ZEMORA_Piece* Pointed();

  engine::Event<engine::Vector3>::Id subscription_ = 0;
  engine::Handle<ZEMORA_Piece> pointed_;
};

}  // namespace zemora

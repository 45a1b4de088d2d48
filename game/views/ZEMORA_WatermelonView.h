#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace zemora {

class ZEMORA_Piece;

// The watermelon counter: every level-10 piece made is taken off the board
// and flies to the counter, which counts it and opens the max-ball reward
// popup. Board taps wait until every flight in the air has landed.
class ZEMORA_WatermelonView : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_WatermelonView";
  static constexpr float kStepSeconds = 0.5f;
  static constexpr float kPeakScale = 1.2f;

  const char* TypeName() const override { return kTypeName; }
  void Start() override;
  void OnDestroy() override;

  void BindUi();
  void UpdataWatermelonNumber(ZEMORA_Piece* watermelon);
  engine::Sequence WatermelonAnim(engine::Vector3 destination);
  void UpdateText();
  int flightsInAir() const { return flights_; }

  engine::Text* countText = nullptr;
  engine::GameObject* counterIcon = nullptr;
  engine::RectTransform* watermelonImage = nullptr;
  engine::RectTransform* flyingImage = nullptr;

 private:
  void OnLanded();

  engine::Event<ZEMORA_Piece*>::Id subscription_ = 0;
  int flights_ = 0;
};

}  // namespace zemora

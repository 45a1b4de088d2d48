#pragma once
#include <array>
#include <vector>

#include "app/views/ZEMORA_GGView.h"

namespace engine {
class Animator;
class Button;
class RectTransform;
}  // namespace engine

namespace zemora {

class ZEMORA_WheelItem;

// The lucky wheel popup: one spin, decided before the wheel turns (presets
// first, then weighted chance), which ends beside the chosen slot and pays it.
class ZEMORA_WheelView : public QOR::ZEMORA_GGView<ZEMORA_WheelView> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_WheelView";
  static constexpr int kTurns = 4;
  static constexpr float kSpinSeconds = 3.0f;
  // The wheel's rotation at which slot i is under the pointer, in degrees.
  static constexpr std::array<float, 7> kAngles{0.0f, 42.5f, 97.5f, 152.5f, 207.5f, 262.5f, 317.5f};

  // Where a spin from x that chose slot i with jitter j stops: j beside angle[i], turns later.
  static float TargetAngle(int slot, int jitter);

  void Start() override;
  void BindUi();
  void OnSpinClicked();
  void Spin();
  // Slots that are both configured and on the wheel.
  int UsableSlots() const;

  engine::Button* spinButton = nullptr;
  engine::RectTransform* wheel = nullptr;
  engine::Animator* animator = nullptr;
  std::vector<ZEMORA_WheelItem*> items;
};

}  // namespace zemora

#pragma once
#include <array>

#include "app/framework/EventCenter.h"
#include "engine/routine/MonoBehaviour.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace zemora {

// The stage's progress bar with three chests: merge steps fill it, each
// third reached opens the chest reward popup, and the bar starts over after
// the third.
class ZEMORA_StageChest : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_StageChest";
  static constexpr int kDefaultTarget = 30;
  // Below these fills chest 1, 2, 3 still looks closed.
  static constexpr std::array<float, 3> kOpenedAt{0.33f, 0.66f, 1.0f};

  const char* TypeName() const override { return kTypeName; }
  void Start() override;
  void OnDestroy() override;

  // The configured target, or the default with an error when it is not positive.
  static int UsableTarget(int configured);

  void BindUi();
  void OnMergeStep(int combo);
  void CheckChest(float fill);
  float Fill() const;

  std::array<engine::Button*, 3> chests{};
  engine::Image* progress = nullptr;
  int target = kDefaultTarget;

 private:
  CallBack<int> onMergeStep_;
};

}  // namespace zemora

#pragma once
#include <string>
#include <vector>

#include "app/views/ZEMORA_GGView.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zemora {

class ZEMORA_PrefabBinder;

// The loading bar: fills pass after pass, a new tip each pass, and closes at
// the end of the pass in which the start-up road has finished.
class ZEMORA_LoadingView : public QOR::ZEMORA_GGView<ZEMORA_LoadingView> {
 public:
  static constexpr const char* kTypeName = "ZEMORA_LoadingView";

  // Set when the road has finished; a loading view clears it as it starts.
  // Reset with every engine.
  static bool LoadingCompeleted();
  static void set_LoadingCompeleted(bool value);
  static const std::vector<std::string>& tips();

  void Start() override;
  void BindUi();
  void LoadTips();
  void PlayLoadingFill();

  ZEMORA_PrefabBinder* binder = nullptr;
  engine::Image* fillImage = nullptr;
  engine::Text* tipsText = nullptr;
};

}  // namespace zemora

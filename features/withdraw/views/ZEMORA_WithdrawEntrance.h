#pragma once
#include "app/framework/EventCenter.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/MonoBehaviour.h"

namespace engine {
class Transform;
}

namespace zemora {

class ZEMORA_PrefabBinder;

// The cash-out button of the game screen: the next option's amount and
// progress, and the first withdraw guide. The template "WithdrawEntrance"
// holds it; a screen hosts it with Create and the entrance Inits itself.
class ZEMORA_WithdrawEntrance : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_WithdrawEntrance";
  static constexpr const char* kTemplate = "WithdrawEntrance";
  const char* TypeName() const override { return kTypeName; }

  // The entrance made from its template under parent and Inited; null (and
  // an error) when the template is not in the package.
  static ZEMORA_WithdrawEntrance* Create(engine::Transform* parent);

  void Init();
  void OnDestroy() override;
  void CheckGuideWithdraw();
  void RefreshOption();
  void RefreshProgress();
  void OnButton();

  int currentOptionId = -1;

 private:
  void ShowAccountTypes();
  void ShowGuide();
  ZEMORA_PrefabBinder* binder_ = nullptr;
  CallBack<> progressRefresh_;
  CallBack<> optionRefresh_;
  CallBack<> guideCheck_;
  engine::Event<int>::Id reopened_ = 0;
  engine::Event<>::Id configChanged_ = 0;
};

}  // namespace zemora

#pragma once
#include "app/framework/EventCenter.h"
#include "engine/routine/MonoBehaviour.h"

namespace zemora {

class ZEMORA_PrefabBinder;

// The payout account summary: the selected method's icon and account, and a
// button that opens the account form. Refreshes when an account is saved.
class ZEMORA_AccountFill : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTypeName = "ZEMORA_AccountFill";
  const char* TypeName() const override { return kTypeName; }

  void Start() override;
  void OnDestroy() override;
  void Refresh();
  void OnEnter();

 private:
  ZEMORA_PrefabBinder* binder_ = nullptr;
  CallBack<> refresh_;
};

}  // namespace zemora

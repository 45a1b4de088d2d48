/*
 * Fills the component registry, under type names, with the classes that templates may name. The
 * engine's own groups go in first, then the classes of the app listed one by one, then the board,
 * feature and wheel groups through functions of their own. The function keeps no state itself;
 * what it does lives on in the registries it calls.
 */
#include "app/startup/SystemTypes.h"

#include "app/guides/GuideController.h"
#include "app/startup/ZEMORA_LoadingView.h"
#include "app/startup/ZEMORA_Main.h"
#include "app/startup/ZEMORA_MainView.h"
#include "app/startup/ZEMORA_UIRoots.h"
#include "app/ui/CustomToggle.h"
#include "app/ui/EventPermeate.h"
#include "app/ui/Mirror.h"
#include "app/ui/PointerListeners.h"
#include "app/ui/UGUIAnimation.h"
#include "app/ui/UIAdapter.h"
#include "app/views/ZEMORA_PrefabBinder.h"
#include "app/views/ZEMORA_ToastView.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/image/ImageAssetLoaders.h"
#include "engine/physics/Physics2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiTypes.h"
#include "features/FeatureTypes.h"
#include "features/wheel/WheelTypes.h"
#include "game/board/BoardTypes.h"

namespace zemora {

void RegisterSystemTypes() {
  engine::RegisterCoreTypes();
  engine::RegisterUiTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterPoolTypes();
  engine::RegisterImageAssetLoaders();
  engine::RegisterRenderTypes();

  using engine::ComponentRegistry;
  // The key is the class's own kTypeName, so the registry and other users of that constant, such
  // as the UI layer table in start-up, cannot drift apart. The root classes show that the name
  // carries no namespace: a zemora class and a QOR class with the same bare name would claim the
  // same key. A new component class needs a line here or in one of the group functions.
  ComponentRegistry::Register<ZEMORA_PrefabBinder>(ZEMORA_PrefabBinder::kTypeName);
  ComponentRegistry::Register<QOR::ZEMORA_GameUIRoot>(QOR::ZEMORA_GameUIRoot::kTypeName);
  ComponentRegistry::Register<QOR::ZEMORA_RewardUIRoot>(QOR::ZEMORA_RewardUIRoot::kTypeName);
  ComponentRegistry::Register<QOR::ZEMORA_ToastUIRoot>(QOR::ZEMORA_ToastUIRoot::kTypeName);
  ComponentRegistry::Register<QOR::ZEMORA_ToastView>(QOR::ZEMORA_ToastView::kTypeName);
  ComponentRegistry::Register<ZEMORA_Main>(ZEMORA_Main::kTypeName);
  ComponentRegistry::Register<ZEMORA_LoadingView>(ZEMORA_LoadingView::kTypeName);
  ComponentRegistry::Register<ZEMORA_MainView>(ZEMORA_MainView::kTypeName);
  ComponentRegistry::Register<QOR::GuideController>(QOR::GuideController::kTypeName);
  ComponentRegistry::Register<QOR::RectGuide>(QOR::RectGuide::kTypeName);
  ComponentRegistry::Register<QOR::CircleGuide>(QOR::CircleGuide::kTypeName);
  ComponentRegistry::Register<QOR::EventPermeate>(QOR::EventPermeate::kTypeName);
  ComponentRegistry::Register<QOR::PointerClickListener>(QOR::PointerClickListener::kTypeName);
  ComponentRegistry::Register<QOR::EventTriggerListener>(QOR::EventTriggerListener::kTypeName);
  ComponentRegistry::Register<QOR::UIAdapter>(QOR::UIAdapter::kTypeName);
  ComponentRegistry::Register<QOR::IgnoreUIAdapter>(QOR::IgnoreUIAdapter::kTypeName);
  ComponentRegistry::Register<QOR::CustomToggle>(QOR::CustomToggle::kTypeName);
  ComponentRegistry::Register<QOR::Mirror>(QOR::Mirror::kTypeName);
  ComponentRegistry::Register<QOR::UGUIAnimation>(QOR::UGUIAnimation::kTypeName);
  RegisterBoardTypes();
  RegisterFeatureTypes();
  RegisterWheelTypes();
}

}  // namespace zemora

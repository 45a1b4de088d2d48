/*
 * Fills the component registry with the component classes of the board and its views, each under
 * its own kTypeName, so that templates can refer to them by name. It must run before a template
 * that uses one of these names is built.
 */
#include "game/board/BoardTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "game/board/ZEMORA_FxLifetime.h"
#include "game/board/ZEMORA_GameScene.h"
#include "game/board/ZEMORA_GuideMask.h"
#include "game/board/ZEMORA_Piece.h"
#include "game/board/ZEMORA_PieceSpawner.h"
#include "game/board/ZEMORA_PoolManager.h"
#include "game/board/ZEMORA_Raycast.h"
#include "game/views/ZEMORA_CurrencyToast.h"
#include "game/views/ZEMORA_GameView.h"
#include "game/views/ZEMORA_PropButton.h"
#include "game/views/ZEMORA_RateUsView.h"
#include "game/views/ZEMORA_SettingView.h"
#include "game/views/ZEMORA_StageChest.h"
#include "game/views/ZEMORA_WatermelonView.h"

namespace zemora {

// For the scene, the piece, the guide mask and the effect lifetime, the constant passed is also
// what TypeName() returns. Changing one therefore changes the registry key and the reported name
// together, and templates that spell the old name have to follow.
void RegisterBoardTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ZEMORA_CurrencyToast>(ZEMORA_CurrencyToast::kTypeName);
  ComponentRegistry::Register<ZEMORA_GameScene>(ZEMORA_GameScene::kTypeName);
  ComponentRegistry::Register<ZEMORA_PoolManager>(ZEMORA_PoolManager::kTypeName);
  ComponentRegistry::Register<ZEMORA_PieceSpawner>(ZEMORA_PieceSpawner::kTypeName);
  ComponentRegistry::Register<ZEMORA_Raycast>(ZEMORA_Raycast::kTypeName);
  ComponentRegistry::Register<ZEMORA_GuideMask>(ZEMORA_GuideMask::kTypeName);
  ComponentRegistry::Register<ZEMORA_Piece>(ZEMORA_Piece::kTypeName);
  ComponentRegistry::Register<ZEMORA_FxLifetime>(ZEMORA_FxLifetime::kTypeName);
  ComponentRegistry::Register<ZEMORA_GameView>(ZEMORA_GameView::kTypeName);
  ComponentRegistry::Register<ZEMORA_StageChest>(ZEMORA_StageChest::kTypeName);
  ComponentRegistry::Register<ZEMORA_WatermelonView>(ZEMORA_WatermelonView::kTypeName);
  ComponentRegistry::Register<ZEMORA_PropButton>(ZEMORA_PropButton::kTypeName);
  ComponentRegistry::Register<ZEMORA_SettingView>(ZEMORA_SettingView::kTypeName);
  ComponentRegistry::Register<ZEMORA_RateUsView>(ZEMORA_RateUsView::kTypeName);
}

}  // namespace zemora

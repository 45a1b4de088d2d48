/*
 * Shows the first-game overlay and keeps its finger on a mergeable ball until the first tap. Start
 * subscribes to the raycast event and places the finger, and LateUpdate places it again every
 * frame so that it follows a moving ball. The target is found through the scene's spawner and
 * remembered between frames. A tap unsubscribes, tracks the step and destroys the overlay; a zero
 * subscription_ tells both the tap handler and OnDestroy that nothing is left to remove.
 */
#include "game/board/ZEMORA_GuideMask.h"

#include "app/startup/ZEMORA_UIRoots.h"
#include "app/storage/LocalizedTerms.h"
#include "app/views/UICamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/board/ZEMORA_GameScene.h"
#include "game/board/ZEMORA_Piece.h"
#include "game/board/ZEMORA_PieceSpawner.h"
#include "game/board/ZEMORA_Raycast.h"
#include "sdk/tracking/Analytics.h"

namespace zemora {
namespace {

bool OnScreen(engine::Vector3 screen) {
  // The upper bounds are exclusive: at a width of 1080, x = 0 is on the screen and x = 1080 is
  // not.
  return screen.x >= 0 && screen.y >= 0 && screen.x < static_cast<float>(engine::Screen::width()) &&
         screen.y < static_cast<float>(engine::Screen::height());
}

}  // namespace

void ZEMORA_GuideMask::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  MonoBehaviour::Deserialize(fields, context);
  if (fields.contains("parent")) parent = context.ResolveObject(fields["parent"]);
  if (fields.contains("finger")) {
    engine::GameObject* go = context.ResolveObject(fields["finger"]);
    finger = go ? go->transformAs<engine::RectTransform>() : nullptr;
  }
  if (fields.contains("tips")) tips = context.Resolve<engine::Text>(fields["tips"]);
}

// The overlay is instantiated on its own, outside the UI roots. It is the
// board's: over the balls, under the game root's views, so that the loading
// view and the start screen cover it until the game shows.
void ZEMORA_GuideMask::Awake() {
  engine::Canvas* canvas = GetComponent<engine::Canvas>();
  QOR::UICamera::Attach(canvas);
  // Without a game root the canvas keeps the sorting order it already has.
  if (canvas && QOR::ZEMORA_GameUIRoot::HasInstance()) {
    canvas->set_sortingOrder(QOR::ZEMORA_GameUIRoot::Instance()->BaseSortOrder());
  }
}

void ZEMORA_GuideMask::Start() {
  engine::Handle<ZEMORA_GuideMask> self(this);
  subscription_ = ZEMORA_Raycast::RayCastEvent().Add([self](engine::Vector3) {
    if (ZEMORA_GuideMask* mask = self.Get()) mask->OnPieceTapped();
  });
  if (engine::Text* text = tips.Get()) text->set_text(LocalizedTerms::LoadingUI::LoadingTip1());
  PointAtBall();
}

void ZEMORA_GuideMask::LateUpdate() { PointAtBall(); }

void ZEMORA_GuideMask::OnDestroy() {
  if (subscription_) ZEMORA_Raycast::RayCastEvent().Remove(subscription_);
  subscription_ = 0;
}

void ZEMORA_GuideMask::OnPieceTapped() {
  if (!subscription_) return;
  ZEMORA_Raycast::RayCastEvent().Remove(subscription_);
  subscription_ = 0;
  QOR::Analytics::Track("guide_tile_suc");
  // Destroying the root takes the whole overlay away, not just the object that carries this
  // component.
  engine::GameObject* root = parent.Get() ? parent.Get() : gameObject();
  engine::Destroy(root);
}

// The ball pointed at stays until it leaves the board; a new one is taken
// among those on the screen that could merge.
ZEMORA_Piece* ZEMORA_GuideMask::Pointed() {
  auto* scene = ZEMORA_GameScene::Instance();
  ZEMORA_PieceSpawner* board = scene ? scene->pieceSpawner.Get() : nullptr;
  engine::Camera* eye = engine::Camera::main();
  if (!board || !eye) return nullptr;
  ZEMORA_Piece* piece = pointed_.Get();
  // A live handle is not enough, because a merged ball goes back to the pool and still exists;
  // leaving the board's set is what ends its turn. A remembered ball is kept even if it moves off
  // the screen or loses its partner.
  if (piece && piece->gameObject()->activeInHierarchy() && board->allPiece().Contains(piece)) return piece;
  // The filter is applied before balls are paired, so the partner has to be on the screen as well.
  piece = board->FindMergeablePiece(
      [eye](const ZEMORA_Piece& p) { return OnScreen(eye->WorldToScreenPoint(p.transform()->position())); });
  // A null result is stored too, so the search runs again next frame until a pair appears.
  pointed_ = piece;
  return piece;
}

void ZEMORA_GuideMask::PointAtBall() {
  engine::RectTransform* hand = finger.Get();
  if (!hand) return;
  ZEMORA_Piece* piece = Pointed();
  hand->gameObject()->SetActive(piece != nullptr);
  if (!piece) return;
  const engine::Vector3 at = QOR::UICamera::ToCanvasWorld(engine::Camera::main(), piece->transform()->position(),
                                                          GetComponent<engine::Canvas>());
  // Only x and y follow the ball; the finger keeps its own depth in the canvas.
  hand->set_position({at.x, at.y, hand->position().z});
}

}  // namespace zemora

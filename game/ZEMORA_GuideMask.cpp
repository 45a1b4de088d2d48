/*
 * Ends the tap guide at the first raycast event: Start subscribes, and the handler unsubscribes,
 * tracks the step and destroys the overlay. The handler and OnDestroy share subscription_, where
 * zero means there is nothing left to remove.
 */
#include "game/ZEMORA_GuideMask.h"

#include "app/UICamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "game/ZEMORA_Raycast.h"
#include "sdk/tracking/Analytics.h"

namespace zemora {

void ZEMORA_GuideMask::Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) {
  MonoBehaviour::Deserialize(fields, context);
  if (fields.contains("parent")) parent = context.ResolveObject(fields["parent"]);
}

// The overlay is instantiated on its own, outside the UI roots.
void ZEMORA_GuideMask::Awake() { QOR::UICamera::Attach(GetComponent<engine::Canvas>()); }

void ZEMORA_GuideMask::Start() {
  engine::Handle<ZEMORA_GuideMask> self(this);
  // The event outlives this object, so the listener holds a handle instead of a raw this.
  subscription_ = ZEMORA_Raycast::RayCastEvent().Add([self](engine::Vector3) {
    if (ZEMORA_GuideMask* mask = self.Get()) mask->OnPieceTapped();
  });
}

void ZEMORA_GuideMask::OnDestroy() {
  if (subscription_) ZEMORA_Raycast::RayCastEvent().Remove(subscription_);
  subscription_ = 0;
}

void ZEMORA_GuideMask::OnPieceTapped() {
  // Zero means the guide has already ended, so the step is tracked once.
  if (!subscription_) return;
  ZEMORA_Raycast::RayCastEvent().Remove(subscription_);
  subscription_ = 0;
  QOR::Analytics::Track("guide_tile_suc");
  engine::GameObject* root = parent.Get() ? parent.Get() : gameObject();
  engine::Destroy(root);
}

}  // namespace zemora

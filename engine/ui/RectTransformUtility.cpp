/*
 * Carries a screen point to a rect's plane, then into its local space, then tests it against the
 * rect. Each step builds on the one before and passes on its failure, which happens only for a
 * null rect and leaves the output argument unwritten.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
  if (!rect) return false;
  const float plane_z = rect->position().z;
  if (!cam) {
    // Without a camera, world and screen x and y are the same, and only the plane's z is added.
    worldPoint = {screenPoint.x, screenPoint.y, plane_z};
    return true;
  }
  // Orthographic: the ray runs straight down +z, so any depth lands on the plane.
  const float depth = plane_z - cam->transform()->position().z;
  worldPoint = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
  localPoint = rect->InverseTransformPoint(world);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
  // Both sides are in local space with the pivot as origin, so the rect's position, rotation and
  // scale are already accounted for.
  return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 worldPoint) {
  if (!cam) return worldPoint;
  return cam->WorldToScreenPoint(worldPoint);
}

}  // namespace engine

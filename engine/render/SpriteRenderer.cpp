/*
 * Loads a sprite renderer's state from template fields, computes its world-space quad and produces
 * the order in which renderers are drawn. Collect walks each root's hierarchy, and
 * CollectWorldDrawOrder sorts what it found.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Template.h"

namespace engine {
namespace {

// Null when no initialized default package exists, the name is empty or the load does not succeed.
std::shared_ptr<Sprite> LoadSprite(const std::string& name) {
  auto* package = AssetSystem::TryGetDefaultPackage();
  if (!package || !package->IsInitialized() || name.empty()) return nullptr;
  auto handle = package->LoadAssetSync(name);
  if (!handle || handle->status() != AsyncOperation::Status::Succeeded) return nullptr;
  return handle->GetAssetObject<Sprite>();
}

struct WorldItem {
  const SpriteRenderer* renderer;
  int traversal;
};

// Parents come before their children, and siblings keep their order. An inactive object ends the
// walk there, so its whole subtree is left out.
void Collect(const Transform* t, int& counter, std::vector<WorldItem>& out) {
  const GameObject* go = t->gameObject();
  if (!go->activeSelf() || go->Token().expired()) return;
  for (auto* r : go->GetComponents<SpriteRenderer>()) {
    if (r->enabled() && !r->Token().expired()) out.push_back({r, counter++});
  }
  for (auto* child : t->children()) Collect(child, counter, out);
}

}  // namespace

void SpriteRenderer::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Component::Deserialize(f, context);
  if (f.contains("sprite") && f["sprite"].is_string()) {
    sprite_name_ = f["sprite"].get<std::string>();
    // The name is kept even if loading yields null. Fields absent from the template leave the
    // current values alone.
    sprite_ = LoadSprite(sprite_name_);
  }
  if (f.contains("color")) color_ = ReadColor(f["color"], color_);
  sorting_order_ = engine::FieldValue(f, "sortingOrder", sorting_order_);
}

bool SpriteRenderer::GetWorldCorners(Vector3 corners[4]) const {
  if (!sprite_) return false;
  const Rect r = sprite_->rect();
  const Vector2 pivot = sprite_->pivot();
  const float unit = 1.0f / sprite_->pixelsPerUnit();
  // The pivot is in pixels from the rect's corner and lands on the local origin: a 100 x 50 rect
  // with pivot (50, 25) at 100 pixels per unit spans -0.5 to 0.5 by -0.25 to 0.25.
  const float x0 = -pivot.x * unit, y0 = -pivot.y * unit;
  const float x1 = (r.width - pivot.x) * unit, y1 = (r.height - pivot.y) * unit;
  const Vector3 local[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
  for (int i = 0; i < 4; ++i) corners[i] = transform()->TransformPoint(local[i]);
  return true;
}

std::vector<const SpriteRenderer*> CollectWorldDrawOrder() {
  std::vector<WorldItem> items;
  int counter = 0;
  for (Transform* root : Engine::Current().AllRoots()) Collect(root, counter, items);
  // The sort must be stable: equal sorting orders keep the hierarchy order of the walk, which
  // decides who overlaps whom.
  std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
    return a.renderer->sortingOrder() < b.renderer->sortingOrder();
  });
  std::vector<const SpriteRenderer*> out;
  out.reserve(items.size());
  for (auto& item : items) out.push_back(item.renderer);
  return out;
}

void RegisterRenderTypes() { ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer"); }

}  // namespace engine

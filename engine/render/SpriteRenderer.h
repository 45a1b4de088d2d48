#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/image/Sprite.h"

namespace engine {

// Draws a sprite in the world at its transform, through the main camera: the
// sprite's rect at pixelsPerUnit, placed by its pivot, tinted by the colour.
// It holds no drawing code; the renderer reads its state.
class SpriteRenderer : public Component {
 public:
  const char* TypeName() const override { return "SpriteRenderer"; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // The sprite's address as the template names it.
  const std::string& spriteName() const { return sprite_name_; }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  int sortingOrder() const { return sorting_order_; }
  void set_sortingOrder(int order) { sorting_order_ = order; }

  // The sprite's corners in world space (bottom-left, top-left, top-right,
  // bottom-right); false without a sprite.
  bool GetWorldCorners(Vector3 corners[4]) const;

 private:
  std::shared_ptr<Sprite> sprite_;
  std::string sprite_name_;
  Color color_ = Color::white();
  int sorting_order_ = 0;
};

// Every enabled sprite renderer on an object active in the hierarchy, bottom
// first: by sorting order, then in hierarchy order (the later draws over the
// earlier). The renderer draws them before any canvas.
std::vector<const SpriteRenderer*> CollectWorldDrawOrder();

// Registers SpriteRenderer for templates.
void RegisterRenderTypes();

}  // namespace engine

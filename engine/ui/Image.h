#pragma once
#include <memory>
#include <string>

#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite drawn over the rect.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // fillOrigin values for the horizontal and vertical methods.
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };

  const char* TypeName() const override { return "Image"; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::shared_ptr<Sprite> sprite);
  const std::shared_ptr<Sprite>& overrideSprite() const { return override_sprite_; }
  void set_overrideSprite(std::shared_ptr<Sprite> sprite);
  // The override when there is one, else the sprite.
  const std::shared_ptr<Sprite>& activeSprite() const { return override_sprite_ ? override_sprite_ : sprite_; }
  // The sprite's address as the template names it, for whoever loads it.
  const std::string& spriteName() const { return sprite_name_; }

  Type type() const { return type_; }
  void set_type(Type t);
  FillMethod fillMethod() const { return fill_method_; }
  void set_fillMethod(FillMethod m);
  int fillOrigin() const { return fill_origin_; }
  void set_fillOrigin(int origin);
  bool fillClockwise() const { return fill_clockwise_; }
  void set_fillClockwise(bool v);
  float fillAmount() const { return fill_amount_; }
  // Clamped to [0, 1].
  void set_fillAmount(float amount);
  bool preserveAspect() const { return preserve_aspect_; }
  void set_preserveAspect(bool v);

  // Sizes the rect to the sprite's pixels (at 100 pixels per unit, one pixel a unit).
  void SetNativeSize();

  using Graphic::BuildMesh;
  // The mesh with `drawn` in place of the active sprite (a selectable's sprite swap).
  void BuildMesh(VertexHelper& vh, const std::shared_ptr<Sprite>& drawn) const;

 protected:
  void OnPopulateMesh(VertexHelper& vh) const override;

 private:
  void PopulateMesh(VertexHelper& vh, const std::shared_ptr<Sprite>& s) const;

  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> override_sprite_;
  std::string sprite_name_;
  Type type_ = Type::Simple;
  FillMethod fill_method_ = FillMethod::Radial360;
  int fill_origin_ = 0;
  bool fill_clockwise_ = true;
  float fill_amount_ = 1;
  bool preserve_aspect_ = false;
};

// A texture drawn over the rect, through a rectangle of its coordinates.
class RawImage : public Graphic {
 public:
  const char* TypeName() const override { return "RawImage"; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void set_texture(std::shared_ptr<Texture2D> texture);
  Rect uvRect() const { return uv_rect_; }
  void set_uvRect(Rect r);

 protected:
  void OnPopulateMesh(VertexHelper& vh) const override;

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect uv_rect_{0, 0, 1, 1};
};

}  // namespace engine

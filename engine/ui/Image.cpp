/*
 * Turns an image's sprite, type and fill settings into a single coloured quad, and a raw image's
 * texture rectangle into another. Template data is read straight into the fields, while the
 * setters also mark the vertices dirty so that the renderer builds the mesh again. The quad starts
 * as the pixel-adjusted rect, may be fitted to the sprite's aspect, may be cut by a linear fill,
 * and then goes to AddQuad. The active sprite and a swapped-in one share that path, so both are
 * fitted and cut alike.
 */
#include "engine/ui/Image.h"

#include <array>
#include <string_view>

#include "engine/core/JsonNumber.h"
#include "engine/core/Template.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAddress.h"

namespace engine {
namespace {

// The names stand in the order of Image::Type, and kFillNames follows FillMethod the same way.
constexpr std::array<std::string_view, 4> kTypeNames = {"Simple", "Sliced", "Tiled", "Filled"};
constexpr std::array<std::string_view, 5> kFillNames = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};

// The largest rect of the sprite's aspect inside r, placed by the pivot.
Rect FitAspect(Rect r, Vector2 sprite_size, Vector2 pivot) {
  // A side of zero or less has no usable ratio and could mean a division by zero, so the rect
  // comes back as it was.
  if (sprite_size.x <= 0 || sprite_size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float sprite_ratio = sprite_size.x / sprite_size.y;
  const float rect_ratio = r.width / r.height;
  // A sprite of a wider shape than the rect keeps the full width and gives up height. A 200x100
  // sprite in a 100x100 rect gets h = 50, and with pivot.y at 0.5 y grows by 25, which splits the
  // spare space evenly.
  if (sprite_ratio > rect_ratio) {
    const float h = r.width / sprite_ratio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    const float w = r.height * sprite_ratio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

}  // namespace

void Image::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Graphic::Deserialize(f, context);
  if (f.contains("sprite") && f["sprite"].is_string()) {
    sprite_name_ = f["sprite"].get<std::string>();
    // The address is kept even when no sprite loads for it; the sprite already held then stays.
    if (auto sprite = LoadSpriteByAddress(sprite_name_)) sprite_ = std::move(sprite);
  }
  // "type" names the component class in a template, so the image kind has its own key.
  if (f.contains("imageType")) type_ = ReadEnumField(f["imageType"], kTypeNames, type_, "Image", "type");
  if (f.contains("fillMethod")) {
    fill_method_ = ReadEnumField(f["fillMethod"], kFillNames, fill_method_, "Image", "fill method");
  }
  fill_origin_ = engine::FieldValue(f, "fillOrigin", fill_origin_);
  fill_clockwise_ = engine::FieldValue(f, "fillClockwise", fill_clockwise_);
  // Clamped as in set_fillAmount, so the fill code works with a fraction from 0 to 1.
  fill_amount_ = Mathf::Clamp01(engine::FieldValue(f, "fillAmount", fill_amount_));
  preserve_aspect_ = engine::FieldValue(f, "preserveAspect", preserve_aspect_);
}

void Image::set_sprite(std::shared_ptr<Sprite> sprite) {
  if (sprite_ == sprite) return;
  sprite_ = std::move(sprite);
  SetVerticesDirty();
}

void Image::set_overrideSprite(std::shared_ptr<Sprite> sprite) {
  if (override_sprite_ == sprite) return;
  override_sprite_ = std::move(sprite);
  SetVerticesDirty();
}

void Image::set_type(Type t) {
  type_ = t;
  SetVerticesDirty();
}
void Image::set_fillMethod(FillMethod m) {
  fill_method_ = m;
  SetVerticesDirty();
}
void Image::set_fillOrigin(int origin) {
  fill_origin_ = origin;
  SetVerticesDirty();
}
void Image::set_fillClockwise(bool v) {
  fill_clockwise_ = v;
  SetVerticesDirty();
}
void Image::set_preserveAspect(bool v) {
  preserve_aspect_ = v;
  SetVerticesDirty();
}

void Image::set_fillAmount(float amount) {
  amount = Mathf::Clamp01(amount);
  // Compared after clamping: 1.5 set on a full image becomes 1 and causes no rebuild.
  if (fill_amount_ == amount) return;
  fill_amount_ = amount;
  SetVerticesDirty();
}

void Image::SetNativeSize() {
  auto* rt = rectTransform();
  const auto& s = activeSprite();
  if (!rt || !s) return;
  const float scale = 100.0f / s->pixelsPerUnit();
  // With the anchors joined, the region between them is empty and sizeDelta alone is the size. A
  // 200x100 pixel sprite at 50 pixels per unit has scale 2 and gets a 400x200 rect.
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta(s->rect().size() * scale);
  SetVerticesDirty();
}

void Image::BuildMesh(VertexHelper& vh, const std::shared_ptr<Sprite>& drawn) const {
  // Old geometry goes first, and the modifiers run last because they rewrite the finished quad.
  vh.Clear();
  PopulateMesh(vh, drawn);
  ApplyMeshModifiers(vh);
}

void Image::OnPopulateMesh(VertexHelper& vh) const { PopulateMesh(vh, activeSprite()); }

void Image::PopulateMesh(VertexHelper& vh, const std::shared_ptr<Sprite>& s) const {
  auto* rt = rectTransform();
  if (!rt) return;
  Rect position = GetPixelAdjustedRect();
  // Without a sprite the quad is still added, with the full 0 to 1 coordinates.
  Rect uv = s ? s->uvRect() : Rect{0, 0, 1, 1};
  if (s && preserve_aspect_ && (type_ == Type::Simple || type_ == Type::Filled)) {
    position = FitAspect(position, s->rect().size(), rt->pivot());
  }
  // Linear fills cut the quad and its coordinates alike; radial fills,
  // slicing and tiling are left to the renderer, which sees the fields.
  if (type_ == Type::Filled && (fill_method_ == FillMethod::Horizontal || fill_method_ == FillMethod::Vertical)) {
    // An empty fill adds no quad at all.
    if (fill_amount_ <= 0) return;
    const bool horizontal = fill_method_ == FillMethod::Horizontal;
    const bool from_far_end = fill_origin_ == 1;
    // These refer into position and uv, so the same sums serve both axes and change the rects
    // themselves.
    float& pos_start = horizontal ? position.x : position.y;
    float& pos_size = horizontal ? position.width : position.height;
    float& uv_start = horizontal ? uv.x : uv.y;
    float& uv_size = horizontal ? uv.width : uv.height;
    if (from_far_end) {
      // The start must move before the size shrinks, since it needs the full size. At fill 0.25 a
      // quad from 0 to 100 gets start 75 and size 25, and keeps the matching quarter of the
      // sprite.
      pos_start += pos_size * (1 - fill_amount_);
      uv_start += uv_size * (1 - fill_amount_);
    }
    pos_size *= fill_amount_;
    uv_size *= fill_amount_;
  }
  AddQuad(vh, position, uv, color());
}

void RawImage::Deserialize(const nlohmann::json& f, TemplateContext& context) {
  Graphic::Deserialize(f, context);
  if (f.contains("uvRect")) {
    const auto& r = f["uvRect"];
    // An array needs exactly four entries. An object may leave out keys: x and y then become 0,
    // width and height 1. Other shapes leave the rectangle as it was.
    if (r.is_array() && r.size() == 4) {
      uv_rect_ = {engine::NumberAs<float>(r[0]), engine::NumberAs<float>(r[1]), engine::NumberAs<float>(r[2]),
                  engine::NumberAs<float>(r[3])};
    } else if (r.is_object()) {
      uv_rect_ = {engine::FieldValue(r, "x", 0.0f), engine::FieldValue(r, "y", 0.0f),
                  engine::FieldValue(r, "width", 1.0f), engine::FieldValue(r, "height", 1.0f)};
    }
  }
}

void RawImage::set_texture(std::shared_ptr<Texture2D> texture) {
  if (texture_ == texture) return;
  texture_ = std::move(texture);
  SetVerticesDirty();
}

void RawImage::set_uvRect(Rect r) {
  uv_rect_ = r;
  SetVerticesDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) const {
  if (!rectTransform()) return;
  AddQuad(vh, GetPixelAdjustedRect(), uv_rect_, color());
}

}  // namespace engine

/*
 * Rewrites a graphic's triangle list so that one part of a picture is drawn together with its
 * reflection. ModifyMesh picks a path by the image's type: simple and sliced meshes are squeezed
 * towards the rect's minimum edges and then multiplied by Append, tiled meshes keep their vertices
 * and have texture coordinates flipped on alternate tiles, and filled meshes stay as they are.
 * Changing the mirror type marks the graphic's vertices dirty.
 */
#include "app/ui/Mirror.h"

#include <cmath>

#include "app/framework/ListPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumber.h"
#include "engine/ui/Image.h"

namespace QOR {
namespace {

bool Horizontal(MirrorType t) { return t == MirrorType::Horizontal || t == MirrorType::Quarter; }
bool Vertical(MirrorType t) { return t == MirrorType::Vertical || t == MirrorType::Quarter; }

bool Same(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < Mirror::kSamePosition * Mirror::kSamePosition;
}

// The image's pixels per unit against the canvas's 100.
float PixelsPerUnit(const engine::Image& image) {
  // A sprite with 200 pixels per unit gives 2, so a 64-pixel border becomes 32 units.
  return image.activeSprite() ? image.activeSprite()->pixelsPerUnit() / 100.0f : 1.0f;
}

}  // namespace

void Mirror::Deserialize(const nlohmann::json& fields, engine::TemplateContext& /*context*/) {
  // A missing, non-integer or out-of-range value leaves the current type in place, so the cast
  // yields declared enumerators only.
  if (auto it = fields.find("m_MirrorType"); it != fields.end() && it->is_number_integer()) {
    int v = engine::NumberAs<int>(*it);
    if (v >= 0 && v <= 2) m_MirrorType = static_cast<MirrorType>(v);
  }
}

engine::RectTransform* Mirror::rectTransform() {
  if (!rect_) rect_ = gameObject()->transformAs<engine::RectTransform>();
  return rect_.Get();
}

void Mirror::SetDirty() {
  if (auto* g = GetComponent<engine::Graphic>()) g->SetVerticesDirty();
}

void Mirror::set_mirrorType(MirrorType type) {
  if (type == m_MirrorType) return;
  m_MirrorType = type;
  SetDirty();
}

void Mirror::ModifyMesh(engine::VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  auto* graphic = GetComponent<engine::Graphic>();
  if (!graphic || !rectTransform()) return;
  // The pooled list goes back on the last line, so a return added in between would have to release
  // it too.
  auto list = zemora::ListPool<engine::UIVertex>::Get();
  auto& verts = *list;
  vh.GetUIVertexStream(verts);
  const engine::Rect rect = graphic->GetPixelAdjustedRect();
  auto* image = dynamic_cast<engine::Image*>(graphic);
  // A graphic that is not an image is treated as a simple one.
  const auto type = image ? image->type() : engine::Image::Type::Simple;
  bool changed = true;
  switch (type) {
    case engine::Image::Type::Simple:
      SimpleMirror(verts, rect);
      break;
    case engine::Image::Type::Sliced:
      SlicedMirror(verts, rect);
      break;
    case engine::Image::Type::Tiled:
      TiledMirror(verts, rect);
      break;
    case engine::Image::Type::Filled:
      // The stream was only read, so the helper keeps the mesh it came with.
      changed = false;
      break;
  }
  if (changed) {
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts);
  }
  zemora::ListPool<engine::UIVertex>::Release(list);
}

void Mirror::Append(std::vector<engine::UIVertex>& verts, engine::Rect rect) const {
  const engine::Vector2 c = rect.center();
  // The count is taken first, because the list grows while the loop reads it.
  const std::size_t n = verts.size();
  verts.reserve(n * (m_MirrorType == MirrorType::Quarter ? 4 : 2));
  if (Horizontal(m_MirrorType)) {
    for (std::size_t i = 0; i < n; ++i) {
      engine::UIVertex v = verts[i];
      // Reflects about the centre: with the centre at 50, x = 20 goes to 80.
      v.position.x = 2 * c.x - v.position.x;
      verts.push_back(v);
    }
  }
  if (m_MirrorType == MirrorType::Vertical || m_MirrorType == MirrorType::Quarter) {
    // For a quarter this count includes the horizontal copies, so both halves are reflected: 6
    // vertices become 12, then 24.
    const std::size_t m = verts.size();
    for (std::size_t i = 0; i < m; ++i) {
      engine::UIVertex v = verts[i];
      v.position.y = 2 * c.y - v.position.y;
      verts.push_back(v);
    }
  }
}

void Mirror::SimpleMirror(std::vector<engine::UIVertex>& verts, engine::Rect rect) const {
  for (auto& v : verts) {
    // Halves the distance to the minimum edge: in a rect from 0 to 100, x = 100 moves to 50 and x
    // = 0 stays, which leaves the other half free for the reflection.
    if (Horizontal(m_MirrorType)) v.position.x = (v.position.x + rect.xMin()) / 2;
    if (Vertical(m_MirrorType)) v.position.y = (v.position.y + rect.yMin()) / 2;
  }
  Append(verts, rect);
}

void Mirror::SlicedMirror(std::vector<engine::UIVertex>& verts, engine::Rect rect) const {
  auto* image = GetComponent<engine::Image>();
  auto sprite = image ? image->activeSprite() : nullptr;
  const engine::SpriteBorder b = sprite ? sprite->border() : engine::SpriteBorder{};
  // Without borders no part has a size to preserve, so the simple squeeze is enough.
  if (!sprite || (b.left == 0 && b.bottom == 0 && b.right == 0 && b.top == 0)) return SimpleMirror(verts, rect);
  const float ppu = PixelsPerUnit(*image);
  float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
  // Borders too wide for the rect shrink in proportion: 60 and 40 in a width of 50 become 30 and
  // 20.
  if (left + right > rect.width && left + right > 0) {
    const float k = rect.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > rect.height && bottom + top > 0) {
    const float k = rect.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const engine::Vector2 c = rect.center();
  // The threshold is the border value itself, measured from the pivot
  // rather than from the rect's edge.
  for (auto& v : verts) {
    if (Horizontal(m_MirrorType)) {
      // A border longer than half the rect would reach into the reflection's half, so vertices
      // past the centre are put on it. Triangles flattened by this are removed below.
      if (left > rect.width / 2 && v.position.x >= c.x) {
        v.position.x = c.x;
      } else if (v.position.x >= left) {
        v.position.x = (v.position.x + rect.xMin()) / 2;
      }
    }
    if (Vertical(m_MirrorType)) {
      if (bottom > rect.height / 2 && v.position.y >= c.y) {
        v.position.y = c.y;
      } else if (v.position.y >= bottom) {
        v.position.y = (v.position.y + rect.yMin()) / 2;
      }
    }
  }
  // Triangles squeezed flat are dropped: the last triangle takes the place.
  std::size_t end = verts.size() / 3 * 3;
  for (std::size_t i = 0; i + 2 < end;) {
    const auto &a = verts[i].position, &b2 = verts[i + 1].position, &c2 = verts[i + 2].position;
    if (Same(a, b2) || Same(b2, c2) || Same(a, c2)) {
      // The index does not advance here, because the triangle moved into this place has not been
      // tested yet.
      end -= 3;
      for (int k = 0; k < 3; ++k) verts[i + k] = verts[end + k];
    } else {
      i += 3;
    }
  }
  verts.resize(end);
  Append(verts, rect);
}

void Mirror::TiledMirror(std::vector<engine::UIVertex>& verts, engine::Rect rect) const {
  auto* image = GetComponent<engine::Image>();
  auto sprite = image ? image->activeSprite() : nullptr;
  if (!sprite || verts.size() < 3 || !sprite->texture()) return;
  const float ppu = PixelsPerUnit(*image);
  const engine::Rect sr = sprite->rect();
  const float tileW = sr.width / ppu, tileH = sr.height / ppu;
  const float tw = static_cast<float>(sprite->texture()->width()), th = static_cast<float>(sprite->texture()->height());
  const engine::SpriteBorder b = sprite->border();
  // The sprite's inner area in texture coordinates, without borders: x = 100 and a left border of
  // 10 in a texture 200 wide give uL = 110 / 200 = 0.55.
  const float uL = (sr.x + b.left) / tw, uR = (sr.x + sr.width - b.right) / tw;
  const float vB = (sr.y + b.bottom) / th, vT = (sr.y + sr.height - b.top) / th;
  for (std::size_t i = 0; i + 2 < verts.size(); i += 3) {
    // The middle of the triangle's bounds decides its tile; corners can lie on a tile's edge and
    // would be ambiguous.
    float minX = verts[i].position.x, maxX = minX, minY = verts[i].position.y, maxY = minY;
    for (std::size_t k = i + 1; k < i + 3; ++k) {
      minX = std::min(minX, verts[k].position.x);
      maxX = std::max(maxX, verts[k].position.x);
      minY = std::min(minY, verts[k].position.y);
      maxY = std::max(maxY, verts[k].position.y);
    }
    // Tiles count from the minimum edge and odd ones are flipped: with xMin 0 and tiles 40 wide, a
    // middle at 60 gives tile 1, flipped, and one at 90 gives tile 2, left alone.
    const bool flipU = Horizontal(m_MirrorType) && tileW > 0 &&
                       static_cast<int>(std::floor(((minX + maxX) / 2 - rect.xMin()) / tileW)) % 2 == 1;
    const bool flipV = Vertical(m_MirrorType) && tileH > 0 &&
                       static_cast<int>(std::floor(((minY + maxY) / 2 - rect.yMin()) / tileH)) % 2 == 1;
    for (std::size_t k = i; k < i + 3; ++k) {
      // Reflects within the inner range: with uL = 0.2 and uR = 0.6, a coordinate of 0.3 becomes
      // 0.5.
      if (flipU) verts[k].uv0.x = uL + (uR - verts[k].uv0.x);
      if (flipV) verts[k].uv0.y = vB + (vT - verts[k].uv0.y);
    }
  }
}

void Mirror::SetNativeSize() {
  auto* image = GetComponent<engine::Image>();
  auto* rt = rectTransform();
  if (!image || !image->activeSprite() || !rt) return;
  const float ppu = PixelsPerUnit(*image);
  const float w = image->activeSprite()->rect().width / ppu, h = image->activeSprite()->rect().height / ppu;
  // With both anchors at one point, sizeDelta is the size itself and no longer depends on the
  // parent's.
  rt->set_anchorMax(rt->anchorMin());
  // The sprite holds only a part, so each mirrored axis doubles: a 100 by 80 quarter gives 200 by
  // 160.
  switch (m_MirrorType) {
    case MirrorType::Horizontal:
      rt->set_sizeDelta({2 * w, h});
      break;
    case MirrorType::Vertical:
      rt->set_sizeDelta({w, 2 * h});
      break;
    case MirrorType::Quarter:
      rt->set_sizeDelta({2 * w, 2 * h});
      break;
  }
  SetDirty();
}

}  // namespace QOR

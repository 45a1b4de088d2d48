#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Material.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// A component that rewrites a graphic's mesh (outlines, mirrors). Mesh
// modifiers are found on the graphic's own object, in component order.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// Decides whether a screen point on a graphic counts as a hit (masks, shaped
// buttons). Checked on the graphic's object and its ancestors.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

// Something visible in a UI tree: a colour over a rect. It holds no drawing
// code; BuildMesh gives the geometry a renderer draws.
class Graphic : public Component {
 public:
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  Color color() const { return color_; }
  void set_color(Color c);
  bool raycastTarget() const { return raycast_target_; }
  void set_raycastTarget(bool v) { raycast_target_ = v; }

  RectTransform* rectTransform() const;
  // The nearest enabled canvas at or above the object; null outside a canvas.
  Canvas* canvas() const;
  // The rect the graphic is laid out on: its rect transform's rect, with
  // the corners moved to the nearest screen pixels under a pixel-perfect
  // screen-space root canvas.
  Rect GetPixelAdjustedRect() const;

  // The graphic's own geometry, then every enabled mesh modifier on its object.
  void BuildMesh(VertexHelper& vh) const;
  std::vector<IMeshModifier*> GetMeshModifiers() const;
  // Geometry or colour changed; the renderer rebuilds when it sees the flag.
  void SetVerticesDirty() { vertices_dirty_ = true; }
  bool verticesDirty() const { return vertices_dirty_; }
  void ClearVerticesDirty() { vertices_dirty_ = false; }

  // Inside the rect and passed by every raycast filter and canvas group above.
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

  // Null: the default UI material.
  const std::shared_ptr<Material>& material() const { return material_; }
  void set_material(std::shared_ptr<Material> material) { material_ = std::move(material); }

 protected:
  // A quad over the rect in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& vh) const;
  void ApplyMeshModifiers(VertexHelper& vh) const;
  static void AddQuad(VertexHelper& vh, Rect position, Rect uv, Color color);

 private:
  Color color_ = Color::white();
  bool raycast_target_ = true;
  bool vertices_dirty_ = true;
  std::shared_ptr<Material> material_;
};

}  // namespace engine

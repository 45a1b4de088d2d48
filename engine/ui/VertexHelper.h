#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct UIVertex {
  Vector3 position;
  Color color = Color::white();
  Vector2 uv0;
};

// The vertices and triangles of one graphic, in its local space. Mesh
// modifiers rewrite it between the graphic's own geometry and the renderer.
class VertexHelper {
 public:
  void Clear();
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(Vector3 position, Color color, Vector2 uv0);
  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddTriangle(int a, int b, int c);
  // Four corners in order around the quad; two triangles.
  void AddUIVertexQuad(const UIVertex quad[4]);
  void PopulateUIVertex(UIVertex& out, int index) const;
  void SetUIVertex(const UIVertex& v, int index);

  // As a triangle list, three vertices a triangle.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  // Replaces the contents with a triangle list.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine

/*
 * Collects a mesh as a vertex list plus an index list with three entries per triangle, and
 * converts it to and from a flat triangle stream.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::Clear() {
  vertices_.clear();
  indices_.clear();
}

void VertexHelper::AddVert(Vector3 position, Color color, Vector2 uv0) { vertices_.push_back({position, color, uv0}); }

void VertexHelper::AddTriangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
  const int start = currentVertCount();
  for (int i = 0; i < 4; ++i) vertices_.push_back(quad[i]);
  // With 4 vertices already present this adds 4, 5, 6 and 6, 7, 4, sharing one diagonal.
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

// An index out of range leaves out unchanged.
void VertexHelper::PopulateUIVertex(UIVertex& out, int index) const {
  if (index >= 0 && index < currentVertCount()) out = vertices_[static_cast<std::size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& v, int index) {
  if (index >= 0 && index < currentVertCount()) vertices_[static_cast<std::size_t>(index)] = v;
}

// Shared vertices are repeated, so a quad yields six.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  for (int i : indices_) {
    if (i >= 0 && i < currentVertCount()) stream.push_back(vertices_[static_cast<std::size_t>(i)]);
  }
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  // Empties the lists first, so stream must not be this helper's own vertices().
  Clear();
  vertices_ = stream;
  for (int i = 0; i + 2 < static_cast<int>(stream.size()); i += 3) AddTriangle(i, i + 1, i + 2);
}

}  // namespace engine

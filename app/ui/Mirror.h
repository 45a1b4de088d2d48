#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace QOR {

enum class MirrorType { Horizontal = 0, Vertical = 1, Quarter = 2 };

// Completes a symmetric picture from its half (or quarter) by mirroring the
// graphic's mesh, so that only that part is stored in the sprite.
class Mirror : public engine::Component, public engine::IMeshModifier {
 public:
  static constexpr const char* kTypeName = "Mirror";
  const char* TypeName() const override { return kTypeName; }
  bool WantsFrameCalls() const override { return false; }
  void Deserialize(const nlohmann::json& fields, engine::TemplateContext& context) override;

  MirrorType mirrorType() const { return m_MirrorType; }
  void set_mirrorType(MirrorType type);
  engine::RectTransform* rectTransform();

  void ModifyMesh(engine::VertexHelper& vh) override;
  void SetNativeSize();

  // Vertices closer than this share a position.
  static constexpr float kSamePosition = 1e-5f;

 private:
  void SimpleMirror(std::vector<engine::UIVertex>& verts, engine::Rect rect) const;
  void SlicedMirror(std::vector<engine::UIVertex>& verts, engine::Rect rect) const;
  void TiledMirror(std::vector<engine::UIVertex>& verts, engine::Rect rect) const;
  void Append(std::vector<engine::UIVertex>& verts, engine::Rect rect) const;
  void SetDirty();

  MirrorType m_MirrorType = MirrorType::Horizontal;
  engine::Handle<engine::RectTransform> rect_;
};

}  // namespace QOR

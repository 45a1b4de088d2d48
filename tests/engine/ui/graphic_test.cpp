/*
 * Checks how graphics keep their properties, build their meshes and load from templates, and how
 * toggles behave within a group. Mesh tests call BuildMesh directly on a VertexHelper and read
 * back vertices in the rect's local space, where a centred pivot puts the origin in the middle.
 * Several tests set a property in code and then load it through a template, since both routes must
 * give the same result.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::testing {
namespace {

using GraphicTest = UiTest;

TEST_F(GraphicTest, FillAmountIsClampedToZeroOne) {
  const std::pair<float, float> cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {7, 1}};
  Image* image = MakeImage("Bar", nullptr, {100, 10});
  // Values outside the range are pulled to the nearest end, so -0.5 is kept as 0 and 7 as 1.
  for (auto [given, kept] : cases) {
    image->set_fillAmount(given);
    EXPECT_EQ(image->fillAmount(), kept) << given;
  }
  auto t = Template::FromJson(
      "Bar", nlohmann::json::parse(R"({"rect": {}, "components": [{"type": "Image", "fillAmount": 2.5}]})"));
  // The template route clamps as well: 2.5 is kept as 1.
  EXPECT_EQ(Instantiate(*t)->GetComponent<Image>()->fillAmount(), 1);
}

TEST_F(GraphicTest, HorizontalFillCutsTheQuad) {
  Image* image = MakeImage("Bar", nullptr, {200, 20});
  image->set_type(Image::Type::Filled);
  image->set_fillMethod(Image::FillMethod::Horizontal);
  image->set_fillAmount(0.25f);
  VertexHelper vh;
  image->BuildMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 4);
  EXPECT_EQ(vh.vertices()[0].position, (Vector3{-100, -10, 0}));
  // The bar runs from x = -100 to 100. A quarter of 200 is 50, so the cut edge is at -50, and the
  // texture is cut at u = 0.25 rather than squeezed.
  EXPECT_EQ(vh.vertices()[2].position, (Vector3{-50, 10, 0}));
  EXPECT_EQ(vh.vertices()[2].uv0, (Vector2{0.25f, 1}));

  image->set_fillOrigin(static_cast<int>(Image::OriginHorizontal::Right));
  image->BuildMesh(vh);
  // Filling from the right keeps the last 50 units, so the left edge is at 100 - 50 = 50. The same
  // helper is used again, so BuildMesh has to replace the earlier vertices.
  EXPECT_EQ(vh.vertices()[0].position, (Vector3{50, -10, 0}));
}

TEST_F(GraphicTest, APixelPerfectScreenCanvasLaysItsGraphicsOnWholePixels) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* image = MakeImage("Icon", canvas->transform(), {100, 50}, {0.3f, 0.2f});
  engine_.StepFrames(1);
  EXPECT_EQ(image->GetPixelAdjustedRect(), (Rect{-50, -25, 100, 50})) << "not pixel-perfect: the rect itself";

  canvas->set_pixelPerfect(true);
  const Rect snapped = image->GetPixelAdjustedRect();
  // The centre is at x = 540.3, so the left edge lies at 490.3 and snaps to pixel 490. Seen from
  // the centre that is 490 - 540.3 = -50.3. In y, 935.2 snaps to 935, which gives -25.2.
  EXPECT_NEAR(snapped.x, -50.3f, 1e-3f);
  EXPECT_NEAR(snapped.y, -25.2f, 1e-3f);
  EXPECT_NEAR(snapped.width, 100, 1e-3f);
  EXPECT_NEAR(snapped.height, 50, 1e-3f);
  VertexHelper vh;
  image->BuildMesh(vh);
  EXPECT_NEAR(vh.vertices()[0].position.x, -50.3f, 1e-3f) << "the image draws over the pixels it covers";

  canvas->set_renderMode(RenderMode::WorldSpace);
  EXPECT_EQ(image->GetPixelAdjustedRect(), (Rect{-50, -25, 100, 50})) << "a world-space canvas has no pixels";

  auto t = Template::FromJson(
      "Root", nlohmann::json::parse(R"({"rect": {}, "components": [{"type": "Canvas", "pixelPerfect": true}]})"));
  EXPECT_TRUE(Instantiate(*t)->GetComponent<Canvas>()->pixelPerfect());
}

// Mirrors the graphic's triangles about its vertical axis, keeping the originals.
class MirrorX : public Component, public IMeshModifier {
 public:
  void ModifyMesh(VertexHelper& vh) override {
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    // The count is taken before the loop because the stream grows inside it. Testing against
    // stream.size() would mirror the copies too and never end.
    const std::size_t n = stream.size();
    for (std::size_t i = 0; i < n; ++i) {
      // A copy, not a reference, since push_back may move the vector's storage.
      UIVertex v = stream[i];
      // Reflects about x = -50, so -20 becomes -80 and 20 becomes -120. The copy of a 40-wide quad
      // thus lands clear of the original.
      v.position.x = -v.position.x - 100;
      stream.push_back(v);
    }
    // The stream now holds originals and copies and takes the place of the old mesh, hence 12
    // indices in the test below and not 18.
    vh.AddUIVertexTriangleStream(stream);
  }
};

TEST_F(GraphicTest, MeshModifiersRewriteTheQuad) {
  Image* image = MakeImage("Coin", nullptr, {40, 40});
  image->set_color({1, 0.5f, 0, 1});
  VertexHelper vh;
  image->BuildMesh(vh);
  EXPECT_EQ(vh.currentVertCount(), 4);
  EXPECT_EQ(vh.currentIndexCount(), 6);
  EXPECT_EQ(vh.vertices()[1].color, (Color{1, 0.5f, 0, 1}));

  auto* mirror = image->gameObject()->AddComponent<MirrorX>();
  image->BuildMesh(vh);
  ASSERT_EQ(vh.currentIndexCount(), 12);
  // A stream has one vertex per index, so the six originals come first and number 6 is the
  // mirrored copy of the corner at (-20, -20).
  EXPECT_EQ(vh.vertices()[6].position, (Vector3{-80, -20, 0}));

  mirror->set_enabled(false);
  image->BuildMesh(vh);
  EXPECT_EQ(vh.currentIndexCount(), 6) << "a disabled modifier is skipped";
}

TEST_F(GraphicTest, SetNativeSizeUsesTheSpritesPixels) {
  auto texture = std::make_shared<Texture2D>(128, 64);
  Image* image = MakeImage("Icon", nullptr, {10, 10});
  image->set_sprite(Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 100));
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vector2{64, 32}));

  image->set_overrideSprite(Sprite::Create(texture, {0, 0, 128, 64}, {0.5f, 0.5f}, 200));
  image->SetNativeSize();
  // The size is pixels * 100 / pixels per unit: 128 * 100 / 200 = 64 and 64 * 100 / 200 = 32. The
  // plain sprite gives the same numbers at 100 per unit.
  EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vector2{64, 32})) << "the override, at 200 pixels per unit";
}

TEST_F(GraphicTest, TemplateTextKeepsRichTextVerbatim) {
  auto t = Template::FromJson("Tip", nlohmann::json::parse(R"({
    "rect": {}, "components": [
      {"type": "TextMeshProUGUI", "text": "<sprite=0> +<color=#FFD700>0.25</color>", "fontSize": 48,
       "alignment": "Center", "color": "#FF000080", "raycastTarget": false}]})"));
  auto* text = Instantiate(*t)->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "<sprite=0> +<color=#FFD700>0.25</color>");
  EXPECT_EQ(text->fontSize(), 48);
  EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
  EXPECT_FALSE(text->raycastTarget());
  // The last two hex digits of the colour are the alpha: 80 is 128 of 255.
  EXPECT_NEAR(text->color().a, 128 / 255.0f, 1e-6f);
}

TEST_F(GraphicTest, SetIsOnWithoutNotifyDoesNotNotify) {
  auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
  auto* a = GameObject::Create("A")->AddComponent<Toggle>();
  auto* b = GameObject::Create("B")->AddComponent<Toggle>();
  // Turned off before it joins, so that the group does not begin with both toggles on.
  b->SetIsOnWithoutNotify(false);
  a->set_group(group);
  b->set_group(group);
  int notifications = 0;
  a->onValueChanged.Add([&](bool) { ++notifications; });
  b->onValueChanged.Add([&](bool) { ++notifications; });

  b->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(b->isOn());
  // Silence covers the whole group: a is switched off as a result, and its listener is not called
  // either.
  EXPECT_FALSE(a->isOn()) << "the group still keeps one on";
  EXPECT_EQ(notifications, 0);

  a->set_isOn(true);
  EXPECT_EQ(notifications, 2) << "a on, b off";
}

TEST_F(GraphicTest, TemplateToggleJoinsItsGroupByPath) {
  auto t = Template::FromJson("Tabs", nlohmann::json::parse(R"({
    "rect": {}, "components": [{"type": "ToggleGroup"}],
    "children": [
      {"name": "Home", "rect": {}, "components": [{"type": "Toggle", "isOn": true, "group": ""}]},
      {"name": "Shop", "rect": {}, "components": [{"type": "Toggle", "isOn": true, "group": ""}]},
      {"name": "Cash", "rect": {}, "components": [{"type": "Toggle", "isOn": false, "group": ""}]}]})"));
  GameObject* tabs = Instantiate(*t);
  engine_.StepFrames(1);
  auto* group = tabs->GetComponent<ToggleGroup>();
  // Home and Shop are both marked as on in the template, so the group has to settle on one of
  // them. Shop comes later and wins.
  ASSERT_EQ(group->ActiveToggles().size(), 1u);
  EXPECT_EQ(group->GetFirstActiveToggle()->gameObject()->name(), "Shop") << "the last one turned on wins";
}

}  // namespace
}  // namespace engine::testing

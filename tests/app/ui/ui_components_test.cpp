/*
 * Checks the UI components on one canvas over a 1000 x 2000 screen. The fixture builds rects
 * beneath that canvas, and many tests step one frame so that new components are started before
 * they are used. Pointer events and toggle changes are delivered by calling the handlers directly.
 * The mirror tests feed triangle streams through ModifyMesh and compare the vertices that come
 * out, relying on the squeezed originals coming first and their copies after them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "app/startup/SystemTypes.h"
#include "app/ui/CustomToggle.h"
#include "app/ui/EventPermeate.h"
#include "app/ui/Mirror.h"
#include "app/ui/PointerListeners.h"
#include "app/ui/UGUIAnimation.h"
#include "app/ui/UIAdapter.h"
#include "app/ui/ViewEvents.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Vector2;

// Stands for whatever would react to a click, and shows whether an event was passed to its object.
class ClickCounter : public engine::Component, public engine::IPointerClickHandler {
 public:
  int clicks = 0;
  void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zemora::RegisterSystemTypes();
    // Resolution and safe area are set through static functions, and some tests change the safe
    // area, so both are put back before each test.
    engine::Screen::SetResolution(1000, 2000);
    engine::Screen::set_safeArea({0, 0, 1000, 2000});
    canvas_ = Rect("Canvas", nullptr);
    canvas_->gameObject()->AddComponent<engine::Canvas>();
  }
  // Creates an object that has a RectTransform from the start. With the default centre anchors the
  // size is the rect's own width and height. With anchors {0, 0} and {1, 1} and a zero size the
  // rect fills its parent.
  engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 min = {0.5f, 0.5f},
                              Vector2 max = {0.5f, 0.5f}, Vector2 size = {100, 100}) {
    auto* go = engine::Engine::Current().CreateGameObject(name, std::make_unique<engine::RectTransform>());
    auto* rt = go->transformAs<engine::RectTransform>();
    if (parent) rt->SetParent(parent, false);
    rt->set_anchorMin(min);
    rt->set_anchorMax(max);
    rt->set_sizeDelta(size);
    return rt;
  }
  // The null camera treats the world position as already being in screen pixels, which suits an
  // overlay canvas.
  engine::PointerEventData Pointer(engine::Transform* at) {
    engine::PointerEventData d;
    d.position = engine::RectTransformUtility::WorldToScreenPoint(nullptr, at->position());
    return d;
  }

  engine::Engine engine_;
  engine::RectTransform* canvas_ = nullptr;
};

TEST_F(UiTest, EventPermeatePassesToTheTargetUnderThePointerOnly) {
  auto* below = Rect("Below", canvas_);
  below->gameObject()->AddComponent<engine::Image>();
  auto* counter = below->gameObject()->AddComponent<ClickCounter>();
  // The mask comes after Below and covers the canvas, so it lies on top and would take the click
  // itself.
  auto* mask = Rect("Mask", canvas_, {0, 0}, {1, 1}, {0, 0});
  mask->gameObject()->AddComponent<engine::Image>();
  auto* permeate = mask->gameObject()->AddComponent<QOR::EventPermeate>();
  auto* maskCounter = mask->gameObject()->AddComponent<ClickCounter>();
  engine_.StepFrames(1);

  permeate->target = below->gameObject();
  auto onTarget = Pointer(below);
  permeate->OnPointerClick(onTarget);
  EXPECT_EQ(counter->clicks, 1);

  engine::PointerEventData away;
  // Below is 100 x 100 around the centre of the screen, so a point near the corner misses it while
  // still being on the mask.
  away.position = {5, 5};
  permeate->OnPointerClick(away);
  EXPECT_EQ(counter->clicks, 1) << "a target not under the pointer gets nothing";

  // The mask has a counter of its own, so a click handed back to the same object would show there.
  permeate->target = mask->gameObject();
  permeate->OnPointerClick(onTarget);
  EXPECT_EQ(maskCounter->clicks, 0) << "a target on its own object is not passed to: it would come back";
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(UiTest, UIAdapterAnchorsFollowTheSafeArea) {
  struct Case {
    engine::Rect area;
    Vector2 min, max;
  };
  for (const auto& c :
       std::vector<Case>{{{0, 0, 1000, 2000}, {0, 0}, {1, 1}}, {{0, 0, 1000, 1900}, {0, 0}, {1, 0.95f}}}) {
    // The top anchor is the safe height over the full height: 1900 / 2000 = 0.95.
    engine::Screen::set_safeArea(c.area);
    auto* panel = Rect("Panel", canvas_, {0, 0}, {1, 1}, {0, 0});
    auto* adapter = panel->gameObject()->AddComponent<QOR::UIAdapter>();
    engine_.StepFrames(1);
    EXPECT_EQ(panel->anchorMin(), c.min);
    EXPECT_NEAR(panel->anchorMax().y, c.max.y, 1e-6);
    // The anchor from before the move is kept, which IgnoreUIAdapter-like corrections can be
    // measured against.
    EXPECT_EQ(adapter->oldAnchorMax, (Vector2{1, 1}));
    adapter->ApplySafeArea();
    EXPECT_NEAR(panel->anchorMax().y, c.max.y, 1e-6) << "the same area again changes nothing";
  }
}

TEST_F(UiTest, IgnoreUIAdapterUndoesTheMoveAtTheEdgeOnly) {
  engine::Screen::set_safeArea({0, 0, 1000, 1900});
  auto* panel = Rect("Panel", canvas_, {0, 0}, {1, 1}, {0, 0});
  auto* edge = Rect("Edge", panel, {0, 0}, {1, 1}, {0, 0});
  auto* middle = Rect("Middle", panel);
  // The children start before the adapter: it applies itself when asked.
  edge->gameObject()->AddComponent<QOR::IgnoreUIAdapter>();
  middle->gameObject()->AddComponent<QOR::IgnoreUIAdapter>();
  panel->gameObject()->AddComponent<QOR::UIAdapter>();
  const Vector2 middleMax = middle->offsetMax();
  engine_.StepFrames(1);
  // The panel's top drops by 2000 - 1900 = 100 pixels. The edge child is anchored to that top and
  // moves up by 100 to reach the screen edge again. The middle child is anchored to the centre and
  // keeps its offsets.
  EXPECT_NEAR(edge->offsetMax().y, 100, 1e-3);
  EXPECT_NEAR(edge->offsetMax().x, 0, 1e-3);
  EXPECT_EQ(middle->offsetMax(), middleMax);
}

TEST_F(UiTest, ListenersAndToggles) {
  auto* go = Rect("Button", canvas_)->gameObject();
  auto* listener = QOR::PointerClickListener::Get(go);
  // Get adds the listener on the first call and returns the same one afterwards, so callbacks set
  // earlier are not lost.
  EXPECT_EQ(QOR::PointerClickListener::Get(go), listener);
  engine::GameObject* clicked = nullptr;
  listener->onClick = [&](engine::GameObject* g) { clicked = g; };
  engine::PointerEventData d;
  listener->OnPointerClick(d);
  EXPECT_EQ(clicked, go);
  auto* trigger = QOR::EventTriggerListener::Get(go);
  EXPECT_EQ(QOR::EventTriggerListener::Get(go), trigger);
  std::vector<std::string> seen;
  trigger->onDown = [&](engine::GameObject*) { seen.push_back("down"); };
  trigger->onDragEnd = [&](engine::GameObject*) { seen.push_back("end"); };
  trigger->OnPointerDown(d);
  trigger->OnEndDrag(d);
  // An event without a callback must be ignored, so seen gains no entry.
  trigger->OnPointerUp(d);  // no callback set
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "end"}));

  auto* toggleGo = Rect("Toggle", canvas_)->gameObject();
  auto* on = Rect("On", toggleGo->transform())->gameObject();
  auto* off = Rect("Off", toggleGo->transform())->gameObject();
  auto* custom = toggleGo->AddComponent<QOR::CustomToggle>();
  custom->tg = toggleGo->AddComponent<engine::Toggle>();
  custom->on = on;
  custom->off = off;
  std::vector<std::string> order;
  // The callback records the state it finds, which reveals the order. At Invoke(false) the on
  // object is still active, so it notes "caller saw on". At Invoke(true) the on object is still
  // inactive from the change before, so it notes "caller saw off". If the switch ran first, both
  // entries would be reversed.
  custom->Init([&](bool) { order.push_back(on->activeSelf() ? "caller saw on" : "caller saw off"); });
  EXPECT_TRUE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf()) << "nothing is switched at Init";
  custom->tg->onValueChanged.Invoke(false);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  custom->tg->onValueChanged.Invoke(true);
  EXPECT_EQ(order, (std::vector<std::string>{"caller saw on", "caller saw off"})) << "the caller runs first";
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
}

TEST_F(UiTest, FrameAnimation) {
  auto* go = Rect("Anim", canvas_)->gameObject();
  auto* image = go->AddComponent<engine::Image>();
  auto* anim = go->AddComponent<QOR::UGUIAnimation>();
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  for (int i = 0; i < 4; ++i) anim->SpriteFrames.push_back(engine::Sprite::Create(texture, {0, 0, 4, 4}));
  engine_.StepFrames(1);
  int finished = 0;
  anim->onFinished = [&] { ++finished; };
  anim->Play();
  // The step length is 1/FPS = 0.2 s and has to be exceeded, not just reached. The tiny extra
  // frame then tips it over to frame 1.
  engine_.RunFrame(0.2f);
  EXPECT_EQ(anim->frameIndex(), 0) << "exactly 1/FPS does not step";
  engine_.RunFrame(0.0001f);
  EXPECT_EQ(anim->frameIndex(), 1);
  EXPECT_EQ(image->overrideSprite(), anim->SpriteFrames[1]);

  // Playing in reverse starts from the end wherever the animation stood. Five steps of 0.25 s show
  // 3, 2, 1, 0 and then end it. The fifth is not recorded because IsPlaying is false by then.
  anim->PlayReverse();
  std::vector<int> shown;
  for (int i = 0; i < 5; ++i) {
    engine_.RunFrame(0.25f);
    if (anim->IsPlaying) shown.push_back(anim->frameIndex());
  }
  EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(finished, 1);

  anim->Loop = true;
  anim->PlayReverse();
  // The same five steps with Loop set go 3, 2, 1, 0 and back to 3.
  for (int i = 0; i < 5; ++i) engine_.RunFrame(0.25f);
  EXPECT_EQ(anim->frameIndex(), 3) << "wraps to the last frame";

  anim->FPS = 0;
  anim->Rewind(nullptr);
  // A rate of 0 gives no step length, so even five seconds leave the animation on frame 0.
  engine_.RunFrame(5);
  EXPECT_EQ(anim->frameIndex(), 0) << "no frame rate never steps";

  anim->SpriteFrames.clear();
  // Taken before Stop and Rewind, which must neither index into the empty list nor replace the
  // sprite on show.
  const auto showing = image->overrideSprite();
  anim->Stop();
  EXPECT_FALSE(anim->IsPlaying);
  anim->FPS = 4;
  anim->Rewind([&] { ++finished; });
  engine_.RunFrame(1);
  EXPECT_EQ(anim->frameIndex(), 0);
  EXPECT_EQ(image->overrideSprite(), showing) << "without frames Stop and Rewind show nothing new";
  EXPECT_EQ(finished, 1) << "nor does a rewound animation without frames end";
}

// Two triangles in the order a, b, c and c, d, a, so entries 0 and 5 are both the lower left
// corner. The uneven colour makes a copy that lost its colour visible.
std::vector<engine::UIVertex> Quad(float x0, float y0, float x1, float y1) {
  auto v = [](float x, float y, float u, float w) {
    engine::UIVertex vert;
    vert.position = {x, y, 0};
    vert.uv0 = {u, w};
    vert.color = {0.5f, 0.25f, 1, 1};
    return vert;
  };
  auto a = v(x0, y0, 0, 0), b = v(x0, y1, 0, 1), c = v(x1, y1, 1, 1), d = v(x1, y0, 1, 0);
  return {a, b, c, c, d, a};
}

TEST_F(UiTest, MirrorGeometry) {
  auto* rt = Rect("Mirror", canvas_, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50});
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  auto* mirror = rt->gameObject()->AddComponent<QOR::Mirror>();
  engine_.StepFrames(1);
  auto run = [&](const std::vector<engine::UIVertex>& in) {
    engine::VertexHelper vh;
    vh.AddUIVertexTriangleStream(in);
    mirror->ModifyMesh(vh);
    std::vector<engine::UIVertex> out;
    vh.GetUIVertexStream(out);
    return out;
  };
  auto out = run(Quad(-50, -25, 50, 25));
  // Six vertices become twelve: the quad is squeezed into the left half, and its copy fills the
  // right half.
  ASSERT_EQ(out.size(), 12u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_LE(out[i].position.x, 0.0f);
  for (std::size_t i = 6; i < 12; ++i) EXPECT_GE(out[i].position.x, 0.0f);
  // Entry 6 is the copy of entry 0, so x = -50 lands on 50.
  EXPECT_FLOAT_EQ(out[6].position.x, 50.0f);

  mirror->set_mirrorType(QOR::MirrorType::Quarter);
  out = run(Quad(-50, -25, 50, 25));
  // Mirroring along both axes doubles the stream twice, 6 to 12 to 24. The last entry descends
  // from entry 5 and must keep its texture coordinates and colour.
  ASSERT_EQ(out.size(), 24u);
  EXPECT_EQ(out[23].uv0, out[5].uv0);
  EXPECT_EQ(out[23].color, out[5].color);

  image->set_type(engine::Image::Type::Filled);
  EXPECT_EQ(run(Quad(-50, -25, 50, 25)).size(), 6u) << "a filled image is left alone";
  image->set_type(engine::Image::Type::Simple);
  mirror->set_enabled(false);
  EXPECT_EQ(run(Quad(-50, -25, 50, 25)).size(), 6u) << "an inactive mirror is left alone";
  mirror->set_enabled(true);
  mirror->set_mirrorType(QOR::MirrorType::Horizontal);

  // Sliced: borders of 80 + 80 pixels over a 100 wide rect are scaled to 50 + 50;
  // the column past the left border value (50) squeezes flat onto the centre.
  auto texture = std::make_shared<engine::Texture2D>(200, 50);
  image->set_sprite(engine::Sprite::Create(texture, {0, 0, 200, 50}, {0.5f, 0.5f}, 100, {80, 0, 80, 0}));
  image->set_type(engine::Image::Type::Sliced);
  std::vector<engine::UIVertex> sliced;
  // Three columns of a sliced image. The middle one has no width. In the right one, x = 50 reaches
  // the border value and moves to (50 - 50) / 2 = 0, where its left side already lies. That leaves
  // the first column's 6 vertices, doubled to 12.
  for (auto [x0, x1] : std::vector<std::pair<float, float>>{{-50, 0}, {0, 0}, {0, 50}}) {
    auto q = Quad(x0, -25, x1, 25);
    sliced.insert(sliced.end(), q.begin(), q.end());
  }
  out = run(sliced);
  EXPECT_EQ(out.size(), 12u) << "the zero-width column and the one squeezed flat are dropped";
  for (std::size_t i = 0; i < out.size() / 2; ++i) EXPECT_LE(out[i].position.x, 0.0f + 1e-4f);

  // Tiled: tiles of 2 units; u flips on every second tile only, nothing added.
  image->set_sprite(engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), {0, 0, 2, 2}));
  image->set_type(engine::Image::Type::Tiled);
  std::vector<engine::UIVertex> tiles;
  for (int t = 0; t < 3; ++t) {
    auto q = Quad(-50 + 2 * t, -25, -48 + 2 * t, -23);
    tiles.insert(tiles.end(), q.begin(), q.end());
  }
  out = run(tiles);
  // Three tiles of six vertices go in and the same 18 come out. Entries 0, 6 and 12 are the first
  // vertex of each tile, with u = 0 on input, so the value 1 marks the flipped one.
  ASSERT_EQ(out.size(), 18u);
  EXPECT_FLOAT_EQ(out[0].uv0.x, 0.0f);
  EXPECT_FLOAT_EQ(out[6].uv0.x, 1.0f) << "the second tile is flipped";
  EXPECT_FLOAT_EQ(out[12].uv0.x, 0.0f);

  mirror->set_mirrorType(QOR::MirrorType::Quarter);
  mirror->SetNativeSize();
  // A 2 x 2 sprite shown twice along each axis needs 4 x 4.
  EXPECT_EQ(rt->sizeDelta(), (Vector2{4, 4}));
}

// One vertex of a 100 x 50 image through the mirror: where it is squeezed
// to, and where its mirrored copy lands.
struct MirrorVertexCase {
  const char* what;
  QOR::MirrorType type;
  engine::Image::Type image;
  engine::SpriteBorder border;  // pixels, at 100 pixels per unit
  Vector2 pivot, offset;        // offset: anchored position, in screen pixels
  // vertex goes in, squeezed is where it must end up, and mirrored is where its copy must lie. All
  // three are in the rect's local coordinates, so they depend on the pivot.
  Vector2 vertex, squeezed, mirrored;
};

std::ostream& operator<<(std::ostream& os, const MirrorVertexCase& c) { return os << c.what; }

class MirrorVertexTest : public UiTest, public ::testing::WithParamInterface<MirrorVertexCase> {};

TEST_P(MirrorVertexTest, SqueezesAgainstTheBorderValueOnThePixelAdjustedRect) {
  const MirrorVertexCase& c = GetParam();
  // With a pixel-perfect canvas the mirror has to work on the pixel-adjusted rect, which differs
  // from the plain one in the cases with an offset.
  canvas_->GetComponent<engine::Canvas>()->set_pixelPerfect(true);
  auto* rt = Rect("Mirror", canvas_, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50});
  rt->set_pivot(c.pivot);
  rt->set_anchoredPosition(c.offset);
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  image->set_sprite(engine::Sprite::Create(std::make_shared<engine::Texture2D>(200, 50), {0, 0, 200, 50}, {0.5f, 0.5f},
                                           100, c.border));
  image->set_type(c.image);
  auto* mirror = rt->gameObject()->AddComponent<QOR::Mirror>();
  mirror->set_mirrorType(c.type);
  engine_.StepFrames(1);
  // A sliver of a triangle along the other axis, so that it is never dropped as flat.
  const bool horizontal = c.type == QOR::MirrorType::Horizontal;
  // For a horizontal mirror the three vertices share x and differ in y by 1, and the other way
  // round for a vertical one. They therefore squeeze alike, and checking the first is enough.
  const Vector2 step = horizontal ? Vector2{0, 1} : Vector2{1, 0};
  std::vector<engine::UIVertex> in(3);
  for (int i = 0; i < 3; ++i) in[i].position = {c.vertex.x + step.x * i, c.vertex.y + step.y * i, 0};
  engine::VertexHelper vh;
  vh.AddUIVertexTriangleStream(in);
  mirror->ModifyMesh(vh);
  std::vector<engine::UIVertex> out;
  vh.GetUIVertexStream(out);
  // Three vertices in, six out: entry 3 is the copy of entry 0.
  ASSERT_EQ(out.size(), 6u);
  EXPECT_NEAR(out[0].position.x, c.squeezed.x, 1e-3f);
  EXPECT_NEAR(out[0].position.y, c.squeezed.y, 1e-3f);
  EXPECT_NEAR(out[3].position.x, c.mirrored.x, 1e-3f);
  EXPECT_NEAR(out[3].position.y, c.mirrored.y, 1e-3f);
}

constexpr auto kH = QOR::MirrorType::Horizontal;
constexpr auto kV = QOR::MirrorType::Vertical;
constexpr auto kSliced = engine::Image::Type::Sliced;
constexpr auto kSimple = engine::Image::Type::Simple;
constexpr Vector2 kCentre{0.5f, 0.5f};

// A squeezed vertex moves halfway towards the left or bottom edge, and its copy is reflected about
// the rect's centre. On the rect from -50 to 50 with border 30, x = 30 becomes (30 - 50) / 2 = -10
// and its copy 10; below 30 it stays. A border of 60 exceeds half the width, so x = 20 goes to the
// centre, while -20 stays. Off the grid, 49.7 becomes (49.7 - 50.3) / 2 = -0.3, which is the
// centre, so its copy lies there too.
INSTANTIATE_TEST_SUITE_P(
    Table, MirrorVertexTest,
    ::testing::Values(
        // A centred rect runs from -50 to 50; the left border is 30.
        MirrorVertexCase{
            "LeftOfTheBorderValueStays", kH, kSliced, {30, 0, 30, 0}, kCentre, {}, {-10, 0}, {-10, 0}, {10, 0}},
        MirrorVertexCase{"AtTheCentreStays", kH, kSliced, {30, 0, 30, 0}, kCentre, {}, {0, 0}, {0, 0}, {0, 0}},
        MirrorVertexCase{
            "AtTheBorderValueSqueezes", kH, kSliced, {30, 0, 30, 0}, kCentre, {}, {30, 0}, {-10, 0}, {10, 0}},
        MirrorVertexCase{
            "TheRightEdgeSqueezesToTheCentre", kH, kSliced, {30, 0, 30, 0}, kCentre, {}, {50, 0}, {0, 0}, {0, 0}},
        MirrorVertexCase{
            "ABorderPastHalfTheWidthPinsToTheCentre", kH, kSliced, {60, 0, 0, 0}, kCentre, {}, {20, 0}, {0, 0}, {0, 0}},
        MirrorVertexCase{"LeftOfTheCentreWithAWideBorderStays",
                         kH,
                         kSliced,
                         {60, 0, 0, 0},
                         kCentre,
                         {},
                         {-20, 0},
                         {-20, 0},
                         {20, 0}},
        MirrorVertexCase{
            "BordersWiderThanTheRectShrinkFirst", kH, kSliced, {80, 0, 80, 0}, kCentre, {}, {40, 0}, {40, 0}, {-40, 0}},
        MirrorVertexCase{
            "FromAPivotAtTheLeftEdge", kH, kSliced, {30, 0, 30, 0}, {0, 0.5f}, {}, {40, 0}, {20, 0}, {80, 0}},
        // Bottom border 10 on a centred rect from -25 to 25.
        MirrorVertexCase{
            "BelowTheBottomBorderValueStays", kV, kSliced, {0, 10, 0, 10}, kCentre, {}, {0, 0}, {0, 0}, {0, 0}},
        MirrorVertexCase{
            "AboveTheBottomBorderValueSqueezes", kV, kSliced, {0, 10, 0, 10}, kCentre, {}, {0, 15}, {0, -5}, {0, 5}},
        // Laid at 0.3, 0.2 pixels off the grid, the rect is taken as the pixels
        // it covers: from -50.3 to 49.7 and from -25.2 to 24.8.
        MirrorVertexCase{
            "SimpleOnPixelsRight", kH, kSimple, {}, kCentre, {0.3f, 0.2f}, {49.7f, 0}, {-0.3f, 0}, {-0.3f, 0}},
        MirrorVertexCase{
            "SimpleOnPixelsLeft", kH, kSimple, {}, kCentre, {0.3f, 0.2f}, {-50.3f, 0}, {-50.3f, 0}, {49.7f, 0}},
        MirrorVertexCase{
            "SimpleOnPixelsUp", kV, kSimple, {}, kCentre, {0.3f, 0.2f}, {0, 24.8f}, {0, -0.2f}, {0, -0.2f}},
        MirrorVertexCase{
            "SlicedOnPixels", kH, kSliced, {30, 0, 30, 0}, kCentre, {0.3f, 0.2f}, {30, 0}, {-10.15f, 0}, {9.55f, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(UiTest, ViewEventsReachTheirSubscribers) {
  std::vector<std::pair<std::string, int>> seen;
  // The returned id is the handle for unsubscribing. The lambda refers to the local vector, so it
  // must be removed before the test ends. The second Raise shows that removal worked, since the 3
  // does not arrive.
  auto id = QOR::ViewEvents::OnViewChanged().Add([&](const std::string& n, int c) { seen.emplace_back(n, c); });
  QOR::ViewEvents::Raise("GameUIRoot", 2);
  QOR::ViewEvents::OnViewChanged().Remove(id);
  QOR::ViewEvents::Raise("GameUIRoot", 3);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"GameUIRoot", 2}}));
}

}  // namespace

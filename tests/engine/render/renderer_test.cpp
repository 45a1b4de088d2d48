/*
 * Renders small scenes offscreen and checks single pixels of the picture read back. The fixtures
 * build on each other: the first makes canvases and images, the next adds a camera and world
 * sprites, the last a mask over a white field. A read draws a frame only when no picture is
 * cached, so a test that changes the scene has to drop the picture or draw again before it reads.
 * Table-driven tests build a scene for each case and destroy it at the end, which keeps cases from
 * covering one another.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace engine {
namespace {

// The centre is (100, 200), the pixel many tests read. Width and height differ, so swapped axes
// would show.
constexpr int kWidth = 200;
constexpr int kHeight = 400;
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
// No test sets this colour. It has to match the one the renderer clears with, or the checks for an
// empty pixel fail.
constexpr Color32 kClear{16, 22, 40, 255};

// Comparing colours as text makes a failed check print both sides channel by channel.
std::string Describe(Color32 c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

// A solid texture, or one with a frame of `border` pixels in another colour.
std::shared_ptr<Texture2D> Solid(int w, int h, Color32 c) {
  auto t = std::make_shared<Texture2D>(w, h);
  t->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(w) * h, c));
  // Point filtering keeps texels unmixed, so a pixel near a colour border still compares exactly.
  t->set_filterMode(FilterMode::Point);
  return t;
}

// 30 x 30: red 10-pixel corners, green edges, a blue centre.
std::shared_ptr<Sprite> NineSliceSprite() {
  auto t = std::make_shared<Texture2D>(30, 30);
  std::vector<Color32> px;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      // Counts the axes on which the texel lies in the 10-pixel frame: (5, 5) gives 2 and is red,
      // (15, 5) gives 1 and is green, (15, 15) gives 0 and is blue.
      const int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
      px.push_back(edges == 2 ? kRed : edges == 1 ? kGreen : kBlue);
    }
  }
  t->SetPixels32(px);
  t->set_filterMode(FilterMode::Point);
  // The four borders of 10 match the painted frame, so each slice holds a single colour. The
  // picture is symmetric, so it looks the same whichever row comes first.
  return Sprite::Create(t, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10});
}

class RendererTest : public ::testing::Test {
 protected:
  RendererTest() {
    RegisterCoreTypes();
    RegisterUiTypes();
    // The screen has the same size as the picture, so an overlay canvas's pixels are the picture's
    // pixels.
    Screen::SetResolution(kWidth, kHeight);
    renderer_ = Renderer::CreateOffscreen(kWidth, kHeight);
  }

  Canvas* MakeCanvas(const std::string& name, int order = 0) {
    // The transform is handed over at creation, and the game object owns it from then on. The
    // caller gets a plain pointer and ends the canvas by destroying its game object.
    GameObject* go = engine_.CreateGameObject(name, std::make_unique<RectTransform>());
    auto* canvas = go->AddComponent<Canvas>();
    canvas->set_sortingOrder(order);
    return canvas;
  }

  // An image of a size at a point of its canvas (pixels from the centre).
  template <class G = Image>
  G* Add(const std::string& name, Transform* parent, Vector2 size, Vector2 at = {}) {
    GameObject* go = engine_.CreateGameObject(name, std::make_unique<RectTransform>());
    auto* rt = go->transformAs<RectTransform>();
    rt->SetParent(parent, false);
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(at);
    return go->AddComponent<G>();
  }

  // No sprite is set, so the image draws as a flat rectangle of its colour and pixels can be
  // compared with plain constants.
  Image* Colored(const std::string& name, Transform* parent, Vector2 size, Color c, Vector2 at = {}) {
    Image* image = Add(name, parent, size, at);
    image->set_color(c);
    return image;
  }

  // Draws a frame and reads a pixel, origin bottom-left.
  Color32 At(int x, int y) {
    // A cached picture is reused, so several reads cost one frame, but a change to the scene stays
    // unseen until the picture is reset or Draw is called.
    if (!picture_) Draw();
    // Rows follow one another from the bottom, so (100, 200) is element 200 * 200 + 100 = 40100. x
    // has to be below kWidth and y below kHeight.
    return picture_->GetPixels32()[static_cast<std::size_t>(y) * kWidth + x];
  }
  // Unlike At, this renders on each call and replaces the cached picture. Tests that scan the
  // whole picture start here.
  void Draw() {
    renderer_->DrawFrame();
    picture_ = renderer_->ReadPixels();
  }

  // Declared before the renderer, so the engine is built first and destroyed after it.
  Engine engine_;
  std::unique_ptr<Renderer> renderer_;
  std::shared_ptr<Texture2D> picture_;
};

TEST_F(RendererTest, DrawsNothingButTheClearColourOnAnEmptyScene) {
  // A null renderer would crash the reads below, so the test stops here if the offscreen one could
  // not be made.
  ASSERT_NE(renderer_, nullptr);
  EXPECT_EQ(Describe(At(0, 0)), Describe(kClear));
  EXPECT_EQ(Describe(At(kWidth - 1, kHeight - 1)), Describe(kClear));
}

TEST_F(RendererTest, SlicedImageKeepsItsCornersAndStretchesTheRest) {
  // A 120 x 120 image centred on the screen: from (40, 140) to (160, 260).
  struct Case {
    Image::Type type;
    Vector2 point;
    Color32 expected;
  };
  // The point (60, 145) tells the two types apart. It lies 20 pixels in from the left: past a
  // sliced corner, which stays 10 wide, but inside a simple one, since 120 / 30 scales the corner
  // by 4 to 40.
  const std::vector<Case> cases = {
      {Image::Type::Sliced, {45, 145}, kRed},    // inside the bottom-left corner
      {Image::Type::Sliced, {155, 255}, kRed},   // inside the top-right corner
      {Image::Type::Sliced, {60, 145}, kGreen},  // past a 10-pixel corner: the bottom edge
      {Image::Type::Sliced, {45, 200}, kGreen},  // the left edge
      {Image::Type::Sliced, {100, 200}, kBlue},  // the centre
      {Image::Type::Simple, {60, 145}, kRed},    // a simple image scales the corner to 40 pixels
      {Image::Type::Simple, {100, 200}, kBlue},
  };
  for (const auto& c : cases) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = Add("Panel", canvas->transform(), {120, 120});
    image->set_sprite(NineSliceSprite());
    image->set_type(c.type);
    // Without this the read would return the previous case's frame.
    picture_.reset();
    EXPECT_EQ(Describe(At(static_cast<int>(c.point.x), static_cast<int>(c.point.y))), Describe(c.expected))
        << "type " << static_cast<int>(c.type) << " at " << c.point.x << "," << c.point.y;
    // Five pixels outside the image on both axes, so a rectangle drawn too large is noticed.
    EXPECT_EQ(Describe(At(35, 135)), Describe(kClear)) << "outside the image";
    // Removed at once, so that the next case's canvas is the only one drawn.
    DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(RendererTest, FilledImageAtHalfDrawsHalfFromItsOrigin) {
  // 100 x 100 at the centre: x from 50 to 150, y from 150 to 250.
  struct Case {
    Image::FillMethod method;
    int origin;
    Vector2 filled, empty;
  };
  // Origin 0 fills from the left or the bottom, origin 1 from the right or the top. At half, the
  // horizontal bar ends at x = 100, so 60 and 140 lie on either side, and swapping the origin
  // swaps the filled and empty points.
  const std::vector<Case> cases = {
      {Image::FillMethod::Horizontal, 0, {60, 200}, {140, 200}},
      {Image::FillMethod::Horizontal, 1, {140, 200}, {60, 200}},
      {Image::FillMethod::Vertical, 0, {100, 160}, {100, 240}},
      {Image::FillMethod::Vertical, 1, {100, 240}, {100, 160}},
  };
  for (const auto& c : cases) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* bar = Colored("Bar", canvas->transform(), {100, 100}, {0, 1, 0, 1});
    bar->set_type(Image::Type::Filled);
    bar->set_fillMethod(c.method);
    bar->set_fillOrigin(c.origin);
    bar->set_fillAmount(0.5f);
    picture_.reset();
    EXPECT_EQ(Describe(At(static_cast<int>(c.filled.x), static_cast<int>(c.filled.y))), Describe(kGreen));
    EXPECT_EQ(Describe(At(static_cast<int>(c.empty.x), static_cast<int>(c.empty.y))), Describe(kClear));
    DestroyImmediate(canvas->gameObject());
  }
}

// The horizontal extent of the text's light pixels in the row band [y0, y1).
std::pair<int, int> InkColumns(const Texture2D& picture, int y0, int y1) {
  // The starting values are reversed on purpose of the search: a band without ink returns lo = 200
  // and hi = -1, and callers recognise it by lo > hi.
  int lo = kWidth, hi = -1;
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Red alone is enough to find light text, as the background's red is 16.
      if (picture.GetPixels32()[static_cast<std::size_t>(y) * kWidth + x].r > 128) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
  }
  return {lo, hi};
}

TEST_F(RendererTest, TextSitsInItsRectAsItsAlignmentSays) {
  // A 180 x 100 rect centred: x from 10 to 190, y from 150 to 250.
  struct Case {
    TextAnchor alignment;
    int minLeft, maxRight;  // where the ink must lie
    int rowFrom, rowTo;     // the band the ink lies in
  };
  // The bands split the rect's 100 rows into 35, 30 and 35, so each alignment has a band of its
  // own.
  const std::vector<Case> cases = {
      {TextAnchor::UpperLeft, 10, 80, 215, 250},
      {TextAnchor::MiddleCenter, 60, 140, 185, 215},
      {TextAnchor::LowerRight, 120, 190, 150, 185},
  };
  for (const auto& c : cases) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* text = Add<Text>("Label", canvas->transform(), {180, 100});
    text->set_text("Hi");
    text->set_fontSize(30);
    text->set_alignment(c.alignment);
    Draw();
    const auto [lo, hi] = InkColumns(*picture_, 0, kHeight);
    const auto [band_lo, band_hi] = InkColumns(*picture_, c.rowFrom, c.rowTo);
    EXPECT_GE(lo, c.minLeft) << static_cast<int>(c.alignment);
    EXPECT_LE(hi, c.maxRight) << static_cast<int>(c.alignment);
    // A blank picture would pass the two checks above, as 200 is not too far left and -1 not too
    // far right. This one fails for it, since 200 <= -1 is false.
    EXPECT_LE(band_lo, band_hi) << "no ink in the expected rows, alignment " << static_cast<int>(c.alignment);
    DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(RendererTest, ATurnedLabelIsDrawnUprightAboutItsCentreAtItsSize) {
  // The upright MiddleCenter case above: ink within x 60..140, rows 185..215.
  for (float angle : {90.0f, -97.5f, 180.0f, 42.5f}) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* text = Add<Text>("Label", canvas->transform(), {180, 100});
    text->set_text("Hi");
    text->set_fontSize(30);
    text->set_alignment(TextAnchor::MiddleCenter);
    text->transform()->set_localEulerAngles({0, 0, angle});
    Draw();
    const auto [lo, hi] = InkColumns(*picture_, 0, kHeight);
    const auto [band_lo, band_hi] = InkColumns(*picture_, 185, 215);
    EXPECT_GE(lo, 60) << angle;
    EXPECT_LE(hi, 140) << angle;
    // The lower bound on the width catches a label that was shrunk to fit. A blank picture fails
    // as well, with -1 - 200 = -201.
    EXPECT_GT(hi - lo, 20) << "drawn at its font size, angle " << angle;
    EXPECT_LE(band_lo, band_hi) << "no ink about the centre, angle " << angle;
    DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(RendererTest, RichTextColoursItsRuns) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* text = Add<Text>("Label", canvas->transform(), {200, 100});
  text->set_text("<color=#00FF00>WWW</color>");
  text->set_fontSize(40);
  text->set_alignment(TextAnchor::MiddleCenter);
  Draw();
  int green = 0, white = 0;
  for (const Color32& p : picture_->GetPixels32()) {
    // Adds 1 for each strongly green pixel with little red. Half-covered glyph edges may count in
    // neither sum, which is why the check on green is a loose minimum.
    green += p.g > 200 && p.r < 60;
    white += p.r > 200 && p.g > 200;
  }
  EXPECT_GT(green, 50);
  // No white pixel at all means that the whole run took the tag's colour and that the tag itself
  // was not drawn as white text.
  EXPECT_EQ(white, 0);
}

TEST_F(RendererTest, CanvasesDrawBySortingOrderAndTheRaycastHitsTheTopOne) {
  struct Case {
    int redOrder, blueOrder;
    Color32 top;
    const char* topName;
  };
  // Blue is made second: on a tie the later one is on top.
  const std::vector<Case> cases = {{5, 1, kRed, "Red"}, {1, 5, kBlue, "Blue"}, {3, 3, kBlue, "Blue"}};
  // Both images cover the same square, so what is on top at the centre depends on the order alone.
  // The pixel and the first raycast hit must agree: what is seen on top is what gets the pointer.
  for (const auto& c : cases) {
    Canvas* red = MakeCanvas("RedCanvas", c.redOrder);
    Colored("Red", red->transform(), {100, 100}, {1, 0, 0, 1});
    Canvas* blue = MakeCanvas("BlueCanvas", c.blueOrder);
    Colored("Blue", blue->transform(), {100, 100}, {0, 0, 1, 1});
    picture_.reset();
    EXPECT_EQ(Describe(At(100, 200)), Describe(c.top)) << c.redOrder << " vs " << c.blueOrder;
    auto hits = EventSystem::current().RaycastAll({100, 200});
    // front() on an empty list is undefined, so the test stops here if nothing was hit.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name(), c.topName);
    DestroyImmediate(red->gameObject());
    DestroyImmediate(blue->gameObject());
  }
}

TEST_F(RendererTest, HiddenGraphicsDrawNothing) {
  struct Case {
    const char* label;
    std::function<void(Image* image)> hide;
  };
  const std::vector<Case> cases = {
      {"a canvas group at alpha 0",
       [](Image* i) { i->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->set_alpha(0); }},
      {"an inactive child", [](Image* i) { i->gameObject()->SetActive(false); }},
      {"an inactive parent", [](Image* i) { i->transform()->parent()->gameObject()->SetActive(false); }},
      {"a disabled image", [](Image* i) { i->set_enabled(false); }},
      {"a disabled canvas", [](Image* i) { i->canvas()->set_enabled(false); }},
  };
  for (const auto& c : cases) {
    Canvas* canvas = MakeCanvas("Canvas");
    // The group is transparent and sits at pixel (20, 20), away from the pixel that is read. The
    // child's offset of (80, 180) cancels the group's, which puts the child over (100, 200). That
    // leaves a parent between canvas and image on which the hiding can be done.
    Image* group = Colored("Group", canvas->transform(), {10, 10}, {0, 0, 0, 0}, {-80, -180});
    Image* image = Colored("Child", group->transform(), {100, 100}, {1, 0, 0, 1}, {80, 180});
    c.hide(image);
    picture_.reset();
    EXPECT_EQ(Describe(At(100, 200)), Describe(kClear)) << c.label;
    DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(RendererTest, CanvasGroupAlphaBlendsWithWhatLiesBelow) {
  Canvas* canvas = MakeCanvas("Canvas");
  Colored("White", canvas->transform(), {100, 100}, {1, 1, 1, 1});
  // Made after the white image, so it is drawn over it.
  Image* faded = Colored("Faded", canvas->transform(), {100, 100}, {0, 0, 0, 1});
  faded->gameObject()->AddComponent<CanvasGroup>()->set_alpha(0.5f);
  const Color32 mid = At(100, 200);
  // Black at half alpha over white gives 255 * 0.5 = 127.5; the tolerance of 2 allows for
  // rounding. An ignored group would give 0, an undrawn image 255.
  EXPECT_NEAR(mid.r, 128, 2);
  EXPECT_NEAR(mid.g, 128, 2);
}

TEST_F(RendererTest, ASelectableDrawsItsTargetInTheColourOrSpriteOfItsState) {
  // Each state gets a colour of its own: green for pressed, red for disabled, blue for the
  // disabled sprite. The pixel then tells which state and which kind of transition was applied.
  // The normal colour keeps its default, which has to leave a white face white.
  ColorBlock colors;
  colors.pressedColor = {0, 1, 0, 1};
  colors.disabledColor = {1, 0, 0, 1};
  SpriteState sprites;
  sprites.disabledSprite = Sprite::Create(Solid(10, 10, kBlue), {0, 0, 10, 10});
  struct Case {
    const char* label;
    Transition transition;
    std::function<void(Button*)> act;
    Color32 expected;
  };
  const Color32 white{255, 255, 255, 255};
  const std::vector<Case> cases = {
      {"normal", Transition::ColorTint, [](Button*) {}, white},
      {"not interactable", Transition::ColorTint, [](Button* b) { b->set_interactable(false); }, kRed},
      {"a group above not interactable", Transition::ColorTint,
       [](Button* b) { b->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->set_interactable(false); },
       kRed},
      {"held down", Transition::ColorTint,
       [](Button*) {
         InputInjector::PointerDown({100, 200});
       },
       kGreen},
      {"a sprite swap, not interactable", Transition::SpriteSwap, [](Button* b) { b->set_interactable(false); }, kBlue},
      {"no transition, not interactable", Transition::None, [](Button* b) { b->set_interactable(false); }, white},
  };
  for (const auto& c : cases) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* face = Colored("Face", canvas->transform(), {100, 100}, {1, 1, 1, 1});
    auto* button = face->gameObject()->AddComponent<Button>();
    button->set_colors(colors);
    button->set_spriteState(sprites);
    button->set_transition(c.transition);
    c.act(button);
    // The frame lets the injected press reach the button before the picture is drawn.
    engine_.StepFrames(1);
    picture_.reset();
    EXPECT_EQ(Describe(At(100, 200)), Describe(c.expected)) << c.label;
    // Sent in each case, though one of them presses. The release and its frame come before the
    // canvas is destroyed, so no press is carried into the next case.
    InputInjector::PointerUp();
    engine_.StepFrames(1);
    DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(RendererTest, ATemplateNamesTheTargetGraphicAndTheStateColours) {
  // The button's face is a child; the frame on the button itself keeps its colour.
  const char* kButton = R"({"name": "Button", "rect": {"sizeDelta": [120, 120]},
      "components": [{"type": "Image", "color": "#FFFFFF"},
                     {"type": "Button", "interactable": false, "targetGraphic": "Face",
                      "colors": {"disabledColor": "#FF0000"}}],
      "children": [{"name": "Face", "rect": {"sizeDelta": [60, 60]},
                    "components": [{"type": "Image", "color": "#FFFFFF"}]}]})";
  Canvas* canvas = MakeCanvas("Canvas");
  // targetGraphic names a child by its name, so the tint has to land on Face and not on the image
  // beside the Button. No frame is stepped here: the disabled colour must show in the first
  // picture drawn.
  GameObject* button = Instantiate(*Template::Parse("Button", kButton));
  button->transform()->SetParent(canvas->transform(), false);
  EXPECT_EQ(Describe(At(100, 200)), Describe(kRed)) << "the face";
  // 50 pixels right of the centre is outside the face, which reaches 30, and inside the frame,
  // which reaches 60.
  EXPECT_EQ(Describe(At(100 + 50, 200)), Describe(Color32{255, 255, 255, 255})) << "the frame";
}

class WorldRendererTest : public RendererTest {
 protected:
  // The base constructor has already registered the core and UI types and made the renderer. World
  // point (0, 0) falls on pixel (100, 200), and the view is 4 units wide and 8 high.
  WorldRendererTest() {
    RegisterRenderTypes();
    GameObject* eye = engine_.CreateGameObject("Main Camera");
    eye->set_tag("MainCamera");
    // Set back along z, so that sprites at z = 0 lie in front of the camera.
    eye->transform()->set_position({0, 0, -10});
    camera_ = eye->AddComponent<Camera>();
    camera_->set_orthographicSize(4);  // 400 pixels over 8 units: 50 pixels a unit
  }

  // A 1 x 1 unit square sprite (100 pixels at 100 a unit) at a world point.
  SpriteRenderer* Square(const std::string& name, Vector3 at, Color32 c, int order = 0) {
    GameObject* go = engine_.CreateGameObject(name);
    go->transform()->set_position(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->set_sprite(Sprite::Create(Solid(100, 100, c), {0, 0, 100, 100}));
    r->set_sortingOrder(order);
    return r;
  }

  Camera* camera_;
};

TEST_F(WorldRendererTest, WorldSpritesDrawUnderTheUi) {
  // The sprite covers x from 75 to 125 and the button 90 to 110, so the three reads below meet the
  // button, the sprite beside it and the background.
  Square("Piece", {0, 0, 0}, kRed);
  Canvas* canvas = MakeCanvas("Canvas");
  Colored("Button", canvas->transform(), {20, 20}, {0, 0, 1, 1});
  EXPECT_EQ(Describe(At(100, 200)), Describe(kBlue));
  EXPECT_EQ(Describe(At(115, 200)), Describe(kRed));  // the sprite spans 50 pixels
  EXPECT_EQ(Describe(At(130, 200)), Describe(kClear));
}

TEST_F(WorldRendererTest, WorldSpritesDrawBySortingOrderThenHierarchy) {
  struct Case {
    int firstOrder, secondOrder;
    Color32 top;
  };
  // Green is made second and wins a tie. The case {1, 0} is the one where the sorting order has to
  // overrule the hierarchy.
  const std::vector<Case> cases = {{0, 0, kGreen}, {1, 0, kRed}, {-1, 0, kGreen}};
  for (const auto& c : cases) {
    SpriteRenderer* first = Square("First", {0, 0, 0}, kRed, c.firstOrder);
    SpriteRenderer* second = Square("Second", {0, 0, 0}, kGreen, c.secondOrder);
    picture_.reset();
    EXPECT_EQ(Describe(At(100, 200)), Describe(c.top));
    DestroyImmediate(first->gameObject());
    DestroyImmediate(second->gameObject());
  }
}

TEST_F(WorldRendererTest, TheSpriteIsDrawnWhereThePointQueryFindsItsCollider) {
  // The centre lands on pixel (100 + 65, 200 - 105) = (165, 95). Turned by 30 degrees the square
  // reaches about 34 pixels to each side, so it just fits within the 200 columns; if it were cut
  // off, the average below would shift.
  SpriteRenderer* piece = Square("Piece", {1.3f, -2.1f, 0}, kGreen);
  piece->gameObject()->transform()->set_localEulerAngles({0, 0, 30});
  piece->gameObject()->AddComponent<CircleCollider2D>()->set_radius(0.5f);
  // Steps a frame after the collider is added and before the physics query below.
  engine_.StepFrames(1);
  Draw();
  // The centre of the drawn green pixels, in screen pixels.
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (picture_->GetPixels32()[static_cast<std::size_t>(y) * kWidth + x].g > 200) {
        // The half takes the pixel's centre instead of its corner, which would move the average by
        // half a pixel.
        sx += x + 0.5;
        sy += y + 0.5;
        ++n;
      }
    }
  }
  // Guards the divisions by n below.
  ASSERT_GT(n, 0);
  const Vector3 drawn{static_cast<float>(sx / n), static_cast<float>(sy / n), 0};
  const Vector3 world = camera_->ScreenToWorldPoint(drawn);
  EXPECT_EQ(Physics2D::OverlapPoint({world.x, world.y}), piece->GetComponent<CircleCollider2D>());
  // 0.05 units are 2.5 pixels at 50 pixels a unit.
  EXPECT_NEAR(world.x, 1.3f, 0.05f);
  EXPECT_NEAR(world.y, -2.1f, 0.05f);
}

TEST_F(WorldRendererTest, AMissingSpriteDrawsNothingAndIsLoggedOnce) {
  Canvas* canvas = MakeCanvas("Canvas");
  // A green field behind the icon shows that nothing was drawn over it. An image without a sprite
  // is a flat rectangle, but one whose named sprite is missing must not fall back to that and show
  // red.
  Colored("Back", canvas->transform(), {100, 100}, {0, 1, 0, 1});
  // Names a sprite that no package holds.
  const char* kIcon = R"({"name": "Icon", "rect": {"sizeDelta": [100, 100]},
      "components": [{"type": "Image", "sprite": "Icon_Nowhere", "color": "#FF0000"}]})";
  GameObject* icon = Instantiate(*Template::Parse("Icon", kIcon));
  icon->transform()->SetParent(canvas->transform(), false);
  // Capturing starts after the template is built, so the count below covers the drawing alone.
  LogCapture log;
  Draw();
  // The second frame meets the same missing sprite and must not log it again. The read below uses
  // this frame's picture.
  Draw();
  EXPECT_EQ(Describe(At(100, 200)), Describe(kGreen));
  EXPECT_EQ(log.Count("Icon_Nowhere"), 1u);
}

// A guide mask's shade over a white field, its hole where its material says,
// in its root canvas's space.
class MaskRendererTest : public WorldRendererTest {
 protected:
  static constexpr Color32 kWhite{255, 255, 255, 255};

  void Mask(Transform* canvas, const char* shader, Vector2 centre, Vector2 half) {
    // The field is made first so that it lies under the mask. At 2000 units a side it fills the
    // picture even on the scaled-down world canvas, where it is still 1000 pixels wide.
    Colored("Field", canvas, {2000, 2000}, {1, 1, 1, 1});
    Image* mask = Colored("Mask", canvas, {2000, 2000}, {0, 0, 0, 0.5f});
    auto material = std::make_shared<Material>(shader);
    material->SetVector("_Center", {centre.x, centre.y, 0, 0});
    // The same values are set whichever shader is named, so one helper serves the rectangle, the
    // circle and the shader without a hole.
    material->SetFloat("_Slider", half.x);
    material->SetFloat("_SliderX", half.x);
    material->SetFloat("_SliderY", half.y);
    mask->set_material(material);
  }
  bool Shaded(int x, int y) {
    const Color32 c = At(x, y);
    // Only two results are accepted: untouched white, or white under half-transparent black, which
    // is about 128. Any blend between them, such as a soft edge, fails here, while the return
    // value still tells the caller which side it was nearer to being: white or not.
    EXPECT_TRUE(c == kWhite || (c.r > 120 && c.r < 136)) << x << "," << y << ": " << Describe(c);
    return c != kWhite;
  }
};

TEST_F(MaskRendererTest, TheShadeLeavesTheHoleAsBrightAsWithoutIt) {
  struct Case {
    const char* shader;
    Vector2 centre, half;
    std::vector<Vector2> open, shaded;  // screen pixels, origin bottom-left
  };
  // The overlay canvas's space: pixels from the screen's centre (100, 200).
  const std::vector<Case> cases = {
      {"GuideRect", {40, 60}, {20, 10}, {{140, 260}, {120, 250}, {159, 269}}, {{119, 260}, {160, 260}, {140, 271}}},
      {"GuideCircle", {0, 0}, {30, 30}, {{100, 200}, {120, 220}, {129, 200}}, {{125, 225}, {131, 200}, {100, 160}}},
      {"Unlit", {0, 0}, {30, 30}, {}, {{100, 200}, {10, 10}}},
  };
  for (const auto& c : cases) {
    Canvas* canvas = MakeCanvas("Canvas");
    Mask(canvas->transform(), c.shader, c.centre, c.half);
    picture_.reset();
    for (Vector2 p : c.open) EXPECT_FALSE(Shaded(p.x, p.y)) << c.shader << " open at " << p.x << "," << p.y;
    for (Vector2 p : c.shaded) EXPECT_TRUE(Shaded(p.x, p.y)) << c.shader << " shaded at " << p.x << "," << p.y;
    DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(MaskRendererTest, TheHoleFollowsACanvasThatIsNotInScreenPixels) {
  // A world canvas half a pixel a unit, one world unit (50 pixels) right of
  // the camera: canvas point (40, 60) is world (1.4, 0.6), pixel (170, 230).
  Canvas* canvas = MakeCanvas("Canvas");
  canvas->set_renderMode(RenderMode::WorldSpace);
  canvas->set_worldCamera(camera_);
  auto* rt = canvas->gameObject()->transformAs<RectTransform>();
  // At a scale of 0.01 this is 4 by 8 world units, the size of the camera's view.
  rt->set_sizeDelta({400, 800});
  rt->set_localScale({0.01f, 0.01f, 0.01f});
  rt->set_position({1, 0, 0});
  // A child canvas of its own, as the guide tip has: the hole stays in the root's space.
  GameObject* tip = engine_.CreateGameObject("Tip", std::make_unique<RectTransform>());
  tip->transform()->SetParent(rt, false);
  tip->AddComponent<Canvas>()->set_overrideSorting(true);
  // The half size of (20, 10) canvas units becomes 10 by 5 pixels, so the hole spans x 160 to 180
  // and y 225 to 235. The reads below lie just inside and just outside those edges and share one
  // cached frame.
  Mask(tip->transform(), "GuideRect", {40, 60}, {20, 10});
  EXPECT_FALSE(Shaded(170, 230));
  EXPECT_FALSE(Shaded(161, 226));
  EXPECT_TRUE(Shaded(158, 230)) << "left of the hole, 10 pixels wide";
  EXPECT_TRUE(Shaded(170, 236)) << "above the hole, 5 pixels high";
  EXPECT_TRUE(Shaded(140, 260)) << "where the hole would be in screen pixels";
}

}  // namespace
}  // namespace engine

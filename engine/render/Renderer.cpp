/*
 * Draws the engine's frame with SDL: world sprites first, then the UI over them, into an
 * off-screen surface or a window. Draw collects both in draw order, maps their corners to target
 * pixels and sends each picture down the cheapest path that fits: a rectangle copy or fill, a
 * turned copy, or triangles. Textures, text pictures and turned pictures are cached across frames
 * by the frame they were last used in, and the idle ones are dropped once the frame is drawn.
 * Off-screen frames can be read back and saved as PNG.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/image/StbImage.h"
#include "engine/render/MaskShade.h"
#include "engine/render/SelectableLooks.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SurfaceBlend.h"
#include "engine/render/TextBlock.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr const char* kFontAddress = "DejaVuSans";
// Inline sprites of rich texts by index: <sprite=0> is the currency symbol.
constexpr const char* kTextSprites[] = {"Icon_Cash"};
// Text pictures and textures unused this many frames are let go.
constexpr std::int64_t kCacheFrames = 120;
constexpr SDL_Color kClearColor{16, 22, 40, 255};

// Out-of-range values are clamped before rounding, so a tint above 1 cannot wrap round: 0.5 gives
// 128, 1.7 gives 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The package's font wins over the file named at build time. An empty result means no font; Fonts
// reports that.
std::vector<std::uint8_t> FindUiFont() {
  if (auto* package = AssetSystem::TryGetDefaultPackage(); package && package->IsInitialized()) {
    auto handle = package->LoadAssetSync(kFontAddress);
    if (handle && handle->status() == AsyncOperation::Status::Succeeded) {
      if (auto font = handle->GetAssetObject<BinaryAsset>()) return font->bytes;
    }
  }
#ifdef ZEMORA_UI_FONT_FILE
  return ReadFile(ZEMORA_UI_FONT_FILE);
#else
  return {};
#endif
}

// A Texture2D's pixels as a surface, top row first as SDL keeps them.
SDL_Surface* SurfaceOf(const Texture2D& texture) {
  // This format keeps the bytes in the order R, G, B, A on little-endian machines, so rows of
  // Color32 can be copied as they are.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, texture.width(), texture.height(), 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return nullptr;
  const auto& pixels = texture.GetPixels32();
  for (int y = 0; y < texture.height(); ++y) {
    // The texture's last row is the top one: in a picture 4 high, surface row 0 takes texture row
    // 3. Rows are copied singly because the surface's pitch may be wider than its pixels.
    const Color32* row = pixels.data() + static_cast<std::size_t>(texture.height() - 1 - y) * texture.width();
    std::memcpy(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, row,
                static_cast<std::size_t>(texture.width()) * 4);
  }
  return s;
}

// One uploaded texture, owning both its SDL texture and its surface; Impl::Release frees the two.
// The source is held weakly, so the cache does not keep a picture alive that the game has let go.
struct CachedTexture {
  std::weak_ptr<Texture2D> source;
  std::uint64_t version = 0;
  SDL_Texture* texture = nullptr;
  // Also the source that Turned samples, and the size DrawRectangle turns uvs into pixels with.
  SDL_Surface* surface = nullptr;  // kept for inline sprites in texts
  std::int64_t lastUsed = 0;
  bool opaque = false;
};

// Turns one picture by an angle (degrees, clockwise on a y-down target)
// into a new surface holding the turned picture's bounds, sampling
// bilinearly with premultiplied alpha so that edges keep no dark fringe.
SDL_Surface* Turned(const SDL_Surface* src, const SDL_Rect& part, double degrees) {
  const double a = degrees * 3.14159265358979 / 180.0, c = std::cos(a), s = std::sin(a);
  // The bounds of the turned part: 40x20 at 45 degrees needs 28.3 + 14.1, rounded up to 43, both
  // ways.
  const int w = static_cast<int>(std::ceil(std::fabs(part.w * c) + std::fabs(part.h * s)));
  const int h = static_cast<int>(std::ceil(std::fabs(part.w * s) + std::fabs(part.h * c)));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ABGR8888);
  if (!out) return nullptr;
  const auto* in = static_cast<const Uint8*>(src->pixels);
  auto texel = [&](int x, int y, float* acc, float weight) {
    // Samples beyond the part add neither colour nor alpha, so the turned edges fade out and
    // neighbours in an atlas do not bleed in.
    if (x < 0 || y < 0 || x >= part.w || y >= part.h) return;
    const Uint8* p = in + static_cast<std::ptrdiff_t>(part.y + y) * src->pitch + (part.x + x) * 4;
    const float alpha = p[3] / 255.0f * weight;
    acc[0] += p[0] * alpha;
    acc[1] += p[1] * alpha;
    acc[2] += p[2] * alpha;
    acc[3] += alpha;
  };
  for (int y = 0; y < out->h; ++y) {
    auto* row = static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
    for (int x = 0; x < out->w; ++x) {
      // Each output pixel is turned back about the centre to find its place in the source, which
      // leaves no holes. The halves move between pixel centres and whole indices.
      const double dx = x + 0.5 - out->w / 2.0, dy = y + 0.5 - out->h / 2.0;
      const float sx = static_cast<float>(dx * c + dy * s + part.w / 2.0 - 0.5);
      const float sy = static_cast<float>(-dx * s + dy * c + part.h / 2.0 - 0.5);
      const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      const float fx = sx - x0, fy = sy - y0;
      float acc[4] = {0, 0, 0, 0};
      texel(x0, y0, acc, (1 - fx) * (1 - fy));
      texel(x0 + 1, y0, acc, fx * (1 - fy));
      texel(x0, y0 + 1, acc, (1 - fx) * fy);
      texel(x0 + 1, y0 + 1, acc, fx * fy);
      Uint8* d = row + x * 4;
      // Dividing by the summed alpha undoes the premultiplying: a solid pixel of red 200 half
      // covered gives 100 / 0.5 = 200 again, with alpha 128. Where nothing was hit the colour is
      // 0, not a division by zero.
      for (int k = 0; k < 3; ++k) d[k] = acc[3] > 0 ? static_cast<Uint8>(std::min(255.0f, acc[k] / acc[3] + 0.5f)) : 0;
      d[3] = static_cast<Uint8>(std::min(255.0f, acc[3] * 255.0f + 0.5f));
    }
  }
  return out;
}

// Turns are kept in steps of this many degrees: a rolling ball turns its
// picture often, and turning it in software on every frame costs too much.
constexpr int kTurnSteps = 64;

// A ready picture in the text or turn cache. An entry may stay with a null texture when making its
// picture failed, so users check the texture before drawing.
struct CachedText {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  std::int64_t lastUsed = 0;
};

}  // namespace

// The renderer's whole state. Either surface (off-screen) or window is set, and that choice
// decides how fills, clearing and presenting are done.
struct Renderer::Impl {
  SDL_Surface* surface = nullptr;  // off-screen target
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  int width = 0, height = 0;  // the logical screen of this frame
  // Counts drawn frames; the caches compare their lastUsed stamps with it.
  std::int64_t frame = 0;

  std::unique_ptr<FontSet> fonts;
  bool fontLooked = false;
  // Keyed by address, which alone does not identify a texture; Upload checks the entry before
  // using it.
  std::unordered_map<const Texture2D*, CachedTexture> textures;
  // Keyed by everything that shapes a text picture; TextPicture builds the key.
  std::unordered_map<std::string, CachedText> texts;
  // Turned pictures by source texture, part and step.
  std::unordered_map<std::string, CachedText> turns;
  // Names already warned about, so that a missing sprite is logged once and not on each frame.
  std::unordered_set<std::string> missingSprites;

  // Working buffers kept between draws to save allocations. Their contents belong to the draw in
  // progress: Submit empties vertices and indices, ShadeAround clears shade.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<SDL_FPoint> points;
  std::vector<SDL_Rect> shade;
  VertexHelper mesh;

  // The order matters: textures belong to the renderer and go before it, and the software renderer
  // draws into the surface, which goes last. The window is not destroyed here; whoever opened it
  // closes it.
  ~Impl() {
    for (auto& [key, t] : textures) Release(t);
    for (auto& [key, t] : texts) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : turns) SDL_DestroyTexture(t.texture);
    fonts.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  // Nulls the pointers as well, since Upload refills the same entry and a failed refill must not
  // leave freed ones behind.
  static void Release(CachedTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.surface) SDL_FreeSurface(t.surface);
    t.texture = nullptr;
    t.surface = nullptr;
  }

  // The font is looked for when the first text needs it. A FontSet without a usable font is kept
  // too, so the search and its error are not repeated for each text.
  FontSet& Fonts() {
    if (!fonts) {
      fonts = std::make_unique<FontSet>(FindUiFont());
      if (!fonts->ok()) Log::Error("renderer: no UI font; texts draw nothing");
    }
    return *fonts;
  }

  // Returns the cached upload of a texture, made anew when the texture's version has changed; null
  // for an empty texture or a failed upload. The pointer holds for the rest of the frame: entries
  // are erased only by EvictUnused, and adding others does not move them.
  CachedTexture* Upload(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    CachedTexture& entry = textures[texture.get()];
    entry.lastUsed = frame;
    // A freed texture's address may come back for a new one: the weak
    // reference and the version tell them apart.
    if (entry.texture && entry.source.lock() == texture && entry.version == texture->version()) return &entry;
    Release(entry);
    entry.source = texture;
    entry.version = texture->version();
    entry.surface = SurfaceOf(*texture);
    if (entry.surface) entry.texture = SDL_CreateTextureFromSurface(renderer, entry.surface);
    // The entry stays without a texture, so the next call tries again.
    if (!entry.texture) return nullptr;
    // An opaque picture is copied, not blended: far cheaper in software.
    const auto& px = texture->GetPixels32();
    // One pixel below full alpha is enough to need blending. CoversTarget relies on this flag too.
    entry.opaque = std::all_of(px.begin(), px.end(), [](const Color32& c) { return c.a == 255; });
    SDL_SetTextureBlendMode(entry.texture, entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture,
                            texture->filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return &entry;
  }

  // Runs after all drawing, so no entry goes while the frame still points to it. A picture last
  // used in frame 10 is dropped in frame 131, the first more than 120 later; a texture whose
  // source is gone is dropped at once.
  void EvictUnused() {
    for (auto it = textures.begin(); it != textures.end();) {
      if (frame - it->second.lastUsed > kCacheFrames || it->second.source.expired()) {
        Release(it->second);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
    for (auto* cache : {&texts, &turns}) {
      for (auto it = cache->begin(); it != cache->end();) {
        if (frame - it->second.lastUsed > kCacheFrames) {
          SDL_DestroyTexture(it->second.texture);
          it = cache->erase(it);
        } else {
          ++it;
        }
      }
    }
  }

  // Without a camera the point is taken to be in screen coordinates already. The target counts y
  // from the top: y 100 on a screen 1920 high becomes 1820.
  SDL_FPoint ToTarget(Vector3 world, const Camera* camera) const {
    const Vector3 s = camera ? camera->WorldToScreenPoint(world) : world;
    return {s.x, static_cast<float>(height) - s.y};
  }

  // Draws the collected triangles and empties the buffers for the next batch. A null texture fills
  // them with the vertex colours alone.
  void Submit(SDL_Texture* texture) {
    if (indices.empty()) return;
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    vertices.clear();
    indices.clear();
  }

  void AddVertex(SDL_FPoint p, Color c, float alpha, Vector2 uv) {
    // v is flipped because SurfaceOf stores the top row first, while uvs count from the bottom.
    vertices.push_back({p, {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alpha)}, {uv.x, 1.0f - uv.y}});
  }

  // A rectangle (any rotation) goes through the renderer's copy and fill,
  // far cheaper in software than triangles; false for other shapes (a
  // mirrored or sheared quad), which the caller draws as triangles.
  // Corners: bottom-left, top-left, top-right, bottom-right on the target.
  bool DrawRectangle(const SDL_FPoint p[4], const Vector2 uv[4], Color c, float alpha, const CachedTexture* t) {
    const SDL_FPoint right{p[3].x - p[0].x, p[3].y - p[0].y}, up{p[1].x - p[0].x, p[1].y - p[0].y};
    const float w = std::hypot(right.x, right.y), h = std::hypot(up.x, up.y);
    // True means handled: a degenerate rectangle must not fall through to the triangle path.
    if (w < 1e-3f || h < 1e-3f) return true;  // nothing to see
    const float dot = right.x * up.x + right.y * up.y;
    // With right (10, 0) and up (0, -10) the cross product is -100; a mirrored quad gives a
    // positive one and goes to the triangles.
    const float cross = right.x * up.y - right.y * up.x;  // negative: upright on a y-down target
    const bool opposite =
        std::fabs(p[2].x - (p[1].x + right.x)) < 0.5f && std::fabs(p[2].y - (p[1].y + right.y)) < 0.5f;
    // The dot product is compared with the side lengths, so the allowed skew is an angle and does
    // not depend on the rectangle's size.
    if (std::fabs(dot) > 1e-3f * w * h || cross >= 0 || !opposite) return false;
    // A source rectangle cannot run backwards, so flipped uvs are left to the triangles.
    if (t && (uv[0].x > uv[2].x || uv[0].y > uv[2].y)) return false;
    const double angle = std::atan2(right.y, right.x) * 180.0 / 3.14159265358979;
    // The rectangle as if unturned, about the same centre; the angle is dealt with apart from it.
    const SDL_FRect dst{p[0].x + (right.x + up.x) / 2 - w / 2, p[0].y + (right.y + up.y) / 2 - h / 2, w, h};
    const bool upright = std::fabs(angle) < 1e-3;
    if (!t) {
      // Fills take only axis-aligned rectangles, so a turned plain quad is drawn as triangles.
      if (!upright) return false;
      // The edges are rounded, not the size, so that neighbours meet without gap or overlap: 10.4
      // to 20.6 fills 10 to 21, and the next one starts at 21.
      const int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
      const SDL_Rect area{x0, y0, static_cast<int>(std::lround(dst.x + dst.w)) - x0,
                          static_cast<int>(std::lround(dst.y + dst.h)) - y0};
      FillRects(&area, 1, {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alpha)});
      return true;
    }
    const float tw = static_cast<float>(t->surface->w), th = static_cast<float>(t->surface->h);
    // The source counts rows from the top, so it starts at the upper uv: v from 0.25 to 0.75 in a
    // picture 100 high takes 50 rows from row 25.
    const SDL_Rect src{static_cast<int>(std::lround(uv[0].x * tw)), static_cast<int>(std::lround((1 - uv[2].y) * th)),
                       static_cast<int>(std::lround((uv[2].x - uv[0].x) * tw)),
                       static_cast<int>(std::lround((uv[2].y - uv[0].y) * th))};
    if (src.w <= 0 || src.h <= 0) return true;
    SDL_Texture* picture = t->texture;
    const SDL_Rect* part = &src;
    SDL_FRect place = dst;
    // Null when the angle rounds to no turn or the picture could not be made; the part is then
    // drawn upright.
    const CachedText* turned = upright ? nullptr : TurnedPicture(*t, src, angle);
    if (turned) {
      // The turned bounds, at the rectangle's scale, about its centre.
      const float kx = w / static_cast<float>(src.w), ky = h / static_cast<float>(src.h);
      const float tw2 = turned->width * kx, th2 = turned->height * ky;
      place = {dst.x + w / 2 - tw2 / 2, dst.y + h / 2 - th2 / 2, tw2, th2};
      picture = turned->texture;
      part = nullptr;
      SnapToPictureSize(place, turned->width, turned->height);
    } else {
      SnapToPictureSize(place, src.w, src.h);
    }
    // Tint and alpha stick to the shared texture, so they are set before every copy; otherwise the
    // last user's would show.
    SDL_SetTextureColorMod(picture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(picture, Channel(c.a * alpha));
    SDL_RenderCopyF(renderer, picture, part, &place);
    return true;
  }

  // A picture drawn at its own size, to half a pixel, is placed on whole
  // pixels at exactly that size: the software renderer copies it as it is,
  // where it would scale it through a temporary picture for a size a
  // fraction of a pixel off.
  static void SnapToPictureSize(SDL_FRect& place, int w, int h) {
    // Half the size difference goes into the position to keep the centre: a 100 wide picture
    // placed at 10.2 with width 100.3 lands at round(10.35) = 10 with width 100. Sizes further off
    // are really scaled and stay as they are.
    if (std::fabs(place.w - static_cast<float>(w)) >= 0.5f || std::fabs(place.h - static_cast<float>(h)) >= 0.5f) {
      return;
    }
    place = {std::round(place.x + (place.w - static_cast<float>(w)) / 2),
             std::round(place.y + (place.h - static_cast<float>(h)) / 2), static_cast<float>(w), static_cast<float>(h)};
  }

  const CachedText* TurnedPicture(const CachedTexture& t, const SDL_Rect& src, double angle) {
    // A step is 5.625 degrees: 90 degrees is step 16, -90 is step -16, and 2 degrees rounds to 0,
    // which needs no turned picture.
    const int step = static_cast<int>(std::lround(angle / 360.0 * kTurnSteps)) % kTurnSteps;
    if (step == 0) return nullptr;
    const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(t.texture)) + ':' + std::to_string(src.x) +
                            ',' + std::to_string(src.y) + ',' + std::to_string(src.w) + ',' + std::to_string(src.h) +
                            ':' + std::to_string(step);
    CachedText& entry = turns[key];
    entry.lastUsed = frame;
    if (entry.texture) return &entry;
    // Turned by the step's angle, not the exact one, because the entry serves every angle that
    // rounds to this step.
    SDL_Surface* s = Turned(t.surface, src, step * 360.0 / kTurnSteps);
    if (!s) return nullptr;
    entry.texture = SDL_CreateTextureFromSurface(renderer, s);
    entry.width = s->w;
    entry.height = s->h;
    SDL_FreeSurface(s);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    return &entry;
  }

  // p and v run in parallel, and the indices count from their start, so a slice of a mesh needs
  // indices of its own.
  void DrawTriangles(const SDL_FPoint* p, const UIVertex* v, int count, const int* index, int indexCount, float alpha,
                     const CachedTexture* t) {
    for (int i = 0; i < count; ++i) AddVertex(p[i], v[i].color, alpha, v[i].uv0);
    indices.assign(index, index + indexCount);
    Submit(t ? t->texture : nullptr);
  }

  // The mesh of a graphic, in its local space, onto the target: quad by
  // quad where it is made of quads of one colour, else as triangles.
  void DrawMesh(const VertexHelper& vh, const Transform* space, const Camera* camera, float alpha,
                const CachedTexture* t) {
    const auto& v = vh.vertices();
    const auto& idx = vh.indices();
    points.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) points[i] = ToTarget(space->TransformPoint(v[i].position), camera);
    if (!IsQuadList(vh)) {
      DrawTriangles(points.data(), v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()),
                    alpha, t);
      return;
    }
    // The two triangles of one quad, counted from its first corner; IsQuadList has checked that
    // the mesh's own indices follow the same pattern.
    const int local[6] = {0, 1, 2, 2, 3, 0};
    for (std::size_t b = 0; b < v.size(); b += 4) {
      // A copy or fill carries a single tint, so a quad with a gradient has to go through the
      // triangles, which blend colours between corners.
      const bool one_colour =
          v[b].color == v[b + 1].color && v[b].color == v[b + 2].color && v[b].color == v[b + 3].color;
      const Vector2 uv[4] = {v[b].uv0, v[b + 1].uv0, v[b + 2].uv0, v[b + 3].uv0};
      if (!one_colour || !DrawRectangle(&points[b], uv, v[b].color, alpha, t)) {
        DrawTriangles(&points[b], &v[b], 4, local, 6, alpha, t);
      }
    }
  }

  // Made only of quads as AddUIVertexQuad lays them out.
  static bool IsQuadList(const VertexHelper& vh) {
    // For the second quad the indices must be 4, 5, 6, 6, 7, 4. An empty mesh passes as well and
    // then draws nothing.
    const auto& idx = vh.indices();
    const std::size_t n = vh.vertices().size();
    if (n % 4 != 0 || idx.size() != n / 4 * 6) return false;
    for (std::size_t q = 0; q < n / 4; ++q) {
      const int b = static_cast<int>(q * 4);
      const int* k = idx.data() + q * 6;
      if (k[0] != b || k[1] != b + 1 || k[2] != b + 2 || k[3] != b + 2 || k[4] != b + 3 || k[5] != b) return false;
    }
    return true;
  }

  // The first world picture covers every pixel of the target (the board's
  // background): opaque, upright, untinted in alpha and over the whole target.
  bool CoversTarget(const SpriteRenderer& r, const Camera* camera) {
    Vector3 corners[4];
    // Cheap tests come first; the sprite is used only after its corners were found. The upload is
    // no extra work, as DrawWorld needs the same cached texture.
    if (r.color().a < 1 || !r.GetWorldCorners(corners)) return false;
    const CachedTexture* t = Upload(r.sprite()->texture());
    if (!t || !t->opaque) return false;
    const SDL_FPoint bottom_left = ToTarget(corners[0], camera), top_right = ToTarget(corners[2], camera);
    const SDL_FPoint top_left = ToTarget(corners[1], camera);
    const bool upright = std::fabs(top_left.x - bottom_left.x) < 1e-3f;
    return upright && bottom_left.x <= 0 && top_right.x >= static_cast<float>(width) && top_right.y <= 0 &&
           bottom_left.y >= static_cast<float>(height);
  }

  // Draws in list order, so later sprites lie over earlier ones.
  void DrawWorld(const std::vector<const SpriteRenderer*>& world, const Camera* camera) {
    for (const SpriteRenderer* r : world) {
      Vector3 corners[4];
      // No corners means no picture to show; only a sprite that was given a name is reported as
      // missing.
      if (!r->GetWorldCorners(corners)) {
        if (!r->spriteName().empty()) LogMissing(r->spriteName());
        continue;
      }
      const CachedTexture* t = Upload(r->sprite()->texture());
      if (!t) continue;
      const Rect uv = r->sprite()->uvRect();
      // The uvs follow the order of the corners (bottom-left, top-left, top-right, bottom-right),
      // which DrawRectangle expects.
      const Vector2 uvs[4] = {
          {uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
      SDL_FPoint p[4];
      UIVertex v[4];
      for (int i = 0; i < 4; ++i) {
        p[i] = ToTarget(corners[i], camera);
        v[i] = {corners[i], r->color(), uvs[i]};
      }
      if (!DrawRectangle(p, uvs, r->color(), 1, t)) {
        const int local[6] = {0, 1, 2, 2, 3, 0};
        DrawTriangles(p, v, 4, local, 6, 1, t);
      }
    }
  }

  void LogMissing(const std::string& name) {
    // insert tells whether the name is new, so the test and the remembering are one step.
    if (missingSprites.insert(name).second)
      Log::Warning("renderer: no sprite " + name + " in the package; it draws nothing");
  }

  // Nine quads: the corners keep their size, the edges and the centre stretch.
  static void BuildSliced(const Image& image, const Sprite& sprite, VertexHelper& vh) {
    const Rect r = image.GetPixelAdjustedRect();
    const SpriteBorder b = sprite.border();
    // Border pixels become canvas units at 100 per unit: a border of 20 in a sprite of 200 pixels
    // per unit is 10 wide.
    const float unit = 100.0f / sprite.pixelsPerUnit();
    float left = b.left * unit, right = b.right * unit, bottom = b.bottom * unit, top = b.top * unit;
    // A rect smaller than its borders shrinks them alike.
    if (left + right > r.width && left + right > 0) {
      // For example, borders of 30 and 10 in a rect 20 wide are halved to 15 and 5, so the cuts
      // meet and do not cross.
      const float k = r.width / (left + right);
      left *= k;
      right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
      const float k = r.height / (bottom + top);
      bottom *= k;
      top *= k;
    }
    const Rect uv = sprite.uvRect();
    const float tw = static_cast<float>(sprite.texture()->width()), th = static_cast<float>(sprite.texture()->height());
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // The uv cuts use the border's own pixels, not the shrunk widths, so a squeezed corner still
    // shows its whole picture.
    const float us[4] = {uv.xMin(), uv.xMin() + b.left / tw, uv.xMax() - b.right / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + b.bottom / th, uv.yMax() - b.top / th, uv.yMax()};
    const Color c = image.color();
    vh.Clear();
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        const UIVertex quad[4] = {{{xs[i], ys[j], 0}, c, {us[i], vs[j]}},
                                  {{xs[i], ys[j + 1], 0}, c, {us[i], vs[j + 1]}},
                                  {{xs[i + 1], ys[j + 1], 0}, c, {us[i + 1], vs[j + 1]}},
                                  {{xs[i + 1], ys[j], 0}, c, {us[i + 1], vs[j]}}};
        vh.AddUIVertexQuad(quad);
      }
    }
  }

  void DrawImage(const Image& image, const Camera* camera, float alpha, const TransitionLook* look) {
    // The mask test comes first because a mask material replaces the image's picture altogether.
    if (auto hole = MaskHoleOf(image.material().get())) {
      DrawMaskShade(image, *hole, camera, alpha, look);
      return;
    }
    // A sprite from the selectable's present look takes the place of the image's own.
    const auto& sprite = look && look->sprite ? look->sprite : image.activeSprite();
    // A named sprite that is not there draws nothing, while an image with no sprite at all goes on
    // as a plain coloured rect.
    if (!sprite && !image.spriteName().empty()) {
      LogMissing(image.spriteName());
      return;
    }
    const CachedTexture* texture = nullptr;
    // The assignment inside the test leaves texture null for a plain image, which DrawMesh takes
    // as a fill.
    if (sprite && !(texture = Upload(sprite->texture()))) return;
    const SpriteBorder b = sprite ? sprite->border() : SpriteBorder{};
    // With no borders there is nothing to keep unstretched, so the image's own mesh will do.
    if (sprite && image.type() == Image::Type::Sliced && !(b == SpriteBorder{})) {
      BuildSliced(image, *sprite, mesh);
    } else {
      image.BuildMesh(mesh, sprite);
    }
    TintMesh(mesh, look);
    DrawMesh(mesh, image.transform(), camera, alpha, texture);
  }

  // A guide mask: its colour over its rect but for the hole, which its
  // material places in the root canvas's space; that space reaches the
  // target as every canvas point does, through the canvas and its camera.
  void DrawMaskShade(const Image& image, const MaskHole& hole, const Camera* camera, float alpha,
                     const TransitionLook* look) {
    const RectTransform* rt = image.rectTransform();
    const Canvas* canvas = image.canvas();
    if (!rt || !canvas) return;
    // The hole is given in the root canvas's space, so that transform must be used and not the
    // image's, whose own position and scale would shift the hole.
    const Transform* space = canvas->rootCanvas()->transform();
    const auto at = [&](Vector2 p) { return ToTarget(space->TransformPoint({p.x, p.y, 0}), camera); };
    // The half sizes are measured on the target between mapped points, which carries the canvas's
    // scale along: half a width of 50 at scale 2 gives 100 pixels.
    const SDL_FPoint c = at(hole.center);
    const SDL_FPoint side = at({hole.center.x + hole.halfSize.x, hole.center.y});
    const SDL_FPoint top = at({hole.center.x, hole.center.y + hole.halfSize.y});
    const TargetHole target{hole.shape, c.x, c.y, std::hypot(side.x - c.x, side.y - c.y),
                            std::hypot(top.x - c.x, top.y - c.y)};
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Starts as an inside-out box that the corners widen. Together with the clamp in pixel this
    // keeps the area on the target, and empty for a rect wholly outside it.
    float x0 = static_cast<float>(width), y0 = static_cast<float>(height), x1 = 0, y1 = 0;
    for (const Vector3& corner : corners) {
      const SDL_FPoint p = ToTarget(corner, camera);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const auto pixel = [](float v, int limit) { return std::clamp(static_cast<int>(std::lround(v)), 0, limit); };
    ShadeAround(pixel(x0, width), pixel(y0, height), pixel(x1, width), pixel(y1, height), target, shade);
    const Color colour = Tinted(image.color(), look);
    FillRects(shade.data(), static_cast<int>(shade.size()),
              {Channel(colour.r), Channel(colour.g), Channel(colour.b), Channel(colour.a * alpha)});
  }

  // Blended fills go straight into the off-screen picture (BlendFillRects:
  // a full-screen shade through the software renderer costs more than the
  // rest of a frame), through the renderer into a window.
  void FillRects(const SDL_Rect* rects, int count, SDL_Color c) {
    if (count <= 0 || c.a == 0) return;
    if (surface) {
      // SDL queues its draw calls. What is queued must reach the surface before its pixels are
      // changed directly, or earlier pictures would land on top of the fill.
      SDL_RenderFlush(renderer);
      // A false result hands the same rectangles to the renderer below.
      if (BlendFillRects(surface, rects, count, c)) return;
    }
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRects(renderer, rects, count);
  }

  // The surface belongs to the texture cache, so the caller must not free it. Null for an index
  // without a sprite, or while the package is not ready.
  SDL_Surface* InlineSprite(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kTextSprites))) return nullptr;
    auto* package = AssetSystem::TryGetDefaultPackage();
    if (!package || !package->IsInitialized()) return nullptr;
    auto handle = package->LoadAssetSync(kTextSprites[index]);
    auto sprite =
        handle && handle->status() == AsyncOperation::Status::Succeeded ? handle->GetAssetObject<Sprite>() : nullptr;
    CachedTexture* t = sprite ? Upload(sprite->texture()) : nullptr;
    return t ? t->surface : nullptr;
  }

  void DrawText(const Text& text, const Camera* camera, float alpha, const TransitionLook* look) {
    if (text.text().empty()) return;
    const RectTransform* rt = text.rectTransform();
    if (!rt) return;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = ToTarget(corners[i], camera);
    // A turned label (a wheel's slot) is drawn upright about its centre, at
    // its own size: text pictures are not turned here.
    const float box_w = std::hypot(p[3].x - p[0].x, p[3].y - p[0].y);
    const float box_h = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
    const float cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
    // The upright box around the centre; y runs down, so the bottom corner has the larger y.
    const SDL_FPoint bl{cx - box_w / 2, cy + box_h / 2}, tr{cx + box_w / 2, cy - box_h / 2};
    // The ratio of drawn to own height scales the font: a rect 50 high that covers 100 pixels
    // draws size 24 at 48. A rect without height keeps scale 1.
    const float rect_h = rt->rect().height;
    // Font pixels follow the rect's scale on the target.
    const float scale = rect_h > 0 ? box_h / rect_h : 1.0f;
    const Color colour = Tinted(text.color(), look);
    TextBlockRequest request{text.text(), colour, text.fontSize() * scale, box_w, text.alignment()};
    // The picture is made at full opacity and faded when copied, so a fading text reuses one
    // cached picture for all its alphas.
    request.color.a = 1;
    CachedText* block = TextPicture(request);
    if (!block) return;
    // Alignments are numbered in rows of three, from the top left: 4 is column 1, row 1, the
    // middle both ways.
    const int column = static_cast<int>(text.alignment()) % 3, row = static_cast<int>(text.alignment()) / 3;
    const float x = column == 0 ? bl.x : column == 1 ? bl.x + (box_w - block->width) / 2 : tr.x - block->width;
    const float y = row == 0 ? tr.y : row == 1 ? tr.y + (box_h - block->height) / 2 : bl.y - block->height;
    SDL_SetTextureAlphaMod(block->texture, Channel(colour.a * alpha));
    // Whole pixels and the picture's own size keep the glyphs sharp.
    const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(block->width),
                        static_cast<float>(block->height)};
    SDL_RenderCopyF(renderer, block->texture, nullptr, &dst);
  }

  CachedText* TextPicture(const TextBlockRequest& r) {
    const int px = static_cast<int>(std::lround(r.pixelSize));
    if (px <= 0) return nullptr;
    // The key holds the text, size, width, alignment and colour, with a control character between
    // them. Alpha is not part of it, as DrawText applies that later. Anything new that changes the
    // picture must be added here.
    std::string key = r.text;
    key += '\x1f' + std::to_string(px) + '\x1f' + std::to_string(std::lround(r.maxWidth)) + '\x1f' +
           std::to_string(static_cast<int>(r.alignment)) + '\x1f' + std::to_string(Channel(r.color.r)) + ',' +
           std::to_string(Channel(r.color.g)) + ',' + std::to_string(Channel(r.color.b));
    if (auto it = texts.find(key); it != texts.end()) {
      it->second.lastUsed = frame;
      // A failed text stays in the cache with a null texture and is not rendered again while it
      // keeps being asked for.
      return it->second.texture ? &it->second : nullptr;
    }
    CachedText& entry = texts[key];
    entry.lastUsed = frame;
    // Rendered at the rounded size that stands in the key, so the picture does not depend on which
    // of several close sizes came first.
    TextBlockRequest sized = r;
    sized.pixelSize = static_cast<float>(px);
    SDL_Surface* s = RenderTextBlock(Fonts(), sized, [this](int i) { return InlineSprite(i); });
    if (!s) return nullptr;
    entry.texture = SDL_CreateTextureFromSurface(renderer, s);
    entry.width = s->w;
    entry.height = s->h;
    SDL_FreeSurface(s);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return &entry;
  }

  void DrawUi() {
    // Gathered once for the frame, then looked up for each graphic.
    const SelectableLooks looks = CollectSelectableLooks();
    for (const UiDrawItem& item : CollectUiDrawOrder()) {
      const Graphic* g = item.graphic;
      if (!g->isActiveAndEnabled()) continue;
      // The groups' combined alpha; at zero the graphic is skipped before any mesh or text is
      // made.
      const float alpha = CanvasGroup::EffectiveAlpha(g->gameObject());
      if (alpha <= 0) continue;
      const TransitionLook* look = LookOf(looks, g);
      if (auto* text = dynamic_cast<const Text*>(g)) {
        DrawText(*text, item.camera, alpha, look);
      } else if (auto* image = dynamic_cast<const Image*>(g)) {
        DrawImage(*image, item.camera, alpha, look);
      } else {
        // Graphics of other kinds build their own mesh; only a RawImage brings a texture, the rest
        // are filled with their vertex colours.
        const CachedTexture* texture = nullptr;
        if (auto* raw = dynamic_cast<const RawImage*>(g)) texture = Upload(raw->texture());
        g->BuildMesh(mesh);
        TintMesh(mesh, look);
        DrawMesh(mesh, g->transform(), item.camera, alpha, texture);
      }
    }
  }

  void Draw() {
    // Raised before anything is drawn, so that every cache entry used now bears this frame's
    // number when EvictUnused looks.
    ++frame;
    width = Screen::width();
    height = Screen::height();
    if (window) {
      int w = 0, h = 0;
      // The window shows the engine's screen scaled to fit; the logical size is set again only
      // when the screen's size has changed.
      SDL_RenderGetLogicalSize(renderer, &w, &h);
      if (w != width || h != height) SDL_RenderSetLogicalSize(renderer, width, height);
    }
    const Camera* camera = Camera::main();
    // Without a main camera the world is left out, but the UI is still drawn.
    const std::vector<const SpriteRenderer*> world =
        camera ? CollectWorldDrawOrder() : std::vector<const SpriteRenderer*>{};
    // Off-screen, a frame-wide fill costs a tenth of a frame: it is left out
    // under a background that covers it. A window clears its borders too.
    if (window || world.empty() || !CoversTarget(*world.front(), camera)) {
      SDL_SetRenderDrawColor(renderer, kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
      SDL_RenderClear(renderer);
    }
    DrawWorld(world, camera);
    DrawUi();
    if (window) SDL_RenderPresent(renderer);
    // Last, since the draws above hold pointers into the caches.
    EvictUnused();
  }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the Impl needs its complete type.
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
  auto impl = std::make_unique<Impl>();
  // The same pixel format as in SurfaceOf, which lets ReadPixels copy whole rows. Sizes below 1
  // are raised to 1.
  impl->surface =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ABGR8888);
  if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->renderer) {
    Log::Error(std::string("renderer: no off-screen surface: ") + SDL_GetError());
    // Dropping impl also frees a surface that was made without a renderer.
    return nullptr;
  }
  // SDL's draw calls do not blend by default; without this the translucent fills in FillRects
  // would overwrite what lies below.
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window) {
  auto impl = std::make_unique<Impl>();
  impl->window = window;
  // A renderer synchronised with the display is tried first, then the software one. Either way the
  // window stays the caller's, also on failure.
  impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->renderer) {
    Log::Error(std::string("renderer: no renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::DrawFrame() { impl_->Draw(); }

// The cache key does not name the font, so pictures made with the old one must go. Called before
// the first text, this also spares the search for the UI font.
void Renderer::SetFont(std::vector<std::uint8_t> bytes) {
  for (auto& [key, t] : impl_->texts) SDL_DestroyTexture(t.texture);
  impl_->texts.clear();
  impl_->fonts = std::make_unique<FontSet>(std::move(bytes));
}

// Null for a window's renderer, which has no surface to read.
std::shared_ptr<Texture2D> Renderer::ReadPixels() const {
  SDL_Surface* s = impl_->surface;
  if (!s) return nullptr;
  auto texture = std::make_shared<Texture2D>(s->w, s->h);
  std::vector<Color32> pixels(static_cast<std::size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y) {
    // Turns the rows over again, as Texture2D keeps the bottom one first: row 0 of the surface
    // goes to the last row.
    std::memcpy(pixels.data() + static_cast<std::size_t>(s->h - 1 - y) * s->w,
                static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                static_cast<std::size_t>(s->w) * 4);
  }
  texture->SetPixels32(pixels);
  return texture;
}

bool Renderer::SavePng(const std::string& path) const {
  auto pixels = ReadPixels();
  std::vector<std::uint8_t> png = pixels ? pixels->EncodeToPNG() : std::vector<std::uint8_t>{};
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // An empty PNG means there was no picture or it could not be encoded; the stream's state covers
  // both a failed open and a failed write.
  if (png.empty() || !out) {
    Log::Error("renderer: cannot write the picture " + path);
    return false;
  }
  return true;
}

}  // namespace engine

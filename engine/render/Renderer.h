#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Texture2D.h"

struct SDL_Window;

namespace engine {

// Draws the current engine's scene, in the engine's draw order:
//   1. the world: every SpriteRenderer (CollectWorldDrawOrder) through the
//      main camera, whose view fills the screen (Camera::WorldToScreenPoint,
//      the mapping the board's point queries invert);
//   2. every canvas graphic (CollectUiDrawOrder, the order the UI raycast
//      reads from the top): overlay canvases in screen pixels, camera and
//      world canvases through their camera.
// Screen pixels have their origin at the bottom left, as Screen and Input
// do. Inactive objects and disabled components draw nothing; colours are
// multiplied by the CanvasGroup alpha above them. UI components keep no
// drawing code: this reads their state (sprite and image kind, fill,
// colour, text, alignment, size, the state a selectable's transition shows
// on its target graphic, the hole a guide mask's material cuts).
//
// One drawing path serves both outputs: SDL's software renderer into an
// off-screen surface (no display needed), or a window's renderer.
class Renderer {
 public:
  // Off-screen, width x height pixels.
  static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
  // Into the window, the logical screen scaled to fit, keeping its ratio.
  static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws one frame of the current engine's scene (and shows it in a window).
  void DrawFrame();
  // The off-screen picture, row 0 at the bottom; null for a window.
  std::shared_ptr<Texture2D> ReadPixels() const;
  // Writes the off-screen picture as a PNG file; false (and an error) on failure.
  bool SavePng(const std::string& path) const;

  // The UI font's bytes; by default the package's "DejaVuSans", else the
  // font file found at build time.
  void SetFont(std::vector<std::uint8_t> bytes);

  struct Impl;

 private:
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

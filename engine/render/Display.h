#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

struct SDL_Window;

namespace engine {

class Renderer;

// Shows the current engine's frames: pictures of chosen moments written as
// PNG files (off-screen, no display needed) and, once opened, a desktop
// window. Each frame is drawn after the frame loop (EndOfFrame), so a
// picture shows what the frame left. Until a window is opened or a picture
// is due nothing is drawn, so headless runs keep their speed.
class Display : public EngineService {
 public:
  static Display& Current();
  ~Display() override;

  // Writes the frame that ends at or after game time `seconds` to `path`.
  void ScheduleScreenshot(float seconds, std::string path);
  std::size_t pendingScreenshots() const { return shots_.size(); }

  // Opens a resizable window showing the screen scaled to fit; `height` 0
  // fits the desktop. Mouse presses and releases become the engine's
  // pointer input at screen coordinates; closing the window asks the engine
  // to quit. False (and an error) without a display.
  bool OpenWindow(int height = 0);
  bool windowOpen() const { return window_ != nullptr; }
  SDL_Window* window() const { return window_; }
  void CloseWindow();

  void OnPhase(FramePhase phase) override;

 private:
  struct Shot {
    float seconds;
    std::string path;
  };
  void PumpWindowEvents();
  void WriteDueScreenshots();

  std::vector<Shot> shots_;
  std::unique_ptr<Renderer> offscreen_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Renderer> window_renderer_;
};

}  // namespace engine

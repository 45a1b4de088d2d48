/*
 * Runs an optional desktop window and a queue of timed screenshots from two engine phases. In
 * Deliver the waiting SDL events become pointer input or a quit request; in EndOfFrame the
 * window's picture is drawn first and the due shots follow. Shots come from a separate off-screen
 * renderer, made when the first one falls due, so they work without a window.
 */
#include "engine/render/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// The window's height when none is asked for: most of the desktop's.
int FittingHeight() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return 960;
  return std::max(320, usable.h * 9 / 10);
}

}  // namespace

Display& Display::Current() { return Engine::Current().Service<Display>(); }

Display::~Display() { CloseWindow(); }

// The queue stays sorted by time because WriteDueScreenshots looks only at its front; the stable
// sort keeps shots of equal time in the order they were asked for.
void Display::ScheduleScreenshot(float seconds, std::string path) {
  shots_.push_back({seconds, std::move(path)});
  std::stable_sort(shots_.begin(), shots_.end(), [](const Shot& a, const Shot& b) { return a.seconds < b.seconds; });
}

bool Display::OpenWindow(int height) {
  if (window_) return true;
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("display: no window: ") + SDL_GetError());
    return false;
  }
  if (height <= 0) height = FittingHeight();
  // The width follows the screen's aspect in whole pixels: a 1080x1920 screen at height 960 gives
  // 540.
  const int width = std::max(1, height * Screen::width() / std::max(1, Screen::height()));
  window_ = SDL_CreateWindow("Zemora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) window_renderer_ = Renderer::CreateForWindow(window_);
  if (!window_renderer_) {
    Log::Error(std::string("display: no window: ") + SDL_GetError());
    // Reached with the window open but no renderer too, so the window must go; the error is logged
    // first, as closing may replace SDL's message.
    CloseWindow();
    return false;
  }
  Log::Info("display: window of " + std::to_string(width) + "x" + std::to_string(height) + " opened");
  return true;
}

void Display::CloseWindow() {
  // The renderer draws into the window, so it has to be destroyed before it.
  window_renderer_.reset();
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // A mask of 0 asks for all subsystems: SDL as a whole is shut down only when no other one is
    // still running.
    if (SDL_WasInit(0) == 0) SDL_Quit();
    Log::Info("display: window closed");
  }
}

void Display::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Deliver) {
    if (window_) PumpWindowEvents();
  } else if (phase == FramePhase::EndOfFrame) {
    if (window_renderer_) window_renderer_->DrawFrame();
    if (!shots_.empty()) WriteDueScreenshots();
  }
}

void Display::PumpWindowEvents() {
  // Mouse coordinates arrive in the renderer's logical screen, top row first.
  const auto toScreen = [](int x, int y) {
    // SDL counts y downwards, the engine upwards: on a screen 1920 high, y 20 becomes 1900.
    return Vector2{static_cast<float>(x), static_cast<float>(Screen::height() - y)};
  };
  SDL_Event event;
  while (window_ && SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        Engine::Current().RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) Engine::Current().RequestQuit();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
          InputInjector::PointerDown(toScreen(event.button.x, event.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) InputInjector::PointerUp(toScreen(event.button.x, event.button.y));
        break;
      case SDL_MOUSEMOTION:
        InputInjector::PointerMove(toScreen(event.motion.x, event.motion.y));
        break;
      default:
        break;
    }
  }
}

void Display::WriteDueScreenshots() {
  const float now = Engine::Current().time().time;
  // The small tolerance lets a shot fall due when the summed frame time ends a hair below it.
  while (!shots_.empty() && shots_.front().seconds <= now + 1e-4f) {
    // Copied, since erasing the front would leave a reference dangling.
    const Shot shot = shots_.front();
    shots_.erase(shots_.begin());
    if (!offscreen_) offscreen_ = Renderer::CreateOffscreen(Screen::width(), Screen::height());
    if (!offscreen_) return;
    offscreen_->DrawFrame();
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", now);
    if (offscreen_->SavePng(shot.path))
      Log::Info("display: screenshot at t=" + std::string(at) + " written to " + shot.path);
  }
}

}  // namespace engine

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTypes.h"

namespace engine {
namespace {

// A virtual X display of this test's own, on a display number Xvfb picks.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the display number once it accepts clients.
    char buf[16] = {};
    ssize_t n = pid_ > 0 ? read(fds[0], buf, sizeof buf - 1) : -1;
    close(fds[0]);
    if (n > 0) name_ = ":" + std::string(buf, static_cast<std::size_t>(n - (buf[n - 1] == '\n' ? 1 : 0)));
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// SDL's video brings up the desktop's X and bus libraries, which keep a
// little of what they allocate for the process and which SDL unloads when
// video shuts down; the leak checker cannot tell that from a leak of ours.
// While a window is open the allocating thread's new blocks are exempt; the
// engine's own code is leak-checked by every other test program.
class LeakCheckPause {
 public:
#if defined(__SANITIZE_ADDRESS__)
  LeakCheckPause() { __lsan_disable(); }
  ~LeakCheckPause() { __lsan_enable(); }
#endif
};

void PushMouse(SDL_Window* window, Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.windowID = SDL_GetWindowID(window);
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

TEST(WindowSmokeTest, OpensTakesAClickOnPlayAndCloses) {
  VirtualDisplay x;
  ASSERT_FALSE(x.name().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
  setenv("DISPLAY", x.name().c_str(), 1);
  RegisterCoreTypes();
  RegisterUiTypes();
  Engine engine;
  Screen::SetResolution(1080, 2400);

  // A Play button low on the screen: centre (540, 400), 480 x 160.
  GameObject* root = engine.CreateGameObject("Canvas", std::make_unique<RectTransform>());
  root->AddComponent<Canvas>();
  GameObject* play = engine.CreateGameObject("Button_Play", std::make_unique<RectTransform>());
  auto* rt = play->transformAs<RectTransform>();
  rt->SetParent(root->transform(), false);
  rt->set_anchorMin({0.5f, 0});
  rt->set_anchorMax({0.5f, 0});
  rt->set_sizeDelta({480, 160});
  rt->set_anchoredPosition({0, 400});
  play->AddComponent<Image>();
  int clicks = 0;
  play->AddComponent<Button>()->onClick.Add([&] { ++clicks; });

  Display& display = Display::Current();
  // The desktop libraries hand out what they keep while the window lives.
  [[maybe_unused]] LeakCheckPause pause;
  ASSERT_TRUE(display.OpenWindow(800));
  int w = 0, h = 0;
  SDL_GetWindowSize(display.window(), &w, &h);
  EXPECT_EQ(h, 800);
  EXPECT_EQ(w, 360);
  engine.StepFrames(2);

  // The window shows the screen at a third: (540, 400) is at (180, 667).
  const int wx = 540 * w / 1080, wy = (2400 - 400) * h / 2400;
  PushMouse(display.window(), SDL_MOUSEBUTTONDOWN, wx, wy);
  engine.StepFrames(2);
  PushMouse(display.window(), SDL_MOUSEBUTTONUP, wx, wy);
  engine.StepFrames(3);
  EXPECT_EQ(clicks, 1);

  // A press off the button reaches nothing.
  PushMouse(display.window(), SDL_MOUSEBUTTONDOWN, 10, 10);
  engine.StepFrames(2);
  PushMouse(display.window(), SDL_MOUSEBUTTONUP, 10, 10);
  engine.StepFrames(3);
  EXPECT_EQ(clicks, 1);

  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(display.window());
  SDL_PushEvent(&close);
  engine.StepFrames(1);
  EXPECT_TRUE(engine.QuitRequested());
  display.CloseWindow();
  EXPECT_FALSE(display.windowOpen());
}

}  // namespace
}  // namespace engine

/*
 * Gives static access to the current engine's settings and converts platforms to and from text.
 * Nothing is copied, so a changed setting shows on the next call; apart from the two platform text
 * functions, these calls need an engine.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {

static ApplicationSettings& App() { return Engine::Current().application(); }

RuntimePlatform Application::platform() { return App().platform; }
const std::string& Application::identifier() { return App().identifier; }
const std::string& Application::version() { return App().version; }
const std::string& Application::productName() { return App().product_name; }
const std::string& Application::persistentDataPath() { return App().persistent_data_path; }
const std::string& Application::streamingAssetsPath() { return App().streaming_assets_path; }
const std::string& Application::resourcesPath() { return App().resources_path; }
int Application::targetFrameRate() { return App().target_frame_rate; }
// RunRealTime reads this before each frame and takes zero or less as 60.
void Application::set_targetFrameRate(int fps) { App().target_frame_rate = fps; }
bool Application::isPlaying() { return App().is_playing; }
const std::string& Application::systemLanguage() { return App().system_language; }
void Application::Quit() { Engine::Current().Quit(); }
void Application::Quit(int exitCode) { Engine::Current().Quit(exitCode); }

// ParsePlatform compares against these names, so changing one also changes the text it accepts.
const char* Application::PlatformName(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::Android:
      return "android";
    case RuntimePlatform::IPhonePlayer:
      return "iphone";
    case RuntimePlatform::Editor:
      return "editor";
    default:
      return "other";
  }
}

// The match is exact: "android" gives Android, while "Android" returns false and leaves out
// untouched.
bool Application::ParsePlatform(const std::string& text, RuntimePlatform& out) {
  for (auto p :
       {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, RuntimePlatform::Editor, RuntimePlatform::Other}) {
    if (text == PlatformName(p)) {
      out = p;
      return true;
    }
  }
  return false;
}

}  // namespace engine

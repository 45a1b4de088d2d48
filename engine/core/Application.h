#pragma once
#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, Editor, Other };

// Facts about the running application; the platform identity is a setting so
// that every platform path can run here (Android is the default).
struct ApplicationSettings {
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string identifier = "com.zemora.mergeballs";
  std::string version = "1.0.0";
  std::string product_name = "Zemora";
  std::string persistent_data_path;  // empty: a fresh temporary folder that goes with the engine
  // Read-only data shipped with the build: the packed asset packages
  // ("<streaming_assets_path>/DefaultPackage") and the resources folder.
  std::string streaming_assets_path;
  std::string resources_path;
  int target_frame_rate = -1;
  bool is_playing = true;
  std::string system_language = "English";
};

class Application {
 public:
  static RuntimePlatform platform();
  static bool isEditor() { return platform() == RuntimePlatform::Editor; }
  static const std::string& identifier();
  static const std::string& version();
  static const std::string& productName();
  static const std::string& persistentDataPath();
  static const std::string& streamingAssetsPath();
  static const std::string& resourcesPath();
  static int targetFrameRate();
  static void set_targetFrameRate(int fps);
  static bool isPlaying();
  static const std::string& systemLanguage();
  static void Quit();
  // Quits; the process ends with exitCode.
  static void Quit(int exitCode);
  static const char* PlatformName(RuntimePlatform p);
  static bool ParsePlatform(const std::string& text, RuntimePlatform& out);
};

}  // namespace engine

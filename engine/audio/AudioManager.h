#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AssetPackage;

// What the audio stand-in was asked to play, in order.
struct PlayedSound {
  enum class Kind { Music, Sound };
  Kind kind;
  std::string name;
  bool loop = false;
  float volume = 1;
  bool audible = true;  // false when its switch was off
};

// The audio manager stand-in: music and sound switches, music by name
// (looped, silent while the music switch is off) and one-shot sounds. There
// is no mixer here; it records what played so that tests and logs can tell.
class AudioManager {
 public:
  // Answers whether a clip of that name exists.
  using ClipLoader = std::function<bool(const std::string& name)>;

  static void SetClipLoader(ClipLoader loader);
  // Resolves clips through a package: a clip exists when an asset of its name does.
  static void UseAssetPackage(AssetPackage* package);

  static bool musicOn();
  static void set_musicOn(bool on);
  static bool soundOn();
  static void set_soundOn(bool on);

  static void PlayMusic(const std::string& name, bool loop = true, float volume = 1);
  static void StopMusic();
  static void PlaySound(const std::string& name, float volume = 1);

  // The music now playing ("" when none) and whether it can be heard.
  static const std::string& currentMusic();
  static bool musicAudible();
  static const std::vector<PlayedSound>& Played();
  static void ClearPlayed();
};

enum class HapticTypes {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact
};

// The haptics stand-in: this machine has no vibration motor.
class Haptics {
 public:
  static void SetHapticsActive(bool active);
  static bool HapticsActive();
  static void SetDebugMode(bool debug);
  static bool DebugMode();
  static bool DeviceSupportsHaptics() { return false; }
  // Recorded only while active, as the device would only vibrate then.
  static void Haptic(HapticTypes type);
  static const std::vector<HapticTypes>& Played();
};

}  // namespace engine

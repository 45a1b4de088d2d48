/*
 * Keeps the music, sound and haptics state in one service of the current engine and records
 * requests instead of playing them. A play request goes through the clip check and then into the
 * played list, with the switch position of that moment. An engine has to exist before a call here,
 * since the state is fetched through it each time.
 */
#include "engine/audio/AudioManager.h"

#include <set>

#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct AudioState : EngineService {
  AudioManager::ClipLoader loader;
  bool music_on = true;
  bool sound_on = true;
  std::string music;
  std::vector<PlayedSound> played;
  std::set<std::string> reported_missing;
  bool haptics_active = false;
  bool haptics_debug = false;
  std::vector<HapticTypes> haptics;
};

AudioState& S() { return Engine::Current().Service<AudioState>(); }

// Missing clips are worth one warning each, not one per play.
bool ClipExists(const std::string& name) {
  auto& s = S();
  // With no loader set, every name passes and plays are recorded unchecked.
  if (!s.loader) return true;
  bool found = false;
  CatchAndLog("audio clip loader", [&] { found = s.loader(name); });
  // insert() reports true just for a new name. The set outlives a change of loader, so a name
  // already reported stays quiet.
  if (!found && s.reported_missing.insert(name).second) Log::Warning("audio clip not found: " + name);
  return found;
}

}  // namespace

void AudioManager::SetClipLoader(ClipLoader loader) { S().loader = std::move(loader); }

void AudioManager::UseAssetPackage(AssetPackage* package) {
  if (!package) {
    SetClipLoader(nullptr);
    return;
  }
  std::string package_name = package->PackageName();
  // Holds the package's name, not its pointer, and looks it up on each check: once the package is
  // gone, clips count as missing and no dangling pointer is used.
  SetClipLoader([package_name](const std::string& name) {
    auto* p = AssetSystem::TryGetPackage(package_name);
    if (!p) return false;
    auto handle = p->LoadAssetSync(name);
    return handle && handle->status() == AsyncOperation::Status::Succeeded;
  });
}

bool AudioManager::musicOn() { return S().music_on; }
void AudioManager::set_musicOn(bool on) { S().music_on = on; }
bool AudioManager::soundOn() { return S().sound_on; }
void AudioManager::set_soundOn(bool on) { S().sound_on = on; }

void AudioManager::PlayMusic(const std::string& name, bool loop, float volume) {
  // A missing clip leaves the previous music in place.
  if (!ClipExists(name)) return;
  auto& s = S();
  s.music = name;
  // The record keeps the switch as it was now, while musicAudible() follows later changes.
  s.played.push_back({PlayedSound::Kind::Music, name, loop, volume, s.music_on});
}

void AudioManager::StopMusic() { S().music.clear(); }

void AudioManager::PlaySound(const std::string& name, float volume) {
  auto& s = S();
  if (!s.sound_on) {
    // Recorded before the clip check, so a muted sound is listed even if its clip is missing, and
    // no warning is logged.
    s.played.push_back({PlayedSound::Kind::Sound, name, false, volume, false});
    return;
  }
  if (!ClipExists(name)) return;
  s.played.push_back({PlayedSound::Kind::Sound, name, false, volume, true});
}

const std::string& AudioManager::currentMusic() { return S().music; }
bool AudioManager::musicAudible() { return !S().music.empty() && S().music_on; }
const std::vector<PlayedSound>& AudioManager::Played() { return S().played; }
void AudioManager::ClearPlayed() { S().played.clear(); }

void Haptics::SetHapticsActive(bool active) { S().haptics_active = active; }
bool Haptics::HapticsActive() { return S().haptics_active; }
void Haptics::SetDebugMode(bool debug) { S().haptics_debug = debug; }
bool Haptics::DebugMode() { return S().haptics_debug; }

void Haptics::Haptic(HapticTypes type) {
  if (S().haptics_active) S().haptics.push_back(type);
}

const std::vector<HapticTypes>& Haptics::Played() { return S().haptics; }

}  // namespace engine

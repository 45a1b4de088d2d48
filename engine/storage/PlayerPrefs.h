#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/PrefsDatabase.h"

namespace engine {

// Settings of the current engine, as a phone engine's PlayerPrefs: typed
// entries (reading an int as a float gives the default), kept in memory and
// committed to "<persistentDataPath>/prefs.sqlite" by Save, at the end of
// every frame that changed something, on pause and on quit. A new engine on
// the same data folder resumes from the file. Commits are folded from the
// journal into the file itself on pause, on quit, and once they are
// kCheckpointSeconds of real time old, so that a lost or cut journal costs at
// most those seconds; the next start reports such a loss (see PrefsDatabase).
//
// Any thread may read and write. The first call in an engine makes its store,
// so make that call on the main thread.
class PlayerPrefs {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Commits now; the changes are on disk when it returns.
  static void Save();
  // Runs write_back before each commit of the current engine's store (Save,
  // the end of a frame, pause, quit), so that a layer keeping values in
  // memory writes them in the same commit. One per engine.
  static void SetBeforeCommit(std::function<void(PrefsDatabase&)> write_back);
};

// The engine service behind PlayerPrefs: owns the store and commits it.
// Its start also clears the data folder of what interrupted writes left.
class PlayerPrefsService : public EngineService {
 public:
  static constexpr ServiceOrder kOrder = ServiceOrder::Storage;
  static constexpr const char* kFileName = "prefs.sqlite";
  static constexpr double kCheckpointSeconds = 3;

  PlayerPrefsService();
  ~PlayerPrefsService() override;

  void OnPhase(FramePhase phase) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  PrefsDatabase& store() { return *store_; }
  const std::shared_ptr<PrefsDatabase>& shared_store() const { return store_; }

 private:
  void CheckpointWhenDue();
  void CommitAndCheckpoint();

  Engine& engine_;
  std::shared_ptr<PrefsDatabase> store_;
  // Real time at which commits were first seen waiting for a checkpoint.
  std::optional<double> uncheckpointed_since_;
};

}  // namespace engine

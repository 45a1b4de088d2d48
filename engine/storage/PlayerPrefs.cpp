/*
 * Routes the static settings calls to the store owned by the current engine's service. A call
 * first asks for the published store and goes through the engine's service table only when none is
 * published for that engine; the service's constructor publishes the store, and its destructor
 * withdraws it and then commits. Changes gather in the store until Save, the end of a frame, a
 * pause or quit commits them, and a timer decides when commits are folded into the main file.
 */
#include "engine/storage/PlayerPrefs.h"

#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/storage/SafeFile.h"

namespace engine {
namespace {

// The current engine's store, published so that other threads reach it
// without touching the engine's service table.
std::mutex g_published_mutex;
Engine* g_published_engine = nullptr;
std::shared_ptr<PrefsDatabase> g_published_store;
std::mutex g_creation_mutex;

void Publish(Engine* engine, std::shared_ptr<PrefsDatabase> store) {
  std::lock_guard lock(g_published_mutex);
  g_published_engine = engine;
  g_published_store = std::move(store);
}

void Unpublish(const PrefsDatabase* store) {
  std::lock_guard lock(g_published_mutex);
  if (g_published_store.get() != store) return;  // a newer engine's store
  g_published_engine = nullptr;
  g_published_store.reset();
}

// Null when another engine's store is published, so that a caller never gets settings of an engine
// that is not its own.
std::shared_ptr<PrefsDatabase> Published(Engine* engine) {
  std::lock_guard lock(g_published_mutex);
  return g_published_engine == engine ? g_published_store : nullptr;
}

std::shared_ptr<PrefsDatabase> CurrentStore() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) {
    Log::Error("PlayerPrefs used with no engine");
    return nullptr;
  }
  if (auto store = Published(engine)) return store;
  // The service's constructor may run under this lock and takes g_published_mutex in Publish, so
  // the order is creation mutex first, published mutex second.
  std::lock_guard lock(g_creation_mutex);
  return engine->Service<PlayerPrefsService>().shared_store();
}

void CommitStore(PrefsDatabase& store) { store.Commit(); }

}  // namespace

PlayerPrefsService::PlayerPrefsService() : engine_(Engine::Current()) {
  const std::string& folder = engine_.application().persistent_data_path;
  // Before the store opens, because the store lists the other files in this folder to tell a first
  // start from a loss.
  SafeFile::RemoveInterruptedWrites(folder);
  store_ = std::make_shared<PrefsDatabase>((std::filesystem::path(folder) / kFileName).string());
  Publish(&engine_, store_);
}

PlayerPrefsService::~PlayerPrefsService() {
  Unpublish(store_.get());
  CommitStore(*store_);
}

void PlayerPrefsService::OnPhase(FramePhase phase) {
  if (phase != FramePhase::EndOfFrame) return;
  CommitStore(*store_);
  CheckpointWhenDue();
}

// For example, commits first seen at 10.0 s are left alone at 12.9 s and checkpointed from 13.0 s
// on. If that try fails at 13.0 s, the next comes at 16.0 s.
void PlayerPrefsService::CheckpointWhenDue() {
  if (!store_->HasUncheckpointedCommits()) {
    uncheckpointed_since_.reset();
    return;
  }
  const double now = engine_.time().realtime_since_startup;
  if (!uncheckpointed_since_) uncheckpointed_since_ = now;
  if (now - *uncheckpointed_since_ < kCheckpointSeconds) return;
  // A failed checkpoint waits as long again before the next try.
  uncheckpointed_since_ = store_->Checkpoint() ? std::nullopt : std::optional<double>(now);
}

void PlayerPrefsService::CommitAndCheckpoint() {
  CommitStore(*store_);
  // On failure the time stays set, so the check at the end of a frame tries again.
  if (store_->Checkpoint()) uncheckpointed_since_.reset();
}

void PlayerPrefsService::OnApplicationPause(bool paused) {
  if (paused) CommitAndCheckpoint();
}

void PlayerPrefsService::OnApplicationQuit() { CommitAndCheckpoint(); }

// The local shared_ptr keeps the store alive through the call, even if the engine's service is
// destroyed meanwhile. With no engine the value is dropped and the error logged.
void PlayerPrefs::SetInt(const std::string& key, int value) {
  if (auto store = CurrentStore()) store->Set(key, value);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  auto store = CurrentStore();
  return store ? store->Get<int>(key).value_or(defaultValue) : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (auto store = CurrentStore()) store->Set(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  auto store = CurrentStore();
  return store ? store->Get<float>(key).value_or(defaultValue) : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  if (auto store = CurrentStore()) store->Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  auto store = CurrentStore();
  return store ? store->Get<std::string>(key).value_or(defaultValue) : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
  auto store = CurrentStore();
  return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (auto store = CurrentStore()) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  if (auto store = CurrentStore()) store->DeleteAll();
}

void PlayerPrefs::SetBeforeCommit(std::function<void(PrefsDatabase&)> write_back) {
  if (auto store = CurrentStore()) store->SetBeforeCommit(std::move(write_back));
}

void PlayerPrefs::Save() {
  if (auto store = CurrentStore()) store->Commit();
}

}  // namespace engine

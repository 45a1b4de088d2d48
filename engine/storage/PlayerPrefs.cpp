#include "engine/storage/PlayerPrefs.h"

#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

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
  std::lock_guard lock(g_creation_mutex);
  return engine->Service<PlayerPrefsService>().shared_store();
}

void CommitStore(PrefsDatabase& store) { store.Commit(); }

}  // namespace

PlayerPrefsService::PlayerPrefsService() {
  Engine& engine = Engine::Current();
  auto path = std::filesystem::path(engine.application().persistent_data_path) / kFileName;
  store_ = std::make_shared<PrefsDatabase>(path.string());
  Publish(&engine, store_);
}

PlayerPrefsService::~PlayerPrefsService() {
  Unpublish(store_.get());
  CommitStore(*store_);
}

void PlayerPrefsService::OnPhase(FramePhase phase) {
  if (phase == FramePhase::EndOfFrame) CommitStore(*store_);
}

void PlayerPrefsService::OnApplicationPause(bool paused) {
  if (paused) CommitStore(*store_);
}

void PlayerPrefsService::OnApplicationQuit() { CommitStore(*store_); }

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

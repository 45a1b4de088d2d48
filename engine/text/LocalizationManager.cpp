/*
 * Keeps parsed term tables by language and answers lookups in the current one. Loads from text,
 * file and asset all pass through AddTable, which stores a table only once the whole document has
 * been accepted. GetTranslation is the one lookup that may start a load itself, from the default
 * package. The methods share one State, held through PerEngine.
 */
#include "engine/text/LocalizationManager.h"

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"

namespace engine {
namespace {

constexpr const char* kDefaultLanguage = "English";
constexpr const char* kPackageAddressPrefix = "Terms_";

using TermTable = std::map<std::string, std::string, std::less<>>;

struct State {
  // Keyed by the "language" member inside the document, not by the file name or asset address it
  // came from.
  std::map<std::string, TermTable> tables;
  // May name a language that has no entry in tables.
  std::string current = kDefaultLanguage;
  // Languages already looked for in the default package, found or not.
  std::set<std::string> looked_up;
};

PerEngine<State> held_state;
State& state = *held_state;

// Returns false so that a caller can log and fail in one statement.
bool Reject(std::string_view where, const std::string& why) {
  Log::Error("Localization: the term table " + std::string(where) + " " + why);
  return false;
}

bool AddTable(std::string_view json_text, std::string_view where) {
  // The last argument turns exceptions off: malformed text yields a discarded value, tested next.
  auto doc = nlohmann::json::parse(json_text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return Reject(where, "is not a JSON object");
  auto language = doc.find("language");
  auto terms = doc.find("terms");
  if (language == doc.end() || !language->is_string() || language->get<std::string>().empty()) {
    return Reject(where, "names no language");
  }
  if (terms == doc.end() || !terms->is_object()) return Reject(where, "has no \"terms\" object");
  // Built aside, so that one term that is not a text rejects the document and leaves an earlier
  // table of the language untouched.
  TermTable table;
  for (auto& [path, text] : terms->items()) {
    if (!text.is_string()) return Reject(where, "has a term \"" + path + "\" that is not a text");
    table.emplace(path, text.get<std::string>());
  }
  state.tables[language->get<std::string>()] = std::move(table);
  return true;
}

}  // namespace

bool LocalizationManager::AddLanguage(std::string_view tableJson) { return AddTable(tableJson, "text"); }

bool LocalizationManager::LoadLanguageFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Reject(path, "is missing");
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return AddTable(text, path);
}

bool LocalizationManager::LoadLanguageAsset(AssetPackage& package, const std::string& address) {
  auto handle = package.LoadAssetSync(address);
  // The package has reported the failed load as its error; this only says what it costs.
  if (handle->status() != AsyncOperation::Status::Succeeded) {
    Log::Warning("Localization: the term table " + address + " did not load: " + handle->error());
    return false;
  }
  auto text = handle->GetAssetObject<TextAsset>();
  if (!text) return Reject(address, "is not a text asset");
  bool added = AddTable(text->text, address);
  // The texts were copied into the table by now, so no stored term depends on the asset.
  handle->Release();
  return added;
}

bool LocalizationManager::HasLanguage(const std::string& language) { return state.tables.contains(language); }

const std::string& LocalizationManager::CurrentLanguage() { return state.current; }

// Loads nothing; a missing table is looked for by the next GetTranslation.
void LocalizationManager::SetCurrentLanguage(const std::string& language) { state.current = language; }

std::string LocalizationManager::GetTranslation(std::string_view term) {
  // A language's table comes from the default package the first time it is
  // needed, as "Terms_<language>".
  if (!state.tables.contains(state.current) && state.looked_up.insert(state.current).second) {
    // The condition above marks the language before the load, so an asset that fails to load is
    // not requested again for every term.
    AssetPackage* package = AssetSystem::TryGetDefaultPackage();
    if (package && package->IsInitialized()) LoadLanguageAsset(*package, kPackageAddressPrefix + state.current);
  }
  // Searched afresh because the load may have just added the table. It is stored under the name in
  // its document, so one that names another language still leaves this lookup without a result.
  if (auto table = state.tables.find(state.current); table != state.tables.end()) {
    if (auto found = table->second.find(term); found != table->second.end()) return found->second;
  }
  Log::Warning("Localization: no term \"" + std::string(term) + "\" in " + state.current);
  return {};
}

}  // namespace engine

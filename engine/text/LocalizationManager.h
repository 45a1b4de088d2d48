#pragma once
#include <string>
#include <string_view>

#include "engine/text/Format.h"

namespace engine {

class AssetPackage;

// Term tables, one per language, and the current language. A table is a
// JSON document { "language": "English", "terms": { "<term path>": "<text>" } };
// loading a language again replaces its table. The current language starts
// as "English" with every engine. Right-to-left texts are returned as stored:
// there is no bidi shaping here.
class LocalizationManager {
 public:
  // False, with an error in the log, when the text is not such a table.
  static bool AddLanguage(std::string_view tableJson);
  static bool LoadLanguageFile(const std::string& path);
  // A text asset of the package (e.g. "Terms_English"), loaded now.
  static bool LoadLanguageAsset(AssetPackage& package, const std::string& address);
  static bool HasLanguage(const std::string& language);

  static const std::string& CurrentLanguage();
  // Takes effect from the next lookup; a language without a table is kept,
  // and its lookups miss, with a warning.
  static void SetCurrentLanguage(const std::string& language);

  // The term's text in the current language; empty, with a warning, when
  // the term is missing. A language with no table yet is first looked for in
  // the default package as the text asset "Terms_<language>".
  static std::string GetTranslation(std::string_view term);
  // As above, with "{0}", "{1}", ... replaced by the arguments (engine::Format).
  template <class... Args>
  static std::string GetTranslation(std::string_view term, const Args&... args) {
    return Format(GetTranslation(term), args...);
  }
};

}  // namespace engine

#pragma once
#include <string>
#include <string_view>

namespace engine {

// Appends s as a JSON string, the same text as the JSON library's compact
// dump; false, with out unchanged, when s is not UTF-8.
bool AppendJsonString(std::string& out, std::string_view s);

// As AppendJsonString; bytes that are not UTF-8 are replaced, as the JSON
// library's replacing dump does.
void AppendJsonStringReplacing(std::string& out, std::string_view s);

}  // namespace engine

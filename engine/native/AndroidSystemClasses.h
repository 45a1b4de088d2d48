#pragma once
#include <string>

namespace engine {

// The engine's player class: "currentActivity" is the running activity.
inline constexpr char kAndroidPlayerClass[] = "com.zemora.engine.ZemoraPlayer";

// Defines the Android classes every engine has: the player class and its
// activity (which records what it starts), intents, URIs and the locale.
void InstallAndroidSystemClasses();

// ISO codes of the simulated locale: the language from the application's
// system-language setting, the country from the machine's LANG, else "US".
std::string SimulatedLanguageCode();
std::string SimulatedCountryCode();

}  // namespace engine

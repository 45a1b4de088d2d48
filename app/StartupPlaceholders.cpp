#include "app/StartupPlaceholders.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace zemora::placeholder {
namespace {

void Told(const std::string& what) { engine::Log::Info("[placeholder] " + what); }

}  // namespace

void RaiseViewEvents(const std::string& rootName, int count) {
  char at[32];
  std::snprintf(at, sizeof at, " (t=%.2f)", engine::Time::time());
  Told("ViewEvents " + rootName + " " + std::to_string(count) + at);
}

}  // namespace zemora::placeholder

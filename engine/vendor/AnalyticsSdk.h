#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/vendor/CallRecorder.h"

namespace engine {

// One typed event parameter: text, integer or floating value.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;

  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(std::int64_t{v}) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}

  // name="text", name=5, name=0.25 (a whole floating value keeps ".0").
  std::string ToString() const;
};

// The analytics SDK stand-in: events with typed parameters and user
// properties, recorded as
//   logEvent(name, p1, p2, ...)   setUserProperty(name, value)
// There is no analytics service here; every call succeeds. Any thread.
class AnalyticsSdk {
 public:
  static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});
  static void SetUserProperty(const std::string& name, const std::string& value);

  // Reset with every engine.
  static CallRecorder& Recorder();
};

}  // namespace engine

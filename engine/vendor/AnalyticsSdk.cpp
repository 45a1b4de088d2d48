/*
 * Turns analytics calls into text entries in one recorder, which is cleared with each engine.
 * LogEvent renders every parameter by the type it holds before the call is recorded.
 */
#include "engine/vendor/AnalyticsSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/PerEngine.h"
#include "engine/text/NumberFormat.h"

namespace engine {
namespace {

CallRecorder& Calls() {
  static PerEngine<CallRecorder> recorder([](CallRecorder& r) { r.Clear(); });
  return *recorder;
}

// Keeps floating values apart from integers: a text of only digits and minus signs gets ".0", so
// "5" becomes "5.0", while one with a point, such as "0.25", stays as it is.
std::string FloatingText(double v) {
  std::string text = FormatDouble(v);
  if (text.find_first_not_of("-0123456789") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

std::string AnalyticsParameter::ToString() const {
  if (auto* text = std::get_if<std::string>(&value)) return name + "=\"" + *text + "\"";
  if (auto* whole = std::get_if<std::int64_t>(&value)) return name + "=" + std::to_string(*whole);
  return name + "=" + FloatingText(std::get<double>(value));
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  std::vector<std::string> args{name};
  for (const auto& p : parameters) args.push_back(p.ToString());
  Calls().Record("logEvent", std::move(args));
}

void AnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
  Calls().Record("setUserProperty", {name, value});
}

CallRecorder& AnalyticsSdk::Recorder() { return Calls(); }

}  // namespace engine

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "sdk/tracking/BigDataManager.h"

namespace QOR {

// One element of a tracking call's parameter list: null, a text, a whole or
// floating number, a bool, or a text dictionary.
class TrackArg {
 public:
  TrackArg(std::nullptr_t) {}
  TrackArg(std::string v) : value_(std::move(v)) {}
  TrackArg(const char* v) : value_(v ? Value(std::string(v)) : Value()) {}
  TrackArg(int v) : value_(std::int64_t{v}) {}
  TrackArg(long v) : value_(std::int64_t{v}) {}
  TrackArg(long long v) : value_(std::int64_t{v}) {}
  TrackArg(float v) : value_(v) {}
  TrackArg(double v) : value_(v) {}
  TrackArg(bool v) : value_(v) {}
  TrackArg(StringDictionary v) : value_(std::move(v)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  const StringDictionary* AsDictionary() const { return std::get_if<StringDictionary>(&value_); }
  // The invariant text form: decimal integers, "True"/"False", the shortest
  // round-trip text of a float or double, a dictionary as compact JSON.
  std::string ToString() const;

 private:
  using Value = std::variant<std::monostate, std::string, std::int64_t, float, double, bool, StringDictionary>;
  Value value_;
};

// The one entry through which the game, the SDK and the ad layer record
// events. Every event goes to BigDataManager: queued (uploaded with the next
// batch) or at once. Called off the main thread, a call is posted to the main
// thread in order; on the main thread it runs directly.
//
// The params-array shapes are TrackArgs and TrackImmediatelyArgs: null
// records the event without parameters; an even count gives the pairs as a
// dictionary (null keys skipped, null values as "null", a repeated key keeps
// its first place and its last value); a single dictionary is the info; a
// single other value records no parameters; another odd count records nothing.
class Analytics {
 public:
  static constexpr std::string_view kNullPlaceholder = "null";
  static constexpr std::string_view kLoginEvent = BigDataManager::kAlwaysImmediateEvent;
  static constexpr std::string_view kForegroundEvent = "qor_foreground";
  static constexpr std::string_view kLifecycleEvent = "qor_lifecycle";

  // Whether start-up's strategy asked for throttled tracking; handed in by
  // start-up, false until then.
  static inline std::function<bool()> IsTrackThrottle;

  static void Track(const std::string& eventName);
  static void TrackArgs(const std::string& eventName, const std::vector<TrackArg>& args);
  static void TrackArgs(const std::string& eventName, std::nullptr_t);
  static void Track(const std::string& eventName, const std::string& info);
  static void Track(const std::string& eventName, const StringDictionary& info);
  static void Track(const std::string& eventName, int id, const std::string& value, int status, const std::string& msg,
                    const StringDictionary& info);
  static void Track(const std::string& eventName, int id, const std::string& value, int status, const std::string& msg,
                    const std::string& info);

  // Queued like the matching Track while the SDK's track throttle is set.
  static void TrackImmediately(const std::string& eventName);
  static void TrackImmediatelyArgs(const std::string& eventName, const std::vector<TrackArg>& args);
  static void TrackImmediatelyArgs(const std::string& eventName, std::nullptr_t);
  static void TrackImmediately(const std::string& eventName, const std::string& info);
  static void TrackImmediately(const std::string& eventName, const StringDictionary& info);
  static void TrackImmediately(const std::string& eventName, int id, const std::string& value, int status,
                               const std::string& msg, const StringDictionary& info);
  static void TrackImmediately(const std::string& eventName, int id, const std::string& value, int status,
                               const std::string& msg, const std::string& info);

  // To the attribution SDK only; values may be null.
  static void AFTrack(const std::string& eventName, const StringDictionary* values);

  // The first update after start wins.
  static void UpdateStrategyID(const std::string& id);
  // Main thread.
  static std::string GetStrategyID();

  static void TrackLoginEvent();
  static void TrackForegroundEvent();
  // startTime: when the application last came to the foreground, local-clock milliseconds.
  static void TrackLifecycleEvent(const std::string& startTime);
};

}  // namespace QOR

/*
 * Turns the many shapes of tracking call into a few BigDataManager calls made on the main thread.
 * A tracking method first offers itself to PostedToMain; off the main thread the call is queued
 * with copies of its arguments and runs again from the top there, so parsing, throttle check and
 * manager access happen on one thread. The immediate variants then fall back to the matching
 * queued one while IsTrackThrottle says so. AFTrack and GetStrategyID stand outside this scheme
 * and run on the caller's thread.
 */
#include "sdk/tracking/Analytics.h"

#include "app/framework/Singletion.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/text/NumberFormat.h"
#include "sdk/MainThreadDispatcher.h"
#include "sdk/util/Utils.h"

namespace QOR {
namespace {

// Ad networks and the web SDK track from their own threads; the uploader is
// main-thread only. True when the call went to the main thread.
template <class F>
bool PostedToMain(F&& call) {
  // The callers pass lambdas that capture by value, because their reference parameters may be gone
  // when the queue runs. The posted lambda calls the same method again, and this check then
  // returns false, so nothing is posted twice.
  if (engine::MainThreadQueue::IsMainThread()) return false;
  MainThreadDispatcher::Enqueue(std::forward<F>(call));
  return true;
}

// Calling an unset std::function would throw, so a missing source means not throttled.
bool Throttled() { return Analytics::IsTrackThrottle && Analytics::IsTrackThrottle(); }

std::shared_ptr<BigDataManager> Manager() { return Singletion<BigDataManager>::getInstance(); }

struct ReadArgs {
  enum class Shape { Nothing, NoParameters, Dictionary } shape;
  StringDictionary info;
};

// Pairs are taken left to right: {"a", 1, "b", nullptr} gives a = "1" and b = "null", and
// {nullptr, 5} drops the 5 with its key. Three arguments give Nothing. An empty list has an even
// count and so gives an empty dictionary, not NoParameters.
ReadArgs Read(const std::vector<TrackArg>& args) {
  using Shape = ReadArgs::Shape;
  if (args.size() == 1) {
    if (const auto* d = args[0].AsDictionary()) return {Shape::Dictionary, *d};
    return {Shape::NoParameters, {}};
  }
  if (args.size() % 2 != 0) return {Shape::Nothing, {}};
  StringDictionary info;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    if (args[i].IsNull()) continue;
    info[args[i].ToString()] = args[i + 1].IsNull() ? std::string(Analytics::kNullPlaceholder) : args[i + 1].ToString();
  }
  return {Shape::Dictionary, std::move(info)};
}

StringDictionary WithGuid() { return StringDictionary{{"uuid", Utils::getuuId()}}; }

}  // namespace

// The exact overloads matter: without the one for float, 0.1f would be promoted to double and come
// out as 0.10000000149011612. The dictionary is dumped with the replace handler because the
// default one throws on text that is not valid UTF-8.
std::string TrackArg::ToString() const {
  struct Text {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(float v) const { return engine::FormatFloat(v); }
    std::string operator()(double v) const { return engine::FormatDouble(v); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(const StringDictionary& d) const {
      return Json(d).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
  };
  return std::visit(Text{}, value_);
}

void Analytics::Track(const std::string& eventName) {
  if (PostedToMain([=] { Track(eventName); })) return;
  // An event without details has id 0 and status 1, with empty value, message and info. The empty
  // info later becomes an object holding only the strategy id.
  Manager()->EnqueueEvent(eventName, "", 0, 1, "", "", false);
}

void Analytics::TrackArgs(const std::string& eventName, const std::vector<TrackArg>& args) {
  if (PostedToMain([=] { TrackArgs(eventName, args); })) return;
  ReadArgs read = Read(args);
  if (read.shape == ReadArgs::Shape::Nothing) return;
  if (read.shape == ReadArgs::Shape::NoParameters) return Track(eventName);
  Track(eventName, read.info);
}

void Analytics::TrackArgs(const std::string& eventName, std::nullptr_t) { Track(eventName); }

void Analytics::Track(const std::string& eventName, const std::string& info) {
  if (PostedToMain([=] { Track(eventName, info); })) return;
  Manager()->EnqueueEvent(eventName, "", 0, 1, "", info, false);
}

void Analytics::Track(const std::string& eventName, const StringDictionary& info) {
  if (PostedToMain([=] { Track(eventName, info); })) return;
  Manager()->TrackEvent(eventName, "", 0, 1, "", info);
}

void Analytics::Track(const std::string& eventName, int id, const std::string& value, int status,
                      const std::string& msg, const StringDictionary& info) {
  if (PostedToMain([=] { Track(eventName, id, value, status, msg, info); })) return;
  Manager()->TrackEvent(eventName, value, id, status, msg, info);
}

void Analytics::Track(const std::string& eventName, int id, const std::string& value, int status,
                      const std::string& msg, const std::string& info) {
  if (PostedToMain([=] { Track(eventName, id, value, status, msg, info); })) return;
  Manager()->EnqueueEvent(eventName, value, id, status, msg, info, false);
}

void Analytics::TrackImmediately(const std::string& eventName) {
  if (PostedToMain([=] { TrackImmediately(eventName); })) return;
  // Checked after the hop to the main thread, so the throttle state when the call runs decides,
  // not the one when it was made.
  if (Throttled()) return Track(eventName);
  Manager()->TrackEventImmediately(eventName, "", 0, 1, "", std::string());
}

void Analytics::TrackImmediatelyArgs(const std::string& eventName, const std::vector<TrackArg>& args) {
  if (PostedToMain([=] { TrackImmediatelyArgs(eventName, args); })) return;
  if (Throttled()) return TrackArgs(eventName, args);
  ReadArgs read = Read(args);
  if (read.shape == ReadArgs::Shape::Nothing) return;
  if (read.shape == ReadArgs::Shape::NoParameters) return TrackImmediately(eventName);
  TrackImmediately(eventName, read.info);
}

void Analytics::TrackImmediatelyArgs(const std::string& eventName, std::nullptr_t) { TrackImmediately(eventName); }

void Analytics::TrackImmediately(const std::string& eventName, const std::string& info) {
  if (PostedToMain([=] { TrackImmediately(eventName, info); })) return;
  if (Throttled()) return Track(eventName, info);
  Manager()->TrackEventImmediately(eventName, "", 0, 1, "", info);
}

void Analytics::TrackImmediately(const std::string& eventName, const StringDictionary& info) {
  if (PostedToMain([=] { TrackImmediately(eventName, info); })) return;
  if (Throttled()) return Track(eventName, info);
  Manager()->TrackEventImmediately(eventName, "", 0, 1, "", info);
}

void Analytics::TrackImmediately(const std::string& eventName, int id, const std::string& value, int status,
                                 const std::string& msg, const StringDictionary& info) {
  if (PostedToMain([=] { TrackImmediately(eventName, id, value, status, msg, info); })) return;
  if (Throttled()) return Track(eventName, id, value, status, msg, info);
  Manager()->TrackEventImmediately(eventName, value, id, status, msg, info);
}

void Analytics::TrackImmediately(const std::string& eventName, int id, const std::string& value, int status,
                                 const std::string& msg, const std::string& info) {
  if (PostedToMain([=] { TrackImmediately(eventName, id, value, status, msg, info); })) return;
  if (Throttled()) return Track(eventName, id, value, status, msg, info);
  Manager()->TrackEventImmediately(eventName, value, id, status, msg, info);
}

// Neither posts nor copies: the pointer is passed straight through, so the dictionary has to stay
// valid at least until sendEvent returns.
void Analytics::AFTrack(const std::string& eventName, const StringDictionary* values) {
  engine::AttributionSdk::sendEvent(eventName, values);
}

void Analytics::UpdateStrategyID(const std::string& id) {
  if (PostedToMain([=] { UpdateStrategyID(id); })) return;
  auto manager = Manager();
  // Only the default id is replaced here, so once another id is in place further calls change
  // nothing.
  if (manager->strategyId() == BigDataManager::kDefaultStrategyId) manager->set_strategyId(id);
}

std::string Analytics::GetStrategyID() { return Manager()->strategyId(); }

void Analytics::TrackLoginEvent() {
  if (PostedToMain([] { TrackLoginEvent(); })) return;
  // Goes through the queued Track, yet is sent at once when the device is online and has an id,
  // because RecordEvent singles out this name. The throttle is therefore not consulted.
  Track(std::string(kLoginEvent), 4, "login", 1, "", WithGuid());
}

void Analytics::TrackForegroundEvent() {
  if (PostedToMain([] { TrackForegroundEvent(); })) return;
  Track(std::string(kForegroundEvent), 8, "foreground", 1, "", WithGuid());
}

void Analytics::TrackLifecycleEvent(const std::string& startTime) {
  if (PostedToMain([=] { TrackLifecycleEvent(startTime); })) return;
  // The uuid and the time are both taken on the main thread, so time is when the event is
  // recorded, while startTime comes from the caller unchanged.
  StringDictionary info = WithGuid();
  info["time"] = Utils::str(Utils::ToMilliseconds(BigDataManager::options().now()));
  info["startTime"] = startTime;
  Track(std::string(kLifecycleEvent), 9, "lifecycle", 1, "", info);
}

}  // namespace QOR

/*
 * Plays an attribution SDK from a script: calls are recorded, the install's state is kept in a
 * file, and answers are posted to a separate thread. initSDK stores the receiver and loads or
 * creates the install state. startSDK and getConversionData each set a flag and then try the
 * answer, so either may come first, but initSDK must precede the later of them because it does not
 * try the answer itself. One mutex guards the state these calls share.
 */
#include "engine/vendor/AttributionSdk.h"

#include <mutex>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/routine/VendorThread.h"
#include "engine/storage/NumberedBackup.h"
#include "engine/storage/SafeFile.h"

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  AttributionScript script;
  // Has its own mutex, so calls are recorded before the lock above is taken.
  CallRecorder recorder;
  std::shared_ptr<AttributionReceiver> receiver;
  bool started = false;
  bool requested = false;
  bool answered = false;  // conversion data goes out once per run
  std::string statePath;
  std::string deviceId;
  std::string storedConversion;
  std::string oneLinkId;
  int links = 0;
  VendorThread thread;  // last: stopped before the rest goes
  // Not an aggregate: GCC 12 at -O3 falsely warns of uninitialized strings otherwise.
  State() {}
};

// The thread stops before the lock is taken, since a receiver running there may call the SDK and
// need the same mutex.
void Reset(State& s) {
  s.thread.Stop();
  std::lock_guard lock(s.mutex);
  s.script = {};
  s.recorder.Clear();
  s.receiver.reset();
  s.started = s.requested = s.answered = false;
  s.statePath.clear();
  s.deviceId.clear();
  s.storedConversion.clear();
  s.oneLinkId.clear();
  s.links = 0;
}

State& S() {
  static PerEngine<State> state(Reset);
  return *state;
}

// Drawn apart from the engine's generator, so that seeded games stay the same.
std::string NewDeviceId() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 9);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  std::string id = std::to_string(ms.count()) + "-";
  // Drawn digit by digit: leading zeros are kept, and a 19-digit number can exceed a signed 64-bit
  // integer.
  for (int i = 0; i < 19; ++i) id += static_cast<char>('0' + digit(device));
  return id;
}

// An empty conversion leaves its key out, which LoadState reads back as "", so the next run still
// counts as having no attribution.
void WriteState(const std::string& path, const std::string& deviceId, const std::string& conversion) {
  nlohmann::json j{{"deviceId", deviceId}};
  if (!conversion.empty()) j["conversionData"] = conversion;
  SafeFile::WriteAll(path, j.dump());
}

// Reads what an earlier run kept, or starts a fresh install. A state that
// cannot be read is kept aside: it holds the install's attribution.
void LoadState(State& s) {
  s.statePath = Application::persistentDataPath() + "/" + AttributionSdk::kStateFileName;
  std::string text;
  // When the read returns false, the code goes straight to a new install, with no backup and no
  // error line.
  if (SafeFile::ReadAll(s.statePath, text)) {
    try {
      auto j = nlohmann::json::parse(text);
      // at() and get() throw when the id is missing or not a string, so valid JSON without an id
      // also takes the unreadable path. A missing conversion is normal and gives "".
      s.deviceId = j.at("deviceId").get<std::string>();
      s.storedConversion = j.value("conversionData", std::string());
      return;
    } catch (const std::exception& e) {
      // The move must come before WriteState below, which writes to the same path.
      const std::string kept = NumberedBackup::Move(s.statePath);
      Log::Error("attribution SDK: stored state " + s.statePath + " unreadable (" + e.what() + "); kept as " + kept +
                 ", starting as a fresh install");
    }
  }
  s.deviceId = NewDeviceId();
  s.storedConversion.clear();
  WriteState(s.statePath, s.deviceId, "");
}

// The ordered JSON type keeps keys in the order they are set here. Everything but Organic takes
// the second branch, so the caller must deal with Failure and Never first.
std::string FreshConversion(const AttributionScript& script) {
  nlohmann::ordered_json j;
  if (script.conversion == AttributionScript::Conversion::Organic) {
    j["af_status"] = "Organic";
    j["af_message"] = "organic install";
  } else {
    j["af_status"] = "Non-organic";
    j["media_source"] = script.mediaSource;
    if (!script.campaign.empty()) j["campaign"] = script.campaign;
  }
  j["is_first_launch"] = true;
  return j.dump();
}

// Changes only the launch flag. The conversion is stored as a text inside the state file, so
// LoadState does not parse it; a text that fails to parse here goes out as stored.
std::string RepeatedConversion(const std::string& stored) {
  try {
    auto j = nlohmann::ordered_json::parse(stored);
    j["is_first_launch"] = false;
    return j.dump();
  } catch (const std::exception&) {
    return stored;
  }
}

// Called with the lock held, once both start and the request have come.
void AnswerConversionIfDue(State& s) {
  if (!s.started || !s.requested || s.answered || !s.receiver) return;
  // Set before the outcome is chosen, so Never and Failure also use up the run's one answer.
  s.answered = true;
  // The posted task holds its own reference, so the receiver outlives a reset or a second initSDK
  // that drops it from the state.
  auto receiver = s.receiver;
  const AttributionScript& script = s.script;
  // A stored conversion wins over the script: with one on file, even a Failure or Never script
  // answers with success.
  if (!s.storedConversion.empty()) {
    std::string payload = RepeatedConversion(s.storedConversion);
    s.thread.Post(script.delayMs, [receiver, payload] { receiver->onConversionDataSuccess(payload); });
    return;
  }
  switch (script.conversion) {
    case AttributionScript::Conversion::Never:
      return;
    case AttributionScript::Conversion::Failure: {
      // Nothing is stored on failure, so the next run can still get a fresh conversion.
      std::string error = script.error;
      s.thread.Post(script.delayMs, [receiver, error] { receiver->onConversionDataFail(error); });
      return;
    }
    default: {
      std::string payload = FreshConversion(script);
      s.storedConversion = payload;
      // Path and id are copied into the task, which therefore needs neither the state nor its
      // lock.
      s.thread.Post(script.delayMs, [receiver, payload, path = s.statePath, id = s.deviceId] {
        // Written before the receiver hears of it, so the attribution is handed to storage first.
        // A run that ends before this task leaves no conversion on file, and the next one answers
        // afresh.
        WriteState(path, id, payload);
        receiver->onConversionDataSuccess(payload);
      });
    }
  }
}

std::string Text(bool b) { return b ? "true" : "false"; }

}  // namespace

void AttributionSdk::setIsDebug(bool debug) { S().recorder.Record("setIsDebug", {Text(debug)}); }

void AttributionSdk::initSDK(const std::string& devKey, const std::string& appId,
                             std::shared_ptr<AttributionReceiver> receiver) {
  State& s = S();
  s.recorder.Record("initSDK", {devKey, appId});
  std::lock_guard lock(s.mutex);
  s.receiver = std::move(receiver);
  // A repeated initSDK replaces the receiver but keeps the loaded id. Reset empties the id, so the
  // next engine reads the file again.
  if (s.deviceId.empty()) LoadState(s);
}

void AttributionSdk::startSDK() {
  State& s = S();
  s.recorder.Record("startSDK");
  std::lock_guard lock(s.mutex);
  s.started = true;
  AnswerConversionIfDue(s);
}

void AttributionSdk::getConversionData(const std::string& objectName) {
  State& s = S();
  s.recorder.Record("getConversionData", {objectName});
  std::lock_guard lock(s.mutex);
  s.requested = true;
  AnswerConversionIfDue(s);
}

std::string AttributionSdk::getDeviceId() {
  State& s = S();
  s.recorder.Record("getDeviceId");
  std::lock_guard lock(s.mutex);
  return s.deviceId;
}

void AttributionSdk::sendEvent(const std::string& eventName, const VendorDictionary* values) {
  S().recorder.Record("sendEvent", {eventName, values ? nlohmann::ordered_json(*values).dump() : "null"});
}

void AttributionSdk::setAppInviteOneLinkID(const std::string& oneLinkId) {
  State& s = S();
  s.recorder.Record("setAppInviteOneLinkID", {oneLinkId});
  std::lock_guard lock(s.mutex);
  s.oneLinkId = oneLinkId;
}

void AttributionSdk::generateUserInviteLink(const VendorDictionary& parameters,
                                            std::shared_ptr<AttributionReceiver> receiver) {
  State& s = S();
  s.recorder.Record("generateUserInviteLink", {nlohmann::ordered_json(parameters).dump()});
  // Without a receiver the call is only recorded and takes no link number.
  if (!receiver) return;
  std::lock_guard lock(s.mutex);
  std::string error = s.script.inviteLinkError;
  // A scripted error comes first; the missing id is reported only when the script sets none.
  if (error.empty() && s.oneLinkId.empty()) error = "invite OneLink id is not set";
  if (!error.empty()) {
    s.thread.Post(s.script.inviteLinkDelayMs, [receiver, error] { receiver->onInviteLinkGeneratedFailure(error); });
    return;
  }
  // The number advances only on success: the first link ends in 1, and after a failed request the
  // next one ends in 2.
  std::string link = "https://zemora.onelink.me/" + s.oneLinkId + "/" + std::to_string(++s.links);
  s.thread.Post(s.script.inviteLinkDelayMs, [receiver, link] { receiver->onInviteLinkGenerated(link); });
}

void AttributionSdk::AFLog(const std::string& label, const std::string& text) {
  S().recorder.Record("AFLog", {label, text});
  Log::Info("[attribution] " + label + ": " + text);
}

AttributionScript& AttributionSdk::Script() { return S().script; }
CallRecorder& AttributionSdk::Recorder() { return S().recorder; }
bool AttributionSdk::WaitIdle(std::chrono::milliseconds timeout) { return S().thread.WaitIdle(timeout); }

}  // namespace engine

/*
 * Plays the MAX ad SDK in memory: it keeps a state for each ad unit and answers loads and shows
 * with events raised in a later frame. The MaxSdk calls go through Load, IsReady and Show, while
 * the MaxSimulator calls script outcomes or inject events. Both work on one engine service, whose
 * Post queue runs due tasks in the Deliver phase. A unit has to be loaded and filled before Show
 * can succeed, and each show uses up the loaded ad.
 */
#include "engine/vendor/MaxSdk.h"

#include <algorithm>
#include <deque>
#include <map>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

// The values index MaxSimService::events, so a new format needs a larger array there as well as a
// name below.
enum class Format { Rewarded, Interstitial, AppOpen, Banner };

const char* FormatName(Format f) {
  switch (f) {
    case Format::Rewarded:
      return "REWARDED";
    case Format::Interstitial:
      return "INTER";
    case Format::AppOpen:
      return "APPOPEN";
    case Format::Banner:
      return "BANNER";
  }
  return "";
}

// Load sets loading, and the answer task clears it. answerDue means an outcome has been chosen and
// its task is queued; loading without answerDue is a held load still waiting for a script. ready
// lasts from a fill until Show takes the ad, and showing from Show until the ad closes or fails.
struct UnitState {
  Format format = Format::Rewarded;
  bool loading = false;
  bool answerDue = false;
  bool ready = false;
  bool showing = false;
  int loads = 0;
  int failModeDraws = 0;
  MaxAdInfo ad;
  std::deque<MaxLoadOutcome> script;
};

// The simulator's state lives with the engine, so every engine starts clean.
class MaxSimService : public EngineService {
 public:
  MaxSimulator::Settings settings;
  CallRecorder recorder;
  bool initialized = false;
  int debuggerOpens = 0;
  VendorEvent<const MaxSdkConfiguration&> onInitialized;
  MaxAdEvents events[4];
  std::map<std::string, UnitState> units;

  MaxAdEvents& EventsOf(Format f) { return events[static_cast<int>(f)]; }

  // Runs in the Deliver phase of a later frame, once delayMs have passed.
  void Post(int delayMs, std::function<void()> task) {
    TimeState& t = Engine::Current().time();
    // The current frame is stored with the task, so even a delay of 0 waits: a task posted in
    // frame 10 runs in frame 11 at the earliest.
    tasks_.push_back({t.realtime_since_startup + delayMs / 1000.0, t.frame_count, next_order_++, std::move(task)});
  }

  void OnPhase(FramePhase phase) override {
    if (phase != FramePhase::Deliver || tasks_.empty()) return;
    TimeState& t = Engine::Current().time();
    // Due tasks are moved out before any runs, because a handler may call Post, and growing tasks_
    // during the loop would invalidate its iterators.
    std::vector<Task> due;
    for (auto it = tasks_.begin(); it != tasks_.end();) {
      if (it->frame < t.frame_count && it->due <= t.realtime_since_startup + 1e-9) {
        due.push_back(std::move(*it));
        it = tasks_.erase(it);
      } else {
        ++it;
      }
    }
    // Earlier due times run first and ties keep posting order. After a long frame, a task due at
    // 1.9 s still runs before one due at 2.0 s that was posted sooner.
    std::stable_sort(due.begin(), due.end(),
                     [](const Task& a, const Task& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Task& task : due) {
      // Caught for each task, so a throwing handler does not stop the others due in this frame.
      try {
        task.run();
      } catch (const std::exception& e) {
        Log::Exception(e, "MAX event handler");
      }
    }
  }

 private:
  struct Task {
    double due;
    std::int64_t frame;
    std::uint64_t order;
    std::function<void()> run;
  };
  std::vector<Task> tasks_;
  std::uint64_t next_order_ = 0;
};

MaxSimService& Sim() { return Engine::Current().Service<MaxSimService>(); }

// Creates the unit on first use. The format follows the latest call and decides which event group
// its later events go to; the ad's identifier and format name are written only once.
UnitState& Unit(const std::string& id, Format format) {
  UnitState& u = Sim().units[id];
  u.format = format;
  if (u.ad.AdUnitIdentifier.empty()) {
    u.ad.AdUnitIdentifier = id;
    u.ad.AdFormat = FormatName(format);
  }
  return u;
}

MaxLoadOutcome DrawOutcome(UnitState& u) {
  const MaxSimulator::Settings& s = Sim().settings;
  switch (s.mode) {
    case MaxSimulator::Mode::Empty:
      return MaxLoadOutcome::Error(MaxErrorCode::NoFill, "No Fill");
    case MaxSimulator::Mode::Fail:
      // Odd draws fail and even ones fall through to a fill: loads 1 and 3 give a network error, 2
      // and 4 an ad. The fills let a caller get as far as the display failure that Show gives in
      // this mode.
      if (++u.failModeDraws % 2 == 1)
        return MaxLoadOutcome::Error(MaxErrorCode::NetworkError, "The network could not be reached");
      [[fallthrough]];
    default: {
      std::uniform_real_distribution<double> revenue(s.minRevenue, s.maxRevenue);
      double value = revenue(Random::Generator());
      std::string network = "SimNet";
      // With an empty list, size() - 1 would wrap round to a huge index, so the default name
      // stays.
      if (!s.networks.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, s.networks.size() - 1);
        network = s.networks[pick(Random::Generator())];
      }
      return MaxLoadOutcome::Fill(value, network);
    }
  }
}

// Chooses the outcome of a waiting load; Load and ScriptLoad both call it. A scripted outcome wins
// in every mode. In Hold without one the load stays open until ScriptLoad calls again. The
// answerDue check makes one load use one outcome: a second one scripted meanwhile stays queued for
// the next load.
void Answer(const std::string& id) {
  UnitState& u = Sim().units[id];
  if (!u.loading || u.answerDue) return;
  MaxLoadOutcome outcome;
  if (!u.script.empty()) {
    outcome = u.script.front();
    u.script.pop_front();
  } else if (Sim().settings.mode == MaxSimulator::Mode::Hold) {
    return;
  } else {
    outcome = DrawOutcome(u);
  }
  u.answerDue = true;
  Sim().Post(Sim().settings.loadDelayMs, [id, outcome] {
    UnitState& unit = Sim().units[id];
    // Cleared before the events are raised, so a handler of a failed load can start the next one
    // at once.
    unit.loading = false;
    unit.answerDue = false;
    MaxAdEvents& events = Sim().EventsOf(unit.format);
    if (!outcome.fill) {
      events.OnAdLoadFailedEvent.Raise(id, outcome.error);
      return;
    }
    unit.ready = true;
    unit.ad.NetworkName = outcome.network;
    unit.ad.Revenue = outcome.revenue;
    unit.ad.RevenuePrecision = "exact";
    // loads cannot change while a load is in flight, so the number belongs to this load. It counts
    // failed loads too: a fill on the third load ends in "-creative-3".
    unit.ad.CreativeIdentifier = id + "-creative-" + std::to_string(unit.loads);
    unit.ad.NetworkPlacement = outcome.network + "-placement";
    unit.ad.WaterfallInfo = {"default", "", 100};
    events.OnAdLoadedEvent.Raise(id, unit.ad);
  });
}

void Load(const char* method, const std::string& id, Format format) {
  Sim().recorder.Record(method, {id});
  UnitState& u = Unit(id, format);
  // A unit holds one loaded ad. A repeated call is recorded but starts nothing and raises no
  // event; a unit whose ad is on screen may load its next one.
  if (u.loading || u.ready) return;
  u.loading = true;
  ++u.loads;
  Answer(id);
}

bool IsReady(const std::string& id) {
  // Looks up with find, since operator[] would add a unit just for being asked about.
  auto it = Sim().units.find(id);
  return it != Sim().units.end() && it->second.ready;
}

void Close(const std::string& id);

void DisplayFailed(const std::string& id, const UnitState& u, MaxErrorInfo error) {
  // Format and ad are copied now, so the event describes the unit as it was at the failed call,
  // whatever changes before the later frame.
  Sim().Post(0, [id, format = u.format, error, ad = u.ad] {
    Sim().EventsOf(format).OnAdDisplayFailedEvent.Raise(id, error, ad);
  });
}

void Show(const char* method, const std::string& id, Format format) {
  Sim().recorder.Record(method, {id});
  UnitState& u = Unit(id, format);
  if (!u.ready || u.showing) {
    return DisplayFailed(id, u,
                         u.showing ? MaxErrorInfo{MaxErrorCode::FullscreenAdAlreadyShowing, "An ad is on screen"}
                                   : MaxErrorInfo{MaxErrorCode::FullscreenAdNotReady, "No ad is ready"});
  }
  // Taken before the Fail check, so a failed display uses up the ad too and a new load is needed.
  u.ready = false;
  if (Sim().settings.mode == MaxSimulator::Mode::Fail) {
    return DisplayFailed(id, u, {MaxErrorCode::AdDisplayFailed, "The ad could not be displayed"});
  }
  // Set at once, not with the displayed event, so a second Show in the same frame is refused as
  // already showing.
  u.showing = true;
  Sim().Post(0, [id] {
    UnitState& unit = Sim().units[id];
    // A Hide or DisplayFail queued before this show runs first and may already have ended it.
    if (!unit.showing) return;
    // A full-screen ad takes the phone's foreground.
    Engine::Current().SetApplicationPaused(true);
    Sim().EventsOf(unit.format).OnAdDisplayedEvent.Raise(id, unit.ad);
    // The impression's revenue follows its display.
    if (unit.showing) Sim().EventsOf(unit.format).OnAdRevenuePaidEvent.Raise(id, unit.ad);
  });
  const double play = Sim().settings.playSeconds;
  // A negative play time leaves the ad on screen until Hide or DisplayFail.
  if (play < 0) return;
  const int playMs = static_cast<int>(play * 1000);
  if (format == Format::Rewarded) {
    // The reward comes 100 ms before the close: 1.5 s of play gives 1400 and 1500 ms. At 50 ms of
    // play it is clamped to 0. The showing check drops the reward if the ad has already gone, and
    // Reward posts its event one frame further on.
    Sim().Post(std::max(0, playMs - 100), [id] {
      if (Sim().units[id].showing) MaxSimulator::Reward(id);
    });
  }
  Sim().Post(playMs, [id] {
    if (Sim().units[id].showing) MaxSimulator::Hide(id);
  });
}

}  // namespace

// Found by the JSON library through argument-dependent lookup; the ordered type keeps the keys in
// this order.
void to_json(nlohmann::ordered_json& j, const MaxWaterfallInfo& w) {
  j = nlohmann::ordered_json{{"Name", w.Name}, {"TestName", w.TestName}, {"LatencyMillis", w.LatencyMillis}};
}

const char* MaxErrorCodeName(MaxErrorCode code) {
  switch (code) {
    case MaxErrorCode::Unspecified:
      return "Unspecified";
    case MaxErrorCode::NoFill:
      return "NoFill";
    case MaxErrorCode::AdLoadFailed:
      return "AdLoadFailed";
    case MaxErrorCode::AdDisplayFailed:
      return "AdDisplayFailed";
    case MaxErrorCode::NetworkError:
      return "NetworkError";
    case MaxErrorCode::NoNetwork:
      return "NoNetwork";
    case MaxErrorCode::FullscreenAdAlreadyShowing:
      return "FullscreenAdAlreadyShowing";
    case MaxErrorCode::FullscreenAdNotReady:
      return "FullscreenAdNotReady";
  }
  return "Unknown";
}

void MaxSdk::SetSdkKey(const std::string& key) { Sim().recorder.Record("setSdkKey", {key}); }
void MaxSdk::SetVerboseLogging(bool verbose) {
  Sim().recorder.Record("setVerboseLogging", {verbose ? "true" : "false"});
}

void MaxSdk::InitializeSdk() {
  Sim().recorder.Record("initializeSdk");
  // With holdInit on, the SDK stays uninitialized until CompleteInit is called from outside.
  if (Sim().settings.holdInit) return;
  MaxSimulator::CompleteInit();
}

bool MaxSdk::IsInitialized() { return Sim().initialized; }
VendorEvent<const MaxSdkConfiguration&>& MaxSdk::OnSdkInitializedEvent() { return Sim().onInitialized; }

void MaxSdk::ShowMediationDebugger() {
  Sim().recorder.Record("showMediationDebugger");
  ++Sim().debuggerOpens;
  Log::Info("[MAX] mediation debugger opened");
}

void MaxSdk::LoadRewardedAd(const std::string& unitId) { Load("loadRewardedAd", unitId, Format::Rewarded); }
bool MaxSdk::IsRewardedAdReady(const std::string& unitId) { return IsReady(unitId); }
// The two unnamed strings are ignored and do not appear in the record.
void MaxSdk::ShowRewardedAd(const std::string& unitId, const std::string&, const std::string&) {
  Show("showRewardedAd", unitId, Format::Rewarded);
}
void MaxSdk::LoadInterstitial(const std::string& unitId) { Load("loadInterstitial", unitId, Format::Interstitial); }
bool MaxSdk::IsInterstitialReady(const std::string& unitId) { return IsReady(unitId); }
void MaxSdk::ShowInterstitial(const std::string& unitId, const std::string&, const std::string&) {
  Show("showInterstitial", unitId, Format::Interstitial);
}
void MaxSdk::LoadAppOpenAd(const std::string& unitId) { Load("loadAppOpenAd", unitId, Format::AppOpen); }
bool MaxSdk::IsAppOpenAdReady(const std::string& unitId) { return IsReady(unitId); }
void MaxSdk::ShowAppOpenAd(const std::string& unitId, const std::string&, const std::string&) {
  Show("showAppOpenAd", unitId, Format::AppOpen);
}
// Recorded only; no unit state changes and no event follows.
void MaxSdk::HideBanner(const std::string& unitId) { Sim().recorder.Record("hideBanner", {unitId}); }

// One group serves all units of a format, so handlers tell them apart by the id they receive.
MaxAdEvents& MaxSdk::Rewarded() { return Sim().EventsOf(Format::Rewarded); }
MaxAdEvents& MaxSdk::Interstitial() { return Sim().EventsOf(Format::Interstitial); }
MaxAdEvents& MaxSdk::AppOpen() { return Sim().EventsOf(Format::AppOpen); }
MaxAdEvents& MaxSdk::Banner() { return Sim().EventsOf(Format::Banner); }

MaxSimulator::Settings& MaxSimulator::settings() { return Sim().settings; }

// Works before or after the load. Without a waiting load the outcome stays queued, and Answer
// takes it when Load is called.
void MaxSimulator::ScriptLoad(const std::string& unitId, MaxLoadOutcome outcome) {
  Sim().units[unitId].script.push_back(std::move(outcome));
  Answer(unitId);
}

void MaxSimulator::CompleteInit() {
  Sim().Post(0, [] {
    // Set before the event, so handlers already see IsInitialized() return true; right after
    // InitializeSdk it is not yet set.
    Sim().initialized = true;
    Sim().onInitialized.Raise(MaxSdkConfiguration{true, "US"});
  });
}

void MaxSimulator::Click(const std::string& unitId) {
  Sim().Post(0, [unitId] {
    UnitState& u = Sim().units[unitId];
    Sim().EventsOf(u.format).OnAdClickedEvent.Raise(unitId, u.ad);
  });
}

// Raised whether or not the unit is showing; the automatic reward in Show makes that check itself.
void MaxSimulator::Reward(const std::string& unitId, const std::string& label, int amount) {
  Sim().Post(0, [unitId, label, amount] {
    UnitState& u = Sim().units[unitId];
    Sim().EventsOf(u.format).OnAdReceivedRewardEvent.Raise(unitId, MaxReward{label, amount}, u.ad);
  });
}

void MaxSimulator::Hide(const std::string& unitId) { Close(unitId); }

void MaxSimulator::DisplayFail(const std::string& unitId, MaxErrorInfo error) {
  Sim().Post(0, [unitId, error] {
    UnitState& u = Sim().units[unitId];
    const bool wasShowing = u.showing;
    u.showing = false;
    u.ready = false;
    // Only an ad that was showing lifts the pause, so failing an idle unit does not resume the
    // application.
    if (wasShowing) Engine::Current().SetApplicationPaused(false);
    Sim().EventsOf(u.format).OnAdDisplayFailedEvent.Raise(unitId, error, u.ad);
  });
}

void MaxSimulator::RevenuePaid(const std::string& unitId) {
  Sim().Post(0, [unitId] {
    UnitState& u = Sim().units[unitId];
    Sim().EventsOf(u.format).OnAdRevenuePaidEvent.Raise(unitId, u.ad);
  });
}

bool MaxSimulator::IsShowing(const std::string& unitId) {
  auto it = Sim().units.find(unitId);
  return it != Sim().units.end() && it->second.showing;
}
bool MaxSimulator::IsLoading(const std::string& unitId) {
  auto it = Sim().units.find(unitId);
  return it != Sim().units.end() && it->second.loading;
}
int MaxSimulator::DebuggerOpens() { return Sim().debuggerOpens; }
CallRecorder& MaxSimulator::Recorder() { return Sim().recorder; }

namespace {

// Ends the show before raising the event, so a hidden handler finds the application resumed and
// can show the unit again if another ad is ready. The event is raised even for a unit that was not
// showing.
void Close(const std::string& id) {
  Sim().Post(0, [id] {
    UnitState& u = Sim().units[id];
    const bool wasShowing = u.showing;
    u.showing = false;
    if (wasShowing) Engine::Current().SetApplicationPaused(false);
    Sim().EventsOf(u.format).OnAdHiddenEvent.Raise(id, u.ad);
  });
}

}  // namespace

}  // namespace engine

/*
 * Simulates ad loading and showing by slot, driven by settings and scripted outcomes. A load takes
 * a new serial and then its outcome from the slot's script, from a draw by mode, or, in hold mode,
 * from a later ScriptLoad. Listener calls are posted to one thread through Deliver, and the posted
 * steps touch only the ad, never the maps and settings here, which have no lock. The ad fields
 * that both sides change are guarded by the ad's mutex.
 */
#include "engine/vendor/BigoSdk.h"

#include <deque>
#include <map>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/routine/VendorThread.h"

namespace engine {
namespace {

struct BigoState : EngineService {
  CallRecorder recorder;
  VendorEvent<> finished;
  bool initialized = false;
  bool hold = false;
  BigoSimulator::Settings settings;
  // Weak, so that the simulator does not keep ads alive. Creating a second ad for a slot makes the
  // slot refer to the newer one.
  std::map<std::string, std::weak_ptr<BigoAd>> ads;
  std::map<std::string, std::deque<BigoLoadOutcome>> scripts;
  std::map<std::string, int> failModeDraws;  // per slot
  VendorThread thread;                       // last: stopped before the ads it holds go
};

BigoState& State() { return Engine::Current().Service<BigoState>(); }

const char* FormatName(BigoAdFormat format) {
  switch (format) {
    case BigoAdFormat::Splash:
      return "splash";
    case BigoAdFormat::Interstitial:
      return "interstitial";
    case BigoAdFormat::Rewarded:
      return "rewarded";
  }
  return "";
}

BigoLoadOutcome DrawOutcome(const std::string& slotId) {
  const BigoSimulator::Settings& s = State().settings;
  switch (s.mode) {
    case BigoSimulator::Mode::Empty:
      return BigoLoadOutcome::Error(BigoSimulator::kNoFillCode, "no fill");
    case BigoSimulator::Mode::Fail:
      // Counted per slot, so a new ad object for the slot continues the sequence: draw 1 is odd
      // and fails, draw 2 falls through to a fill, draw 3 fails again. Scripted outcomes do not
      // advance it.
      if (++State().failModeDraws[slotId] % 2 == 1)
        return BigoLoadOutcome::Error(BigoSimulator::kNetworkErrorCode, "network unreachable");
      [[fallthrough]];
    default: {
      std::uniform_real_distribution<double> price(s.minPrice, s.maxPrice);
      // Uses the engine's generator, so a seeded run repeats its prices. Empty and failing draws
      // take nothing from it.
      return BigoLoadOutcome::Fill(price(Random::Generator()));
    }
  }
}

std::shared_ptr<BigoAd> AdOf(const std::string& slotId) {
  auto it = State().ads.find(slotId);
  // Uses find rather than indexing, so asking about an unknown slot adds no entry. Null means an
  // unknown slot or an ad already gone.
  return it == State().ads.end() ? nullptr : it->second.lock();
}

// Calls one of the ad's handlers on the Bigo thread; the task keeps the ad.
template <class F>
void Deliver(const std::shared_ptr<BigoAd>& ad, int delayMs, F step) {
  // Lets simulator calls for a slot without a living ad do nothing.
  if (!ad) return;
  State().thread.Post(delayMs, [ad, step] { step(*ad); });
}

}  // namespace

struct BigoAdAccess {
  static void Answer(const std::shared_ptr<BigoAd>& ad, int serial, const BigoLoadOutcome& outcome, int delayMs) {
    {
      std::lock_guard lock(ad->mutex_);
      // Cleared when the answer is posted, not when it arrives. During the delay a further
      // ScriptLoad therefore queues for the next load instead of answering this one twice.
      ad->unanswered_ = 0;
    }
    Deliver(ad, delayMs, [serial, outcome](BigoAd& a) {
      {
        std::lock_guard lock(a.mutex_);
        // Example: load 1 is waiting for its answer when Load runs again and sets the serial to 2;
        // answer 1 then finds 1 != 2 and is dropped without a listener call.
        if (serial != a.loadSerial_) return;  // a later load replaced it
        a.loaded_ = outcome.fill;
        a.bid_ = outcome.bidPrice;
      }
      // Listeners run after the lock is released, because a handler may call Load or GetBid, which
      // lock the same non-recursive mutex.
      if (outcome.fill) {
        if (a.listener_.onLoaded) a.listener_.onLoaded();
      } else if (a.listener_.onLoadFailed) {
        a.listener_.onLoadFailed(outcome.code, outcome.message);
      }
    });
  }
  // The latest load while nothing answers it yet; 0 when none.
  static int Waiting(BigoAd& ad) {
    std::lock_guard lock(ad.mutex_);
    return ad.unanswered_;
  }
  static void SetShowing(BigoAd& ad, bool showing) {
    std::lock_guard lock(ad.mutex_);
    ad.showing_ = showing;
  }
};

void BigoSdk::Initialize(const BigoSdkConfig& config) {
  State().recorder.Record(
      "initialize", {config.appId, config.debugLog ? "true" : "false", nlohmann::ordered_json(config.extras).dump()});
  if (!State().hold) FinishInitialization();
}

bool BigoSdk::IsInitialized() { return State().initialized; }
VendorEvent<>& BigoSdk::OnInitializationFinished() { return State().finished; }
bool& BigoSdk::HoldInitialization() { return State().hold; }

void BigoSdk::FinishInitialization() {
  MainThreadQueue::Enqueue([] {
    // Set before the event is raised, so its handlers already see the SDK as initialized.
    State().initialized = true;
    State().finished.Raise();
  });
}

CallRecorder& BigoSdk::Recorder() { return State().recorder; }

std::shared_ptr<BigoAd> BigoAd::Create(BigoAdFormat format, std::string slotId) {
  auto ad = std::make_shared<BigoAd>(format, slotId);
  State().ads[slotId] = ad;
  State().recorder.Record("create", {FormatName(format), slotId});
  return ad;
}

void BigoAd::SetListener(BigoAdListener listener) { listener_ = std::move(listener); }

void BigoAd::Load() {
  State().recorder.Record("load", {slotId_});
  int serial;
  {
    std::lock_guard lock(mutex_);
    // The new serial makes earlier answers stale, and the previous ad and bid are dropped at once,
    // not when the new answer comes.
    serial = ++loadSerial_;
    unanswered_ = serial;
    loaded_ = false;
    bid_.reset();
  }
  // The script goes before the mode: each load takes one queued outcome, even in Fill or Empty. In
  // Hold with nothing queued, the load stays open with its serial in unanswered_.
  auto& script = State().scripts[slotId_];
  if (!script.empty()) {
    BigoLoadOutcome outcome = script.front();
    script.pop_front();
    BigoAdAccess::Answer(shared_from_this(), serial, outcome, State().settings.loadDelayMs);
  } else if (State().settings.mode != BigoSimulator::Mode::Hold) {
    BigoAdAccess::Answer(shared_from_this(), serial, DrawOutcome(slotId_), State().settings.loadDelayMs);
  }
}

void BigoAd::Show() {
  State().recorder.Record("show", {slotId_});
  const bool failing = State().settings.mode == BigoSimulator::Mode::Fail;
  bool ready;
  {
    std::lock_guard lock(mutex_);
    // Read and cleared under one lock, so an ad cannot be shown twice. A show that fails to render
    // uses up the ad as well.
    ready = loaded_;
    loaded_ = false;  // an ad shows once
    showing_ = ready && !failing;
  }
  auto self = shared_from_this();
  if (!ready || failing) {
    // An unloaded ad reports no fill in every mode; the render error needs a loaded ad in Fail
    // mode.
    const int code = ready ? BigoSimulator::kShowErrorCode : BigoSimulator::kNoFillCode;
    const std::string message = ready ? "the ad failed to render" : "no ad to show";
    Deliver(self, 0, [code, message](BigoAd& a) {
      if (a.listener_.onError) a.listener_.onError(code, message);
    });
    return;
  }
  const double play = State().settings.playSeconds;
  // With a negative play time the ad stays on screen and even onShown waits for the simulator to
  // call Shown.
  if (play < 0) return;
  BigoSimulator::Shown(slotId_);
  const int end = static_cast<int>(play * 1000);
  if (format_ == BigoAdFormat::Rewarded) {
    // A play time of 5 s gives the reward at 4800 ms and the dismissal at 5000. At 0.1 s the
    // reward time would be -100, so it is raised to 0 and still precedes the dismissal at 100.
    Deliver(self, std::max(0, end - 200), [](BigoAd& a) {
      if (a.listener_.onRewarded) a.listener_.onRewarded();
    });
  }
  Deliver(self, end, [](BigoAd& a) {
    // Cleared first, so IsShowing is already false inside the dismissal handler.
    BigoAdAccess::SetShowing(a, false);
    if (a.listener_.onDismissed) a.listener_.onDismissed();
  });
}

bool BigoAd::IsExpired() const {
  std::lock_guard lock(mutex_);
  return !loaded_;
}

void BigoAd::DestroyAd() {
  State().recorder.Record("destroyAd", {slotId_});
  std::lock_guard lock(mutex_);
  loaded_ = false;
  bid_.reset();
}

std::optional<BigoBid> BigoAd::GetBid() const {
  std::lock_guard lock(mutex_);
  // Both checks are needed: Show and Expire clear loaded_ but leave bid_ in place, and a filled ad
  // may have no bid.
  if (!loaded_ || !bid_) return std::nullopt;
  return BigoBid(*bid_);
}

BigoSimulator::Settings& BigoSimulator::settings() { return State().settings; }

void BigoSimulator::ScriptLoad(const std::string& slotId, BigoLoadOutcome outcome) {
  auto ad = AdOf(slotId);
  // A load in flight in hold mode takes the answer at once.
  if (ad && State().settings.mode == Mode::Hold && State().scripts[slotId].empty()) {
    const int serial = BigoAdAccess::Waiting(*ad);
    if (serial > 0) {
      BigoAdAccess::Answer(ad, serial, outcome, State().settings.loadDelayMs);
      return;
    }
  }
  State().scripts[slotId].push_back(std::move(outcome));
}

void BigoSimulator::Shown(const std::string& slotId) {
  // Leaves showing_ alone, since Show sets it before anything is posted.
  Deliver(AdOf(slotId), 0, [](BigoAd& a) {
    if (a.listener_.onShown) a.listener_.onShown();
  });
}

void BigoSimulator::Click(const std::string& slotId) {
  Deliver(AdOf(slotId), 0, [](BigoAd& a) {
    if (a.listener_.onClicked) a.listener_.onClicked();
  });
}

void BigoSimulator::Reward(const std::string& slotId) {
  Deliver(AdOf(slotId), 0, [](BigoAd& a) {
    if (a.listener_.onRewarded) a.listener_.onRewarded();
  });
}

void BigoSimulator::Dismiss(const std::string& slotId) {
  Deliver(AdOf(slotId), 0, [](BigoAd& a) {
    BigoAdAccess::SetShowing(a, false);
    if (a.listener_.onDismissed) a.listener_.onDismissed();
  });
}

void BigoSimulator::ShowError(const std::string& slotId, int code, const std::string& message) {
  Deliver(AdOf(slotId), 0, [code, message](BigoAd& a) {
    BigoAdAccess::SetShowing(a, false);
    if (a.listener_.onError) a.listener_.onError(code, message);
  });
}

void BigoSimulator::Expire(const std::string& slotId) {
  if (auto ad = AdOf(slotId)) {
    std::lock_guard lock(ad->mutex_);
    // Takes effect at once on the calling thread, and no listener is told.
    ad->loaded_ = false;
  }
}

bool BigoSimulator::IsShowing(const std::string& slotId) {
  auto ad = AdOf(slotId);
  if (!ad) return false;
  std::lock_guard lock(ad->mutex_);
  return ad->showing_;
}

bool BigoSimulator::WaitIdle(std::chrono::milliseconds timeout) { return State().thread.WaitIdle(timeout); }

}  // namespace engine

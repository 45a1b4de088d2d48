#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/vendor/CallRecorder.h"
#include "engine/vendor/VendorEvent.h"

namespace engine {

struct BigoSdkConfig {
  std::string appId;
  bool debugLog = false;
  nlohmann::ordered_map<std::string, std::string> extras;
};

// The start-up side of the Bigo ad SDK stand-in. Initialize is recorded as
//   initialize(appId, debugLog, {"extra":"value"})
// and finishes in a later frame (or on FinishInitialization when held), on
// the main thread. State resets with every engine.
class BigoSdk {
 public:
  static void Initialize(const BigoSdkConfig& config);
  static bool IsInitialized();
  static VendorEvent<>& OnInitializationFinished();

  // For tests.
  static bool& HoldInitialization();
  static void FinishInitialization();
  static CallRecorder& Recorder();
};

enum class BigoAdFormat { Splash, Interstitial, Rewarded };

// The loaded ad's bid; the price is per thousand impressions.
class BigoBid {
 public:
  explicit BigoBid(double price) : price_(price) {}
  double GetPrice() const { return price_; }

 private:
  double price_;
};

// What an ad object tells; every handler is called on the Bigo thread.
// onRewarded only for a rewarded ad.
struct BigoAdListener {
  std::function<void()> onLoaded;
  std::function<void(int code, const std::string& message)> onLoadFailed;
  std::function<void()> onShown;
  std::function<void()> onClicked;
  std::function<void()> onDismissed;
  std::function<void(int code, const std::string& message)> onError;
  std::function<void()> onRewarded;
};

// One ad object of a format and slot; it holds at most one ad. Nothing
// loaded, a destroyed ad and a shown ad all read as expired. Calls from the
// main thread; each is recorded with the stand-in as
//   load(slot) show(slot) destroyAd(slot)
class BigoAd : public std::enable_shared_from_this<BigoAd> {
 public:
  static std::shared_ptr<BigoAd> Create(BigoAdFormat format, std::string slotId);
  BigoAd(BigoAdFormat format, std::string slotId) : format_(format), slotId_(std::move(slotId)) {}

  // Before the first load.
  void SetListener(BigoAdListener listener);
  void Load();
  void Show();
  bool IsExpired() const;
  void DestroyAd();
  std::optional<BigoBid> GetBid() const;
  const std::string& slotId() const { return slotId_; }
  BigoAdFormat format() const { return format_; }

 private:
  friend class BigoSimulator;
  friend struct BigoAdAccess;
  const BigoAdFormat format_;
  const std::string slotId_;
  BigoAdListener listener_;
  mutable std::mutex mutex_;
  int loadSerial_ = 0;  // a load answers only while it is the latest
  int unanswered_ = 0;
  bool loaded_ = false;
  bool showing_ = false;
  std::optional<double> bid_;
};

// How a load is answered: an ad with an optional bid, or an error.
struct BigoLoadOutcome {
  bool fill = true;
  std::optional<double> bidPrice;
  int code = 0;
  std::string message;

  static BigoLoadOutcome Fill(std::optional<double> bidPrice) { return {true, bidPrice, 0, ""}; }
  static BigoLoadOutcome Error(int code, std::string message) {
    return {false, std::nullopt, code, std::move(message)};
  }
};

// The test and program side of the ad objects. Every answer and every step
// of a show is delivered on the Bigo thread, in order. Reset with every
// engine.
class BigoSimulator {
 public:
  enum class Mode {
    Hold,   // a load stays in flight until ScriptLoad answers it
    Fill,   // a load fills with a bid drawn from the engine's generator
    Empty,  // a load answers no fill
    // An ad object's loads fail with a network error and fill in turn, the
    // first failing; an ad that filled fails with an error when shown.
    Fail,
  };
  struct Settings {
    Mode mode = Mode::Hold;
    int loadDelayMs = 0;
    // Per thousand impressions.
    double minPrice = 0.5;
    double maxPrice = 40;
    // At or above 0: a shown ad plays this long, a rewarded one pays just
    // before the end, then it closes. Below 0: it stays until Dismiss.
    double playSeconds = -1;
  };
  static constexpr int kNoFillCode = 1001;
  static constexpr int kNetworkErrorCode = 1002;
  static constexpr int kShowErrorCode = 1003;

  static Settings& settings();
  // The answer to the slot's next load; answers a load in flight at once.
  static void ScriptLoad(const std::string& slotId, BigoLoadOutcome outcome);
  // What the player and the network do to the slot's ad on screen.
  static void Shown(const std::string& slotId);
  static void Click(const std::string& slotId);
  static void Reward(const std::string& slotId);
  static void Dismiss(const std::string& slotId);
  static void ShowError(const std::string& slotId, int code, const std::string& message);
  static void Expire(const std::string& slotId);
  static bool IsShowing(const std::string& slotId);
  // A bounded wait until the Bigo thread has delivered everything due.
  static bool WaitIdle(std::chrono::milliseconds timeout);
};

}  // namespace engine

#pragma once
#include <string>

#include "engine/native/JavaValue.h"

namespace engine {

// The NetMarvel library's Java side on the simulated phone: its static
// utility class and the maker's two adapters with their listener interface.
namespace netmarvel {
inline constexpr char kUtilsClass[] = "com.netmarvel.ads.NMAdUtils";
inline constexpr char kInterstitialAdapter[] = "com.QOR.TAV.QOR.QORInterstitiaAdapter";
inline constexpr char kVideoAdapter[] = "com.QOR.TAV.QOR.QORVideoAdapter";
inline constexpr char kListenerInterface[] = "com.QOR.TAV.QOR.QORAdListener";
// The scene object the library's by-name messages go to.
inline constexpr char kMessageObject[] = "ImpController";
}  // namespace netmarvel

// How an adapter's load is answered.
struct NetMarvelLoadOutcome {
  bool fill = true;
  double ecpm = 0;
  int code = 0;
  std::string message;

  static NetMarvelLoadOutcome Fill(double ecpm) { return {true, ecpm, 0, ""}; }
  static NetMarvelLoadOutcome Error(int code, std::string message) { return {false, 0, code, std::move(message)}; }
};

// The test and program side of the adapters. Every adapter of a placement
// is kept in the order made; the steps below act on the newest, and each
// listener call comes from the native thread. Per adapter: load gives one
// onAdLoaded or onAdLoadFailed; show gives onAdShow or onAdShowFailed, then
// clicks, at most one onReward, and onAdClosed. A null listener is fine.
// The library's messages to "ImpController" are delivered on the main
// thread. Reset with every engine.
class NetMarvelSimulator {
 public:
  // Hold: a load waits for ScriptLoad. Fill: it fills with an eCPM drawn
  // from the engine's generator. Empty: no fill. Fail: a placement's loads
  // fail with a network error and fill in turn, the first failing, and an ad
  // that filled fails when shown.
  enum class Mode { Hold, Fill, Empty, Fail };
  struct Settings {
    Mode mode = Mode::Hold;
    int loadDelayMs = 0;
    double minEcpm = 0.5;
    double maxEcpm = 40;
    // At or above 0: a shown ad plays this long, a rewarded one pays just
    // before the end, then it closes. Below 0: it stays until Close.
    double playSeconds = -1;
    // The adapters' classes are missing from the app: constructing throws.
    bool adaptersMissing = false;
    bool interactiveReady = false;
  };
  static constexpr int kNoFillCode = 204;
  static constexpr int kNetworkErrorCode = 500;
  static constexpr int kShowFailedCode = 501;

  static Settings& settings();
  // The next load of the placement's newest adapter; answers one in flight.
  static void ScriptLoad(const std::string& placementId, NetMarvelLoadOutcome outcome);
  // Answers the load of the placement's adapter made index-th (from 0).
  static void AnswerLoad(const std::string& placementId, int index, NetMarvelLoadOutcome outcome);
  static int AdapterCount(const std::string& placementId);
  static void Shown(const std::string& placementId);
  static void Click(const std::string& placementId);
  static void Reward(const std::string& placementId);
  static void Close(const std::string& placementId);
  static void ShowFailed(const std::string& placementId, int code, const std::string& message);
  // A by-name message of the library, sent from the native thread.
  static void SendMessage(const std::string& method, const std::string& text);

  // Defines the classes in the simulated Java world; the app that ships
  // them hands this to AndroidJavaRuntime::AddInstaller.
  static void Install();
};

}  // namespace engine

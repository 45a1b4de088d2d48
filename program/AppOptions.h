#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "features/withdraw/WithdrawRecords.h"

namespace zemora {

// The phone's screen in portrait, as the device facts report it; taps land on it.
inline constexpr int kScreenWidth = 1080;
inline constexpr int kScreenHeight = 2400;

// A pointer press at a screen point at a game time, from --tap X,Y@T.
struct ScheduledTap {
  engine::Vector2 screen;
  float at_seconds = 0;
};

// How the simulated ad networks answer a load.
enum class AdFill { Fill, Empty, Fail };

// A picture of the frame at a game time, from --screenshot T:FILE.png.
struct ScheduledScreenshot {
  float at_seconds = 0;
  std::string path;
};

// The test account autoplay types into the payout form, from --payout-account TYPE:ACCOUNT.
struct PayoutAccount {
  WithdrawAccountType type = WithdrawAccountType::PayPal;
  std::string account = "autoplay.player@example.com";
};

// The zemora program's command line.
struct AppOptions {
  bool headless = false;
  std::optional<double> seconds;
  std::optional<std::int64_t> frames;
  // Unset: a fresh seed each run, as a player expects a new board.
  std::optional<std::uint32_t> seed;
  std::string data_dir;
  std::string assets_dir;
  // The SDK's service address in place of the configuration resource's; empty: the resource's.
  std::string server_url;
  engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
  std::vector<ScheduledTap> taps;
  std::optional<float> autoplay_seconds;
  // Whether the device reports a network; unset: it does.
  std::optional<bool> network;
  AdFill ads = AdFill::Fill;
  PayoutAccount payout_account;
  bool window = false;
  std::vector<ScheduledScreenshot> screenshots;
  // "demo": the SDK test scene instead of the game.
  std::string scene;
  bool help = false;
};

// Parses argv; on a bad option returns nothing and sets error to what is
// wrong. Numbers must be finite and in their range, the service address an
// http or https address with a host. The folders are CheckRunFolders' to check.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);
const char* AppUsage();

}  // namespace zemora

#include "program/AppOptions.h"

#include <charconv>

namespace zemora {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseTap(const std::string& text, ScheduledTap& tap) {
  auto comma = text.find(',');
  auto at = text.find('@');
  if (comma == std::string::npos || at == std::string::npos || at < comma) return false;
  float x = 0, y = 0, t = 0;
  if (!ParseNumber(text.substr(0, comma), x) || !ParseNumber(text.substr(comma + 1, at - comma - 1), y) ||
      !ParseNumber(text.substr(at + 1), t) || t < 0) {
    return false;
  }
  tap = {{x, y}, t};
  return true;
}

bool ParseScreenshot(const std::string& text, ScheduledScreenshot& shot) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return false;
  float t = 0;
  if (!ParseNumber(text.substr(0, colon), t) || t < 0) return false;
  shot = {t, text.substr(colon + 1)};
  return true;
}

// TYPE is a payout method's member name ("PayPal", "Pix").
bool ParsePayoutAccount(const std::string& text, PayoutAccount& out) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return false;
  auto type = ParseEnumName<WithdrawAccountType>(text.substr(0, colon));
  if (!type || *type == WithdrawAccountType::None) return false;
  out = {*type, text.substr(colon + 1)};
  return true;
}

}  // namespace

const char* AppUsage() {
  return "usage: zemora [--headless | --window] [--seconds S | --frames N] [--seed N] [--data-dir DIR]\n"
         "              [--platform android|iphone|editor|other] [--tap X,Y@T]... [--autoplay S]\n"
         "              [--screenshot T:FILE.png]... [--assets DIR] [--server-url URL] [--network on|off]\n"
         "              [--ads fill|empty|fail] [--payout-account TYPE:ACCOUNT] [--scene demo] [--help]\n"
         "  --headless     run on a fixed 1/60 s step, up to 8 times faster than real time\n"
         "                 (the default without a display)\n"
         "  --window       show the game in a window, on the real clock; the mouse is the finger\n"
         "  --seconds S    stop after S seconds of game time\n"
         "  --frames N     stop after N frames\n"
         "  --seed N       seed of the random generator (default: a new one each run, logged)\n"
         "  --data-dir DIR settings store and caches; a second run with the same folder resumes\n"
         "  --platform P   the platform identity the system sees (default android)\n"
         "  --tap X,Y@T    press the pointer at screen point X,Y at game time T (repeatable)\n"
         "  --autoplay S   every S seconds, press where a player would\n"
         "  --screenshot T:FILE.png  write the frame at game time T as a PNG (repeatable)\n"
         "  --assets DIR   folder holding DefaultPackage/ and Resources/ (default: beside the program)\n"
         "  --server-url U the SDK's service address (default: serverUrl of Resources/QORConfig.json)\n"
         "  --network M    on: the device reports a network (the default); off: none, as in flight mode\n"
         "  --ads A        the simulated ad networks fill (default), have no fill, or fail\n"
         "  --payout-account TYPE:ACCOUNT  the account autoplay enters on the payout form\n"
         "                 (default PayPal:autoplay.player@example.com)\n"

         "  --scene demo   open the SDK test scene, one button per facade call, instead of the game\n";
}

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--screenshot") {
      ScheduledScreenshot shot;
      if (!value(v) || !ParseScreenshot(v, shot))
        return error.empty() ? (error = "bad --screenshot (want T:FILE.png): " + v, std::nullopt) : std::nullopt;
      o.screenshots.push_back(shot);
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v) || !ParseNumber(v, s) || s <= 0)
        return error.empty() ? (error = "bad --seconds", std::nullopt) : std::nullopt;
      o.seconds = s;
    } else if (a == "--frames") {
      std::int64_t n = 0;
      if (!value(v) || !ParseNumber(v, n) || n <= 0)
        return error.empty() ? (error = "bad --frames", std::nullopt) : std::nullopt;
      o.frames = n;
    } else if (a == "--seed") {
      std::uint32_t seed = 0;
      if (!value(v) || !ParseNumber(v, seed))
        return error.empty() ? (error = "bad --seed", std::nullopt) : std::nullopt;
      o.seed = seed;
    } else if (a == "--data-dir") {
      if (!value(o.data_dir)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(o.assets_dir)) return std::nullopt;
    } else if (a == "--server-url") {
      if (!value(o.server_url)) return std::nullopt;
    } else if (a == "--platform") {
      if (!value(v) || !engine::Application::ParsePlatform(v, o.platform)) {
        return error.empty() ? (error = "bad --platform: " + v, std::nullopt) : std::nullopt;
      }
    } else if (a == "--tap") {
      ScheduledTap tap;
      if (!value(v) || !ParseTap(v, tap))
        return error.empty() ? (error = "bad --tap (want X,Y@T): " + v, std::nullopt) : std::nullopt;
      o.taps.push_back(tap);
    } else if (a == "--autoplay") {
      float s = 0;
      if (!value(v) || !ParseNumber(v, s) || s <= 0)
        return error.empty() ? (error = "bad --autoplay", std::nullopt) : std::nullopt;
      o.autoplay_seconds = s;
    } else if (a == "--network") {
      if (!value(v) || (v != "on" && v != "off")) {
        return error.empty() ? (error = "bad --network (want on or off): " + v, std::nullopt) : std::nullopt;
      }
      o.network = v == "on";
    } else if (a == "--ads") {
      if (!value(v)) return std::nullopt;
      if (v == "fill") {
        o.ads = AdFill::Fill;
      } else if (v == "empty") {
        o.ads = AdFill::Empty;
      } else if (v == "fail") {
        o.ads = AdFill::Fail;
      } else {
        error = "bad --ads (want fill, empty or fail): " + v;
        return std::nullopt;
      }
    } else if (a == "--payout-account") {
      if (!value(v) || !ParsePayoutAccount(v, o.payout_account))
        return error.empty() ? (error = "bad --payout-account (want TYPE:ACCOUNT): " + v, std::nullopt) : std::nullopt;
    } else if (a == "--scene") {
      if (!value(v) || v != "demo")
        return error.empty() ? (error = "bad --scene (want demo)", std::nullopt) : std::nullopt;
      o.scene = v;
    } else {
      error = "unknown option: " + a;
      return std::nullopt;
    }
  }
  if (o.headless && o.window) {
    error = "--headless and --window exclude each other";
    return std::nullopt;
  }
  if (o.seconds && o.frames) {
    error = "--seconds and --frames exclude each other";
    return std::nullopt;
  }
  return o;
}

}  // namespace zemora

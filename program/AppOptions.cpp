/*
 * Turns the program's arguments into an AppOptions, or into one error text. ParseAppOptions walks
 * the list, finds each name in the kRules table and calls the row's function, which checks the
 * value and writes it into the options. An empty string from such a function means success, and
 * the first text that is not empty ends the parsing. Conflicts between options are looked at last,
 * when the whole line has been read.
 */
#include "program/AppOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "program/ServiceAddress.h"

namespace zemora {
namespace {

// Game times (a run's length, the moment of a tap or a picture, autoplay's
// pace) stay within a year: far beyond any run, and a run's length in frames
// must fit its counter.
constexpr double kMaxGameSeconds = 365.0 * 24 * 60 * 60;
// Keep the number in step with kMaxGameSeconds: 365 * 24 * 60 * 60 is 31536000.
constexpr const char* kGameTimeRange = "at most 31536000 (a year)";

// The whole text as a number; a floating one must also be finite.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  // from_chars takes no leading space or plus sign and does not depend on the locale. It stops at
  // the first character that does not fit, so "12s" reads as 12 with ptr short of end and is
  // turned down; an empty text fails through ec.
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  if (ec != std::errc() || ptr != end) return false;
  // from_chars accepts "inf" and "nan" as floating values, so they have to be refused separately.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

// A game time from 0 (or above 0) up to kMaxGameSeconds.
template <class T>
bool ParseGameTime(std::string_view text, T& out, bool zero_allowed) {
  if (!ParseNumber(text, out)) return false;
  // zero_allowed separates a moment, which may be the very start at 0, from a length or an
  // interval, which must be above 0.
  return (zero_allowed ? out >= 0 : out > 0) && out <= kMaxGameSeconds;
}

// The quotes keep an empty value visible in the message.
std::string Bad(std::string_view option, std::string_view value, std::string_view want) {
  return "bad " + std::string(option) + " \"" + std::string(value) + "\": want " + std::string(want);
}

std::string Seconds(AppOptions& o, const std::string& v) {
  double s = 0;
  if (!ParseGameTime(v, s, false)) return Bad("--seconds", v, std::string("seconds above 0, ") + kGameTimeRange);
  o.seconds = s;
  return {};
}

std::string Frames(AppOptions& o, const std::string& v) {
  std::int64_t n = 0;
  // Reading into an integer stops at a decimal point, so "1.5" is rejected instead of rounded, and
  // a number too large for 64 bits fails as out of range.
  if (!ParseNumber(v, n) || n <= 0) return Bad("--frames", v, "a whole number of frames above 0");
  o.frames = n;
  return {};
}

std::string Seed(AppOptions& o, const std::string& v) {
  std::uint32_t seed = 0;
  // The unsigned type does the range check: "-1" and "4294967296" both fail to parse.
  if (!ParseNumber(v, seed)) return Bad("--seed", v, "a whole number from 0 to 4294967295");
  o.seed = seed;
  return {};
}

std::string Folder(const char* option, std::string& out, const std::string& v) {
  if (v.empty()) return Bad(option, v, "a folder");
  out = v;
  return {};
}

// The address itself stays out of the message: it may hold a password.
std::string ServerUrl(AppOptions& o, const std::string& v) {
  if (auto problem = ServiceAddressProblem(v); !problem.empty()) {
    return "bad --server-url: " + problem + " (want http://HOST[:PORT][/PATH] or https://...)";
  }
  o.server_url = v;
  return {};
}

std::string Platform(AppOptions& o, const std::string& v) {
  if (!engine::Application::ParsePlatform(v, o.platform))
    return Bad("--platform", v, "android, iphone, editor or other");
  return {};
}

// X,Y@T: a point on the screen at a game time.
std::string Tap(AppOptions& o, const std::string& v) {
  const auto comma = v.find(',');
  const auto at = v.find('@');
  float x = 0, y = 0, t = 0;
  const bool read = comma != std::string::npos && at != std::string::npos && comma < at &&
                    ParseNumber(std::string_view(v).substr(0, comma), x) &&
                    ParseNumber(std::string_view(v).substr(comma + 1, at - comma - 1), y) &&
                    ParseGameTime(std::string_view(v).substr(at + 1), t, true);
  // The upper bounds are exclusive: an X of 1079.5 is still on the screen, 1080 is not.
  if (!read || x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) {
    return Bad("--tap", v,
               "X,Y@T with X from 0 below " + std::to_string(kScreenWidth) + ", Y from 0 below " +
                   std::to_string(kScreenHeight) + " and T from 0, " + kGameTimeRange);
  }
  // Repeated taps add up in the order given, which need not be the order of their times.
  o.taps.push_back({{x, y}, t});
  return {};
}

std::string Autoplay(AppOptions& o, const std::string& v) {
  float s = 0;
  if (!ParseGameTime(v, s, false)) return Bad("--autoplay", v, std::string("seconds above 0, ") + kGameTimeRange);
  o.autoplay_seconds = s;
  return {};
}

std::string Network(AppOptions& o, const std::string& v) {
  if (v != "on" && v != "off") return Bad("--network", v, "on or off");
  // Both words set the optional, so an explicit "on" can be told from no option at all.
  o.network = v == "on";
  return {};
}

std::string Ads(AppOptions& o, const std::string& v) {
  if (v == "fill") {
    o.ads = AdFill::Fill;
  } else if (v == "empty") {
    o.ads = AdFill::Empty;
  } else if (v == "fail") {
    o.ads = AdFill::Fail;
  } else {
    return Bad("--ads", v, "fill, empty or fail");
  }
  return {};
}

// TYPE:ACCOUNT, TYPE a payout method's member name ("PayPal", "Pix").
std::string Payout(AppOptions& o, const std::string& v) {
  const auto colon = v.find(':');
  // Without a colon the type stays empty, and the test below stops before it reaches colon + 1,
  // which would wrap to 0. The split is at the first colon, so an account may hold more of them;
  // an empty account is refused.
  auto type = colon == std::string::npos ? std::nullopt : ParseEnumName<WithdrawAccountType>(v.substr(0, colon));
  if (!type || *type == WithdrawAccountType::None || colon + 1 >= v.size()) {
    return Bad("--payout-account", v, "TYPE:ACCOUNT with TYPE a payout method such as PayPal");
  }
  o.payout_account = {*type, v.substr(colon + 1)};
  return {};
}

std::string Scene(AppOptions& o, const std::string& v) {
  if (v != "demo") return Bad("--scene", v, "demo");
  o.scene = v;
  return {};
}

// T:FILE.png: a picture of the frame at a game time.
std::string Screenshot(AppOptions& o, const std::string& v) {
  const auto colon = v.find(':');
  float t = 0;
  // The first colon ends the time, so the path may contain colons itself: "2:C:/a.png" gives 2 and
  // "C:/a.png".
  if (colon == std::string::npos || colon + 1 >= v.size() ||
      !ParseGameTime(std::string_view(v).substr(0, colon), t, true)) {
    return Bad("--screenshot", v, std::string("T:FILE.png with T from 0, ") + kGameTimeRange);
  }
  o.screenshots.push_back({t, v.substr(colon + 1)});
  return {};
}

// One row per option: its name, whether a value follows it, and what it sets
// (a problem text when the value will not do).
struct OptionRule {
  std::string_view name;
  bool takes_value;
  std::string (*apply)(AppOptions& options, const std::string& value);
};

// The lambdas capture nothing and so convert to plain function pointers; those without a value set
// their flag and return the empty text that means success. A new option needs a row here and its
// text in AppUsage.
constexpr OptionRule kRules[] = {
    {"--headless", false, [](AppOptions& o, const std::string&) { return (o.headless = true, std::string()); }},
    {"--window", false, [](AppOptions& o, const std::string&) { return (o.window = true, std::string()); }},
    {"--help", false, [](AppOptions& o, const std::string&) { return (o.help = true, std::string()); }},
    {"-h", false, [](AppOptions& o, const std::string&) { return (o.help = true, std::string()); }},
    {"--seconds", true, Seconds},
    {"--frames", true, Frames},
    {"--seed", true, Seed},
    {"--data-dir", true, [](AppOptions& o, const std::string& v) { return Folder("--data-dir", o.data_dir, v); }},
    {"--assets", true, [](AppOptions& o, const std::string& v) { return Folder("--assets", o.assets_dir, v); }},
    {"--server-url", true, ServerUrl},
    {"--platform", true, Platform},
    {"--tap", true, Tap},
    {"--autoplay", true, Autoplay},
    {"--network", true, Network},
    {"--ads", true, Ads},
    {"--payout-account", true, Payout},
    {"--scene", true, Scene},
    {"--screenshot", true, Screenshot},
};

// Names match in full, so "--seed=5" and shortened names are unknown options.
const OptionRule* FindRule(std::string_view name) {
  for (const auto& rule : kRules) {
    if (rule.name == name) return &rule;
  }
  return nullptr;
}

// Options that each make sense but not together.
std::string Conflicts(const AppOptions& o) {
  if (o.headless && o.window) return "--headless and --window exclude each other";
  if (o.seconds && o.frames) return "--seconds and --frames exclude each other";
  return {};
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
         "  --seconds S    stop after S seconds of game time (above 0, at most a year)\n"
         "  --frames N     stop after N frames\n"
         "  --seed N       seed of the random generator (default: a new one each run, logged)\n"
         "  --data-dir DIR settings store and caches, made when missing; a second run with the same\n"
         "                 folder resumes (default: a temporary folder, removed at the end)\n"
         "  --platform P   the platform identity the system sees (default android)\n"
         "  --tap X,Y@T    press the pointer at screen point X,Y of the 1080x2400 screen at game\n"
         "                 time T (repeatable)\n"
         "  --autoplay S   every S seconds, press where a player would\n"
         "  --screenshot T:FILE.png  write the frame at game time T as a PNG (repeatable)\n"
         "  --assets DIR   folder holding DefaultPackage/ and Resources/ (default: beside the program)\n"
         "  --server-url U the SDK's service address, http:// or https:// with a host\n"
         "                 (default: serverUrl of Resources/QORConfig.json)\n"
         "  --network M    on: the device reports a network (the default); off: none, as in flight mode\n"
         "  --ads A        the simulated ad networks fill (default), have no fill, or fail\n"
         "  --payout-account TYPE:ACCOUNT  the account autoplay enters on the payout form\n"
         "                 (default PayPal:autoplay.player@example.com)\n"
         "  --scene demo   open the SDK test scene, one button per facade call, instead of the game\n"
         "A bad option is named on stderr with this text, and the program exits with status 2.\n";
}

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const OptionRule* rule = FindRule(args[i]);
    if (!rule) {
      error = "unknown option: " + args[i];
      return std::nullopt;
    }
    // Must come before ++i below reads the next argument. Whatever follows is taken as the value,
    // even another option's name: "--seed --help" fails as a bad seed.
    if (rule->takes_value && i + 1 >= args.size()) {
      error = args[i] + " needs a value";
      return std::nullopt;
    }
    // ++i steps over the value, so the loop goes on with the next option name. When a
    // single-valued option is given twice, the later value replaces the earlier one.
    error = rule->apply(o, rule->takes_value ? args[++i] : std::string());
    if (!error.empty()) return std::nullopt;
  }
  // Checked after the loop, so it does not matter which of two conflicting options came first.
  error = Conflicts(o);
  if (!error.empty()) return std::nullopt;
  return o;
}

}  // namespace zemora

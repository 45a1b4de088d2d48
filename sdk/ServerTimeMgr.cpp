/*
 * Keeps a clock made of the last accepted server time and the engine's real time since then.
 * SetServerTime writes the base and the anchor together, then derives the day and minute; the
 * readers add the elapsed time to the base. A base of zero means not synchronised.
 */
#include "sdk/ServerTimeMgr.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/core/Time.h"
#include "sdk/http/ProtocolTexts.h"

namespace QOR {
namespace {

double Elapsed() { return engine::Time::realtimeSinceStartup() - ServerTimeMgr::anchor(); }

}  // namespace

double& ServerTimeMgr::serverSeconds() {
  static engine::PerEngine<double> value;
  return *value;
}

double& ServerTimeMgr::anchor() {
  static engine::PerEngine<double> value;
  return *value;
}

int& ServerTimeMgr::serverDay() {
  static engine::PerEngine<int> value;
  return *value;
}

int& ServerTimeMgr::serverMinute() {
  static engine::PerEngine<int> value;
  return *value;
}

void ServerTimeMgr::SetServerTime(std::string_view serverDateTime) {
  auto parsed = ParseDateTime(serverDateTime);
  if (!parsed) {
    engine::Log::Error("ServerTimeMgr: server time \"" + std::string(serverDateTime) + "\" is not " +
                       std::string(Protocol::kServerDateTimeFormat));
    return;
  }
  using namespace std::chrono;
  serverSeconds() = std::nearbyint(duration<double>(*parsed - Epoch).count());
  anchor() = engine::Time::realtimeSinceStartup();
  // The base and the anchor must both be written by now, as this reads them. A server time of
  // 10:07:30 on the 5th gives day 5 and minute 7, the minute within the hour.
  DateTime now = GetRealDateTime();
  auto day = floor<days>(now);
  serverDay() = static_cast<int>(static_cast<unsigned>(year_month_day{day}.day()));
  serverMinute() = static_cast<int>(hh_mm_ss<microseconds>{now - day}.minutes().count());
}

double ServerTimeMgr::GetRealTimeStamp() {
  if (serverSeconds() == 0) return 0;
  return serverSeconds() + Elapsed();
}

DateTime ServerTimeMgr::GetRealDateTime() {
  using namespace std::chrono;
  // Elapsed time is cut to whole seconds: a base of 1000 with 2.9 seconds elapsed gives 1002,
  // where GetRealTimeStamp gives 1002.9.
  double whole = serverSeconds() + std::trunc(Elapsed());
  return Epoch + seconds{static_cast<std::int64_t>(whole)};
}

DateTime ServerTimeMgr::SecondsToDateTime(std::string_view seconds) {
  double value = 0;
  auto [ptr, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
  // The whole text must be one number: "1.5" is taken, "12s" is refused because text is left over.
  // from_chars also reads "inf" and "nan", hence the finite check.
  if (seconds.empty() || ec != std::errc{} || ptr != seconds.data() + seconds.size() || !std::isfinite(value) ||
      std::fabs(value) > 1e13) {
    engine::Log::Error("ServerTimeMgr: \"" + std::string(seconds) + "\" is not a number of seconds");
    return Epoch;
  }
  using namespace std::chrono;
  return Epoch + duration_cast<microseconds>(duration<double>(value));
}

}  // namespace QOR

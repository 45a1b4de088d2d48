#include "ads/AdText.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/core/PerEngine.h"
#include "sdk/QORUserInfo.h"
#include "sdk/ServerTimeMgr.h"

namespace QOR {

std::string AdText::Number(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // to_chars ignores the process locale, so the separator is always ".".
  char buffer[400];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, written.ptr);
  // The general form switches to an exponent for very small or large values;
  // write those in fixed notation as well so every reader sees one form.
  if (text.find('e') != std::string::npos) {
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    int decimals = std::max(0, 14 - exponent);
    written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    text.assign(buffer, written.ptr);
  }
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

std::string AdText::Today() {
  auto day = std::chrono::floor<std::chrono::days>(ServerTimeMgr::GetRealDateTime());
  std::chrono::year_month_day ymd{day};
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return buffer;
}

namespace {

std::function<int()>& DaysSource() {
  static engine::PerEngine<std::function<int()>> source;
  return *source;
}

}  // namespace

void AdText::SetActiveDaysSource(std::function<int()> source) { DaysSource() = std::move(source); }

int AdText::ActiveDays() {
  if (DaysSource()) return DaysSource()();
  auto user = UserSource ? UserSource() : nullptr;
  return user ? user->ActiveDays : 0;
}

}  // namespace QOR

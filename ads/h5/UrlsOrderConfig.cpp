/*
 * Reads a page order from JSON, where the ids arrive as one comma-separated text, and turns that
 * text into integers. Bad items are dropped one by one, so the rest of the order survives.
 */
#include "ads/h5/UrlsOrderConfig.h"

#include <charconv>
#include <stdexcept>

#include "sdk/QORLog.h"

namespace QOR {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

void UrlsOrderConfig::SetOrder(std::string_view text) {
  // Returns before the clear below, which is how an empty text keeps the old order.
  if (text.empty()) return;
  Order.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(',', start);
    const std::string_view item = Trimmed(text.substr(start, end == std::string_view::npos ? end : end - start));
    int id = 0;
    // The number must fill the whole item: "7a" stops at the a, and a value too large for int sets
    // ec, so both are skipped. "3,,7" gives 3 and 7, with the empty item logged.
    auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
    if (!item.empty() && ec == std::errc{} && ptr == item.data() + item.size()) {
      Order.push_back(id);
    } else {
      QORLog::Error("[WaterfallH5] order item \"" + std::string(item) + "\" is not a page id; skipped");
    }
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

void from_json(const Json& j, UrlsOrderConfig& r) {
  if (!j.is_object()) throw std::invalid_argument("a page order is not an object");
  ReadMember(j, "Countries", r.Countries);
  std::string order;
  ReadMember(j, "Order", order);
  r.SetOrder(order);
}

// Order is written as an array of numbers, not as the text from_json reads.
void to_json(Json& j, const UrlsOrderConfig& r) { j = Json{{"Countries", r.Countries}, {"Order", r.Order}}; }

}  // namespace QOR

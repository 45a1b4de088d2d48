/*
 * Chooses which H5 page a scene opens next and which texts it shows, and keeps the counters those
 * choices depend on in PlayerPrefs. PickUrl leads the selection: it finds the scene, then the
 * order for the user's country, then walks that order from the stored position until IsUrlEligible
 * accepts a page. Daily values carry their date and fall back to 0 on another day, whereas totals
 * carry none and keep growing. Opening a page does not count it here; the caller must run the
 * increments.
 */
#include "ads/h5/WaterFallH5Helper.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "ads/AdText.h"
#include "engine/core/PerEngine.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/QORLog.h"
#include "sdk/QORUserInfo.h"
#include "sdk/device/QORDeviceMgr.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

struct Sources {
  std::function<std::string()> language;
  std::function<std::string()> advertisingId;
};

Sources& S() {
  static engine::PerEngine<Sources> sources;
  return *sources;
}

// Keeps empty items and spaces: "a,,b" gives three items, and an empty text gives one empty item.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(',', start);
    items.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return items;
    start = end + 1;
  }
}

// Compares whole items without trimming, so "US, CA" lists " CA" but not "CA".
bool ListsItem(const std::string& list, const std::string& item) {
  const std::vector<std::string> items = SplitAtCommas(list);
  return std::find(items.begin(), items.end(), item) != items.end();
}

std::string Lower(std::string text) {
  // Takes unsigned char because tolower is undefined for negative values, which a plain char can
  // hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The stored "<date>|<number>" for today; a stale, missing or unreadable
// entry is stored again as today's 0.
int ReadDaily(const std::string& key) {
  const std::string today = WaterFallH5Helper::GetTodayString();
  const std::string stored = engine::PlayerPrefs::GetString(key, "");
  const std::size_t bar = stored.find(WaterFallH5Helper::kSeparator);
  // The part before the bar must equal today's text in full; an entry from another day fails here
  // and is reset below without an error log.
  if (bar != std::string::npos && stored.compare(0, bar, today) == 0) {
    int value = 0;
    const char* begin = stored.data() + bar + 1;
    const char* end = stored.data() + stored.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The number must run to the end of the entry, so "<today>|4" reads as 4, while "<today>|" and
    // "<today>|4x" are logged and reset.
    if (ec == std::errc{} && ptr == end && begin != end) return value;
    QORLog::Error("[WaterfallH5] stored \"" + stored + "\" under " + key + " is not <date>|<number>; read as 0");
  }
  engine::PlayerPrefs::SetString(key, today + WaterFallH5Helper::kSeparator + "0");
  return 0;
}

void WriteDaily(const std::string& key, int value) {
  engine::PlayerPrefs::SetString(
      key, WaterFallH5Helper::GetTodayString() + WaterFallH5Helper::kSeparator + std::to_string(value));
}

// Page 12 with the daily suffix gives "12_H5DailyOpen". Changing a suffix would orphan the counts
// already stored.
std::string PageKey(int pageId, std::string_view suffix) { return std::to_string(pageId) + std::string(suffix); }

}  // namespace

void WaterFallH5Helper::SetLanguageSource(std::function<std::string()> source) { S().language = std::move(source); }
void WaterFallH5Helper::SetAdvertisingIdSource(std::function<std::string()> source) {
  S().advertisingId = std::move(source);
}

std::string WaterFallH5Helper::GetDeviceLanguage() {
  return S().language ? S().language() : std::string(kDefaultLanguage);
}

// A source that has been set is final: if it returns an empty id, the device's own id is not
// tried.
std::string WaterFallH5Helper::GetAdvertisingId() {
  return S().advertisingId ? S().advertisingId() : QORDeviceMgr::gaid();
}

std::string WaterFallH5Helper::GetTodayString() { return AdText::Today(); }

std::string WaterFallH5Helper::UserCountry() {
  auto user = AdText::UserSource ? AdText::UserSource() : nullptr;
  return user ? user->Country : std::string();
}

int WaterFallH5Helper::ActiveDays() { return AdText::ActiveDays(); }

int WaterFallH5Helper::GetDailyOpenCount(int pageId) { return ReadDaily(PageKey(pageId, kDailyOpenSuffix)); }

// ReadDaily has already turned a stale entry into 0, so the first open of a new day stores 1.
void WaterFallH5Helper::IncrementDailyOpenCount(int pageId) {
  const std::string key = PageKey(pageId, kDailyOpenSuffix);
  WriteDaily(key, ReadDaily(key) + 1);
}

int WaterFallH5Helper::GetTotalOpenCount(int pageId) {
  return engine::PlayerPrefs::GetInt(PageKey(pageId, kTotalOpenSuffix), 0);
}

void WaterFallH5Helper::IncrementTotalOpenCount(int pageId) {
  engine::PlayerPrefs::SetInt(PageKey(pageId, kTotalOpenSuffix), GetTotalOpenCount(pageId) + 1);
}

int WaterFallH5Helper::GetSceneIndex(const std::string& scene) {
  return ReadDaily(scene + std::string(kSceneIndexSuffix));
}

void WaterFallH5Helper::SetSceneIndex(const std::string& scene, int index) {
  WriteDaily(scene + std::string(kSceneIndexSuffix), index);
}

int WaterFallH5Helper::GetH5AdCount() { return engine::PlayerPrefs::GetInt(K(kH5AdCountKey), 0); }
void WaterFallH5Helper::SetH5AdCount(int count) { engine::PlayerPrefs::SetInt(K(kH5AdCountKey), count); }

int WaterFallH5Helper::GetSceneShowCount(const std::string& scene) {
  const std::map<std::string, int> counts = LoadSceneShowCounts();
  auto it = counts.find(scene);
  return it == counts.end() ? 0 : it->second;
}

// Rewrites the whole map, since the scenes share one key. A scene not yet in it starts from 0, so
// its first show stores 1.
void WaterFallH5Helper::IncrementSceneShowCount(const std::string& scene) {
  std::map<std::string, int> counts = LoadSceneShowCounts();
  ++counts[scene];
  SaveSceneShowCounts(counts);
}

std::map<std::string, int> WaterFallH5Helper::LoadSceneShowCounts() {
  const std::string text = engine::PlayerPrefs::GetString(K(kSceneShowCountsKey), "");
  if (text.empty()) return {};
  // Covers both malformed JSON and JSON of another shape. The stored text stays as it is until the
  // next increment replaces it with a new map.
  try {
    return Json::parse(text).get<std::map<std::string, int>>();
  } catch (const std::exception& e) {
    QORLog::Error("[WaterfallH5] stored scene show counts are unreadable, read as none: " + std::string(e.what()));
    return {};
  }
}

void WaterFallH5Helper::SaveSceneShowCounts(const std::map<std::string, int>& counts) {
  engine::PlayerPrefs::SetString(K(kSceneShowCountsKey), Json(counts).dump());
}

// The result points into config.Scenes, so it holds only until that configuration is replaced. If
// a name occurs twice, the first entry wins.
const AdScene* WaterFallH5Helper::FindScene(const WaterfallH5Config& config, const std::string& scene) {
  for (const AdScene& s : config.Scenes) {
    if (s.SceneName == scene) return &s;
  }
  return nullptr;
}

const std::vector<UrlsOrderConfig>* WaterFallH5Helper::GetSceneOrders(const WaterfallH5Config& config,
                                                                      const std::string& scene) {
  const AdScene* found = FindScene(config, scene);
  return found ? &found->UrlOrders : nullptr;
}

const UrlsOrderConfig* WaterFallH5Helper::FindOrderForCountry(const std::vector<UrlsOrderConfig>& orders,
                                                              const std::string& country) {
  for (const UrlsOrderConfig& order : orders) {
    // The first match wins, so an order without countries hides those after it and belongs last.
    // Case is ignored here, unlike in SelectTexts.
    if (order.Countries.empty() || ListsItem(Lower(order.Countries), Lower(country))) return &order;
  }
  return nullptr;
}

const H5UrlConfig* WaterFallH5Helper::FindUrlById(const WaterfallH5Config& config, int id) {
  for (const H5UrlConfig& page : config.UrlConfigs) {
    if (page.id == id) return &page;
  }
  return nullptr;
}

bool WaterFallH5Helper::IsUrlEligible(const H5UrlConfig& page) {
  const std::string id = std::to_string(page.id);
  if (page.closeWithoutGAID && GetAdvertisingId().empty()) {
    QORLog::Info("[WaterfallH5] page " + id + " needs an advertising id; there is none");
    return false;
  }
  const std::string country = UserCountry();
  // The first limit that matches the country decides alone; if it refuses, later ones are not
  // consulted. A page that has no matching limit is never eligible.
  for (const AdLimit& limit : page.activityTimes) {
    if (limit.MatchesCountry(id, country))
      return limit.CheckLimit(id, GetDailyOpenCount(page.id), GetTotalOpenCount(page.id));
  }
  QORLog::Info("[WaterfallH5] page " + id + " has no limit for country \"" + country + "\"");
  return false;
}

const H5UrlConfig* WaterFallH5Helper::PickUrl(const WaterfallH5Config& config, const std::string& scene, bool peek) {
  const std::vector<UrlsOrderConfig>* orders = GetSceneOrders(config, scene);
  if (!orders) {
    QORLog::Error("[WaterfallH5] scene " + scene + " is not configured");
    return nullptr;
  }
  const std::string country = UserCountry();
  const UrlsOrderConfig* order = FindOrderForCountry(*orders, country);
  if (!order) {
    QORLog::Info("[WaterfallH5] scene " + scene + " has no order for country \"" + country + "\"");
    return nullptr;
  }
  // Even a peek can write here: ReadDaily replaces a stale position with today's 0.
  const int start = GetSceneIndex(scene);
  const int n = static_cast<int>(order->Order.size());
  if (n == 0) {
    QORLog::Info("[WaterfallH5] scene " + scene + " has an empty order");
    return nullptr;
  }
  // The position is stored per scene, not per order, so it can lie beyond the end of a shorter
  // order; the rotation then starts at the front.
  int p = start >= 0 && start < n ? start : 0;
  for (int tries = 0; tries < n; ++tries) {
    const H5UrlConfig* page = FindUrlById(config, order->Order[p]);
    // Advances before the checks, so p is already the place after the page when it is saved. With
    // order 3,5,7 and position 1, a refused 5 leads to 7 and stores 0, and the next pick starts at
    // 3.
    p = (p + 1) % n;
    // Ids without a page are passed over like ineligible ones. When all n tries fail, the stored
    // position stays unchanged.
    if (!page || !IsUrlEligible(*page)) continue;
    if (!peek) SetSceneIndex(scene, p);
    QORLog::Info("[WaterfallH5] scene " + scene + (peek ? " would open page " : " opens page ") +
                 std::to_string(page->id));
    return page;
  }
  QORLog::Info("[WaterfallH5] scene " + scene + " has no eligible page");
  return nullptr;
}

H5TxtConfig WaterFallH5Helper::SelectTexts(const std::vector<H5TxtConfig>& sets, const std::string& language,
                                           const std::string& country) {
  // Searches every set for the language before looking at the country: with codes "US" and "en",
  // an English device in the US gets the second set.
  for (const H5TxtConfig& set : sets) {
    if (ListsItem(set.code, language)) return set;
  }
  for (const H5TxtConfig& set : sets) {
    if (ListsItem(set.code, country)) return set;
  }
  if (sets.empty()) {
    QORLog::Error("[WaterfallH5] the configuration has no text set; the pages' texts are empty");
    return {};
  }
  return sets.front();
}

}  // namespace QOR

#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ads/h5/WaterfallH5Config.h"

namespace QOR {

// The H5 waterfall's selection rules over a configuration, and the counters
// it keeps in the settings store: daily and total opens per page, the
// rotation position per scene and day, shows per scene and pages opened in
// total. A stored value that does not parse reads as 0 (or an empty map)
// with a log. Main thread.
class WaterFallH5Helper {
 public:
  static constexpr char kSeparator = '|';
  static constexpr std::string_view kDailyOpenSuffix = "_H5DailyOpen";
  static constexpr std::string_view kTotalOpenSuffix = "_H5TotalOpen";
  static constexpr std::string_view kSceneIndexSuffix = "_H5SceneIndex";
  static constexpr std::string_view kSceneShowCountsKey = "H5SceneShowCounts";
  static constexpr std::string_view kH5AdCountKey = "H5AdCount";
  static constexpr std::string_view kDefaultLanguage = "en";

  // Where the device language and advertising id come from; the SDK facade
  // hands in the first, the device facts are the default of the second.
  // Reset with every engine.
  static void SetLanguageSource(std::function<std::string()> source);
  static void SetAdvertisingIdSource(std::function<std::string()> source);

  static std::string GetDeviceLanguage();
  static std::string GetAdvertisingId();
  static std::string GetTodayString();
  // From the user record; "" and 0 while there is none.
  static std::string UserCountry();
  static int ActiveDays();

  static int GetDailyOpenCount(int pageId);
  static void IncrementDailyOpenCount(int pageId);
  static int GetTotalOpenCount(int pageId);
  static void IncrementTotalOpenCount(int pageId);
  static int GetSceneIndex(const std::string& scene);
  static void SetSceneIndex(const std::string& scene, int index);

  static int GetH5AdCount();
  static void SetH5AdCount(int count);
  static int GetSceneShowCount(const std::string& scene);
  static void IncrementSceneShowCount(const std::string& scene);
  static std::map<std::string, int> LoadSceneShowCounts();
  static void SaveSceneShowCounts(const std::map<std::string, int>& counts);

  static const AdScene* FindScene(const WaterfallH5Config& config, const std::string& scene);
  static const std::vector<UrlsOrderConfig>* GetSceneOrders(const WaterfallH5Config& config, const std::string& scene);
  static const UrlsOrderConfig* FindOrderForCountry(const std::vector<UrlsOrderConfig>& orders,
                                                    const std::string& country);
  static const H5UrlConfig* FindUrlById(const WaterfallH5Config& config, int id);
  static bool IsUrlEligible(const H5UrlConfig& page);
  // The next eligible page of the scene's rotation; unless peeking, the
  // rotation moves past it.
  static const H5UrlConfig* PickUrl(const WaterfallH5Config& config, const std::string& scene, bool peek);
  // The first set listing the language, else the country (both exact), else
  // the first set; an empty default set for an empty list.
  static H5TxtConfig SelectTexts(const std::vector<H5TxtConfig>& sets, const std::string& language,
                                 const std::string& country);
};

}  // namespace QOR

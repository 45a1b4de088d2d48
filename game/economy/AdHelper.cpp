/*
 * Ad requests are passed to the SDK with callbacks wrapped so that the counters, the "ad_number"
 * event and the thread hand-over happen around the caller's own code. The time of the last shown
 * ad arrives separately, through the SDK event that Init subscribes to, and the interstitial
 * pacing measures from it. Video and interstitial ads are counted in LocalData, while the H5 count
 * is asked from the SDK.
 */
#include "game/economy/AdHelper.h"

#include <chrono>

#include "ads/Ad.h"
#include "ads/h5/WaterfallH5Config.h"
#include "app/framework/DelayCallMgr.h"
#include "app/storage/LocalData.h"
#include "engine/core/Log.h"
#include "game/config/GameConfigs.h"
#include "game/economy/AnalyticsEventNames.h"
#include "sdk/Events.h"
#include "sdk/MainThreadDispatcher.h"
#include "sdk/QORSDK.h"
#include "sdk/ServerTimeMgr.h"

namespace zemora {
namespace {

bool IntervalPassed(const InterstitialThrottleRule& rule) {
  const auto since = QOR::ServerTimeMgr::GetRealDateTime() - LocalData::GetLastPlayAdTime();
  // The comparison is strict and keeps fractions: with an interval of 30, exactly 30 seconds is
  // not enough and 30.5 is.
  return std::chrono::duration<double>(since).count() > rule.interval;
}

void TrackAdNumber(const char* type) {
  // Callers raise the stored total first, so the result already includes the ad just finished. H5
  // pages are added here because ShowH5Ad moves no local counter.
  const int result = LocalData::GetTotalAdCount() + QOR::QORSDK::Instance().GetH5AdCount();
  QOR::QORSDK::Instance().Track(AnalyticsEventNames::AdNumber, {"result", std::to_string(result), "type", type});
}

// On the main thread, one frame after the hand-over, from any thread.
void NextFrameOnMain(std::function<void()> action) {
  // Two steps: the dispatcher brings the action to the main thread, and only there is DelayCallMgr
  // touched.
  QOR::MainThreadDispatcher::Enqueue(
      [action = std::move(action)] { Sundry::DelayCallMgr::Instance()->WaitCoroutine({}, action); });
}

}  // namespace

void AdHelper::Init() {
  QOR::Events::onAdShowEvent().Add(reinterpret_cast<const void*>(&AdHelper::OnAdShown), &AdHelper::OnAdShown);
}

void AdHelper::OnAdShown(bool shown) {
  // An ad reported as not shown leaves the time alone, so a failed attempt does not restart the
  // interval.
  if (shown) LocalData::SetLastPlayAdTime(QOR::ServerTimeMgr::GetRealDateTime());
}

void AdHelper::ShowVideoAd(const std::string& placement, Callback onSuccess, Callback onFail) {
  engine::Log::Info("展示视频..." + placement);
  QOR::Ad::ShowVideoBidding(
      placement,
      [onSuccess] {
        // The caller's code runs before the counters move, so it still reads the counts without
        // this ad.
        if (onSuccess) onSuccess();
        LocalData::SetTotalAdCount(LocalData::GetTotalAdCount() + 1);
        LocalData::SetVideoAdCount(LocalData::GetVideoAdCount() + 1);
        LocalData::SetTodayVideoAdCount(LocalData::GetTodayVideoAdCount() + 1);
        TrackAdNumber("video");
      },
      std::move(onFail));
}

void AdHelper::ShowInterstitialAd(const std::string& placement, Callback onHide, Callback onFail) {
  engine::Log::Info("展示插屏..." + placement);
  QOR::Ad::ShowInterstitialBidding(
      placement,
      [onHide] {
        if (onHide) onHide();
        LocalData::SetTotalAdCount(LocalData::GetTotalAdCount() + 1);
        LocalData::SetInsAdCount(LocalData::GetInsAdCount() + 1);
        LocalData::SetTodayInsAdCount(LocalData::GetTodayInsAdCount() + 1);
        TrackAdNumber("ins");
      },
      std::move(onFail));
}

QOR::H5ShowResult AdHelper::ShowH5Ad(const std::string& placement, float amount, Callback onClose,
                                     std::function<void(bool)> onReward) {
  return QOR::QORSDK::Instance().ShowH5(
      placement, amount,
      [onClose] {
        // The callback is captured by value because it runs after ShowH5Ad has returned; an empty
        // one is checked for only when its turn comes.
        NextFrameOnMain([onClose] {
          if (onClose) onClose();
        });
      },
      [onReward](bool doubled) {
        NextFrameOnMain([onReward, doubled] {
          if (onReward) onReward(doubled);
        });
      });
}

bool AdHelper::ShouldShowInterstitial() {
  const InterstitialThrottleRule& rule = GameConfigs::gameRewardConfig().interstitialRule;
  const int free = LocalData::GetAdInsFree();
  // With a freeCount of 2, the calls that find 0 and 1 store 1 and 2 and answer false; the third
  // is the first to look at the interval. A call uses up a chance even when the interval has
  // passed, so ask once per real opportunity and use InterstitialDue for a mere look.
  if (free < rule.freeCount) {
    LocalData::SetAdInsFree(free + 1);
    return false;
  }
  return IntervalPassed(rule);
}

bool AdHelper::InterstitialDue() {
  const InterstitialThrottleRule& rule = GameConfigs::gameRewardConfig().interstitialRule;
  return LocalData::GetAdInsFree() >= rule.freeCount && IntervalPassed(rule);
}

}  // namespace zemora

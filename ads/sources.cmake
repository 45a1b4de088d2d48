# Sources of ads/, part of the system library.
set(_ads ${CMAKE_CURRENT_LIST_DIR})
list(APPEND ZEMORA_SYSTEM_SOURCES
  # Pacing and funnel events.
  ${_ads}/AdText.cpp
  ${_ads}/ThrottleConfig.cpp
  ${_ads}/AdThrottle.cpp
  ${_ads}/AdLimit.cpp
  ${_ads}/ADEventTracker.cpp
  ${_ads}/AdCounters.cpp
  ${_ads}/AdRevenue.cpp
  # What every full-screen unit shares.
  ${_ads}/unit/LoadCycle.cpp
  ${_ads}/unit/RewardedRequest.cpp
  ${_ads}/unit/FullscreenUnit.cpp
  # The MAX units.
  ${_ads}/max/MaxFullscreenAd.cpp
  ${_ads}/max/MaxBannerAd.cpp
  # The units of the other networks.
  ${_ads}/network/NetworkFullscreenAd.cpp
  ${_ads}/bigo/BigoAdapters.cpp
  ${_ads}/netmarvel/NetMarvelBridge.cpp
  ${_ads}/netmarvel/NMAds.cpp
  # The facade: start-up, records, choice and showing.
  ${_ads}/AdRecords.cpp
  ${_ads}/AdState.cpp
  ${_ads}/Ad.cpp
  ${_ads}/AdShow.cpp
  # H5 reward pages: the waterfall and the web SDK bridge.
  ${_ads}/h5/UrlsOrderConfig.cpp
  ${_ads}/h5/WaterfallH5Config.cpp
  ${_ads}/h5/WaterFallH5Helper.cpp
  ${_ads}/h5/MXH5Bean.cpp
  ${_ads}/h5/H5AdInteractionListener.cpp
  ${_ads}/h5/MXTrackListener.cpp
  ${_ads}/h5/MXH5Controller.cpp
  ${_ads}/h5/WaterfallH5Manager.cpp
)

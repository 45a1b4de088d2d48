#pragma once
#include <string>

namespace QOR {

// What tracking reads from the SDK manager and the attribution adapter,
// which are not built yet. Plain values reset with every engine; the owning
// classes replace them (QORSDKMgr::IsTrackThrottle, and the source,
// sourceDetail and rawData of QORAppsflyerAdapter::conversionInfo, whose
// source is Placeholders().attributionSource).
struct TrackingPlaceholders {
  bool trackThrottle = false;
  std::string conversionSourceDetail;
  std::string conversionRawData;
};

TrackingPlaceholders& TrackingStandIns();

}  // namespace QOR

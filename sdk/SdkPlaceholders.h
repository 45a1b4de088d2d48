#pragma once
#include <optional>
#include <string>

namespace QOR {

// Facts the SDK needs from Parts that are not built yet. Each is a plain
// value here, reset with every engine; the owning Part replaces it.
struct SdkPlaceholders {
  // The engine's device unique identifier (device facts, QORDeviceMgr).
  std::string deviceUniqueIdentifier = "zemora-desktop-device";
  // QORDeviceMgr.VersionName; empty reads the application's version.
  std::string versionName;
  // QORAppsflyerAdapter.conversionInfo.source and .extraValue (attribution adapter).
  std::string attributionSource = "organic";
  std::string attributionExtraValue;

  // QORSDKMgr.currentUser (the SDK start-up): null until the user record exists.
  // Only what the strategy request reads of it.
  struct UserRecord {
    double CreateTimeStamp = 0;
    int RegisterDays = 0;
    int ActiveDays = 0;
  };
  std::optional<UserRecord> currentUser;
};

SdkPlaceholders& Placeholders();

}  // namespace QOR

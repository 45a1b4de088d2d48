#pragma once
#include <string>

namespace QOR {

// Facts the HTTP pipeline needs from Parts that are not built yet. Each is
// a plain value here, reset with every engine; the owning Part replaces it.
struct SdkPlaceholders {
  // The engine's device unique identifier (device facts, QORDeviceMgr).
  std::string deviceUniqueIdentifier = "zemora-desktop-device";
  // QORDeviceMgr.VersionName; empty reads the application's version.
  std::string versionName;
  // QORAppsflyerAdapter.conversionInfo.source (attribution adapter).
  std::string attributionSource = "organic";
  // HttpPEV.Token: the login token of the user service client.
  std::string loginToken;
};

SdkPlaceholders& Placeholders();

}  // namespace QOR

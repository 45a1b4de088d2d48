#pragma once

namespace QOR {

enum class UnitFormat { Rewarded, Interstitial, AppOpen };

// The one of the three that belongs to the format.
template <class T>
const T& ByFormat(UnitFormat format, const T& rewarded, const T& interstitial, const T& appOpen) {
  switch (format) {
    case UnitFormat::Rewarded:
      return rewarded;
    case UnitFormat::Interstitial:
      return interstitial;
    case UnitFormat::AppOpen:
      break;
  }
  return appOpen;
}

}  // namespace QOR

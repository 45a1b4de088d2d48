#include "sdk/http/RequestFactSources.h"

#include "sdk/attribution/ConversionRecord.h"
#include "sdk/device/QORDeviceMgr.h"
#include "sdk/http/BaseHttp.h"
#include "sdk/http/api/HttpPEV.h"

namespace QOR {

void HandInRequestFacts() {
  RequestFacts& facts = HttpClientBase::Facts();
  facts.attributionSource = [] { return ConversionRecord::Cached().source; };
  facts.versionName = [] { return QORDeviceMgr::VersionName(); };
  facts.deviceId = [] { return QORDeviceMgr::UniqueID(); };
  facts.userToken = [] { return HttpPEV::Token(); };
  facts.tokenRefused = [](const std::string& refused) {
    if (HttpPEV* pev = HttpPEV::Instance()) pev->OnTokenRefused(refused);
  };
}

}  // namespace QOR

#include "sdk/http/HttpStrategy.h"

#include "engine/core/Application.h"
#include "engine/text/NumberFormat.h"
#include "sdk/QORConfig.h"
#include "sdk/attribution/ConversionRecord.h"
#include "sdk/device/QORDeviceMgr.h"
#include "sdk/http/ClientHeaders.h"
#include "sdk/util/EncryUtil.h"
#include "sdk/util/StringCategory.h"

namespace QOR {
namespace {

Json BuildExtra() {
  Json extra = Json::object();
  extra[K(Protocol::kExtraVpn)] = QORDeviceMgr::isVpn();
  extra[K(Protocol::kExtraRoot)] = QORDeviceMgr::isRoot();
  extra[K(Protocol::kExtraProxy)] = QORDeviceMgr::isNetAgency();
  extra[K(Protocol::kExtraHook)] = false;
  if (engine::Application::platform() == engine::RuntimePlatform::Android) {
    extra[K(Protocol::kExtraAndroidAdId)] = QORDeviceMgr::gaid();
  } else {
    extra[K(Protocol::kExtraOtherAdId)] = QORDeviceMgr::idfa();
  }
  extra[K(Protocol::kExtraSource)] = ConversionRecord::Cached().source;
  extra[K(Protocol::kExtraVersionCode)] = QORDeviceMgr::VersionCode();
  extra[K(Protocol::kExtraVersionName)] = QORDeviceMgr::VersionName();
  if (std::shared_ptr<QORUserInfo> user = HttpStrategy::UserSource ? HttpStrategy::UserSource() : nullptr) {
    extra[K(Protocol::kExtraUserCreateTime)] = engine::FormatShortestFixed(user->CreateTimeStamp);
    extra[K(Protocol::kExtraUserRegisterDays)] = user->RegisterDays;
    extra[K(Protocol::kExtraUserActiveDays)] = user->ActiveDays;
  }
  return extra;
}

}  // namespace

void HttpStrategy::Init() {
  BaseUrl = QORConfig::ServerUrl();
  ClientHeaders::SetFixed(*this);
  ClientHeaders::SetCredentials(*this);
}

std::string HttpStrategy::Encrypt(const std::string& text) {
  return EncryUtil::EncryData(text, BaseUrl, EncryUtil::EntryType::AES);
}

std::string HttpStrategy::Decrypt(const std::string& text) {
  return EncryUtil::DecrypData(text, BaseUrl, EncryUtil::EntryType::AES);
}

VokRequestBean HttpStrategy::BuildVokRequest(const std::string& bizCodes) const {
  VokRequestBean r;
  r.bizCodes = bizCodes;
  r.gaid = QORDeviceMgr::gaid();
  r.oaid = QORDeviceMgr::oaid();
  r.androidId = QORDeviceMgr::androidId();
  r.idfa = QORDeviceMgr::idfa();
  r.idfv = QORDeviceMgr::idfv();
  r.pkgName = QORDeviceMgr::pkgName();
  r.imei = QORDeviceMgr::imei();
  r.country = QORDeviceMgr::country();
  r.brand = QORDeviceMgr::brand();
  r.deviceModel = QORDeviceMgr::deviceModel();
  r.language = QORDeviceMgr::language();
  r.versionCode = QORDeviceMgr::VersionCode();
  r.versionName = QORDeviceMgr::VersionName();
  r.sdkVersionCode = K(QORConfig::SDKVersionCode());
  r.extra = BuildExtra();
  r.method = K(Protocol::kMethodStrategy);
  r.new_ = K(Protocol::kEnvelopeNew);
  return r;
}

void HttpStrategy::Fetch(const std::string& bizCodes, OnStrategyCompleted completeAction) {
  SendRequest<VokResponseBean>(
      BuildVokRequest(bizCodes), K(Protocol::kApiStrategy),
      [bizCodes, completeAction = std::move(completeAction)](bool ok, const VokResponseBean& response) {
        const std::vector<VokData>* datas = nullptr;
        if (ok) {
          if (response.data) {
            datas = &*response.data;
          } else {
            QORLog::Error("[strategy] answer without data for: " + bizCodes);
          }
        }
        if (completeAction) completeAction(datas != nullptr, datas);
      },
      Protocol::kMethodBody, RequestTimeoutSeconds());
}

}  // namespace QOR

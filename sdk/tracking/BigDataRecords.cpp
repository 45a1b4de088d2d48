#include "sdk/tracking/BigDataRecords.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/PerEngine.h"
#include "engine/text/JsonWrite.h"
#include "sdk/QORConfig.h"
#include "sdk/attribution/ConversionRecord.h"
#include "sdk/device/QORDeviceMgr.h"
#include "sdk/util/Utils.h"

namespace QOR {
namespace {

// Walks a record's fields in order; each value is followed by its separator.
class LineWriter {
 public:
  explicit LineWriter(const LineFormat& format) : format_(format) { line_.reserve(512); }

  LineWriter& Text(std::string_view value) {
    std::size_t before = line_.size();
    if (std::any_of(value.begin(), value.end(), [this](char c) { return IsSeparator(c); })) {
      for (char c : value) {
        if (!IsSeparator(c)) line_.push_back(c);
      }
    } else {
      line_.append(value);
    }
    if (line_.size() == before) line_.append(format_.placeholder);
    line_.push_back(format_.text);
    return *this;
  }
  LineWriter& Number(std::int64_t value) {
    fmt::format_to(std::back_inserter(line_), "{}", value);
    line_.push_back(format_.number);
    return *this;
  }
  // Cuts from the last closing separator: the one after the last value.
  std::string Finish() {
    if (auto at = line_.rfind(format_.closing); at != std::string::npos) line_.resize(at);
    return std::move(line_);
  }

 private:
  // Separators are control characters: most bytes leave at the first test.
  bool IsSeparator(char c) const {
    return static_cast<unsigned char>(c) < 0x20 &&
           (c == format_.text || c == format_.number || c == format_.closing || c == kLineSeparator);
  }
  const LineFormat& format_;
  std::string line_;
};

int Flag(bool b) { return b ? 1 : 0; }

// ConvertTimeToUtc asks the zone rules (and the zone file) on every call.
// Zone offsets change only on whole minutes, so one answer per minute serves.
struct ZoneShift {
  DateTime minute{DateTime::duration::min()};
  DateTime::duration shift{};
};
ZoneShift& Cached() {
  static engine::PerEngine<ZoneShift> cached;
  return *cached;
}

DateTime LineClock(DateTime local) {
  auto& [minute, shift] = Cached();
  DateTime start = std::chrono::floor<std::chrono::minutes>(local);
  if (start != minute) {
    shift = Utils::ConvertTimeToUtc(start, 8) - start;
    minute = start;
  }
  return local + shift;
}

// Both line kinds open with the same versions and ids and close with the
// same device flags.
template <class Line>
void FillHead(Line& r) {
  r.time2 = r.time1.substr(0, 10);
  r.sdkVersionCode = std::string(QORConfig::SDKVersionCode());
  r.sdkVersionName = std::string(QORConfig::SDKVersionName());
  r.appVersionCode = QORDeviceMgr::VersionCode();
  r.appVersionName = QORDeviceMgr::VersionName();
  r.imei = QORDeviceMgr::imei();
  r.androidId = QORDeviceMgr::androidId();
  r.gaid = QORDeviceMgr::gaid();
  r.privateId = QORDeviceMgr::privateId();
  r.appKey = QORConfig::AppKey();
}

template <class Line>
void FillFlags(Line& r) {
  r.isVpn = Flag(QORDeviceMgr::isVpn());
  r.isEmulator = Flag(QORDeviceMgr::IsEmulator());
  r.isNetAgency = Flag(QORDeviceMgr::isNetAgency());
  r.isRoot = Flag(QORDeviceMgr::isRoot());
}

template <class Line>
void WriteHead(LineWriter& w, const Line& r) {
  w.Text(r.time1).Text(r.time2).Text(r.sdkVersionCode).Text(r.sdkVersionName).Text(r.appVersionCode);
  w.Text(r.appVersionName).Number(r.versionA).Number(r.versionB);
  w.Text(r.imei).Text(r.androidId).Text(r.gaid).Text(r.privateId).Text(r.appKey);
}

template <class Line>
void WriteFlags(LineWriter& w, const Line& r) {
  w.Number(r.isVpn).Number(r.isEmulator).Number(r.isNetAgency).Number(r.isRoot);
}

}  // namespace

// Events come in bursts within one second; each second is written once.
std::string LineTime1(DateTime t) {
  static std::chrono::sys_seconds second{std::chrono::sys_seconds::duration::min()};
  static std::string text;
  auto whole = std::chrono::floor<std::chrono::seconds>(t);
  if (whole != second) {
    text = FormatDateTime(t);
    second = whole;
  }
  return text;
}
std::string LineTime2(DateTime t) { return FormatDateTime(t).substr(0, 10); }

BigDataEventInfo BigDataEventInfo::Make(const BigDataSaveData& event) {
  BigDataEventInfo r;
  r.time1 = LineTime1(LineClock(event.trackedAt));
  FillHead(r);
  r.eventName = event.name;
  r.info = event.info;
  r.value = event.value;
  r.status = event.status;
  r.msg = event.msg;
  r.id = event.id;
  r.uuid = Utils::getuuId();
  r.oaid = QORDeviceMgr::oaid();
  r.idfa = QORDeviceMgr::idfa();
  r.idfv = QORDeviceMgr::idfv();
  FillFlags(r);
  return r;
}

std::string BigDataEventInfo::ToLine() const {
  LineWriter w(kEventLineFormat);
  WriteHead(w, *this);
  w.Text(reservedA);
  w.Text(eventName).Text(info).Text(value).Number(status).Text(msg).Number(id);
  w.Text(uuid).Text(oaid).Text(reservedB).Text(idfa).Text(idfv);
  WriteFlags(w, *this);
  return w.Finish();
}

BigDataUserInfo BigDataUserInfo::Make(DateTime now) {
  const AFConversionInfo& conversion = ConversionRecord::Cached();
  BigDataUserInfo r;
  r.time1 = LineTime1(LineClock(now));
  FillHead(r);
  r.attributionSource = conversion.source;
  r.country = QORDeviceMgr::country();
  r.language = QORDeviceMgr::language();
  r.brand = QORDeviceMgr::brand();
  r.deviceModel = QORDeviceMgr::deviceModel();
  r.deviceType = QORDeviceMgr::isIpad() ? 2 : 1;
  r.networkType = QORDeviceMgr::getNetworkType();
  r.screen = QORDeviceMgr::getPhoneScreen();
  r.operatorName = QORDeviceMgr::getOperator();
  r.platform = engine::Application::platform() == engine::RuntimePlatform::Android ? 1 : 2;
  r.osVersionCode = QORDeviceMgr::getOsVersionCode();
  r.osVersionName = QORDeviceMgr::getOsVersionName();
  r.oaid = QORDeviceMgr::oaid();
  r.uuid = Utils::getuuId();
  r.afInstaller = QORDeviceMgr::afInstaller();
  r.mac = QORDeviceMgr::getMac();
  r.idfa = QORDeviceMgr::idfa();
  r.idfv = QORDeviceMgr::idfv();
  r.sourceDetail = conversion.sourceDetail;
  r.conversionData = conversion.rawData;
  FillFlags(r);
  return r;
}

std::string BigDataUserInfo::ToLine() const {
  LineWriter w(kProfileLineFormat);
  WriteHead(w, *this);
  w.Text(reservedC);
  w.Text(attributionSource).Text(country).Text(reservedD).Text(reservedE).Text(reservedF).Text(reservedG);
  w.Text(language).Text(brand).Text(deviceModel).Number(deviceType);
  w.Text(networkType).Text(screen).Text(operatorName).Number(platform);
  w.Text(osVersionCode).Text(osVersionName).Text(reservedH).Text(reservedI);
  w.Text(oaid).Text(uuid).Text(reservedB).Text(afInstaller).Text(mac).Text(idfa).Text(idfv);
  w.Text(sourceDetail).Text(conversionData);
  WriteFlags(w, *this);
  return w.Finish();
}

// Every line is journaled and the cache rewritten every 10 s with up to
// 10,001 of them, each holding dozens of control characters.
void AppendLineJson(std::string& out, std::string_view logs, std::string_view createDate, int times) {
  out += "{\"logs\":";
  engine::AppendJsonStringReplacing(out, logs);
  out += ",\"createDate\":";
  engine::AppendJsonStringReplacing(out, createDate);
  out += ",\"times\":";
  out += std::to_string(times);
  out += '}';
}

std::string_view EventLineId(std::string_view line) {
  constexpr std::size_t kIdField = 20;  // uuid, after the 20 fields before it
  constexpr std::size_t kFields = 29;
  std::size_t start = 0, field = 0;
  std::string_view id;
  for (std::size_t at = 0; at <= line.size(); ++at) {
    if (at < line.size() && line[at] != kEventLineFormat.text) continue;
    if (field == kIdField) id = line.substr(start, at - start);
    ++field;
    start = at + 1;
  }
  return field == kFields && !id.empty() ? id : line;
}

}  // namespace QOR

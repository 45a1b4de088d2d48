#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/util/DateTime.h"

namespace QOR {

// The placeholder and separators of one record type's line. Separators are
// control characters that no text needs; any found inside a value is removed
// before joining, so outside text can neither shift fields nor split lines.
// The closing separator equals the number separator, since both records end
// with a number.
struct LineFormat {
  std::string_view placeholder;
  char text;
  char number;
  char closing;
};
inline constexpr LineFormat kEventLineFormat{"-", '\x01', '\x01', '\x01'};
inline constexpr LineFormat kProfileLineFormat{"-", '\x01', '\x01', '\x01'};
// Between the lines of one batch.
inline constexpr char kLineSeparator = '\x02';

// time1, and a pending line's createDate: "yyyy-MM-dd HH:mm:ss". time2:
// "yyyy-MM-dd". Main thread.
std::string LineTime1(DateTime t);
std::string LineTime2(DateTime t);

// One pending line. serial and inFlight live in memory only.
struct BigDataFinalData {
  std::string logs;
  std::string createDate;  // local, "yyyy-MM-dd HH:mm:ss"
  int times = 0;           // refused batch uploads so far
  std::uint64_t serial = 0;
  bool inFlight = false;  // part of a request not ended yet
};

// A pending line as the cache and the journal store it: the compact JSON
// object {"logs":…,"createDate":…,"times":…}, appended to out. Text that is
// not UTF-8 has its bad bytes replaced, as the JSON library does.
void AppendLineJson(std::string& out, std::string_view logs, std::string_view createDate, int times);

// An event line's own id, its GUID; the whole line for any other text.
std::string_view EventLineId(std::string_view line);

// One event held while there is no network. trackedAt stamps its line when
// the line is built later; line keeps the line once built.
struct BigDataSaveData {
  std::string name;
  int id = 0;
  std::string value;
  std::string msg;
  int status = 1;
  std::string info;
  DateTime trackedAt{};
  std::string line;
};

// The event record, flattened in this field order.
struct BigDataEventInfo {
  std::string time1, time2, sdkVersionCode, sdkVersionName, appVersionCode, appVersionName;
  int versionA = 13, versionB = 13;
  std::string imei, androidId, gaid, privateId, appKey, reservedA, eventName, info, value;
  int status = 1;
  std::string msg;
  int id = 0;
  std::string uuid, oaid, reservedB, idfa, idfv;
  int isVpn = 0, isEmulator = 0, isNetAgency = 0, isRoot = 0;

  // The event stamped with its tracking time, the device facts, the
  // configuration and a fresh GUID.
  static BigDataEventInfo Make(const BigDataSaveData& event);
  std::string ToLine() const;
};

// The device and user profile record, flattened in this field order.
struct BigDataUserInfo {
  std::string time1, time2, sdkVersionCode, sdkVersionName, appVersionCode, appVersionName;
  int versionA = 15, versionB = 15;
  std::string imei, androidId, gaid, privateId, appKey, reservedC, attributionSource, country;
  std::string reservedD, reservedE, reservedF, reservedG, language, brand, deviceModel;
  int deviceType = 1;
  std::string networkType, screen, operatorName;
  int platform = 2;
  std::string osVersionCode, osVersionName, reservedH, reservedI, oaid, uuid, reservedB, afInstaller, mac, idfa, idfv;
  std::string sourceDetail, conversionData;
  int isVpn = 0, isEmulator = 0, isNetAgency = 0, isRoot = 0;

  static BigDataUserInfo Make(DateTime now);
  std::string ToLine() const;
};

}  // namespace QOR

/*
 * Loads, holds and normalises the SDK's configuration, one record per engine. The record comes
 * from the resource file on first use or from set_Instance, and InitByJson changes it in place; on
 * success each route registers the secrets with LogMask before it may warn about a plain HTTP
 * server address. A static initialiser hands ServerUrl to EncryUtil as the default address, so
 * work done there can lead back to Instance().
 */
#include "sdk/QORConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"
#include "engine/text/JsonRead.h"
#include "sdk/http/ProtocolTexts.h"
#include "sdk/util/EncryUtil.h"
#include "sdk/util/LogMask.h"

namespace QOR {
namespace {

std::shared_ptr<QORConfig>& Held() {
  static engine::PerEngine<std::shared_ptr<QORConfig>> held;
  return *held;
}

// Payloads and caches without an address of their own use the server's.
const bool kAddressHandedIn = (
    EncryUtil::DefaultAddress() = [] { return QORConfig::ServerUrl(); }, true);

// compare clips the length to what s has, so a text shorter than the prefix is simply unequal and
// nothing throws.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. With a 7-character from found at 0 and an 8-character to, the next
  // search starts at 8.
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

// The configuration's secrets are masked in every SDK log line from now on.
void RememberSecrets(const QORConfig& c) {
  LogMask::KnowSecret(c.appSecret);
  LogMask::KnowSecret(c.maxAppKey);
  LogMask::KnowSecret(c.afDevKey);
}

void WarnIfPlainHttp(const QORConfig& c) {
  if (StartsWith(c.serverUrl, "http://")) {
    engine::Log::Warning("QORConfig: serverUrl " + LogMask::Address(c.serverUrl) +
                         " is plain HTTP; credentials and the user token travel unencrypted");
  }
}

// A configuration is read as leniently as the engine's JSON reader; a member
// that still cannot be read fails the whole configuration.
template <class T>
void Read(const nlohmann::json& j, const char* key, T& out) {
  using namespace engine::json_read;
  // Only an unreadable member throws. An absent one leaves out at the default the record was built
  // with.
  if (TryReadMember(j, key, out) == MemberRead::Unreadable) throw std::invalid_argument(UnreadableMember<T>(j, key));
}

}  // namespace

// Reads "<resources>/QORConfig.json" until the engine's resource layer loads
// data assets by type name.
std::shared_ptr<QORConfig> QORConfig::FromResource() {
  if (!engine::Engine::TryCurrent()) {
    engine::Log::Error("QORConfig: no engine to load the configuration resource from");
    return nullptr;
  }
  std::string path = engine::Application::resourcesPath() + "/QORConfig.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("QORConfig: no configuration resource at " + path);
    return nullptr;
  }
  // Both the parser and FromJson report failure by throwing, and one handler turns either into a
  // logged error and null. The parser's messages can quote text from the file, so they pass
  // through LogMask before they are logged.
  try {
    return QORConfig::FromJson(nlohmann::json::parse(in));
  } catch (const std::exception& e) {
    engine::Log::Error("QORConfig: unreadable configuration resource: " + LogMask::ErrorText(e));
    return nullptr;
  }
}

QORConfig* QORConfig::Instance() {
  (void)kAddressHandedIn;
  auto& held = Held();
  if (!held) {
    held = FromResource();
    if (!held) {
      // The empty record is held as well, so a failed load is logged once and later calls do not
      // open the file again. set_Instance can still replace it.
      held = std::make_shared<QORConfig>();
    } else {
      RememberSecrets(*held);
      WarnIfPlainHttp(*held);
    }
  }
  return held.get();
}

void QORConfig::set_Instance(std::shared_ptr<QORConfig> config) {
  // The old record dies here unless someone else shares it, and with it the references that
  // getters such as AppKey() returned. Passing null empties the holder, so the next Instance()
  // loads the resource again.
  Held() = std::move(config);
  if (Held()) {
    RememberSecrets(*Held());
    WarnIfPlainHttp(*Held());
  }
}

std::shared_ptr<QORConfig> QORConfig::FromJson(const nlohmann::json& j) {
  if (!j.is_object()) throw std::invalid_argument("a configuration is a JSON object");
  // Fills a fresh record, so a member that throws halfway leaves the held configuration as it was.
  auto c = std::make_shared<QORConfig>();
  Read(j, "sdk_Version_Name", c->sdk_Version_Name);
  Read(j, "sdk_Version_Code", c->sdk_Version_Code);
  Read(j, "serverUrl", c->serverUrl);
  Read(j, "statUrl", c->statUrl);
  Read(j, "appKey", c->appKey);
  Read(j, "appSecret", c->appSecret);
  Read(j, "pevAppId", c->pevAppId);
  Read(j, "afDevKey", c->afDevKey);
  Read(j, "iosAppId", c->iosAppId);
  Read(j, "oneLinkID", c->oneLinkID);
  Read(j, "useLocalValueConfig", c->useLocalValueConfig);
  Read(j, "forceLocalValueConfig", c->forceLocalValueConfig);
  Read(j, "localValueConfig", c->localValueConfig);
  Read(j, "maxAppKey", c->maxAppKey);
  Read(j, "insUnitId", c->insUnitId);
  Read(j, "videoUnitId", c->videoUnitId);
  Read(j, "bannerUnitId", c->bannerUnitId);
  Read(j, "openUnitId", c->openUnitId);
  Read(j, "debug", c->debug);
  Read(j, "printLog", c->printLog);
  return c;
}

// The prefix "http" covers both schemes, so plain HTTP is kept here; a text without it gets https
// in front. Empty input gives the bare scheme, not an empty text.
std::string QORConfig::NormaliseServerUrl(const std::string& url) {
  return StartsWith(url, "http") ? url : "https://" + url;
}

std::string QORConfig::NormaliseStatUrl(const std::string& url) {
  if (!StartsWith(url, "http")) return "https://" + url;
  std::string out = url;
  // Unlike the server address, the statistics address is raised from http to https. ReplaceAll
  // changes every occurrence, also one further inside the text, such as in a query.
  if (StartsWith(out, "http://")) ReplaceAll(out, "http://", "https://");
  return out;
}

std::string QORConfig::ServerUrl() { return NormaliseServerUrl(Instance()->serverUrl); }
std::string QORConfig::StatUrl() { return NormaliseStatUrl(Instance()->statUrl); }

std::string QORConfig::MaxAppKey() {
  // RememberSecrets has registered only the stored, encrypted form. The decrypted key is a
  // different text, so it must be registered too before a caller can log it. Decryption runs on
  // each call.
  std::string key = EncryUtil::DecrypData(Instance()->maxAppKey, "", EncryUtil::EntryType::AES);
  LogMask::KnowSecret(key);
  return key;
}

bool QORConfig::InitByJson(const std::string& json) {
  std::shared_ptr<QORConfig> parsed;
  try {
    parsed = FromJson(nlohmann::json::parse(json));
  } catch (const std::exception& e) {
    engine::Log::Error("QORConfig: InitByJson failed: " + LogMask::ErrorText(e));
    return false;
  }
  // Reached only after the whole text has parsed, so a failure changes nothing. The fields go into
  // the held record, whichever object the method was called on, and pointers from Instance() stay
  // valid.
  QORConfig* target = Instance();
  // The copies are unconditional: a field absent from the JSON arrives empty and erases the held
  // value. JSON with only appKey therefore empties the other twelve. Flags, SDK version fields and
  // localValueConfig keep their values.
  target->appKey = parsed->appKey;
  target->appSecret = parsed->appSecret;
  target->pevAppId = parsed->pevAppId;
  target->afDevKey = parsed->afDevKey;
  target->iosAppId = parsed->iosAppId;
  target->oneLinkID = parsed->oneLinkID;
  target->serverUrl = parsed->serverUrl;
  target->statUrl = parsed->statUrl;
  target->maxAppKey = parsed->maxAppKey;
  target->videoUnitId = parsed->videoUnitId;
  target->insUnitId = parsed->insUnitId;
  target->bannerUnitId = parsed->bannerUnitId;
  target->openUnitId = parsed->openUnitId;
  RememberSecrets(*target);
  WarnIfPlainHttp(*target);
  return true;
}

std::string QORConfig::ToString() const {
  const std::string mask(LogMask::kMask);
  auto flag = [](bool b) { return b ? "True" : "False"; };
  std::ostringstream out;
  // Shows the addresses in the normalised form that ServerUrl() and StatUrl() return, not as
  // stored.
  out << "serverUrl: " << NormaliseServerUrl(serverUrl) << ",\nstatUrl: " << NormaliseStatUrl(statUrl)
      << ", \nappKey: " << appKey << ", \nappSecret: " << mask << ", \npevAppId: " << pevAppId
      << ", \nafDevKey: " << LogMask::Secret(afDevKey) << ", \niosAppId: " << iosAppId << ", \noneLinkID: " << oneLinkID
      << ", \nmaxAppKey: " << mask << ", \ninsUnitId: " << insUnitId << ", \nvideoUnitId: " << videoUnitId
      << ", \nbannerUnitId: " << bannerUnitId << ", \nopenUnitId: " << openUnitId << ", \n"
      << "debug: " << flag(debug) << ", \n"
      << "printLog: " << flag(printLog);
  return out.str();
}

}  // namespace QOR

#pragma once
#include <array>
#include <string_view>

// The texts of the maker's HTTP protocol that are ours to choose, one value
// each. tools/peer-server/protocol.js declares the same values on the server
// side; change both together.
namespace QOR::Protocol {

// Request kinds: compared by ordinal equality.
inline constexpr std::string_view kMethodBody = "POST";
inline constexpr std::string_view kMethodQuery = "GET";

// Header names.
inline constexpr std::string_view kHeaderFixed = "Content-Type";
inline constexpr std::string_view kHeaderFixedValue = "text/plain; charset=utf-8";
inline constexpr std::string_view kHeaderCredentials = "Authorization";
inline constexpr std::string_view kCredentialsPrefix = "Basic ";
inline constexpr std::string_view kCredentialsSeparator = ":";
inline constexpr std::string_view kHeaderAppVersion = "X-App-Version";
inline constexpr std::string_view kHeaderEmpty = "X-Ext";
// The token fallback and the user token share this one name: the user token
// replaces the fallback, and token-free paths carry it empty.
inline constexpr std::string_view kHeaderToken = "token";
inline constexpr std::string_view kHeaderAttribution = "X-Af-Source";
inline constexpr std::string_view kHeaderVersionName = "X-Version-Name";
inline constexpr std::string_view kHeaderPlatform = "X-Platform";
inline constexpr std::string_view kHeaderNonce = "X-Nonce";
inline constexpr std::string_view kHeaderSign = "X-Sign";

inline constexpr std::string_view kPlatformDefault = "android";
inline constexpr std::string_view kPlatformIPhone = "ios";

// Query texts.
inline constexpr std::string_view kKeyValueSeparator = "=";
inline constexpr std::string_view kPairSeparator = "&";
inline constexpr std::string_view kWrapperSeparator = "?";
inline constexpr std::string_view kQueryPathSuffix = "?data=";

// Members that Get and Post add to the JSON object.
inline constexpr std::string_view kNonceKey = "random";
inline constexpr std::string_view kFirstDropKey = "new";
inline constexpr std::string_view kSecondDropKey = "method";
inline constexpr std::string_view kWrapperKey = "wrap";
inline constexpr std::string_view kTagKey = "tag";
inline constexpr std::string_view kQueryTag = "get";
inline constexpr std::string_view kPostTag = "post";
inline constexpr std::string_view kPostApiKey = "api";

// Envelope texts of the typed requests.
inline constexpr std::string_view kEnvelopeNew = "1";
inline constexpr std::string_view kMethodLogin = "login";
inline constexpr std::string_view kMethodPushAdd = "push_add";
inline constexpr std::string_view kMethodWithdraw = "withdraw";
inline constexpr std::string_view kMethodGameConfig = "game_config";
inline constexpr std::string_view kMethodStrategy = "strategy";
inline constexpr std::string_view kMethodStat = "stat";

// Endpoint paths. Typed body requests never put them in the address; they
// name the call in logs and decide the token rule.
inline constexpr std::string_view kApiLogin = "/pev/login";
inline constexpr std::string_view kApiPushAdd = "/pev/push/add";
inline constexpr std::string_view kApiWithdraw = "/pev/withdraw";
inline constexpr std::string_view kApiGameConfig = "/game/config";
inline constexpr std::string_view kApiStrategy = "/strategy/fetch";
inline constexpr std::string_view kApiStat = "/stat/upload";
inline constexpr std::string_view kApiAfId = "/pev/afid";
inline constexpr std::string_view kApiFbToken = "/pev/fbtoken";
inline constexpr std::string_view kApiPushCancel = "/pev/push/cancel";
inline constexpr std::string_view kApiWithdrawRecord = "/pev/withdraw/record";

// Paths whose requests carry no user token.
inline constexpr std::array<std::string_view, 3> kTokenFreeTyped = {"/pev/login", "/stat/", "/strategy/"};
inline constexpr std::array<std::string_view, 1> kTokenFreeJson = {"/pev/afid"};

// The server's date-time text: invariant, no zone.
inline constexpr std::string_view kServerDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

// Keys of the login answer's extra dictionary.
inline constexpr std::string_view kExtraActiveDays = "activeDays";
inline constexpr std::string_view kExtraRegisterDays = "registerDays";
inline constexpr std::string_view kExtraCreateTime = "createTime";

// The login request's timezone: this prefix, then the local now with its
// offset ("2024-05-01T12:00:00+08:00").
inline constexpr std::string_view kTimezonePrefix = "";

// Failure texts of the push calls that are refused before sending.
inline constexpr std::string_view kNoMessagingTokenMessage = "no messaging token yet";
inline constexpr std::string_view kNoPushIdMessage = "push unique id is empty";

// The failure text of a login answer that says success but carries no data.
inline constexpr std::string_view kLoginNoDataMessage = "login answer has no data";

// The payout type code of every withdraw and of the records query, and the
// records query's assets type.
inline constexpr int kWithdrawTypeCode = 7;
inline constexpr int kWithdrawRecordAssetsType = 8;
// The withdraw request's member that names its order.
inline constexpr std::string_view kWithdrawOrderIdKey = "orderId";

// The answer code of a call whose user token the service does not take (any
// more): the SDK logs in again.
inline constexpr int kTokenRefusedCode = 1005;
// The payout service's own refusals of a payout: an invalid request, a
// refused payout, a payment type that is no channel. Only these say for
// certain that an order will not be paid; any other outcome may hide a
// payment.
inline constexpr std::array<int, 3> kWithdrawRefusalCodes = {2005, 2007, 2008};

constexpr bool IsWithdrawRefusal(int code) {
  for (int refusal : kWithdrawRefusalCodes) {
    if (code == refusal) return true;
  }
  return false;
}

// The statistics record's fixed cst text.
inline constexpr std::string_view kStatCst = "zemora";

// Remote module configuration: the strategy business code and the key of
// its entry, and the game-configuration business code.
inline constexpr std::string_view kModuleConfigStrategyCode = "module_config";
inline constexpr std::string_view kModuleConfigKey = "net_config";
inline constexpr std::string_view kModuleConfigGameCode = "module_config";

// Keys of the strategy request's extra dictionary, in the order sent.
inline constexpr std::string_view kExtraVpn = "isVpn";
inline constexpr std::string_view kExtraRoot = "isRoot";
inline constexpr std::string_view kExtraProxy = "isProxy";
inline constexpr std::string_view kExtraHook = "isHook";
inline constexpr std::string_view kExtraAndroidAdId = "gaid";
inline constexpr std::string_view kExtraOtherAdId = "idfa";
inline constexpr std::string_view kExtraSource = "source";
inline constexpr std::string_view kExtraVersionCode = "VersionCode";
inline constexpr std::string_view kExtraVersionName = "VersionName";
inline constexpr std::string_view kExtraUserCreateTime = "CreateTimeStamp";
inline constexpr std::string_view kExtraUserRegisterDays = "RegisterDays";
inline constexpr std::string_view kExtraUserActiveDays = "ActiveDays";

inline constexpr std::string_view kNoNetworkMessage = "network not reachable";
inline constexpr std::string_view kUnreadableAnswerMessage = "answer could not be read: ";
inline constexpr std::string_view kEncryptFailedMessage = "request could not be encrypted: ";

}  // namespace QOR::Protocol

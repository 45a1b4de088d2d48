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

inline constexpr std::string_view kNoNetworkMessage = "network not reachable";
inline constexpr std::string_view kUnreadableAnswerMessage = "answer could not be read: ";
inline constexpr std::string_view kEncryptFailedMessage = "request could not be encrypted: ";

// What logs show in place of a secret.
inline constexpr std::string_view kMask = "******";

}  // namespace QOR::Protocol

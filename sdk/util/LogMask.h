#pragma once
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace QOR {

// What the SDK's logs show in place of device and advertising ids and of
// secrets. Ids keep a few leading and trailing characters, so two devices can
// still be told apart; secrets are masked whole. What goes on the wire is
// never masked.
class LogMask {
 public:
  static constexpr std::string_view kMask = "******";

  // "cb26****2faa"; an id too short to show a part of is masked whole.
  static std::string Id(std::string_view id);
  // kMask; "" stays "" so that a missing value still shows as missing.
  static std::string Secret(std::string_view secret);

  // The JSON text of j with id members partly and secret members wholly
  // masked, at any depth.
  static std::string Json(const nlohmann::ordered_json& j);
  // A JSON text masked as Json; any other text as it is. Known values are
  // masked by Known, which every SDK log line goes through.
  static std::string Text(std::string_view text);
  // An address with its query (everything after "?") masked: a query
  // decrypts with a key derived from the public service address.
  static std::string Address(std::string_view url);

  // Values that no log line may show, wherever they appear (in a statistics
  // line, inside an error message): ids as Id, secrets as Secret. Values
  // shorter than four characters are not remembered. Known for the life of
  // the engine.
  static void KnowId(std::string_view id);
  static void KnowSecret(std::string_view secret);
  // A payout account, masked whole as typed, trimmed or without blanks:
  // found with or without blanks between its characters, whatever its
  // length; one shorter than four characters only where it stands alone.
  static void KnowAccount(std::string_view account);
  // text with every known value masked.
  static std::string Known(std::string_view text);

  // An exception's message without the input it quotes: a JSON parse error
  // names only where it stopped, since the text it read may hold a secret.
  static std::string ErrorText(const std::exception& e);
};

}  // namespace QOR

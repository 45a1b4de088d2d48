#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "sdk/util/DateTime.h"

namespace QOR {

// General helpers of the SDK and the game.
class Utils {
 public:
  enum class TextEncoding { UTF8, UTF16LE };

  // MD5 of the UTF-8 bytes as 32 lowercase hex digits; "" is hashed too.
  static std::string MD5String(std::string_view content);
  // A random (version 4) GUID, lowercase 8-4-4-4-12.
  static std::string getuuId();
  // From 1970-01-01 00:00:00 with no zone conversion, rounded half to even.
  static std::int64_t ToMilliseconds(DateTime t);
  static std::int64_t ToSeconds(DateTime t);
  static std::string str(std::int64_t v);
  // t read as local wall-clock time, converted to UTC, plus hours.
  static DateTime ConvertTimeToUtc(DateTime t, double hours);
  // length (at least 1) characters of a 61-letter alphabet without "0"; the
  // first one from its first 32. Drawn from the engine's generator.
  static std::string getRandomString(int length);
  static std::string Base64Encode(std::string_view source);
  // source itself when it cannot be encoded (malformed UTF-8 for UTF16LE).
  static std::string Base64Encode(std::string_view source, TextEncoding encoding);
  // Space as "+", A-Z a-z 0-9 ! ( ) * - . _ kept, every other byte %XX upper case.
  static std::string UrlEncode(std::string_view value);

  // "1234" -> "1.23K", "1234567890" -> "1.23B"; decimals are truncated.
  static std::string NumberToUnit(std::string_view value);
  static std::string NumberToUnit(double value);
  static std::string NumberToUnit(float value);
  // "12.0" -> "12"; text with a non-zero fraction is returned as is.
  static std::string NumberTrim(std::string_view s);
  // Below 1000 in magnitude: rounded to decimalPlaces; else truncated to two
  // decimals in K, M, G or T.
  static std::string ConvertToKMG(double data, int decimalPlaces);
  // Truncated toward zero to two decimals on the decimal text, so 0.29 stays 0.29.
  static double Decimal2(double num);
  static int largest(float v);

  template <class T>
  static std::string ToSqlType() {
    if constexpr (std::is_same_v<T, std::string>)
      return "TEXT";
    else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> ||
                       std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int64_t>)
      return "INTEGER";
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
      return "REAL";
    else
      return typeid(T).name();
  }

  // Destroys every child of parent, last first.
  static void ClearChildren(engine::Transform* parent);
  // The object's component of type T, added when it has none.
  template <class T>
  static T* AddComponent(engine::Transform* transform) {
    engine::GameObject* go = transform->gameObject();
    if (T* existing = go->GetComponent<T>()) return existing;
    return go->AddComponent<T>();
  }
};

}  // namespace QOR

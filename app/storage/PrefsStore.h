#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/framework/EnumNames.h"
#include "app/framework/VectorJsonConverter.h"
#include "app/storage/PrefsCipher.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/util/DateTime.h"

namespace zemora {

// DateTime.MinValue: the default of a date-time never stored.
inline constexpr QOR::DateTime kMinDateTime{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};

// The game's settings over engine::PlayerPrefs. Encrypted entries keep their
// plain value in memory from a write to the next commit of the settings (the
// end of the frame, Save, pause, quit), which encrypts them once; a kill loses
// no more than the frame in progress. They live under
// "ENC-" + E(key) with a one-character tag ("1" int, "2" text, date-time or
// record, "3" bool) before E(value); the tag is written, never checked. A
// missing entry reads as the caller's default; one that cannot be decoded
// raises PrefsStoreError and stays as it is.
class PrefsStore {
 public:
  static constexpr const char* kPrefix = "ENC-";

  static std::string EncodedName(const std::string& key);

  static void SetEncodedInt(const std::string& key, int value);
  static int GetEncodedInt(const std::string& key, int defaultValue);
  static void SetEncodedString(const std::string& key, const std::string& value);
  // The text that make gives when the entry is read or committed: for a
  // record that changes many times a frame and is encoded once.
  static void SetEncodedStringFrom(const std::string& key, std::function<std::string()> make);
  static std::string GetEncodedString(const std::string& key, const std::string& defaultValue);
  static void SetEncodedBool(const std::string& key, bool value);
  static bool GetEncodedBool(const std::string& key, bool defaultValue);

  // The round-trip form "yyyy-MM-ddTHH:mm:ss.fffffff" (no zone: the clock's
  // dates carry none); a trailing "Z" is accepted on reading.
  static void SetDateTime(const std::string& key, QOR::DateTime value);
  static QOR::DateTime GetDateTime(const std::string& key, QOR::DateTime defaultValue);

  // JSON with the vector converter; an empty text reads as the default. A
  // value that cannot be written raises here; its text is made at the commit.
  template <class T>
  static void SaveObject(const std::string& key, const T& value) {
    auto doc = std::make_shared<nlohmann::ordered_json>();
    try {
      *doc = value;
    } catch (const std::exception& e) {
      throw PrefsStoreError("PrefsStore: the record \"" + key + "\" cannot be written: " + e.what());
    }
    SetEncodedStringFrom(key, [doc] { return doc->dump(); });
  }
  // As SaveObject for a record saved many times a frame: the value is kept and
  // made into its text at the commit. One that cannot be written is logged
  // then, and the stored record stays.
  template <class T>
  static void SaveObjectAtCommit(const std::string& key, T value) {
    SetEncodedStringFrom(key, [key, value = std::move(value)] {
      try {
        return nlohmann::ordered_json(value).dump();
      } catch (const std::exception& e) {
        throw PrefsStoreError("PrefsStore: the record \"" + key + "\" cannot be written: " + e.what());
      }
    });
  }
  template <class T>
  static T LoadObject(const std::string& key, T defaultValue) {
    std::string text = GetEncodedString(key, "");
    if (text.empty()) return defaultValue;
    try {
      return nlohmann::ordered_json::parse(text).template get<T>();
    } catch (const std::exception& e) {
      throw PrefsStoreError("PrefsStore: the record \"" + key + "\" cannot be read: " + e.what());
    }
  }

  // Plain entries: an int 1 or 0.
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue);

  // Plain entries: the member name. A name that is no member reads as the
  // default, with a warning.
  template <class E>
  static void SetEnum(const std::string& key, E value) {
    engine::PlayerPrefs::SetString(key, EnumName(value));
  }
  template <class E>
  static E GetEnum(const std::string& key, E defaultValue) {
    std::string text = engine::PlayerPrefs::GetString(key, "");
    if (text.empty()) return defaultValue;
    if (auto member = ParseEnumName<E>(text)) return *member;
    engine::Log::Warning("PrefsStore: \"" + text + "\" under \"" + key + "\" is no member; the default is used");
    return defaultValue;
  }
};

}  // namespace zemora

/*
 * Checks the encrypted settings from the cipher up to the file on disk. A value is turned into
 * text, encrypted, given a one-character type tag and stored in PlayerPrefs under an encoded name;
 * reading goes the other way. Writes are held until the end of a frame or an explicit Save, so the
 * tests step the engine or call Save before they look at raw entries. Stored and Store work
 * beneath PrefsStore, to inspect an entry as written or to plant a damaged one. The key comes from
 * the resources of the current engine, so a test that changes it makes a new engine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/storage/PrefsStore.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefsDatabase.h"
#include "game/board/SavedPiece.h"
#include "tests/app/PrefsTestSupport.h"

using engine::PlayerPrefs;
using zemora::PrefsCipher;
using zemora::PrefsStore;
using zemora::PrefsStoreError;
using namespace std::chrono;

namespace prefs_test {
namespace {

// printf '%s' TEXT | openssl enc -aes-256-ecb -K <hex of kTestKeyText> | base64
struct KnownAnswer {
  std::string plain;
  std::string cipher;
};
// Fixed answers computed outside the program. A round trip alone would still pass if encryption
// and decryption shared the same mistake, and entries saved earlier would then become unreadable.
// The cipher works in 16-byte blocks with padding, so "abc" fills one block, while the 27
// characters of the date-time need two.
const KnownAnswer kKnownAnswers[] = {
    {"abc", "nXq4Kb6LKP0NHxVo2IQuAA=="},
    {"Music", "ojTmYFEnvMt66b6fRSvCyA=="},
    {"", "iqNiQf3o3wVNwyXGxpW4ng=="},
    {"BQAAAA==", "8Yuxp6L/N+DT+IGXfkZUIw=="},
    {"AQ==", "+Uvg09gwtJNQeXYxAh6GVQ=="},
    {"\xe6\x8f\x90\xe7\x8e\xb0 \xe2\x9c\x93", "vNLuEoVkaKo6+HGUpLHBOA=="},
    {"2024-05-01T12:34:56.1234560", "y7qHMoNs7P+n87CTHgaeslc6f/GHrHiYr/e8SvqiuOY="},
};
// The same "BQAAAA==" under another key (ZYXWVUTSRQPONMLKJIHGFEDCBA987654).
constexpr const char* kForeignFive = "16ohfSDnpsKAyWfn73eMNA==";

// What the settings hold once committed.
std::string Stored(const std::string& key) {
  // Commits first, so that a value still being held has reached its entry when the entry is read.
  PlayerPrefs::Save();
  return PlayerPrefs::GetString(PrefsStore::EncodedName(key), "");
}
// Plants raw text under the encoded name, adding neither tag nor encryption. The Save beforehand
// flushes held writes, so that none of them lands on top of the planted text later.
void Store(const std::string& key, const std::string& value) {
  PlayerPrefs::Save();
  PlayerPrefs::SetString(PrefsStore::EncodedName(key), value);
}

// Builds a date-time by adding the time parts as durations to the calendar day. us is the fraction
// in microseconds, the finest step used here.
constexpr QOR::DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, int us = 0) {
  return QOR::DateTime{sys_days{year{y} / mo / d}} + hours{h} + minutes{mi} + seconds{s} + microseconds{us};
}

using PrefsCipherTest = PrefsTest;
using PrefsStoreTest = PrefsTest;

TEST_F(PrefsCipherTest, MatchesIndependentlyComputedCipherTexts) {
  for (const auto& [plain, cipher] : kKnownAnswers) {
    EXPECT_EQ(PrefsCipher::EncryptString(plain), cipher) << plain;
    EXPECT_EQ(PrefsCipher::DecryptString(cipher), plain) << plain;
  }
  // This equals the table's entry for "BQAAAA==": an int is first written as Base64 text, and that
  // text is what gets encrypted. The bool below matches the "AQ==" entry in the same way.
  EXPECT_EQ(PrefsCipher::EncryptInt(5), "8Yuxp6L/N+DT+IGXfkZUIw==");
  EXPECT_EQ(PrefsCipher::EncryptBool(true), "+Uvg09gwtJNQeXYxAh6GVQ==");
}

TEST_F(PrefsStoreTest, WritesEachEntryFormUnderItsEncryptedName) {
  PrefsStore::SetEncodedInt("Music", 5);
  PlayerPrefs::Save();
  // The name is "ENC-" followed by the table's cipher text for "Music". In front of each value
  // stands its tag: 1 for an int, 3 for a bool and 2 for a string. Changing either would cut
  // existing entries off from their readers.
  EXPECT_EQ(PlayerPrefs::GetString("ENC-ojTmYFEnvMt66b6fRSvCyA==", ""), "18Yuxp6L/N+DT+IGXfkZUIw==");
  PrefsStore::SetEncodedBool("Music", true);
  EXPECT_EQ(Stored("Music"), "3+Uvg09gwtJNQeXYxAh6GVQ==");
  PrefsStore::SetEncodedString("Music", "abc");
  EXPECT_EQ(Stored("Music"), "2nXq4Kb6LKP0NHxVo2IQuAA==");
  PrefsStore::SetEncodedString("Music", "");
  EXPECT_EQ(Stored("Music"), "2iqNiQf3o3wVNwyXGxpW4ng==");
  PrefsStore::SetDateTime("Music", At(2024, 5, 1, 12, 34, 56, 123456));
  // A date-time carries the string tag 2, since it is stored as text. Its 123456 microseconds are
  // written with seven digits, as 1234560.
  EXPECT_EQ(Stored("Music"), "2y7qHMoNs7P+n87CTHgaeslc6f/GHrHiYr/e8SvqiuOY=");
  // The readable name must not show up as a key of its own.
  EXPECT_FALSE(PlayerPrefs::HasKey("Music"));
}

TEST_F(PrefsStoreTest, IntsAreTheirFourLittleEndianBytes) {
  const std::pair<int, std::string> cases[] = {
      {5, "BQAAAA=="}, {-1, "/////w=="}, {INT_MIN, "AAAAgA=="}, {256, "AAEAAA=="}, {0, "AAAAAA=="}};
  for (const auto& [value, bytes] : cases) {
    PrefsStore::SetEncodedInt("n", value);
    // substr(1) drops the tag before decrypting. The value 256 tells the byte orders apart: lowest
    // byte first it is 0, 1, 0, 0, while the reverse would be 0, 0, 1, 0.
    EXPECT_EQ(PrefsCipher::DecryptString(Stored("n").substr(1)), bytes) << value;
    // The default 7 is not among the values, so falling back to it cannot pass for a successful
    // read.
    EXPECT_EQ(PrefsStore::GetEncodedInt("n", 7), value);
  }
  PrefsStore::SetEncodedInt("n", INT_MAX);
  EXPECT_EQ(PrefsStore::GetEncodedInt("n", 7), INT_MAX);
}

TEST_F(PrefsStoreTest, ValuesRoundTrip) {
  for (const std::string text :
       {"", "abc", "\xe6\x8f\x90\xe7\x8e\xb0 \xe2\x9c\x93", "a much longer text of several blocks"}) {
    PrefsStore::SetEncodedString("s", text);
    EXPECT_EQ(PrefsStore::GetEncodedString("s", "default"), text);
  }
  for (bool value : {true, false}) {
    PrefsStore::SetEncodedBool("b", value);
    // The default is the opposite of the stored value, so a read that missed the entry would fail.
    EXPECT_EQ(PrefsStore::GetEncodedBool("b", !value), value);
  }
  for (auto value : {zemora::kMinDateTime, At(2024, 5, 1, 12, 34, 56, 123456), At(9999, 12, 31, 23, 59, 59, 999999)}) {
    PrefsStore::SetDateTime("d", value);
    EXPECT_EQ(PrefsStore::GetDateTime("d", At(2000, 1, 1, 0, 0, 0)), value);
  }
  std::vector<zemora::SavedPiece> board = {{{1.5f, 2, 0}, 3}, {{-0.1f, 7.25f, 0}, 10}};
  PrefsStore::SaveObject("board", board);
  // The exact text matters to records already saved. Whole numbers keep their ".0", and -0.1f is
  // written in its short float form rather than widened to a double with many more digits.
  EXPECT_EQ(
      PrefsCipher::DecryptString(Stored("board").substr(1)),
      R"([{"position":{"x":1.5,"y":2.0,"z":0.0},"level":3},{"position":{"x":-0.1,"y":7.25,"z":0.0},"level":10}])");
  EXPECT_EQ(PrefsStore::LoadObject<std::vector<zemora::SavedPiece>>("board", {}), board);
}

TEST_F(PrefsStoreTest, ARecordThatCannotBeWrittenLeavesTheStoredOne) {
  std::vector<zemora::SavedPiece> board = {{{1, 2, 0}, 1}};
  PrefsStore::SaveObject("board", board);
  // The first piece can be written and the second cannot, because JSON has no number for NaN. The
  // failure thus comes part way through the record, and the stored entry must not be touched
  // before the whole record is encoded.
  std::vector<zemora::SavedPiece> broken = {{{1, 2, 0}, 1}, {{std::numeric_limits<float>::quiet_NaN(), 0, 0}, 2}};
  EXPECT_THROW(PrefsStore::SaveObject("board", broken), PrefsStoreError);
  EXPECT_EQ(PrefsStore::LoadObject<std::vector<zemora::SavedPiece>>("board", {}), board);
}

TEST_F(PrefsStoreTest, ARecordSavedAtCommitIsWrittenThenOrLoggedAndTheStoredOneStays) {
  std::vector<zemora::SavedPiece> board = {{{1, 2, 0}, 1}};
  PrefsStore::SaveObjectAtCommit("board", board);
  // The record can be loaded before the frame that commits it has ended.
  EXPECT_EQ(PrefsStore::LoadObject<std::vector<zemora::SavedPiece>>("board", {}), board);
  engine().StepFrames(1);
  const std::string stored = Stored("board");
  EXPECT_EQ(PrefsCipher::DecryptString(stored.substr(1)), R"([{"position":{"x":1.0,"y":2.0,"z":0.0},"level":1}])");

  std::vector<zemora::SavedPiece> broken = {{{std::numeric_limits<float>::quiet_NaN(), 0, 0}, 2}};
  // The call does not throw here, unlike SaveObject, because encoding is put off until the commit.
  // By then there is no caller to catch the exception, so the failure goes to the log during the
  // step below.
  PrefsStore::SaveObjectAtCommit("board", broken);
  engine::LogCapture log;
  engine().StepFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the record \"board\" cannot be written"));
  EXPECT_EQ(Stored("board"), stored);
  // Once the failed commit is over, loading gives the earlier stored record again and not the
  // broken one.
  EXPECT_EQ(PrefsStore::LoadObject<std::vector<zemora::SavedPiece>>("board", {}), board);
}

TEST_F(PrefsStoreTest, MinimumDateTimeIsWrittenInTheRoundTripForm) {
  PrefsStore::SetDateTime("d", zemora::kMinDateTime);
  // Reading the entry as a string shows the stored form: seven fractional digits and no zone
  // suffix.
  EXPECT_EQ(PrefsStore::GetEncodedString("d", ""), "0001-01-01T00:00:00.0000000");
  // A trailing Z is accepted on reading, although SetDateTime does not write one.
  PrefsStore::SetEncodedString("d", "2024-05-01T12:34:56.1234560Z");
  EXPECT_EQ(PrefsStore::GetDateTime("d", zemora::kMinDateTime), At(2024, 5, 1, 12, 34, 56, 123456));
}

TEST_F(PrefsStoreTest, ReadsByTheAskedTypeWhateverTheTag) {
  PrefsStore::SetEncodedInt("n", 256);
  // The int's bytes are read as a bool, and the first byte decides. For 256 the low byte is 0,
  // which gives false, although the number itself is not zero; for 1 it is 1, which gives true.
  // The defaults are the opposite of the expected results.
  EXPECT_FALSE(PrefsStore::GetEncodedBool("n", true));
  PrefsStore::SetEncodedInt("n", 1);
  EXPECT_TRUE(PrefsStore::GetEncodedBool("n", false));
}

TEST_F(PrefsStoreTest, MissingEntriesGiveTheDefault) {
  EXPECT_EQ(PrefsStore::GetEncodedInt("none", 42), 42);
  EXPECT_EQ(PrefsStore::GetEncodedString("none", "dflt"), "dflt");
  EXPECT_TRUE(PrefsStore::GetEncodedBool("none", true));
  EXPECT_EQ(PrefsStore::GetDateTime("none", At(2001, 2, 3, 4, 5, 6)), At(2001, 2, 3, 4, 5, 6));
  EXPECT_EQ(PrefsStore::LoadObject<std::vector<zemora::SavedPiece>>("none", {{{1, 1, 1}, 1}}).size(), 1u);
}

TEST_F(PrefsStoreTest, AnEmptyStoredTextIsATextButNoRecord) {
  PrefsStore::SetEncodedString("s", "");
  EXPECT_EQ(PrefsStore::GetEncodedString("s", "dflt"), "");
  std::vector<zemora::SavedPiece> fallback = {{{1, 2, 3}, 4}};
  EXPECT_EQ(PrefsStore::LoadObject("s", fallback), fallback);
}

TEST_F(PrefsStoreTest, PlainBoolsAreStoredIntegers) {
  EXPECT_TRUE(PrefsStore::GetBool("flag", true));
  PrefsStore::SetBool("flag", false);
  EXPECT_FALSE(PrefsStore::GetBool("flag", true));
  // Read under the plain name, so these entries are neither encoded nor tagged. The fallback -1
  // keeps a missing entry apart from a stored false.
  EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), 0);
  PrefsStore::SetBool("flag", true);
  EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), 1);
}

enum class Pick { None, Left, Right };

}  // namespace
}  // namespace prefs_test

// A specialisation has to stand in a namespace that encloses zemora, and it must be declared
// before GetEnum or SetEnum is first used with Pick. That is why prefs_test is closed above and
// opened again below.
template <>
struct zemora::EnumNames<prefs_test::Pick> {
  static constexpr std::pair<prefs_test::Pick, std::string_view> kMembers[] = {
      {prefs_test::Pick::None, "None"}, {prefs_test::Pick::Left, "Left"}, {prefs_test::Pick::Right, "Right"}};
};

namespace prefs_test {
namespace {

TEST_F(PrefsStoreTest, PlainEnumsAreStoredByMemberName) {
  EXPECT_EQ(PrefsStore::GetEnum("pick", Pick::Left), Pick::Left);
  PrefsStore::SetEnum("pick", Pick::Right);
  EXPECT_EQ(PlayerPrefs::GetString("pick", ""), "Right");
  EXPECT_EQ(PrefsStore::GetEnum("pick", Pick::None), Pick::Right);

  engine::LogCapture log;
  // Matching is by exact member name. "Middle" is unknown, "2" is the number of Right but not its
  // name, and "right" differs in case. Each gives the default and logs one message, hence the
  // count of 3.
  for (const char* stored : {"Middle", "2", "right"}) {
    PlayerPrefs::SetString("pick", stored);
    EXPECT_EQ(PrefsStore::GetEnum("pick", Pick::Left), Pick::Left) << stored;
  }
  EXPECT_EQ(log.Count("is no member"), 3u);
}

// An entry that exists but cannot be read raises an error instead of giving the default, so a
// caller cannot mistake damage for a missing entry. Reading must not rewrite or remove it either.
TEST_F(PrefsStoreTest, UndecodableEntriesRaiseOneErrorAndStayAsStored) {
  const std::string cases[] = {
      "1not base64!",                   // not Base64
      "1AAAA",                          // Base64 of 3 bytes: no whole cipher block
      "1",                              // a tag and nothing else
      std::string("1") + kForeignFive,  // written under another key: bad padding
      "1+Uvg09gwtJNQeXYxAh6GVQ==",      // one byte: too short for an int
      "1nXq4Kb6LKP0NHxVo2IQuAA==",      // "abc" is no Base64 payload
  };
  for (const auto& stored : cases) {
    Store("n", stored);
    EXPECT_THROW(PrefsStore::GetEncodedInt("n", 0), PrefsStoreError) << stored;
    EXPECT_EQ(Stored("n"), stored);
  }
  Store("b", "3iqNiQf3o3wVNwyXGxpW4ng==");  // no byte at all for a bool
  EXPECT_THROW(PrefsStore::GetEncodedBool("b", true), PrefsStoreError);
  Store("d", "2nXq4Kb6LKP0NHxVo2IQuAA==");  // "abc" is no date-time
  EXPECT_THROW(PrefsStore::GetDateTime("d", zemora::kMinDateTime), PrefsStoreError);
  // Here the cipher and the tag are sound and the JSON inside is cut short, so the error comes
  // from the record layer.
  PrefsStore::SetEncodedString("r", "[{\"level\":");
  EXPECT_THROW((PrefsStore::LoadObject<std::vector<zemora::SavedPiece>>("r", {})), PrefsStoreError);
  // This JSON parses, but x is a string and y and z are missing, so it does not fit the record
  // type.
  PrefsStore::SetEncodedString("r", R"([{"position":{"x":"1"},"level":2}])");
  EXPECT_THROW((PrefsStore::LoadObject<std::vector<zemora::SavedPiece>>("r", {})), PrefsStoreError);
}

TEST_F(PrefsStoreTest, TheErrorNamesTheEntry) {
  // The entry is stored under its encoded name, yet the message must quote the name the game used.
  Store("Music", "1AAAA");
  try {
    PrefsStore::GetEncodedInt("Music", 0);
    FAIL();
  } catch (const PrefsStoreError& e) {
    EXPECT_NE(std::string(e.what()).find("\"Music\""), std::string::npos) << e.what();
  }
}

TEST_F(PrefsStoreTest, WithoutAUsableKeyNothingIsEncryptedAndTheKeyIsNeverShown) {
  // 31 characters, one short of the 32 bytes an AES-256 key has.
  const std::string short_key = "0123456789abcdef0123456789abcde";
  const std::string cases[] = {"{}", R"({ "prefsKeyText": ")" + short_key + "\" }", R"({ "prefsKeyText": 12 })",
                               "not json"};
  for (const auto& secrets : cases) {
    WriteSecrets(secrets);
    // The new engine is what makes the rewritten secrets file take effect. The four cases are a
    // missing key, a key of the wrong length, a number in place of text, and a file that is not
    // JSON.
    MakeEngine();
    engine::LogCapture log;
    try {
      PrefsStore::SetEncodedInt("n", 1);
      FAIL() << secrets;
    } catch (const PrefsStoreError& e) {
      EXPECT_EQ(std::string(e.what()).find(short_key), std::string::npos);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("n"));
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find(short_key), std::string::npos) << line;
  }
  // The remaining case has no secrets file at all, and calls the cipher directly.
  fs::remove(dir_ / "Resources" / "AppSecrets.json");
  MakeEngine();
  EXPECT_THROW(PrefsCipher::EncryptString("abc"), PrefsStoreError);
}

TEST_F(PrefsStoreTest, AKillLosesNoMoreThanTheFrameInProgress) {
  // What a game killed now finds on the next start: the file as committed.
  auto on_disk = [&](const std::string& key) {
    // A second database object opens the file itself, so it sees what has been committed and not
    // the values the running service still holds.
    engine::PrefsDatabase disk((dir_ / "data" / engine::PlayerPrefsService::kFileName).string());
    return disk.Get<std::string>(PrefsStore::EncodedName(key));
  };
  PrefsStore::SetEncodedInt("coins", 1);
  engine().StepFrames(1);
  PrefsStore::SetEncodedInt("coins", 2);
  PrefsStore::SetEncodedString("name", "late");
  // The second value was set after the last commit, so the file still holds 1 and has no entry for
  // the name.
  EXPECT_EQ(on_disk("coins"), "1" + PrefsCipher::EncryptInt(1));
  EXPECT_EQ(on_disk("name"), std::nullopt);
  EXPECT_EQ(PrefsStore::GetEncodedInt("coins", 0), 2);  // the game reads its own writes meanwhile

  engine().StepFrames(1);
  EXPECT_EQ(on_disk("coins"), "1" + PrefsCipher::EncryptInt(2));
  EXPECT_EQ(on_disk("name"), "2" + PrefsCipher::EncryptString("late"));
  // Save commits what is held at once, mid-frame.
  PrefsStore::SetEncodedBool("flag", true);
  PlayerPrefs::Save();
  EXPECT_EQ(on_disk("flag"), "3" + PrefsCipher::EncryptBool(true));
}

TEST_F(PrefsStoreTest, ARecordMadeAtCommitIsEncodedOnceWithItsLastValue) {
  int made = 0;
  std::string value = "first";
  for (const char* next : {"second", "third"}) {
    // The lambda captures by reference and runs at the commit, so it sees value as it is then. The
    // variable is "first" at the first call, "second" at the next and "third" when the frame ends.
    // The later call replaces the earlier one under the same name, which keeps made at 1.
    PrefsStore::SetEncodedStringFrom("record", [&] {
      ++made;
      return value;
    });
    value = next;
  }
  EXPECT_EQ(made, 0);
  engine().StepFrames(1);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Stored("record"), "2" + PrefsCipher::EncryptString("third"));
  EXPECT_EQ(PrefsStore::GetEncodedString("record", ""), "third");
}

TEST_F(PrefsStoreTest, ANewEngineReadsTheKeyOfItsOwnResources) {
  EXPECT_EQ(PrefsCipher::EncryptString("abc"), "nXq4Kb6LKP0NHxVo2IQuAA==");
  WriteSecrets(R"({ "prefsKeyText": "ZYXWVUTSRQPONMLKJIHGFEDCBA987654" })");
  MakeEngine();
  // kForeignFive was made under the key just written. A key kept from the previous engine would
  // give the answer in the table instead.
  EXPECT_EQ(PrefsCipher::EncryptString("BQAAAA=="), kForeignFive);
}

}  // namespace
}  // namespace prefs_test

/*
 * Holds the encryption and text helpers to fixed answers, since a round trip alone would also pass
 * if both directions changed together. An address is reduced to a domain, the MD5 of that domain
 * supplies key and IV, and EncryData and DecrypData use the two for AES with Base64 text. The
 * helpers treat bad input differently: DecrypData logs an error and returns its input, while the
 * decoding, decompressing and splitting helpers throw. Tests of the logging or configured paths
 * create an Engine first.
 */
#include "sdk/util/Crypto.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/QORConfig.h"
#include "sdk/util/EncryUtil.h"
#include "sdk/util/StringCategory.h"
#include "sdk/util/Utils.h"

namespace {

using QOR::EncryUtil;
using QOR::StringCategory;
using Type = QOR::EncryUtil::EntryType;

// 31 bytes long, so PKCS#7 adds a single byte to fill two AES blocks, which are 44 characters in
// Base64.
constexpr const char* kEnvelope = R"({"code":0,"msg":"","data":null})";

struct DomainCase {
  const char* address;
  const char* top;
};

// ".com.cn" counts as one suffix, so "a.b.com.cn" keeps "b" in front of it. A port hides the
// suffix: "x.example.com:8443" gives no domain, and neither does an ending that is not recognised,
// such as ".io".
TEST(EncryUtilTest, TopDomainName) {
  const DomainCase cases[] = {
      {"https://www.api.example.com/v1/x", "example.com"},
      {"https://a.b.com.cn", "b.com.cn"},
      {"HTTPS://API.Example.ORG/", "example.org"},
      {"https://x.example.com:8443", ""},
      {"http://127.0.0.1:8080", ""},
      {"https://api.example.io", ""},
      {"https://a.comx.com", "ax.com"},
  };
  for (const auto& c : cases) EXPECT_EQ(EncryUtil::GetTopDomainName(c.address), c.top) << c.address;
}

struct VectorCase {
  const char* address;
  const char* key;
  const char* iv;
  const char* plain;
  const char* cipher;
};

// Key and IV are the first and last 16 characters of the digest, used as text and not decoded from
// hex. In the last row they are the two halves of the MD5 of "example.com".
TEST(EncryUtilTest, KnownAnswersBothWays) {
  engine::Engine engine;
  const VectorCase cases[] = {
      {"http://127.0.0.1:8787", "d41d8cd98f00b204", "e9b72f887ec8714e", kEnvelope,
       "7efmwmyf00+47q5UPeugDoNILrD40336c5Q81JHppKs="},
      {"http://127.0.0.1:8787", "d41d8cd98f00b204", "e9b72f887ec8714e", "tempInt=0&", "JgPwxnKVvG+YQdL/Vvl1ZQ=="},
      {"https://www.api.example.com/v1/x", "5ababd603b227803", "02dd8d83498e5172", kEnvelope,
       "4mN3/AGbtOsmQ7DWSY91B4WeBNVgkFT25gzlvw33HkQ="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncryUtil::GetPPPP(c.address), c.key);
    EXPECT_EQ(EncryUtil::GetVVVV(c.address), c.iv);
    EXPECT_EQ(EncryUtil::EncryData(c.plain, c.address, Type::AES), c.cipher);
    EXPECT_EQ(EncryUtil::DecrypData(c.cipher, c.address, Type::AES), c.plain);
  }
}

TEST(EncryUtilTest, EmptyAddressMeansTheServerAddress) {
  engine::Engine engine;
  auto config = std::make_shared<QOR::QORConfig>();
  // Has no scheme, yet yields the same cipher text as the full address in the table above, since
  // both reduce to "example.com".
  config->serverUrl = "www.api.example.com";
  QOR::QORConfig::set_Instance(config);
  EXPECT_EQ(EncryUtil::EncryData(kEnvelope, "", Type::AES), "4mN3/AGbtOsmQ7DWSY91B4WeBNVgkFT25gzlvw33HkQ=");
}

struct PassThroughCase {
  const char* name;
  std::string content;
};

TEST(EncryUtilTest, UndecryptableTextIsLoggedAndReturned) {
  engine::Engine engine;
  const std::string address = "http://127.0.0.1:8787";
  // Each row fails at a different step: the first in Base64, the second under a key from another
  // domain, the third because 10 bytes are no multiple of the 16-byte block.
  const PassThroughCase cases[] = {
      {"not Base64", "plain text!"},
      {"wrong key", EncryUtil::EncryData(kEnvelope, "https://example.com", Type::AES)},
      {"not a whole block", QOR::Crypto::Base64Encode("0123456789")},
  };
  for (const auto& c : cases) {
    // A new capture for each row, so an error logged for one row cannot satisfy the check of the
    // next.
    engine::LogCapture log;
    EXPECT_EQ(EncryUtil::DecrypData(c.content, address, Type::AES), c.content) << c.name;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "解密失败：")) << c.name;
  }
}

TEST(EncryUtilTest, NullAndNonAesForms) {
  engine::Engine engine;
  const std::string address = "http://127.0.0.1:8787";
  // Empty text is passed over rather than encrypted; PKCS#7 would otherwise turn it into a full
  // block of padding.
  EXPECT_EQ(EncryUtil::AesEncrypt("", "d41d8cd98f00b204", "e9b72f887ec8714e"), "");
  EXPECT_EQ(EncryUtil::DecrypData("", address, Type::AES), "");
  // The Base64 type is not symmetric: encrypting gives "", while decrypting hands the text back
  // unchanged.
  EXPECT_EQ(EncryUtil::EncryData("x", address, Type::Base64), "");
  EXPECT_EQ(EncryUtil::DecrypData("x", address, Type::Base64), "x");
}

TEST(StringCategoryTest, Md5AndUrlSafe) {
  // The two MD5 helpers differ on empty input: this one returns "", the one below returns a
  // digest, so they are not interchangeable.
  EXPECT_EQ(StringCategory::MD5(""), "");
  EXPECT_EQ(QOR::Utils::MD5String(""), "d41d8cd98f00b204e9b72f887ec8714e");
  EXPECT_EQ(StringCategory::MD5("tempInt=0&"), "c93510aca1a4b7985e031e1010faf32d");
  // "+" becomes "-", "/" becomes "_" and the padding is removed.
  EXPECT_EQ(StringCategory::URLSafe("JgPwxnKVvG+YQdL/Vvl1ZQ=="), "JgPwxnKVvG-YQdL_Vvl1ZQ");
  EXPECT_EQ(StringCategory::URLSafe(""), "");
  EXPECT_THROW(StringCategory::URLSafe("not base64!"), std::runtime_error);
}

// Outer blanks are ignored, then the length must be a multiple of four with at most two "=", both
// at the end. The URL-safe "-" is refused.
TEST(StringCategoryTest, IsBase64String) {
  const std::pair<const char*, bool> cases[] = {
      {"", false},      {"QUJD", true},
      {" QUJD ", true}, {"QUI=", true},
      {"QQ==", true},   {"Q===", false},
      {"QUJ", false},   {"QU=D", false},
      {"QU-D", false},  {"7efmwmyf00+47q5UPeugDoNILrD40336c5Q81JHppKs=", true},
  };
  for (auto [text, expected] : cases) EXPECT_EQ(StringCategory::IsBase64String(text), expected) << text;
}

TEST(StringCategoryTest, DecompressesTheModuleDocument) {
  const char* document =
      "H4sIAAAAAAACA6tWys1PKc1Jdc7PS8tML1ayiq5WykvMTVWyUkpU0lFKrSgpSvQqzs9TsqpWqlCyMqyt1cGrwKi2NrYWAAtgCJ1VAAAA";
  EXPECT_EQ(StringCategory::Decompress(document, true),
            R"({"moduleConfigs":[{"name":"a","extraJson":{"x":1}},{"name":"a","extraJson":{"x":2}}]})");
  // "QUJD" is valid Base64 for "ABC", which is not gzip data, so it is the decompression that
  // throws.
  EXPECT_THROW(StringCategory::Decompress("QUJD", true), std::runtime_error);
}

TEST(StringCategoryTest, DecompressReadsUtf16) {
  // gzip of UTF-16LE "hé", made by gzip -n.
  const char* document = "H4sIAAAAAAAAA8tgeMkAAFVIalAEAAAA";
  // The result is UTF-8: four bytes of UTF-16 become three, as "é" takes two.
  EXPECT_EQ(StringCategory::Decompress(document, false), "h\xC3\xA9");
}

TEST(StringCategoryTest, GunzipStopsAtItsLimit) {
  const char* document =
      "H4sIAAAAAAACA6tWys1PKc1Jdc7PS8tML1ayiq5WykvMTVWyUkpU0lFKrSgpSvQqzs9TsqpWqlCyMqyt1cGrwKi2NrYWAAtgCJ1VAAAA";
  std::string gz = QOR::Crypto::Base64Decode(document);
  // The limit counts unpacked bytes and is inclusive: 85 bytes pass at 85, and at 40 the call
  // throws instead of returning a shortened text.
  EXPECT_THROW(QOR::Crypto::Gunzip(gz, 40), std::runtime_error);
  EXPECT_EQ(QOR::Crypto::Gunzip(gz, 85).size(), 85u);
}

TEST(StringCategoryTest, SmallPredicates) {
  EXPECT_TRUE(StringCategory::IsEmail("a.b+c@example.co.uk"));
  EXPECT_FALSE(StringCategory::IsEmail("a@b"));
  EXPECT_FALSE(StringCategory::IsEmail("@example.com"));
  EXPECT_TRUE(StringCategory::ContainsIgnoreCase("Hello World", "WORLD"));
  EXPECT_FALSE(StringCategory::ContainsIgnoreCase("Hello", "help"));
  EXPECT_EQ(StringCategory::SplitToIntArray("1,-2, 3", ','), (std::vector<int>{1, -2, 3}));
  EXPECT_THROW(StringCategory::SplitToIntArray("1,x", ','), std::invalid_argument);
  // Beyond the range of a 32-bit int; it must give the same exception as text that is no number,
  // whereas std::stoi would throw std::out_of_range.
  EXPECT_THROW(StringCategory::SplitToIntArray("99999999999", ','), std::invalid_argument);
}

TEST(CryptoTest, EcbAndSha256KnownAnswers) {
  // FIPS-197 C.1 key with PKCS#7: the first block is the standard's vector.
  std::string key = QOR::Crypto::Base64Decode("AAECAwQFBgcICQoLDA0ODw==");
  std::string plain = QOR::Crypto::Base64Decode("ABEiM0RVZneImaq7zN3u/w==");
  std::string cipher = QOR::Crypto::AesEcbEncrypt(plain, key);
  // The plain text is exactly one block, so the padding adds a whole second one; only the first 16
  // bytes are compared with the known answer.
  ASSERT_EQ(cipher.size(), 32u);
  EXPECT_EQ(QOR::Crypto::Hex(reinterpret_cast<const std::uint8_t*>(cipher.data()), 16),
            "69c4e0d86a7b0430d8cdb78070b4c55a");
  EXPECT_EQ(QOR::Crypto::AesEcbDecrypt(cipher, key), plain);
  EXPECT_EQ(QOR::Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CryptoTest, Base64RoundTripsEveryTailLength) {
  // Lengths 0 to 4 cover each remainder modulo 3, and so no padding, one "=" and two.
  for (std::string s : {"", "a", "ab", "abc", "abcd"}) {
    EXPECT_EQ(QOR::Crypto::Base64Decode(QOR::Crypto::Base64Encode(s)), s);
  }
  EXPECT_EQ(QOR::Crypto::Base64Encode("ab"), "YWI=");
  // Line breaks inside the text are skipped, but a "=" followed by more text is an error.
  EXPECT_EQ(QOR::Crypto::Base64Decode("YW\nI="), "ab");
  EXPECT_THROW(QOR::Crypto::Base64Decode("YW=I"), std::runtime_error);
}

}  // namespace

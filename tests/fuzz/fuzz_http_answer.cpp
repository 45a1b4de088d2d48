// The answer path of the SDK's HTTP pipeline: the body is decrypted, or
// unzipped, and read as a response envelope. The first byte picks the way in:
// 0 the bytes as the ciphertext, 1 the bytes as the plain answer (encrypted
// first, so that parsing is reached), 2 the bytes as a compressed document.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "sdk/http/api/NetConfigRecords.h"
#include "sdk/http/api/PEVRecords.h"
#include "sdk/util/EncryUtil.h"
#include "sdk/util/StringCategory.h"
#include "tests/fuzz/FuzzEngine.h"

namespace {

constexpr const char* kUrl = "https://api.zemora.example.com";

template <class R>
void ReadEnvelope(const std::string& text) {
  try {
    QOR::Json j = QOR::Json::parse(text);
    if (!j.is_object()) return;
    R response;
    from_json(j, response);
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Engine* engine = zemora::fuzz::MakeFuzzEngine("http-answer");
  (void)engine;
  if (size == 0) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string text;
  try {
    switch (data[0] % 3) {
      case 0:
        text = QOR::EncryUtil::DecrypData(body, kUrl, QOR::EncryUtil::EntryType::AES);
        break;
      case 1:
        text = QOR::EncryUtil::DecrypData(QOR::EncryUtil::EncryData(body, kUrl, QOR::EncryUtil::EntryType::AES), kUrl,
                                          QOR::EncryUtil::EntryType::AES);
        break;
      default:
        text = QOR::StringCategory::Decompress(body, true);
        break;
    }
  } catch (const std::exception&) {
    return 0;
  }
  ReadEnvelope<QOR::GameConfigResponse>(text);
  ReadEnvelope<QOR::PEVResponse>(text);
  return 0;
}

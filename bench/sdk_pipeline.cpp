// The SDK's per-request payload work: a 1 KB request record built, signed
// and encrypted, and a 1 KB answer decrypted and parsed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "sdk/http/HttpRecords.h"
#include "sdk/util/EncryUtil.h"
#include "sdk/util/StringCategory.h"

namespace {

const std::string kAddress = "http://127.0.0.1:8787";

struct Record : QOR::BaseRequestBean {
  std::string appVersion = "1.0.0";
  std::string conversionSource = "organic";
  std::string bizCodes;
  std::string conversionExtra;
  int tempInt = 0;
};
void to_json(QOR::Json& j, const Record& r) {
  to_json(j, static_cast<const QOR::BaseRequestBean&>(r));
  j["appVersion"] = r.appVersion;
  j["conversionSource"] = r.conversionSource;
  j["bizCodes"] = r.bizCodes;
  j["conversionExtra"] = r.conversionExtra;
  j["tempInt"] = r.tempInt;
}

std::string Filler(std::size_t n) {
  std::string s;
  while (s.size() < n) s += "module_config,";
  s.resize(n);
  return s;
}

void BM_BuildEncryptSignRequest(benchmark::State& state) {
  const std::string codes = Filler(900);
  std::size_t bytes = 0;
  for (auto _ : state) {
    Record r;
    r.new_.emplace("1");
    r.method.emplace("game_config");
    r.bizCodes = codes;
    std::string json = QOR::Json(r).dump();
    std::string sign = QOR::StringCategory::MD5(json);
    std::string body = QOR::EncryUtil::EncryData(json, kAddress, QOR::EncryUtil::EntryType::AES);
    bytes = json.size();
    benchmark::DoNotOptimize(sign);
    benchmark::DoNotOptimize(body);
  }
  state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildEncryptSignRequest);

std::string PlainAnswer() {
  QOR::Json answer = {{"code", 0}, {"msg", ""}, {"data", {{"list", QOR::Json::array()}, {"tempInt", 0}}}};
  for (int i = 0; answer.dump().size() < 1024; ++i) {
    answer["data"]["list"].push_back(
        {{"bCode", "code_" + std::to_string(i)}, {"configContent", "{\"x\":1}"}, {"tempInt", 0}});
  }
  return answer.dump();
}

void DecryptParse(const std::string& cipher) {
  std::string text = QOR::EncryUtil::DecrypData(cipher, kAddress, QOR::EncryUtil::EntryType::AES);
  QOR::BaseJsonResponseBean r;
  from_json(QOR::Json::parse(text), r);
  benchmark::DoNotOptimize(r);
}

void BareParse(const std::string& plain) {
  QOR::Json j = QOR::Json::parse(plain);
  benchmark::DoNotOptimize(j);
}

// Seconds per call of f over a round of calls.
template <class F>
double SecondsPerCall(F&& f) {
  constexpr int kCalls = 400;
  auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < kCalls; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / kCalls;
}

// The two costs measured in alternating rounds, each its fastest round, so
// that a busy machine slows neither side alone.
template <class F, class G>
double CostRatio(F&& measured, G&& baseline) {
  double best_measured = 1e9, best_baseline = 1e9;
  for (int round = 0; round < 20; ++round) {
    best_measured = std::min(best_measured, SecondsPerCall(measured));
    best_baseline = std::min(best_baseline, SecondsPerCall(baseline));
  }
  return best_measured / best_baseline;
}

// The whole answer path, and beside it, in the same run, how many times a
// bare parse of the same plain JSON it costs.
void BM_DecryptParseAnswer(benchmark::State& state) {
  const std::string plain = PlainAnswer();
  const std::string cipher = QOR::EncryUtil::EncryData(plain, kAddress, QOR::EncryUtil::EntryType::AES);
  for (auto _ : state) DecryptParse(cipher);
  state.counters["json_bytes"] = static_cast<double>(plain.size());
  state.counters["over_bare_parse"] = CostRatio([&] { DecryptParse(cipher); }, [&] { BareParse(plain); });
}
BENCHMARK(BM_DecryptParseAnswer);

void BM_ParsePlainAnswer(benchmark::State& state) {
  const std::string plain = PlainAnswer();
  for (auto _ : state) BareParse(plain);
  state.counters["json_bytes"] = static_cast<double>(plain.size());
}
BENCHMARK(BM_ParsePlainAnswer);

}  // namespace

BENCHMARK_MAIN();

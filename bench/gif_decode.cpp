// Our GIF decoder against giflib, both decoding and composing every frame to
// RGBA by the same rules, over the same files. Prints the throughput ratio.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>

#include "app/images/GifDecoder.h"
#include "bench/GifReference.h"
#include "engine/core/Log.h"
#include "tests/app/images/GifTestSupport.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A made animation (giflib's encoder, real LZW strings) plus the GIFs that
// Debian packages on this machine ship.
const std::vector<Bytes>& Files() {
  // Built on the first call and kept, so both decoders and the final report use the same files in
  // the same order.
  static const std::vector<Bytes> files = [] {
    std::vector<Bytes> out;
    // The fixed seed gives the same made frames on every run.
    std::mt19937 rng(3);
    std::vector<giftest::GiflibFrame> frames;
    for (int i = 0; i < 12; ++i) {
      // The trailing values vary by frame: frame 0 gets 0, 5 and -1, frame 5 gets 1, 5 and 2.
      giftest::GiflibFrame f{0, 0, 320, 240, std::vector<std::uint8_t>(320 * 240), i % 4, 5, i % 3 ? 2 : -1};
      std::uint8_t run = 0;
      for (std::size_t p = 0; p < f.indices.size(); ++p) {
        // A new index below 200 is drawn about once in 12 pixels and repeated in between; these
        // runs are what lets LZW build longer strings.
        if (rng() % 12 == 0) run = static_cast<std::uint8_t>(rng() % 200);
        f.indices[p] = run;
      }
      f.interlace = i % 5 == 0;
      frames.push_back(std::move(f));
    }
    out.push_back(giftest::EncodeWithGiflib(320, 240, 256, frames));
    for (const char* dir : {"/usr/share/doc/cmake-data", "/usr/share/tcltk/tk8.6/images",
                            "/usr/share/doc/libxslt1-dev/html", "/usr/share/pixmaps"}) {
      DIR* d = opendir(dir);
      // A directory this machine lacks is passed over, so the set of files, and with it the ratio,
      // can differ between machines.
      if (!d) continue;
      while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        // The size test must come first: for a name such as "." the subtraction would wrap around
        // and substr would throw.
        if (name.size() < 4 || name.substr(name.size() - 4) != ".gif") continue;
        std::ifstream f(std::string(dir) + "/" + name, std::ios::binary);
        Bytes bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // Keeps just the files giflib can decode, so the reference side has real work to do on
        // each one.
        if (gifref::DecodeWithGiflib(bytes).ok) out.push_back(std::move(bytes));
      }
      closedir(d);
    }
    return out;
  }();
  return files;
}

// Counts the encoded GIF bytes, not the RGBA output, so the reported bytes per second are input
// throughput.
std::size_t TotalBytes() {
  std::size_t n = 0;
  for (const auto& f : Files()) n += f.size();
  return n;
}

void BM_GifDecode_Ours(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Error);
  for (auto _ : state) {
    for (const auto& bytes : Files()) {
      std::size_t frames = 0;
      // The callback writes the frame count into the local variable by reference; a null frame
      // list counts as 0.
      QOR::GifDecoder decoder(
          bytes, [&](const QOR::GifFrames* f, int, int, int) { frames = f ? f->size() : 0; }, engine::FilterMode::Point,
          engine::TextureWrapMode::Clamp, nullptr, nullptr);
      decoder.DecodeGif(0, nullptr);
      benchmark::DoNotOptimize(frames);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalBytes()));
}
BENCHMARK(BM_GifDecode_Ours)->Unit(benchmark::kMillisecond);

void BM_GifDecode_Giflib(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& bytes : Files()) {
      gifref::Frames frames = gifref::DecodeWithGiflib(bytes);
      benchmark::DoNotOptimize(frames.frames.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalBytes()));
}
BENCHMARK(BM_GifDecode_Giflib)->Unit(benchmark::kMillisecond);

// A hostile file: 100,000 frames of 4096x4096 on a 1x1 screen, each carrying
// one pixel (about 1.5 MB); arg 1 interlaces them. giflib would allocate every
// declared frame whole, so it has no row here.
void BM_GifDecode_OversizedFrames(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Error);
  const Bytes bytes = giftest::OversizedFrames(100000, 4096, 4096, state.range(0) != 0);
  for (auto _ : state) {
    std::size_t frames = 0;
    QOR::GifDecoder decoder(
        bytes, [&](const QOR::GifFrames* f, int, int, int) { frames = f ? f->size() : 0; }, engine::FilterMode::Point,
        engine::TextureWrapMode::Clamp, nullptr, nullptr);
    decoder.DecodeGif(0, nullptr);
    benchmark::DoNotOptimize(frames);
    state.counters["frames"] = static_cast<double>(frames);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_GifDecode_OversizedFrames)->Arg(0)->Arg(1)->ArgName("interlaced")->Unit(benchmark::kMillisecond);

// Remembers each run's time per iteration, to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Keyed by name, so when a benchmark reports several runs under one name the last one stands.
    for (const auto& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto ours = times_.find("BM_GifDecode_Ours"), theirs = times_.find("BM_GifDecode_Giflib");
    // A command line filter may have left out either side, and then no ratio is printed. Both
    // sides read the same bytes, so the throughput ratio is the inverse of the time ratio: 10 ms
    // for ours against 30 ms for giflib prints 3x. The adjusted times are in each benchmark's own
    // unit, so both must stay registered with the same one.
    if (ours != times_.end() && theirs != times_.end() && ours->second > 0) {
      std::cout << "files: " << Files().size() << ", ours/giflib throughput: " << theirs->second / ours->second
                << "x\n";
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

// Written out in place of BENCHMARK_MAIN so that RatioReporter can be handed to the run.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

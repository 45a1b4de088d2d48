#include <cstdio>
#include <cstring>
#include <string>

#include "tools/packer/Packer.h"

namespace {

const char kUsage[] =
    "usage: zemora_packer --source DIR --out DIR [--index FILE] [--cipher NAME]\n"
    "  packs the assets under DIR as its index file (default package.json) says\n"
    "  into <out>/<package>/ and copies configuration resources to <out>/Resources/\n";

}  // namespace

int main(int argc, char** argv) {
  zemora::packer::PackOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--source" && (v = value())) {
      options.source_dir = v;
    } else if (arg == "--out" && (v = value())) {
      options.out_dir = v;
    } else if (arg == "--index" && (v = value())) {
      options.index_file = v;
    } else if (arg == "--cipher" && (v = value())) {
      options.cipher = v;
    } else {
      std::fprintf(stderr, "zemora_packer: bad argument %s\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  if (options.source_dir.empty() || options.out_dir.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  auto result = zemora::packer::Pack(options);
  for (auto& w : result.warnings) std::fprintf(stderr, "zemora_packer: warning: %s\n", w.c_str());
  for (auto& e : result.errors) std::fprintf(stderr, "zemora_packer: error: %s\n", e.c_str());
  if (!result.ok) return 1;
  std::printf("zemora_packer: %zu assets in %zu bundles, %zu resources\n", result.assets, result.bundles,
              result.resources);
  return 0;
}

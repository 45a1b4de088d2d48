// Draws the game's sprites into a folder at build time, so that no image is
// missing and no binary art is kept in the repository.
//   zemora_art --templates DIR --font FILE --bold-font FILE --out DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/art/ArtBook.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The radius of the first CircleCollider2D of "Piece_<n>.json", by level.
std::vector<float> BallRadii(const fs::path& templates) {
  std::vector<float> radii;
  for (int n = 1; n <= 11; ++n) {
    std::ifstream in(templates / ("Piece_" + std::to_string(n) + ".json"));
    auto doc = nlohmann::json::parse(in, nullptr, false);
    float radius = 0.2f + 0.05f * (n - 1);
    if (doc.is_object()) {
      for (auto& c : doc.value("components", nlohmann::json::array())) {
        if (c.value("type", "") == "CircleCollider2D") radius = c.value("radius", radius);
      }
    }
    radii.push_back(radius);
  }
  return radii;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path templates, out, font, bold;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--templates")
      templates = argv[i + 1];
    else if (a == "--out")
      out = argv[i + 1];
    else if (a == "--font")
      font = argv[i + 1];
    else if (a == "--bold-font")
      bold = argv[i + 1];
  }
  if (templates.empty() || out.empty() || font.empty() || bold.empty()) {
    std::fprintf(stderr, "usage: zemora_art --templates DIR --font FILE --bold-font FILE --out DIR\n");
    return 2;
  }
  zemora::art::ArtInputs inputs{ReadBytes(font), ReadBytes(bold), BallRadii(templates)};
  if (inputs.font.empty() || inputs.boldFont.empty()) {
    std::fprintf(stderr, "zemora_art: cannot read the fonts\n");
    return 1;
  }
  fs::create_directories(out);
  for (const auto& file : zemora::art::DrawArtBook(inputs)) {
    std::ofstream png(out / (file.name + ".png"), std::ios::binary | std::ios::trunc);
    png.write(reinterpret_cast<const char*>(file.png.data()), static_cast<std::streamsize>(file.png.size()));
    if (!png || file.png.empty()) {
      std::fprintf(stderr, "zemora_art: cannot write %s\n", file.name.c_str());
      return 1;
    }
  }
  return 0;
}

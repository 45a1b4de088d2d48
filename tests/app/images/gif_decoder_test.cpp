/*
 * Builds small GIF files in memory, decodes them and checks pixels, delays, warnings and memory
 * use. Most tests go through Decode, which runs a decoder to its end and returns what the
 * callbacks and the log gave as one Decoded. The LZW and mutation tests call the lower decoding
 * steps directly instead. Where the right picture is too complex to write by hand, giflib decodes
 * the same bytes and the two results are compared pixel by pixel. Random input comes from fixed
 * seeds, so a failure repeats on the next run.
 */
#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "app/images/GifComposer.h"
#include "app/images/GifDecoder.h"
#include "bench/GifReference.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/app/images/GifTestSupport.h"
#include "tests/support/HeapPeak.h"

namespace {

using engine::Color32;
using giftest::Builder;
using giftest::Bytes;
using giftest::Image;

constexpr Color32 kClear{0, 0, 0, 0};

// What one decode reported. The loop count starts at 99, which none of these tests expects, so a
// completion callback that did not run cannot pass for a reported 0 or -1.
struct Decoded {
  std::vector<std::shared_ptr<QOR::GifFrame>> frames;  // as handed to onFrame
  bool completed = false;
  // Tells a decode that ended with a frame list from one that ended with null, which is how
  // failure is reported.
  bool hadFrames = false;
  int loopCount = 99, width = 0, height = 0;
  int doneCalls = 0, completeCalls = 0;
  QOR::GifInfo info;
  int infoCalls = 0;
  std::vector<std::string> warnings;

  // Takes a row counted from the top, as GIF does, while the pixel array starts with the bottom
  // row. In a 3x3 frame, x 1 of GIF row 2 is at (3 - 1 - 2) * 3 + 1 = 1. Neither the frame number
  // nor the coordinates are checked, so callers assert the frame count first.
  Color32 At(std::size_t frame, int x, int gifRow) const {
    const auto& f = *frames[frame];
    return f.pixels()[static_cast<std::size_t>(f.height() - 1 - gifRow) * f.width() + x];
  }
};

// Runs one decode and gathers its results. The callbacks write into the local d by reference,
// which works because DecodeGif has finished with them when it returns; the checks below it read
// the counters without waiting.
Decoded Decode(const Bytes& bytes, QOR::GifDecodeLimits limits = {}) {
  Decoded d;
  // Has to exist before the decoder runs, since the warnings are read back from it afterwards.
  engine::LogCapture log;
  auto decoder = std::make_shared<QOR::GifDecoder>(
      bytes,
      [&](const QOR::GifFrames* frames, int loop, int w, int h) {
        ++d.completeCalls;
        d.hadFrames = frames != nullptr;
        d.loopCount = loop;
        d.width = w;
        d.height = h;
      },
      engine::FilterMode::Point, engine::TextureWrapMode::Clamp,
      [&](std::shared_ptr<QOR::GifFrame> f) { d.frames.push_back(std::move(f)); },
      [&](const QOR::GifInfo& info) {
        ++d.infoCalls;
        d.info = info;
      });
  decoder->set_limits(limits);
  decoder->DecodeGif(0, [&](int) { ++d.doneCalls; });
  // Holds for good and bad input alike: every decode made through this helper must complete once,
  // call done once and leave the decoder idle.
  EXPECT_EQ(d.completeCalls, 1);
  EXPECT_EQ(d.doneCalls, 1);
  EXPECT_FALSE(decoder->decoding());
  for (const auto& e : log.Entries())
    if (e.level == engine::LogLevel::Warning) d.warnings.push_back(e.text);
  return d;
}

std::vector<Color32> Pal() { return giftest::Palette(4); }

// One image that fills a w x h rectangle with a single index. A width of 0 gives an empty index
// list, which the zero screen case uses.
Image Full(int w, int h, std::uint8_t index) {
  return Image{0, 0, w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h), index)};
}

// A refusal is logged at each level it passes through, innermost first, so the expected lists
// check both the reason and the order. Empty input skips the header message because there is no
// header to look at.
TEST(GifParse, HeadersAndTheirWarnings) {
  struct Case {
    std::string name;
    Bytes bytes;
    std::vector<std::string> warnings;  // exact chain; empty means success
  };
  // Kept out of the table because its first warning is compared by prefix, while the table
  // compares whole messages.
  Bytes cut = Builder(2, 2, Pal()).Add(Full(2, 2, 1)).Bytes_(false);
  // A PNG signature padded to 14 bytes. That is longer than the 13 bytes of a GIF signature and
  // screen descriptor, so the refusal comes from the signature and not from the length.
  Bytes png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0, 0, 0};
  std::vector<Case> cases = {
      {"87a", Builder(2, 2, Pal(), 0, "87a").Add(Full(2, 2, 1)).Bytes_(), {}},
      {"89a", Builder(2, 2, Pal()).Add(Full(2, 2, 1)).Bytes_(), {}},
      {"88a",
       Builder(2, 2, Pal(), 0, "88a").Add(Full(2, 2, 1)).Bytes_(),
       {"GIF version error.\nSupported only GIF87a or GIF89a.", "GIF header set error.", "GIF file data set error."}},
      {"png", png, {"This is not GIF image.", "GIF header set error.", "GIF file data set error."}},
      {"empty", {}, {"bytes is nothing.", "GIF file data set error."}},
      {"zero screen",
       Builder(0, 2, Pal()).Add(Full(0, 2, 1)).Bytes_(),
       {"GIF logical screen has no pixels.", "GIF header set error.", "GIF file data set error."}},
  };
  for (const auto& c : cases) {
    Decoded d = Decode(c.bytes);
    if (c.warnings.empty()) {
      EXPECT_TRUE(d.hadFrames) << c.name;
      EXPECT_TRUE(d.warnings.empty()) << c.name;
    } else {
      EXPECT_FALSE(d.hadFrames) << c.name;
      // A failed parse reports -1, which keeps it apart from the 0 of a valid file without a loop
      // extension.
      EXPECT_EQ(d.loopCount, -1) << c.name;
      EXPECT_EQ(d.warnings, c.warnings) << c.name;
    }
  }
  Decoded d = Decode(cut);
  EXPECT_FALSE(d.hadFrames);
  // Must stop the test on a mismatch, as the next lines index into the list.
  ASSERT_EQ(d.warnings.size(), 3u);
  EXPECT_EQ(d.warnings[0].rfind("(SetGifBlock) ", 0), 0u) << d.warnings[0];
  EXPECT_EQ(d.warnings[1], "GIF block set error.");
  EXPECT_TRUE(d.frames.empty()) << "a truncated file hands out no frame";
}

// The payload holds 0x2C and 0x3B, the bytes that introduce an image and end a GIF. A parser that
// searched for the next marker would stop inside the payload; one that steps over sub-blocks by
// their length reaches the real image.
TEST(GifParse, UnknownExtensionIsSkippedByItsSubBlocks) {
  Bytes bytes = Builder(2, 1, Pal()).Extension(0x42, {1, 2, 3, 0x2C, 0x3B}).Add(Full(2, 1, 2)).Bytes_();
  Decoded d = Decode(bytes);
  ASSERT_TRUE(d.hadFrames);
  ASSERT_EQ(d.warnings.size(), 1u);
  // The extension starts right after 6 bytes of signature, 7 of screen descriptor and 4 * 3 of
  // colour table: 6 + 7 + 12 = 25.
  EXPECT_EQ(d.warnings[0], "Un-Interesting extension!! byteIndex = 25");
  EXPECT_EQ(d.At(0, 1, 0), Pal()[2]);
}

// A file without a loop extension reports 0. The info callback comes once for the file, not once
// for each frame, and its delay of 5 hundredths gives 0.05 s and 1 / 0.05 = 20 frames a second.
TEST(GifParse, LoopCountAndInfo) {
  Decoded none = Decode(Builder(3, 2, Pal()).Add(Full(3, 2, 1)).Bytes_());
  EXPECT_EQ(none.loopCount, 0);
  Decoded five = Decode(Builder(3, 2, Pal()).Netscape(5).Control(0, 5).Add(Full(3, 2, 1)).Add(Full(3, 2, 2)).Bytes_());
  EXPECT_EQ(five.loopCount, 5);
  EXPECT_EQ(five.infoCalls, 1);
  EXPECT_EQ(five.info.m_TotalFrame, 2);
  EXPECT_EQ(five.info.m_LoopCount, 5);
  EXPECT_EQ(five.info.m_Width, 3);
  EXPECT_EQ(five.info.m_Height, 2);
  EXPECT_FLOAT_EQ(five.info.m_DelaySec, 0.05f);
  EXPECT_FLOAT_EQ(five.info.m_FPS, 20.0f);
  EXPECT_EQ(five.width, 3);
  EXPECT_EQ(five.height, 2);
}

TEST(GifParse, ControlAppliesToTheNextImageAndDelays) {
  // Image 0 has none, image 1 takes the control just before it, image 2 its own.
  Bytes bytes = Builder(1, 1, Pal())
                    .Add(Full(1, 1, 1))
                    .Control(0, 0)
                    .Add(Full(1, 1, 1))
                    .Control(0, 5)
                    .Add(Full(1, 1, 1))
                    .Bytes_();
  Decoded d = Decode(bytes);
  ASSERT_EQ(d.frames.size(), 3u);
  // No control and a control with delay 0 are different cases: the first gives one sixtieth of a
  // second, the second a tenth. A delay of 5 hundredths is used as it is.
  EXPECT_FLOAT_EQ(d.frames[0]->delay(), 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(d.frames[1]->delay(), 0.1f);
  EXPECT_FLOAT_EQ(d.frames[2]->delay(), 0.05f);
}

// One code stream and its outcome. The count is the size of the output buffer, and the expected
// list has that length too, with zeros where decoding stopped early.
struct LzwCase {
  std::string name;
  int minCodeSize;
  std::vector<int> codes;
  std::size_t count;
  QOR::LzwResult result;
  std::vector<std::uint8_t> expected;
};

// In "string", codes 1 and 2 create entry 6 = {1, 2}, so code 6 repeats both. In "kwkwk", 6 is
// used while it is still being defined and means the previous string plus its own first index, {1,
// 1}. Code 7 at that point is past the next free entry and therefore corrupt, and so is 6 straight
// after a clear, when there is no previous string to extend.
TEST(GifLzw, CodeStreams) {
  // min 2: clear 4, end 5, first free 6.
  std::vector<LzwCase> cases = {
      {"literals", 2, {4, 1, 2, 3, 5}, 3, QOR::LzwResult::Filled, {1, 2, 3}},
      {"end code", 2, {4, 1, 5, 2}, 3, QOR::LzwResult::EndCode, {1, 0, 0}},
      {"string", 2, {4, 1, 2, 6, 5}, 4, QOR::LzwResult::Filled, {1, 2, 1, 2}},
      {"kwkwk", 2, {4, 1, 6, 5}, 3, QOR::LzwResult::Filled, {1, 1, 1}},
      {"clear resets", 2, {4, 1, 2, 4, 3, 6, 5}, 4, QOR::LzwResult::Filled, {1, 2, 3, 3}},
      {"data runs out", 2, {4, 1, 2}, 5, QOR::LzwResult::DataEnded, {1, 2, 0, 0, 0}},
      {"code beyond table", 2, {4, 1, 7, 2}, 3, QOR::LzwResult::Corrupt, {1, 0, 0}},
      {"first code is next free", 2, {4, 6, 1}, 2, QOR::LzwResult::Corrupt, {0, 0}},
      {"output cut at count", 2, {4, 1, 2, 6, 6, 5}, 5, QOR::LzwResult::Filled, {1, 2, 1, 2, 1}},
      {"code size 0", 0, {}, 2, QOR::LzwResult::BadCodeSize, {0, 0}},
      {"code size 12", 12, {}, 2, QOR::LzwResult::BadCodeSize, {0, 0}},
  };
  for (const auto& c : cases) {
    // Code sizes outside 1 to 11 cannot be packed, so these cases pass one arbitrary byte; the
    // decoder has to refuse the size itself.
    Bytes data = c.minCodeSize >= 1 && c.minCodeSize <= 11 ? giftest::PackCodes(c.codes, c.minCodeSize) : Bytes{0xFF};
    // Zero-filled so that positions the decoder did not write compare as 0.
    std::vector<std::uint8_t> out(c.count, 0);
    EXPECT_EQ(QOR::DecodeLzwV2(data.data(), data.size(), c.minCodeSize, out.data(), out.size()), c.result) << c.name;
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

// The first literal adds no entry and each later one adds one from 6 upwards, so the 4090 entries
// from 6 to 4095 are used up after 4091 literals. The remaining 909 must decode without growing
// the table or the code width.
TEST(GifLzw, WidthGrowsAndAFullTableKeepsDecodingAtTwelveBits) {
  // 5000 literals without a clear: the table fills at 4096 and the stream
  // goes on at 12 bits (deferred clear).
  std::vector<std::uint8_t> expected;
  std::vector<int> codes{4};
  for (int i = 0; i < 5000; ++i) {
    expected.push_back(static_cast<std::uint8_t>(i % 4));
    codes.push_back(i % 4);
  }
  codes.push_back(5);
  // The packer has to widen its codes at the same points as the decoder; if they disagreed by one
  // code, everything after that point would be read from the wrong bits.
  Bytes data = giftest::PackCodes(codes, 2);
  std::vector<std::uint8_t> out(expected.size());
  EXPECT_EQ(QOR::DecodeLzwV2(data.data(), data.size(), 2, out.data(), out.size()), QOR::LzwResult::Filled);
  EXPECT_EQ(out, expected);
}

// Each one-pixel row holds its own row number. Interlaced order stores rows 0 and 8 first, then 4,
// then 2 and 6, then the odd rows. Nine rows are the fewest that put two rows in the first pass.
TEST(GifInterlace, NineRowsComeBackInRowOrder) {
  std::vector<std::uint8_t> stored{0, 8, 4, 2, 6, 1, 3, 5, 7};
  EXPECT_EQ(QOR::DeinterlaceGif(stored, 1, 9), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  // The same picture stored interlaced and not gives the same pixels.
  Image plain{0, 0, 3, 11, {}};
  for (int i = 0; i < 33; ++i) plain.indices.push_back(static_cast<std::uint8_t>(i % 4));
  // The indices stay in the same order; the flag alone makes the builder store the rows
  // interlaced, so both files describe one picture.
  Image interlaced = plain;
  interlaced.interlace = true;
  Decoded a = Decode(Builder(3, 11, Pal()).Add(plain).Bytes_());
  Decoded b = Decode(Builder(3, 11, Pal()).Add(interlaced).Bytes_());
  ASSERT_EQ(a.frames.size(), 1u);
  ASSERT_EQ(b.frames.size(), 1u);
  EXPECT_EQ(a.frames[0]->pixels(), b.frames[0]->pixels());
}

// Disposal says what happens to a frame's rectangle before the next frame is drawn. The small
// image draws at x 1 and is transparent at x 2, so x 2 and the untouched x 0 and x 3 show what the
// disposal left behind.
TEST(GifCompose, DisposalsTransparencyAndTables) {
  const auto pal = Pal();
  // Screen 4x2, background index 3. Frame 0 fills everything with colour 1.
  auto frame1 = [](int disposal) {
    return Builder(4, 2, giftest::Palette(4), 3).Control(disposal, 10).Add(Full(4, 2, 1));
  };
  // Frame 1: a 2x1 image at (1,0) with colour 2 and a transparent pixel (index 0).
  Image small{1, 0, 2, 1, {2, 0}};
  struct Case {
    std::string name;
    Bytes bytes;
    std::vector<Color32> row0;  // GIF row 0 of the last frame
  };
  Color32 bg = pal[3];
  // In "previous" the middle frame paints x 0 with colour 3 and is then undone, so x 0 must read
  // colour 1 again. In "background" x 2 shows the background through the transparent pixel.
  std::vector<Case> cases = {
      {"keep", frame1(1).Control(0, 10, 0).Add(small).Bytes_(), {pal[1], pal[2], pal[1], pal[1]}},
      {"unspecified keeps", frame1(0).Control(0, 10, 0).Add(small).Bytes_(), {pal[1], pal[2], pal[1], pal[1]}},
      // Disposal 2 restores the background in frame 0's rectangle (the whole screen).
      {"background", frame1(2).Control(0, 10, 0).Add(small).Bytes_(), {bg, pal[2], bg, bg}},
      // Disposal 3 after a kept frame restores that frame.
      {"previous",
       frame1(1).Control(3, 10).Add(Image{0, 0, 1, 1, {3}}).Control(0, 10, 0).Add(small).Bytes_(),
       {pal[1], pal[2], pal[1], pal[1]}},
  };
  for (const auto& c : cases) {
    Decoded d = Decode(c.bytes);
    // An empty list would make size() - 1 below wrap round to a huge index.
    ASSERT_FALSE(d.frames.empty()) << c.name;
    std::vector<Color32> row;
    for (int x = 0; x < 4; ++x) row.push_back(d.At(d.frames.size() - 1, x, 0));
    EXPECT_EQ(row, c.row0) << c.name;
  }
}

TEST(GifCompose, FirstFrameAndRowOrder) {
  const auto pal = Pal();
  // 3x3 screen, a 1x2 image at (1,1) colours 1 then 2 downwards.
  Decoded d = Decode(Builder(3, 3, pal).Add(Image{1, 1, 1, 2, {1, 2}}).Bytes_());
  ASSERT_EQ(d.frames.size(), 1u);
  const auto& px = d.frames[0]->pixels();
  // Array row 0 is the bottom: GIF row 2 (colour 2 at x 1).
  EXPECT_EQ(px[0 * 3 + 1], pal[2]);
  EXPECT_EQ(px[1 * 3 + 1], pal[1]);
  EXPECT_EQ(px[2 * 3 + 1], kClear);
  // Of the 9 screen pixels the 1x2 image covers 2, which leaves 7.
  int clear = 0;
  for (const auto& c : px) clear += c == kClear;
  EXPECT_EQ(clear, 7) << "everything outside the first rectangle is clear";
}

// An image's own table replaces the global one completely: an index it lacks is not looked up in
// the global table, although that one has an entry 3.
TEST(GifCompose, LocalTableWinsAndMissingIndicesChangeNothing) {
  std::vector<Color32> local{{9, 9, 9, 255}, {8, 8, 8, 255}};
  // Index 3 is beyond the 2-entry local table: the pixel stays as it was and
  // the next index is still the next pixel's.
  Image img{0, 0, 3, 1, {1, 3, 0}, false, local, 2};
  Decoded d = Decode(Builder(3, 1, Pal()).Add(img).Bytes_());
  ASSERT_EQ(d.frames.size(), 1u);
  EXPECT_EQ(d.At(0, 0, 0), local[1]);
  EXPECT_EQ(d.At(0, 1, 0), kClear);
  EXPECT_EQ(d.At(0, 2, 0), local[0]);
}

// Damage inside one image costs a warning but still gives a frame, whereas a screen over the
// limits or a file without images gives none.
TEST(GifHostile, BoundedAndFailingWithAWarning) {
  const auto pal = Pal();
  // Clear, literal 1, then 7 while the next free entry is 6, so decoding stops after one index.
  Bytes badCode = giftest::PackCodes({4, 1, 7}, 2);
  // An empty warning text means that none is required, not that none may appear. Otherwise it only
  // has to occur somewhere in one of the messages.
  struct Case {
    std::string name;
    Bytes bytes;
    bool frames;
    std::string warning;
    QOR::GifDecodeLimits limits;
  };
  std::vector<Case> cases = {
      {"rectangle past the screen",
       Builder(4, 4, pal).Add(Image{3, 3, 5, 5, std::vector<std::uint8_t>(25, 2)}).Bytes_(),
       true,
       "",
       {}},
      {"rectangle beyond the screen",
       Builder(4, 4, pal).Add(Image{60000, 60000, 2, 2, {1, 1, 1, 1}}).Bytes_(),
       true,
       "",
       {}},
      {"huge screen", Builder(65535, 65535, pal).Add(Full(1, 1, 1)).Bytes_(), false, "decode limits", {}},
      {"code size 12",
       Builder(2, 1, pal).Add(Image{0, 0, 2, 1, {1, 1}, false, {}, 12, &badCode}).Bytes_(),
       true,
       "out of range",
       {}},
      {"corrupt code",
       Builder(3, 1, pal).Add(Image{0, 0, 3, 1, {}, false, {}, 2, &badCode}).Bytes_(),
       true,
       "corrupt",
       {}},
      {"no images", Builder(2, 2, pal).Bytes_(), false, "GIF texture decode error.", {}},
  };
  for (const auto& c : cases) {
    Decoded d = Decode(c.bytes, c.limits);
    EXPECT_EQ(d.hadFrames, c.frames) << c.name;
    bool found = c.warning.empty();
    for (const auto& w : d.warnings) found = found || w.find(c.warning) != std::string::npos;
    EXPECT_TRUE(found) << c.name;
  }
  // The 5x5 image starts at (3, 3) of a 4x4 screen, so just the corner pixel is drawn and its
  // diagonal neighbour stays clear.
  Decoded past = Decode(cases[0].bytes);
  EXPECT_EQ(past.At(0, 3, 3), pal[2]);
  EXPECT_EQ(past.At(0, 2, 2), kClear);
}

// Has no expectations: it passes if 3000 damaged files go through parsing, clipping, decoding and
// composing without a crash or a sanitizer report.
TEST(GifHostile, MutatedFilesNeverCrash) {
  std::mt19937 rng(7);
  Bytes seed = Builder(8, 8, giftest::Palette(16))
                   .Netscape(0)
                   .Control(2, 3, 1)
                   .Add(Image{1, 1, 6, 6, std::vector<std::uint8_t>(36, 5), true})
                   .Control(3, 3)
                   .Add(Full(8, 8, 7))
                   .Bytes_();
  // The edits come before the cut because they need a non-empty buffer for the modulo. One file in
  // five on average is cut, to a length from 0 to one less than the full size.
  for (int i = 0; i < 3000; ++i) {
    Bytes bytes = seed;
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
    if (rng() % 5 == 0) bytes.resize(rng() % bytes.size());
    std::vector<std::string> warnings;
    auto gif = QOR::ParseGifData(bytes.data(), bytes.size(), warnings);
    if (!gif) continue;
    QOR::GifComposer composer(*gif);
    for (const auto& image : gif->images) {
      const QOR::GifArea area = QOR::ClipToScreen(image, gif->width, gif->height);
      // Sized for the part of the image on the screen, not for the size the image declares, so the
      // decoding step must keep to the clipped area.
      std::vector<std::uint8_t> idx(area.pixels());
      QOR::DecodeImageArea(image, area, idx.data());
      composer.Compose(image, idx, QOR::FrameValuesOf(*gif, image));
    }
  }
}

// The fatal checks leave this helper but not the calling test, so a loop goes on to its next file.
// Frame count and frame size are compared first because the later lines index by them.
void ExpectSameAsGiflib(const Bytes& bytes, const std::string& name) {
  gifref::Frames ref = gifref::DecodeWithGiflib(bytes);
  ASSERT_TRUE(ref.ok) << name;
  Decoded d = Decode(bytes);
  ASSERT_EQ(d.frames.size(), ref.frames.size()) << name;
  for (std::size_t i = 0; i < d.frames.size(); ++i) {
    ASSERT_EQ(d.frames[i]->pixels().size(), ref.frames[i].size()) << name << " frame " << i;
    EXPECT_TRUE(d.frames[i]->pixels() == ref.frames[i]) << name << " frame " << i;
  }
}

// Varies the disposal of the last three frames over 0 to 3, after a first frame that covers the
// whole 40x30 screen. Their rectangles overlap, so a wrongly disposed frame shows up in those
// after it.
TEST(GifAgainstGiflib, AnimationsEncodedByGiflib) {
  std::mt19937 rng(11);
  auto noise = [&](int w, int h, int colors) {
    std::vector<std::uint8_t> v(static_cast<std::size_t>(w * h));
    // Runs make real LZW strings; noise keeps the table busy.
    for (auto& p : v) p = static_cast<std::uint8_t>(rng() % 3 == 0 ? rng() % colors : 1);
    return v;
  };
  for (int disposal = 0; disposal <= 3; ++disposal) {
    std::vector<giftest::GiflibFrame> frames;
    frames.push_back({0, 0, 40, 30, noise(40, 30, 64), 1, 5, -1});
    frames.push_back({5, 3, 20, 17, noise(20, 17, 64), disposal, 5, 1, true});
    frames.push_back({10, 10, 30, 20, noise(30, 20, 64), disposal, 0, 2, false, true});
    frames.push_back({0, 0, 40, 30, noise(40, 30, 64), disposal, 7, 3, true, true});
    ExpectSameAsGiflib(giftest::EncodeWithGiflib(40, 30, 64, frames, 5), "disposal " + std::to_string(disposal));
  }
  std::vector<giftest::GiflibFrame> big{{0, 0, 300, 200, noise(300, 200, 256), 0, 4, -1}};
  ExpectSameAsGiflib(giftest::EncodeWithGiflib(300, 200, 256, big), "large table");
}

TEST(GifAgainstGiflib, FilesFromOutsideTheProject) {
  // GIFs that Debian packages on this machine ship; none need be present.
  int compared = 0;
  for (const char* dir :
       {"/usr/share/doc/cmake-data", "/usr/share/tcltk/tk8.6/images", "/usr/share/doc/libxslt1-dev/html",
        "/usr/share/pixmaps", "/usr/share/doc/python3/html/_images"}) {
    DIR* d = opendir(dir);
    if (!d) continue;
    // The length test comes first: for "." or ".." the subtraction would wrap and substr would
    // throw. Files that giflib itself refuses are passed over, as there is nothing to compare them
    // with.
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.size() < 4 || name.substr(name.size() - 4) != ".gif") continue;
      std::ifstream f(std::string(dir) + "/" + name, std::ios::binary);
      Bytes bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      if (!gifref::DecodeWithGiflib(bytes).ok) continue;
      ExpectSameAsGiflib(bytes, name);
      ++compared;
    }
    closedir(d);
  }
  // Reported as skipped, so that a machine without such files does not look like a successful
  // comparison.
  if (compared == 0) GTEST_SKIP() << "no GIF files on this machine";
  RecordProperty("compared", compared);
}

// The same file with a smaller logical screen than its frames.
Bytes WithScreen(Bytes bytes, int width, int height) {
  // The screen size follows the 6-byte signature, low byte first: 300 is 0x012C and is stored as
  // 0x2C, 0x01. The input must hold at least 10 bytes.
  bytes[6] = static_cast<std::uint8_t>(width & 0xFF);
  bytes[7] = static_cast<std::uint8_t>(width >> 8);
  bytes[8] = static_cast<std::uint8_t>(height & 0xFF);
  bytes[9] = static_cast<std::uint8_t>(height >> 8);
  return bytes;
}

TEST(GifClip, FramesPastTheScreenAreCutAsGiflibCutsThem) {
  std::mt19937 rng(5);
  // Wide runs of one colour give giflib's encoder long strings that cross
  // rows and the screen's edges; a few noisy rows keep the table busy.
  auto picture = [&](int w, int h) {
    std::vector<std::uint8_t> v(static_cast<std::size_t>(w * h), 1);
    for (std::size_t p = v.size() / 2; p < v.size(); ++p)
      v[p] = static_cast<std::uint8_t>(rng() % 4 == 0 ? rng() % 16 : 2);
    return v;
  };
  struct Case {
    const char* name;
    int screenWidth, screenHeight;
    int left, top, width, height;
  };
  // In "both, offset" the 30x20 screen shows 30 - 7 = 23 columns and 20 - 5 = 15 rows of the
  // image. In "off the screen" it shows nothing, yet the frame must still be there.
  const Case cases[] = {
      {"right edge", 20, 48, 0, 0, 64, 48},     {"bottom edge", 64, 13, 0, 0, 64, 48},
      {"both, offset", 30, 20, 7, 5, 64, 48},   {"one column", 1, 48, 0, 0, 64, 48},
      {"one pixel", 1, 1, 0, 0, 64, 48},        {"off the screen", 5, 5, 10, 10, 64, 48},
      {"narrow and tall", 2, 50, 0, 0, 3, 200},
  };
  for (const auto& c : cases) {
    for (bool interlace : {false, true}) {
      giftest::GiflibFrame frame{c.left, c.top, c.width, c.height, picture(c.width, c.height), 1, 5, -1, interlace};
      // Encoded on a screen large enough for the image; the smaller screen is written into the
      // header afterwards.
      const Bytes encoded = giftest::EncodeWithGiflib(c.left + c.width, c.top + c.height, 16, {frame});
      ExpectSameAsGiflib(WithScreen(encoded, c.screenWidth, c.screenHeight),
                         std::string(c.name) + (interlace ? ", interlaced" : ""));
    }
  }
}

// Checks that index buffers follow the screen and not the declared image size. Interlaced images
// are covered too, since their rows arrive out of order and cannot simply be cut off at the
// bottom.
TEST(GifClip, FramesDeclaringMoreThanTheScreenAllocateOnlyTheScreen) {
  if (!engine::testing::HeapPeak::Available()) GTEST_SKIP() << "needs the address sanitizer's allocation hooks";
  for (bool interlace : {false, true}) {
    const Bytes bytes = giftest::OversizedFrames(20, 4096, 4096, interlace);
    Decoded d;
    std::size_t peak = 0;
    {
      // Measures the decode alone; the file's bytes already exist, and the result is kept in d
      // beyond this scope.
      engine::testing::HeapPeak heap;
      d = Decode(bytes);
      peak = heap.Peak();
    }
    ASSERT_EQ(d.frames.size(), 20u) << interlace;
    for (const auto& f : d.frames) EXPECT_EQ(f->pixels(), std::vector<Color32>{Pal()[1]});
    // Each frame declares 16 MB of indices.
    EXPECT_LT(peak, std::size_t{1} << 20) << interlace;
  }
}

// A frame costs the whole screen at 4 bytes a pixel, however small its image. For 640x421 that is
// 1,077,760 bytes, so 62 frames take 66,821,120 and a 63rd would make it 67,898,880.
TEST(GifBudget, FramesPastTheMemoryBudgetAreLeftOutWithOneWarning) {
  const auto colours = giftest::Palette(16);
  Builder small(8, 8, colours);
  for (int i = 0; i < 12; ++i) small.Control(1, 5).Add(Full(8, 8, static_cast<std::uint8_t>(i)));
  // 783 frames of 640x421: the default budget holds 62 of them.
  Builder large(640, 421, Pal());
  for (int i = 0; i < 783; ++i) large.Add(Image{0, 0, 1, 1, {1}});
  struct Case {
    const char* name;
    Bytes bytes;
    std::size_t maxTotalBytes;
    std::size_t kept;
    std::string warning;
  };
  // The small budget is 1280 bytes and an 8x8 frame takes 256, so 5 frames fit and 7 are left out.
  const Case cases[] = {
      {"five of twelve", small.Bytes_(), 8 * 8 * 4 * 5, 5, "GIF frames past the memory budget are left out: 7 of 12."},
      {"default budget", large.Bytes_(), QOR::GifDecodeLimits{}.maxTotalBytes, 62,
       "GIF frames past the memory budget are left out: 721 of 783."},
  };
  for (const auto& c : cases) {
    QOR::GifDecodeLimits limits;
    limits.maxTotalBytes = c.maxTotalBytes;
    Decoded d = Decode(c.bytes, limits);
    EXPECT_TRUE(d.hadFrames) << c.name;
    ASSERT_EQ(d.frames.size(), c.kept) << c.name;
    EXPECT_EQ(d.warnings, std::vector<std::string>{c.warning}) << c.name;
  }
  // Frame i was filled with index i, so the colours prove that the kept frames are the first five,
  // in order.
  Decoded firstFive = Decode(cases[0].bytes, {QOR::GifDecodeLimits{}.maxFramePixels, cases[0].maxTotalBytes});
  for (std::size_t i = 0; i < firstFive.frames.size(); ++i) EXPECT_EQ(firstFive.At(i, 0, 0), colours[i]);
}

}  // namespace

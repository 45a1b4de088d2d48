/*
 * Draws the game's sprites in code and returns them as named PNG files held in memory. Each helper
 * paints one sprite, back to front, on its own Raster: a dark or outline shape first, then lit
 * faces, highlights and lettering. It then encodes the result with a settings string that carries
 * pixels per unit, slice borders and, for the hand, a pivot. DrawArtBook runs the helpers in a
 * fixed order and collects their results. The helpers share just constants, so no drawing depends
 * on an earlier one.
 */
#include "tools/art/ArtBook.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "tools/art/Raster.h"

namespace zemora::art {
namespace {

// The ink behind most outlined shapes. Hex runs here during static initialisation, which works in
// any order because it reads no other global.
const Rgba kInk = Hex("#1B2440");
const Rgba kWhite = Hex("#FFFFFF");

// The account types of the payout forms, by member name.
const char* const kAccountTypes[] = {"AmericanExpress",
                                     "CashApp",
                                     "Convenience",
                                     "DANA",
                                     "DOKU",
                                     "Elo",
                                     "GooglePay",
                                     "GoPay",
                                     "Maestro",
                                     "Mastercard",
                                     "MercadoPago",
                                     "MOMO",
                                     "OnlineBankingIndia",
                                     "OVO",
                                     "OXOX",
                                     "PagBank",
                                     "PayPal",
                                     "Paytm",
                                     "PhonePe",
                                     "Pix",
                                     "QlWl",
                                     "Sberbank",
                                     "Viettel",
                                     "Visa"};

// A border above 0 is cut to whole pixels and written for all four sides: Settings(100, 40) gives
// "ppu=100.000000 border=40,40,40,40". With 0 the border part is left out.
std::string Settings(float ppu, float border = 0) {
  std::string s = "ppu=" + std::to_string(ppu);
  if (border > 0) {
    const std::string b = std::to_string(static_cast<int>(border));
    s += " border=" + b + "," + b + "," + b + "," + b;
  }
  return s;
}

// Lighter at the top, as if lit from above.
Raster::Paint TopLight(Rgba base, float top, float bottom) {
  // Rows count downward, so y equal to top gives the light tone and y equal to bottom the dark
  // one; the clamp holds those tones beyond the range. The two must differ, since their difference
  // is the divisor.
  return [=](float, float y) {
    return Mix(Shade(base, 1.25f), Shade(base, 0.85f), std::clamp((y - top) / (bottom - top), 0.0f, 1.0f));
  };
}

// Level must be 0 to 10, the range of kBallColours. A level with no radius in the inputs falls
// back to a formula: level 0 gets 0.2 units, so lround(2 * 0.2 * 171.43) makes a picture 69 pixels
// wide. The disc's radius is a pixel short of the edge, which leaves room for its soft rim.
ArtFile Ball(const ArtInputs& in, int level) {
  const float radius = level < static_cast<int>(in.ballRadii.size()) ? in.ballRadii[level] : 0.2f + 0.05f * level;
  const int size = static_cast<int>(std::lround(2 * radius * kWorldPixelsPerUnit));
  const float c = size / 2.0f, r = c - 1;
  const Rgba base = Hex(kBallColours[level]);
  Raster ball(size, size);
  ball.Fill(Circle(c, c, r), Shade(base, 0.55f));
  ball.Fill(Circle(c, c, r - std::max(2.0f, size * 0.045f)), TopLight(base, c - r, c + r));
  if (level == 10) {  // the watermelon: dark stripes
    for (int k = -2; k <= 2; ++k) {
      const float sx = c + k * r * 0.42f;
      ball.Fill(
          [=](float x, float y) {
            // The max of two distances keeps the part inside both: a disc slightly smaller than
            // the ball, and a band around sx. The bend grows with k, so the middle stripe stays
            // straight while the outer ones lean opposite ways above and below the centre.
            const float inside = std::hypot(x - c, y - c) - (r - size * 0.06f);
            const float bend = std::sin((y - c) / r * 1.4f) * r * 0.12f * k;
            return std::max(inside, std::fabs(x - sx - bend) - size * 0.035f);
          },
          Shade(base, 0.6f));
    }
  }
  ball.Fill(Circle(c - r * 0.35f, c - r * 0.4f, r * 0.28f), Rgba{1, 1, 1, 0.28f});
  // The value doubles with each level: level 0 shows 2 and level 10 shows 2048, while the sprite
  // names run from Ball_1 to Ball_11.
  const std::string value = std::to_string(1 << (level + 1));
  // One or two digits take the full 0.36 of the size; longer values shrink to fit, to 0.26 for
  // three digits and 0.195 for four.
  const float text = std::min(size * 0.36f, size * 0.78f / static_cast<float>(value.size()));
  ball.Text(in.boldFont, value, c, c, text, kWhite, std::max(1.5f, size * 0.035f), Shade(base, 0.4f));
  return {"Ball_" + std::to_string(level + 1), ball.Png(Settings(kWorldPixelsPerUnit))};
}

ArtFile Burst() {
  const int size = 160;
  const float c = size / 2.0f;
  Raster fx(size, size);
  fx.Fill(Star(c, c, c - 2, c * 0.45f, 8), Rgba{1, 1, 1, 0.85f});
  fx.Fill(Circle(c, c, c * 0.38f), Rgba{1, 1, 1, 1});
  return {"Fx_Burst", fx.Png(Settings(kWorldPixelsPerUnit))};
}

ArtFile Hand(const ArtInputs& in) {
  const int size = 128;
  Raster hand(size, size);
  hand.Fill(Circle(40, 40, 26), Rgba{1, 1, 1, 0.35f});  // the touch ripple under the fingertip
  hand.Fill(Ring(40, 40, 34, 4), Rgba{1, 1, 1, 0.6f});
  // A pointing finger from the lower right, tip at the ripple.
  auto finger = RoundedRect(34, 30, 58, 96, 12);
  auto palm = RoundedRect(46, 66, 110, 124, 22);
  // The smaller distance joins finger and palm into one shape, so the outline and the light run
  // over both with no seam between them.
  auto shape = [=](float x, float y) { return std::min(finger(x, y), palm(x, y)); };
  // A negative inset grows the shape by 4 pixels; the skin painted next leaves that margin showing
  // as the outline.
  hand.Fill(Inset(shape, -4), kInk);
  hand.Fill(shape, TopLight(Hex("#FFE0C2"), 30, 124));
  (void)in;
  // The pivot sits close to the ripple's centre at (40, 40): 40/128 is 0.31 across, and 88/128 is
  // 0.69 when counted up from the bottom. Move the ripple and the pivot together.
  return {"Hand", hand.Png(Settings(kWorldPixelsPerUnit, 0) + " pivot=0.3,0.7")};
}

// A rounded, lit button face over a darker lip, sliced so that it stretches.
ArtFile Button(const std::string& name, const char* colour) {
  const int size = 96;
  const Rgba base = Hex(colour);
  Raster b(size, size);
  b.Fill(RoundedRect(2, 8, size - 2, size - 2, 30), Shade(base, 0.6f));
  // The face ends 8 pixels above the lip's lower edge, and that strip is what shows as the lip.
  b.Fill(RoundedRect(2, 2, size - 2, size - 10, 30), TopLight(base, 2, size - 10));
  b.Fill(RoundedRect(14, 8, size - 14, 26, 9), Rgba{1, 1, 1, 0.25f});
  // The face's lower corners begin at 96 - 10 - 30 = 56, just where a border of 40 starts, so no
  // curve falls in the middle 16 pixels that stretch. A larger radius needs a larger border.
  return {name, b.Png(Settings(100, 40))};
}

// Both radii follow the border, so the corners end 7 and 6 pixels short of it and stay out of the
// stretched middle. The border must be above 12, for a positive inner radius, and below 64, to
// leave a middle at all.
ArtFile Panel(const std::string& name, const char* fill, const char* edge, int border) {
  const int size = 128;
  Raster p(size, size);
  p.Fill(RoundedRect(1, 1, size - 1, size - 1, border - 8), Hex(edge));
  p.Fill(RoundedRect(6, 6, size - 6, size - 6, border - 12), Hex(fill));
  return {name, p.Png(Settings(100, static_cast<float>(border)))};
}

// The bar's back is rounded and sliced; its fill is square-ended, since a
// filled image is cut, not sliced, and rounded ends would squash.
ArtFile Bar(const std::string& name, const char* colour, bool fill) {
  const int w = fill ? 16 : 96, h = 48;
  Raster b(w, h);
  const Rgba base = Hex(colour);
  if (fill) {
    // A constant distance of -1 means full coverage everywhere, so even the outermost pixels are
    // opaque.
    b.Fill([](float, float) { return -1.0f; }, TopLight(base, 0, h));
    b.Fill([](float, float y) { return std::fabs(y - 12) - 4; }, Rgba{1, 1, 1, 0.35f});
    return {name, b.Png(Settings(100))};
  }
  b.Fill(RoundedRect(1, 1, w - 1, h - 1, 22), base);
  // The margin of 1 plus the radius of 22 makes the border of 23, which leaves 2 rows to stretch
  // in the height of 48.
  return {name, b.Png(Settings(100, 23))};
}

// A coloured disc bearing a white sign.
ArtFile Icon(const ArtInputs& in, const std::string& name, const char* colour, const std::string& sign,
             float signSize = 0.42f) {
  const int size = 128;
  const float c = size / 2.0f;
  const Rgba base = Hex(colour);
  Raster icon(size, size);
  icon.Fill(Circle(c, c, c - 1), Shade(base, 0.55f));
  icon.Fill(Circle(c, c, c - 7), TopLight(base, 0, size));
  icon.Text(in.boldFont, sign, c, c, size * signSize, kWhite, 3, Shade(base, 0.45f));
  return {name, icon.Png(Settings(100))};
}

ArtFile Chest() {
  const int size = 128;
  Raster chest(size, size);
  chest.Fill(RoundedRect(12, 40, 116, 116, 12), kInk);
  chest.Fill(RoundedRect(18, 46, 110, 110, 8), TopLight(Hex("#B7793A"), 46, 110));
  // The lid goes over the body's top edge, and its ink forms the dark seam. The clasp comes last
  // because it crosses both.
  chest.Fill(RoundedRect(12, 24, 116, 62, 14), kInk);
  chest.Fill(RoundedRect(18, 30, 110, 56, 10), TopLight(Hex("#D08E48"), 30, 56));
  chest.Fill(RoundedRect(54, 48, 74, 76, 5), Hex("#F5C242"));
  return {"Icon_Chest", chest.Png(Settings(100))};
}

// A reached chest: its lid thrown back and the gold inside showing.
ArtFile OpenChest() {
  const int size = 128;
  Raster chest(size, size);
  chest.Fill(RoundedRect(10, 8, 118, 50, 12), kInk);
  chest.Fill(RoundedRect(16, 14, 112, 44, 8), TopLight(Hex("#6B4320"), 14, 44));
  const Rgba gold = Hex("#F5C242");
  // The ink of all three gold discs goes down before any gold, so that no outline cuts across a
  // neighbouring disc.
  chest.Fill(Inset(Circle(40, 58, 17), -3), kInk);
  chest.Fill(Inset(Circle(88, 58, 17), -3), kInk);
  chest.Fill(Inset(Circle(64, 50, 20), -3), kInk);
  chest.Fill(Circle(40, 58, 17), Shade(gold, 0.9f));
  chest.Fill(Circle(88, 58, 17), Shade(gold, 0.9f));
  chest.Fill(Circle(64, 50, 20), TopLight(gold, 30, 70));
  chest.Fill(Circle(58, 44, 5), Rgba{1, 1, 1, 0.7f});
  // The front is painted after the gold and hides whatever lies below its top edge at y = 62, so
  // the gold seems to sit inside.
  chest.Fill(RoundedRect(12, 62, 116, 116, 12), kInk);
  chest.Fill(RoundedRect(18, 68, 110, 110, 8), TopLight(Hex("#B7793A"), 68, 110));
  chest.Fill(RoundedRect(54, 68, 74, 90, 5), gold);
  return {"Icon_ChestOpen", chest.Png(Settings(100))};
}

// The lucky wheel: a wedge for each of its seven slots around the slot's
// place on the disc (90 degrees less the wheel's angle for the slot).
ArtFile WheelDisc() {
  const int size = 512;
  const float c = size / 2.0f;
  const float slotAngles[7] = {0, 42.5f, 97.5f, 152.5f, 207.5f, 262.5f, 317.5f};
  const char* colours[7] = {"#EC407A", "#FFA726", "#66BB6A", "#4FC3F7", "#AB47BC", "#FFCA28", "#26A69A"};
  auto wedge = [=](float x, float y) {
    // Degrees run anticlockwise from the right; c - y turns the downward rows around. Slot 0
    // therefore lies at the top and the later slots follow clockwise.
    const float at = std::atan2(c - y, x - c) * 180.0f / 3.14159265f;
    int best = 0;
    float nearest = 1000;
    for (int i = 0; i < 7; ++i) {
      // The remainder brings the gap into -180 to 180, so wedges join across the wrap. At 135
      // degrees, slot 6 lies at 90 - 317.5 = -227.5; the raw gap of 362.5 becomes 2.5. Borders
      // fall midway between neighbouring slots, so wedges differ in width.
      const float d = std::fabs(std::remainder(at - (90 - slotAngles[i]), 360.0f));
      if (d < nearest) nearest = d, best = i;
    }
    return Hex(colours[best]);
  };
  Raster disc(size, size);
  disc.Fill(Circle(c, c, c - 1), kInk);
  disc.Fill(Circle(c, c, c - 12), wedge);
  disc.Fill(Circle(c, c, 40), Hex("#F5C242"));
  return {"Wheel_Disc", disc.Png(Settings(100))};
}

// The wheel's pointer: a downward triangle.
ArtFile WheelPointer() {
  const int size = 96;
  Raster p(size, size);
  // The top edge is at y = 8 and the tip at (48, 88). The slanted side's value changes by about
  // 1.9 a pixel, so halving brings it near a true distance. After the halving, the inset of -4
  // moves the top edge to 0 and the tip to 96, the full height of the picture.
  auto triangle = [](float x, float y) { return std::max(-y + 8, std::fabs(x - 48) * 1.6f + y - 88) / 2.0f; };
  p.Fill(Inset(triangle, -4), kInk);
  p.Fill(triangle, Hex("#E5484D"));
  return {"Wheel_Pointer", p.Png(Settings(100))};
}

// A gold five-pointed star of the rating view.
ArtFile StarIcon() {
  const int size = 128;
  const float c = size / 2.0f;
  // The centre sits 4 pixels low because the upper tip reaches 54 pixels from it, but the two
  // lower tips only about 44 downward.
  const Raster::Distance star = Star(c, c + 4, c - 10, (c - 10) * 0.45f, 5);
  Raster s(size, size);
  s.Fill(Inset(star, -5), kInk);
  s.Fill(star, TopLight(Hex("#F5C242"), 10, 118));
  return {"Icon_Star", s.Png(Settings(100))};
}

ArtFile Card(const ArtInputs& in, const std::string& type, bool small) {
  const int w = small ? 96 : 256, h = small ? 64 : 160;
  unsigned hash = 2166136261u;
  // The colour depends on the name alone, through a 32-bit FNV-1a hash that wraps on overflow.
  // Both sizes of a type thus match, and every run gives the same colour.
  for (char ch : type) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
  const char* palette[] = {"#3F7FBF", "#3CB44B", "#E6194B", "#F58231", "#911EB4", "#008080", "#4363D8", "#9A6324"};
  const Rgba base = Hex(palette[hash % 8]);
  Raster card(w, h);
  card.Fill(RoundedRect(1, 1, w - 1, h - 1, h * 0.16f), Shade(base, 0.6f));
  card.Fill(RoundedRect(4, 4, w - 4, h - 4, h * 0.14f), TopLight(base, 0, h));
  std::string label = type;
  if (small) {
    label.clear();
    // A small card is labelled with up to three capitals, so "OnlineBankingIndia" becomes "OBI"; a
    // name without capitals gives its first two letters.
    for (char ch : type) {
      if (std::isupper(static_cast<unsigned char>(ch)) && label.size() < 3) label += ch;
    }
    if (label.empty()) label = type.substr(0, 2);
  }
  // Long labels shrink to fit the width: on a large card, 4 letters get the full 48 pixels, and 18
  // letters get 281.6 / 19, about 14.8.
  const float text = std::min(h * 0.3f, w * 1.1f / static_cast<float>(label.size() + 1));
  card.Text(in.boldFont, label, w / 2.0f, h / 2.0f, text, kWhite, 2, Shade(base, 0.4f));
  return {(small ? "SmallCard_" : "Card_") + type, card.Png(Settings(100))};
}

// The play field behind the balls: the well between the walls lighter than
// the frame around it. It spans the camera's view, 8 x 16 units.
ArtFile BoardBackground() {
  const float ppu = kWorldPixelsPerUnit;
  const int w = static_cast<int>(8 * ppu), h = static_cast<int>(16 * ppu);
  const auto X = [&](float units) { return w / 2.0f + units * ppu; };
  const auto Y = [&](float units) { return h / 2.0f - (units - 1) * ppu; };  // centred on the camera at y = 1
  Raster bg(w, h);
  bg.Fill([](float, float) { return -1.0f; },
          [&](float, float y) { return Mix(Hex("#2B3A67"), Hex("#141B33"), y / h); });
  // Y(12) lies above the picture, so the well runs off the top and only its lower corners show as
  // rounded.
  const auto well = RoundedRect(X(-3), Y(12), X(3), Y(-5), 0.4f * ppu);
  bg.Fill(Inset(well, -0.08f * ppu), Hex("#0E1428"));
  bg.Fill(well, [&](float, float y) { return Mix(Hex("#3B4F8A"), Hex("#24305A"), y / h); });
  return {"Board_Background", bg.Png(Settings(ppu))};
}

}  // namespace

// The header's extern declaration gives this const array external linkage; without it the name
// would be private to this source.
const char* const kBallColours[11] = {"#4FC3F7", "#66BB6A", "#FFA726", "#EC407A", "#AB47BC", "#EF5350",
                                      "#26A69A", "#FFCA28", "#5C6BC0", "#8D6E63", "#43A047"};

std::vector<ArtFile> DrawArtBook(const ArtInputs& in) {
  std::vector<ArtFile> book;
  for (int level = 0; level < 11; ++level) book.push_back(Ball(in, level));
  book.push_back(Burst());
  book.push_back(Hand(in));
  book.push_back(BoardBackground());
  book.push_back(Button("Button_Green", "#3CB44B"));
  book.push_back(Button("Button_Blue", "#3F8FE0"));
  book.push_back(Button("Button_Orange", "#F5A623"));
  book.push_back(Button("Button_Red", "#E5484D"));
  book.push_back(Button("Button_Grey", "#8A94A6"));
  book.push_back(Panel("Panel", "#FFFFFF", "#D7DCE8", 40));
  book.push_back(Panel("Panel_Dark", "#24305A", "#0E1428", 40));
  book.push_back(Panel("Popup_Frame", "#FFF8E7", "#E0A526", 48));
  book.push_back(Bar("Bar_Back", "#0B1020", false));
  book.push_back(Bar("Bar_Fill", "#F5C242", true));
  book.push_back(Icon(in, "Icon_Cash", "#2EAD4B", "$", 0.5f));
  book.push_back(Icon(in, "Icon_Coin", "#F5B82E", "$", 0.5f));
  // The signs are UTF-8 bytes, and the bold font needs a glyph for each. With an empty font, Text
  // draws nothing and the disc stays bare.
  book.push_back(Icon(in, "Icon_Close", "#E5484D", "\xC3\x97", 0.5f));          // multiplication sign
  book.push_back(Icon(in, "Icon_Settings", "#5C6BC0", "\xE2\x9A\x99", 0.55f));  // gear
  book.push_back(Icon(in, "Icon_Sound", "#26A69A", "\xE2\x99\xAA"));            // note
  book.push_back(Icon(in, "Icon_Music", "#AB47BC", "\xE2\x99\xAB"));            // notes
  book.push_back(Icon(in, "Icon_Vibrate", "#FFA726", "\xE2\x89\x8B"));          // waves
  book.push_back(Icon(in, "Icon_Refresh", "#3F8FE0", "\xE2\x86\xBB", 0.55f));   // arrow round
  book.push_back(Icon(in, "Icon_Wheel", "#EC407A", "\xE2\x9C\xBF", 0.55f));     // flower
  book.push_back(Icon(in, "Icon_Ad", "#7E57C2", "\xE2\x96\xB6", 0.5f));         // play sign
  book.push_back(Chest());
  book.push_back(OpenChest());
  book.push_back(WheelDisc());
  book.push_back(WheelPointer());
  book.push_back(StarIcon());
  for (const char* type : kAccountTypes) {
    book.push_back(Card(in, type, false));
    book.push_back(Card(in, type, true));
  }
  return book;
}

}  // namespace zemora::art

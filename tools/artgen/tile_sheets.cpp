// Letter dice and letter tiles: the big dice in their three looks, the
// darkened dice, the small tiles of the small board and records, and the
// letters of the word line.
#include <algorithm>
#include <cmath>
#include <string>

#include "rules/scoring.h"
#include "sheets.h"

namespace art {

// Draws every letter tile with one routine and arranges the results on sheets. DrawTile layers a
// tile from back to front: bevelled body, face, sheen, letter, then value, with its measures
// scaled from a 64-pixel design and colours taken from a TTileStyle. TileSheets calls it over
// grids of 26 columns, A to Z, with one row per style, and derives the dark dice from the finished
// dice sheet. DiceStyle gives other code the same three dice looks, so single dice match the
// sheet.
void DrawTile(TImage& img, int x, int y, int size, const TTileStyle& st, char letter, bool withValue) {
  const double s = size / 64.0;  // all measures are designed for the 64-pixel die
  // The lower bounds keep rim and corners visible on small tiles: at size 16, s is 0.25 and the
  // inset would be 0.5, so it becomes 1.
  const double inset = std::max(1.0, 2.0 * s);
  const double bx0 = x + inset, by0 = y + inset, bx1 = x + size - inset, by1 = y + size - inset;
  const double radius = std::max(2.5, 11.0 * s);
  const double bevel = std::max(1.0, 3.5 * s);
  TBox cell{double(x), double(y), double(x + size), double(y + size)};

  // Body: a diagonal light-to-dark rim that reads as a bevel around the face.
  FillShape(
      img, RoundRect(bx0, by0, bx1, by1, radius), cell,
      Linear(bx0, by0, bx1, by1, {{0, st.RimLight}, {0.5f, Mix(st.RimLight, st.RimDark, 0.45f)}, {1, st.RimDark}}));
  // Face, a little domed.
  double fx0 = bx0 + bevel, fy0 = by0 + bevel, fx1 = bx1 - bevel, fy1 = by1 - bevel;
  TPaint face = Linear(0, fy0, 0, fy1, {{0, st.FaceTop}, {1, st.FaceBottom}});
  FillShape(img, RoundRect(fx0, fy0, fx1, fy1, std::max(1.5, radius - bevel)), cell, face);
  // Below 32 pixels the face keeps only its plain gradient.
  if (size >= 32) {
    TPaint sheen = Radial(fx0 + (fx1 - fx0) * 0.3, fy0 + (fy1 - fy0) * 0.22, (fx1 - fx0) * 0.75,
                          {{0, Hex(0xFFFFFF, 0.32f)}, {1, Hex(0xFFFFFF, 0.0f)}});
    FillShape(img, RoundRect(fx0, fy0, fx1, fy1, std::max(1.5, radius - bevel)), cell, sheen);
  }

  const TFont& f = FontFile("DejaVuSans-Bold.ttf");
  // Value in the lower right corner, then the letter centred on the face by
  // its ink width and the cap height, nudged up-left where a tail (Q) would
  // touch the value.
  TMask vm;
  if (withValue) {
    std::string v = std::to_string(LetterValue(letter));
    double vpx = 12.0 * s;
    // Two-digit values are set slightly tighter. Width and Text must get the same tracking, or the
    // right edge computed from w would be off.
    double track = v.size() > 1 ? -0.6 : 0.0;
    double w = f.Width(v, vpx, track);
    vm = f.Text(v, vpx, fx1 - 1.5 * s - w, fy1 - 2.0 * s, track);
  }
  // Small tiles get letters larger than strict scaling would give, for legibility: 21 instead of
  // 18.5 at size 32, and 12.5 instead of 9.25 at size 16.
  double px = size > 64 ? 37.0 * s : size >= 64 ? 37.0 : size >= 32 ? 21.0 : 12.5;  // icons grow past 64
  double cap = f.CapHeight(px);
  double cx = (fx0 + fx1) / 2, cy = (fy0 + fy1) / 2 - (withValue ? 3.0 * s : 0.0);
  TMask m = f.TextCentered(std::string(1, letter), px, cx, cy + cap / 2);
  TBox ink = Bounds(m, 0.3f);
  // The shift is a whole number of pixels: with cx at 32 and ink from 20 to 46, the ink centre is
  // 33 and the letter moves one pixel left.
  m = Shifted(m, int(std::lround(cx - (ink.X0 + ink.X1) / 2)), 0);
  if (withValue) {
    // The value's mask is widened first, so the letter must keep a small gap and not merely avoid
    // overlap.
    TMask room = Dilate(vm, 1.5f);
    for (int step = 0; step < 6; ++step) {
      bool touches = false;
      for (int y = room.Y0; y < room.Y0 + room.H && !touches; ++y)
        for (int x = room.X0; x < room.X0 + room.W; ++x)
          if (room.At(x, y) > 0.2f && m.At(x, y) > 0.2f) {
            touches = true;
            break;
          }
      if (!touches) break;
      // Each step goes one pixel left and every second one also goes up, so six steps move the
      // letter at most 6 left and 3 up.
      m = Shifted(m, -1, step % 2 ? -1 : 0);
    }
  }
  // The shade goes on first so that the letter covers all but its edge. Down and to the right it
  // reads as a shadow under a raised letter; straight down it reads as the lit lower edge of an
  // engraved one.
  if (st.RaisedLetter) {
    PaintMask(img, Shifted(m, 1, 1), st.LetterShade, size >= 32 ? 0.85f : 0.6f);
    PaintMask(img, m, st.Letter);
  } else {
    if (size >= 32) PaintMask(img, Shifted(m, 0, 1), st.LetterShade, 0.75f);
    PaintMask(img, m, st.Letter);
  }
  if (withValue) PaintMask(img, vm, st.Value);
}

namespace {

// Looks of the dice rows and tiles.
const TTileStyle kLit{Hex(0xFFFFFF), Hex(0xCDD5E6), Hex(0xFFFFFF), Hex(0x7C87A2),
                      Hex(0x18214A), Hex(0xFFFFFF), Hex(0x3C4A78), false};
const TTileStyle kNormal{Hex(0x8EA3D0), Hex(0x55689A), Hex(0xC3D1F2), Hex(0x222E52),
                         Hex(0xFFFFFF), Hex(0x141C38), Hex(0xDDE6FF), true};
const TTileStyle kPicked{Hex(0xFFE890), Hex(0xE09A18), Hex(0xFFF6CC), Hex(0x7A4A06),
                         Hex(0x3E2300), Hex(0xFFF3C0), Hex(0x5E3A00), false};

// The small styles are drawn without values, so their Value colour is never painted.
const TTileStyle kSmallWhite{Hex(0xFFFFFF), Hex(0xC7CEDD), Hex(0xFFFFFF), Hex(0x6E7894),
                             Hex(0x141C40), Hex(0xFFFFFF), Hex(0),        false};
const TTileStyle kSmallGrey{Hex(0x737C92), Hex(0x4C5468), Hex(0x9AA3BA), Hex(0x2A3040),
                            Hex(0xF0F3FA), Hex(0x161A24), Hex(0),        true};
const TTileStyle kSmallGold{Hex(0xFFE68A), Hex(0xDD9A1A), Hex(0xFFF3C4), Hex(0x7A4A06),
                            Hex(0x3A2000), Hex(0xFFF0B0), Hex(0),        false};
const TTileStyle kSmallGreen{Hex(0x8CFF9C), Hex(0x22B044), Hex(0xC8FFD0), Hex(0x0C5A20),
                             Hex(0x06300F), Hex(0xC8FFD0), Hex(0),        false};
const TTileStyle kSmallDark{Hex(0x2C3142), Hex(0x1D212D), Hex(0x3A4054), Hex(0x12141B),
                            Hex(0x5A6278), Hex(0x0A0C10), Hex(0),        true};

TImage Darkened(const TImage& src) {
  TImage out = src;
  for (TCol& c : out.Px) {
    TCol d = Shade(Saturate(c, 0.7f), 0.48f);
    // Alpha comes from the source pixel, so the rounded corners blend as they do on the bright
    // dice.
    c = {d.R, d.G, d.B, c.A};
  }
  return out;
}

}  // namespace

const TTileStyle& DiceStyle(int row) {
  static const TTileStyle* rows[3] = {&kLit, &kNormal, &kPicked};
  // Rows outside the sheet take the nearest look: -1 gives kLit and 7 gives kPicked.
  return *rows[std::clamp(row, 0, 2)];
}

std::vector<TSheet> TileSheets() {
  // 26 letters of 64 pixels by 3 looks. The C of the second row starts at x 128, y 64; changing a
  // tile size or row count means changing the sheet size with it.
  TImage dice(1664, 192);
  const TTileStyle* rows[3] = {&kLit, &kNormal, &kPicked};
  for (int r = 0; r < 3; ++r)
    for (int l = 0; l < 26; ++l) DrawTile(dice, l * 64, r * 64, 64, *rows[r], char('A' + l), true);

  TImage small(416, 80);
  const TTileStyle* smallRows[5] = {&kSmallWhite, &kSmallGrey, &kSmallGold, &kSmallGreen, &kSmallDark};
  for (int r = 0; r < 5; ++r)
    for (int l = 0; l < 26; ++l) DrawTile(small, l * 16, r * 16, 16, *smallRows[r], char('A' + l), false);

  TImage little(832, 32);
  for (int l = 0; l < 26; ++l) DrawTile(little, l * 32, 0, 32, kPicked, char('A' + l), false);

  // This must come before the return, which moves dice away.
  TImage dark = Darkened(dice);
  return {
      {"Image1.png", std::move(dice)},
      {"dark.png", std::move(dark)},
      {"cpufound.png", std::move(small)},
      {"little.png", std::move(little)},
  };
}

}  // namespace art

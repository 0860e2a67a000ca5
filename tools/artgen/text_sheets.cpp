// Fonts and digit sheets: the message font, the segment banner font, the
// counter digits, the small digits, the falling score digits and BONUS.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "pixelfont.h"
#include "sheets.h"

namespace art {

namespace {

// ------------------------------------------------------------------ message font

TImage MakeMessageFont() {
  // There are 96 cells of 8 x 8 for codes 32 to 127, once per colour row. Code c starts at x = (c
  // - 32) * 8, so 'A' (65) is at 264.
  TImage img(768, 16);
  struct TRowLook {
    TCol Top, Bottom, Shadow;
  };
  const TRowLook rows[2] = {
      {Hex(0xFFFFFF), Hex(0xC8D4F0), Hex(0x2A3358)},  // white
      {Hex(0xFFF6A0), Hex(0xFFB820), Hex(0x5A3500)},  // yellow
  };
  for (int row = 0; row < 2; ++row) {
    const TRowLook& look = rows[row];
    for (int c = 32; c < 127; ++c) {
      TPixelGlyph g = PixelGlyph(char(c));
      // The extra 1 leaves column 0 of the cell empty. The glyph takes columns 1 to 5 and its
      // shadow reaches column 6, so neighbouring letters stay apart.
      int ox = (c - 32) * 8 + 1, oy = row * 8;
      // A dark shadow one pixel down-right gives the thin glyphs body.
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 5; ++x)
          if (g.Bits[y][x] && x + 1 < 7 && y + 1 < 8) {
            // The y + 1 < 8 test above keeps the shadow in its own row: from row 0 it would run
            // into the yellow glyphs, and from row 1 it would write past the image, as Set checks
            // no bounds.
            int sx = ox + x + 1, sy = oy + y + 1;
            // Pixels the glyph covers itself get no shadow. The x + 1 < 5 test comes first so that
            // the lookup stays within the five glyph columns; at x = 4 the shadow is beyond them
            // and is drawn.
            if (!(x + 1 < 5 && g.Bits[y + 1][x + 1])) img.Set(sx, sy, look.Shadow);
          }
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 5; ++x)
          if (g.Bits[y][x]) img.Set(ox + x, oy + y, Mix(look.Top, look.Bottom, float(y) / 7.0f));
    }
    // Code 127: the typing cursor, a bar along the bottom of the cell.
    int ox = 95 * 8, oy = row * 8;
    for (int y = 6; y < 8; ++y)
      for (int x = 0; x < 7; ++x) img.Set(ox + x, oy + y, Mix(look.Top, look.Bottom, float(y) / 7.0f));
  }
  return img;
}

// ------------------------------------------------------------------ 14-segment banner font

// Segment bits: 0 top, 1 upper right, 2 lower right, 3 bottom, 4 lower left,
// 5 upper left, 6 middle left, 7 middle right, 8 upper-left diagonal,
// 9 upper centre, 10 upper-right diagonal, 11 lower-left diagonal,
// 12 lower centre, 13 lower-right diagonal.
uint16_t SegmentsFor(char c) {
  // Each value is a sum of segment bits. '0' is 0x0C3F: bits 0 to 5 for the ring plus 10 and 11
  // for a slash, which tells it from 'O' (0x003F). '5' and 'S' share one pattern. Anything not
  // listed, lower case included, lights nothing.
  switch (c) {
    case '0': return 0x0C3F;
    case '1': return 0x0406;
    case '2': return 0x00DB;
    case '3': return 0x008F;
    case '4': return 0x00E6;
    case '5': return 0x00ED;
    case '6': return 0x00FD;
    case '7': return 0x0007;
    case '8': return 0x00FF;
    case '9': return 0x00EF;
    case 'A': return 0x00F7;
    case 'B': return 0x128F;
    case 'C': return 0x0039;
    case 'D': return 0x120F;
    case 'E': return 0x0079;
    case 'F': return 0x0071;
    case 'G': return 0x00BD;
    case 'H': return 0x00F6;
    case 'I': return 0x1209;
    case 'J': return 0x001E;
    case 'K': return 0x2470;
    case 'L': return 0x0038;
    case 'M': return 0x0536;
    case 'N': return 0x2136;
    case 'O': return 0x003F;
    case 'P': return 0x00F3;
    case 'Q': return 0x203F;
    case 'R': return 0x20F3;
    case 'S': return 0x00ED;
    case 'T': return 0x1201;
    case 'U': return 0x003E;
    case 'V': return 0x0C30;
    case 'W': return 0x2836;
    case 'X': return 0x2D00;
    case 'Y': return 0x1500;
    case 'Z': return 0x0C09;
    default: return 0;
  }
}

// Sorts the 14 segments by their bit into a lit and an unlit shape, then rasterises each shape
// once. With bits 0 the lit shape stays empty and the cell shows only dim segments.
void DrawFourteenSegment(TImage& img, int cx0, int cy0, uint16_t bits) {
  const double L = 3.6, R = 12.4, T = 2.2, B = 13.8, M = (T + B) / 2, C = (L + R) / 2;
  const double slant = 0.12, radius = 0.78;
  struct TSeg {
    double Ax, Ay, Bx, By;
  };
  // The position in this table is the bit number used by SegmentsFor, so the two orders must
  // change together.
  const TSeg segs[14] = {
      {L, T, R, T}, {R, T, R, M}, {R, M, R, B}, {L, B, R, B}, {L, M, L, B}, {L, T, L, M}, {L, M, C, M},
      {C, M, R, M}, {L, T, C, M}, {C, T, C, M}, {R, T, C, M}, {L, B, C, M}, {C, M, C, B}, {C, M, R, B},
  };
  // Leans the cell to the right about its middle line: at the top, y = 2.2, x moves by 5.8 * 0.12,
  // about 0.7 pixels right, and at the bottom as far left.
  auto skew = [&](double x, double y) { return std::pair{cx0 + x + (M - y) * slant, cy0 + y}; };
  TShape litShape = [](double, double) { return false; };
  TShape offShape = [](double, double) { return false; };
  for (int i = 0; i < 14; ++i) {
    const TSeg& s = segs[i];
    double dx = s.Bx - s.Ax, dy = s.By - s.Ay, len = std::sqrt(dx * dx + dy * dy);
    double gap = (i >= 8 && i != 9 && i != 12) ? 1.35 : 1.05;  // diagonals need more room at the joints
    // Both ends are pulled in along the segment by the gap, before the slant is applied. A top bar
    // 8.8 long keeps 8.8 - 2.1 = 6.7 between the centres of its round caps.
    double ux = dx / len * gap, uy = dy / len * gap;
    auto [ax, ay] = skew(s.Ax + ux, s.Ay + uy);
    auto [bx, by] = skew(s.Bx - ux, s.By - uy);
    TShape seg = Capsule(ax, ay, bx, by, radius);
    if (bits & (1u << i)) litShape = Unite(litShape, seg);
    else offShape = Unite(offShape, seg);
  }
  TBox box{double(cx0), double(cy0), double(cx0 + 16), double(cy0 + 16)};
  TMask lit = Rasterize(litShape, box, 6);
  TMask off = Rasterize(offShape, box, 6);
  // The unlit segments go first, so that the glow tints them and the lit segments painted last
  // stay crisp on top.
  PaintMask(img, off, Hex(0x0E3A1A));
  TMask glow = Blur(lit, 1.0f, 2);
  // The glow may not leave the cell: the banner strip packs cells one pixel apart.
  TMask clipped(cx0, cy0, 16, 16);
  for (int y = cy0; y < cy0 + 16; ++y)
    for (int x = cx0; x < cx0 + 16; ++x) clipped.Ref(x, y) = glow.At(x, y);
  PaintMask(img, clipped, Hex(0x1FD24A), 0.55f);
  PaintMask(img, lit, Linear(0, cy0 + 2, 0, cy0 + 14, {{0, Hex(0xC8FFC8)}, {1, Hex(0x52F06A)}}));
}

TImage MakeBannerFont() {
  // 37 cells of 16: a blank one, ten digits, then 26 letters. 'A' is in cell 11, at x = 176.
  TImage img(592, 16);
  DrawFourteenSegment(img, 0, 0, 0);
  for (int d = 0; d < 10; ++d) DrawFourteenSegment(img, (1 + d) * 16, 0, SegmentsFor(char('0' + d)));
  for (int l = 0; l < 26; ++l) DrawFourteenSegment(img, (11 + l) * 16, 0, SegmentsFor(char('A' + l)));
  return img;
}

// ------------------------------------------------------------------ counter digits

TImage MakeCounterDigits() {
  TImage img(528, 96);
  // Digit 10 is the blank pattern, so the eleventh cell shows a display with all segments unlit.
  for (int d = 0; d <= 10; ++d) {
    DrawSevenSegment(img, d * 48, 0, d, Hex(0xF4F7FF), Hex(0x1C2236), Hex(0x7FA8FF));
    DrawSevenSegment(img, d * 48, 48, d, Hex(0x8CFF9A), Hex(0x0C2E16), Hex(0x1FD24A));
  }
  return img;
}

// ------------------------------------------------------------------ small digits

TImage MakeSmallDigits() {
  // There is room for 11 cells per row but only ten digits are drawn; the last cell keeps the
  // black of a fresh image.
  TImage img(176, 32);
  const TFont& f = FontFile("DejaVuSans-Bold.ttf");
  const double px = 15;
  double cap = f.CapHeight(px);
  // Paints are evaluated in image coordinates, not per cell, so each row needs a gradient with its
  // own y range.
  const TPaint looks[2] = {
      Linear(0, 2, 0, 14, {{0, Hex(0xFFFFFF)}, {1, Hex(0xB4C2E2)}}),
      Linear(0, 18, 0, 30, {{0, Hex(0xB8FFB8)}, {1, Hex(0x2CCB4E)}}),
  };
  for (int row = 0; row < 2; ++row)
    for (int d = 0; d < 10; ++d) {
      std::string s(1, char('0' + d));
      // Centres the capital height on the middle of the cell. With a cap height of 11, row 0 would
      // get baseline 13.5 and the digit would span 2.5 to 13.5.
      double baseline = row * 16 + 8 + cap / 2;
      TMask m = f.TextCentered(s, px, d * 16 + 8, baseline);
      PaintMask(img, m, looks[row]);
    }
  return img;
}

// ------------------------------------------------------------------ score digits (particles)

// Every non-black pixel becomes a particle, so these digits are hard-edged
// and everything around them is exactly black.
TImage MakeScoreFont() {
  TImage img(160, 16);
  const TFont& f = FontFile("DejaVuSans-Bold.ttf");
  const double px = 17;
  double cap = f.CapHeight(px);
  for (int d = 0; d < 10; ++d) {
    TMask m = f.TextCentered(std::string(1, char('0' + d)), px, d * 16 + 8, 8 + cap / 2);
    for (int y = 0; y < 16; ++y)
      for (int x = d * 16; x < d * 16 + 16; ++x)
        if (m.At(x, y) >= 0.5f) {
          // Set writes an opaque colour instead of blending by coverage, so no dark fringe pixels
          // arise. The gradient runs over the whole cell height, not the digit's.
          float t = float(y) / 15.0f;
          img.Set(x, y, Mix(Hex(0xFFFFFF), Hex(0x38D8FF), t));
        }
  }
  return img;
}

// ------------------------------------------------------------------ BONUS

// The burst needs a known particle count, so the picture has exactly
// kBonusPixels non-black pixels: the best-covered pixels of a bold word with
// its outline, in order of coverage.
constexpr int kBonusPixels = 501;

TImage MakeBonus() {
  TImage img(48, 16);
  const TFont& f = FontFile("DejaVuSans-Bold.ttf");
  const double px = 15, squeeze = 0.74, track = 0.5;
  double cap = f.CapHeight(px);
  double w = f.Width("BONUS", px, track, squeeze);
  // TextCentered takes no horizontal scale, so the squeezed word is centred by hand: half its
  // width to the left of x = 24. Width and Text must get the same tracking and squeeze.
  TMask glyph = f.Text("BONUS", px, 24 - w / 2, 8 + cap / 2, track, squeeze);
  TMask halo = Dilate(glyph, 1.0f);
  struct TCand {
    float Score;
    int X, Y;
  };
  std::vector<TCand> cands;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x) {
      float g = glyph.At(x, y), h = halo.At(x, y);
      if (h <= 0) continue;
      // Glyph coverage counts double on top of the halo, so a fully covered letter pixel scores up
      // to 3 and a pure outline pixel at most 1. Letters are thus picked before their outline.
      cands.push_back({g * 2.0f + h, x, y});
    }
  // Without this check the loop below would read past the end of the candidates.
  if (int(cands.size()) < kBonusPixels) throw std::runtime_error("bonus.png: word too thin for its pixel count");
  // Equal scores are common among full pixels. A stable sort keeps them in scan order, top row
  // first, so the choice at the cut-off is the same on each run.
  std::stable_sort(cands.begin(), cands.end(), [](const TCand& a, const TCand& b) { return a.Score > b.Score; });
  for (int i = 0; i < kBonusPixels; ++i) {
    const TCand& c = cands[size_t(i)];
    float g = glyph.At(c.X, c.Y);
    TCol body = Mix(Hex(0xFFFF70), Hex(0xFFC400), float(c.Y) / 15.0f);
    TCol edge = Hex(0x7A4A00);
    // Both colours are far from black and each candidate has its own position, so each pass adds
    // exactly one non-black pixel. Coverage above about 0.71 gives the full body colour; 0.5 gives
    // 0.7 of it.
    img.Set(c.X, c.Y, Mix(edge, body, std::clamp(g * 1.4f, 0.0f, 1.0f)));
  }
  return img;
}

}  // namespace

void DrawSevenSegment(TImage& img, int cellX, int cellY, int digit, TCol lit, TCol unlit, TCol glow) {
  // Index 10 is blank. For example 2 is 0x5B, bits 0, 1, 3, 4 and 6: top, upper right, bottom,
  // lower left and middle.
  static const uint8_t kDigits[11] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x00};
  // Segments a..g as bits 0..6; the digit is slanted like a real display.
  const double x0 = cellX + 10, x1 = cellX + 38, y0 = cellY + 4, y1 = cellY + 44;
  const double h = 3.2, gap = 1.1, slant = 0.09;
  // Centre lines of the bars, inset by the half thickness h so that the outer edges fall on y0 and
  // y1 and, before slanting, on x0 and x1.
  const double L = x0 + h, R = x1 - h, T = y0 + h, B = y1 - h, M = (T + B) / 2, cyMid = (y0 + y1) / 2;
  auto sk = [&](double x, double y) { return std::pair{x + (cyMid - y) * slant, y}; };
  // A bar is a hexagon with 45-degree points at both ends. Bars meeting at a corner thus have
  // parallel edges, with a gap of about 1.6 pixels between them.
  auto horiz = [&](double xa, double xb, double yc) {
    std::vector<std::pair<double, double>> p = {sk(xa, yc), sk(xa + h, yc - h), sk(xb - h, yc - h),
                                                sk(xb, yc), sk(xb - h, yc + h), sk(xa + h, yc + h)};
    return Polygon(p);
  };
  auto vert = [&](double xc, double ya, double yb) {
    std::vector<std::pair<double, double>> p = {sk(xc, ya), sk(xc + h, ya + h), sk(xc + h, yb - h),
                                                sk(xc, yb), sk(xc - h, yb - h), sk(xc - h, ya + h)};
    return Polygon(p);
  };
  // Listed in the bit order of kDigits: top, upper right, lower right, bottom, lower left, upper
  // left, middle.
  TShape seg[7] = {
      horiz(L + gap, R - gap, T), vert(R, T + gap, M - gap), vert(R, M + gap, B - gap),  horiz(L + gap, R - gap, B),
      vert(L, M + gap, B - gap),  vert(L, T + gap, M - gap), horiz(L + gap, R - gap, M),
  };
  TShape on = [](double, double) { return false; };
  TShape off = [](double, double) { return false; };
  // A digit below 0 shows as 0 and one above 10 as blank.
  uint8_t bits = kDigits[std::clamp(digit, 0, 10)];
  for (int i = 0; i < 7; ++i) {
    if (bits & (1 << i)) on = Unite(on, seg[i]);
    else off = Unite(off, seg[i]);
  }
  TBox box{double(cellX), double(cellY), double(cellX + 48), double(cellY + 48)};
  // The bars are 6.4 pixels thick, well above the one-pixel limit of RasterizeFast.
  TMask mOn = RasterizeFast(on, box, 4), mOff = RasterizeFast(off, box, 4);
  PaintMask(img, mOff, unlit);
  TMask g = Blur(mOn, 2.5f);
  // Copying only the cell's own 48 x 48 pixels keeps the glow out of the neighbouring digits,
  // which adjoin without a margin. At returns 0 outside the blurred window, so the copy needs no
  // bounds test.
  TMask inCell(cellX, cellY, 48, 48);
  for (int y = cellY; y < cellY + 48; ++y)
    for (int x = cellX; x < cellX + 48; ++x) inCell.Ref(x, y) = g.At(x, y);
  PaintMask(img, inCell, glow, 0.45f);
  PaintMask(img, mOn, Linear(0, y0, 0, y1, {{0, Mix(lit, Hex(0xFFFFFF), 0.5f)}, {1, Shade(lit, 0.82f)}}));
}

std::vector<TSheet> TextSheets() {
  // Alpha keeps its default of false for these sheets. If MakeBonus throws, the caller gets none
  // of them.
  return {
      {"font.png", MakeMessageFont()},      {"fontbmp.png", MakeBannerFont()},  {"Image4.png", MakeCounterDigits()},
      {"littlenos.png", MakeSmallDigits()}, {"scorefont.png", MakeScoreFont()}, {"bonus.png", MakeBonus()},
  };
}

}  // namespace art

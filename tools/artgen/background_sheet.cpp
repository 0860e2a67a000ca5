// The 1024 x 768 background: title logo, framed wells for everything the
// game draws, their captions and the close mark. Inside the wells the
// picture is pure black, because the game draws there over black.
#include <algorithm>
#include <cmath>

#include "sheets.h"

namespace art {

namespace {

// Edges are pixel positions with the end excluded, so kMessages covers x 360 to 527 and is 168
// wide. The frame code uses the same numbers as continuous edges, which is why X1 is exactly where
// the right rim begins.
struct TWell {
  int X0, X1, Y0, Y1;  // ends excluded
};

// Every area the game draws into or lays a control over.
const TWell kMessages{360, 528, 58, 143};
const TWell kBanner{258, 563, 202, 218};
const TWell kPlayerScore{592, 784, 37, 85};
const TWell kPlayerWords{592, 784, 119, 167};
const TWell kCpuScore{808, 1000, 37, 85};
const TWell kCpuWords{808, 1000, 119, 167};
const TWell kPlayerLast{592, 784, 202, 218};
const TWell kCpuLast{808, 1000, 202, 218};
const TWell kPlayerList{597, 780, 256, 735};
const TWell kCpuList{813, 996, 256, 735};
const TWell kBoard{250, 570, 256, 576};
const TWell kWordLine{296, 520, 600, 632};
const TWell kSmallBoard{250, 330, 656, 736};
const TWell kTimeBar{382, 562, 680, 704};
const TWell kName{54, 145, 228, 253};
const TWell kPortrait{54, 146, 280, 386};
const TWell kConfig{168, 200, 264, 296};
const TWell kEffects{168, 200, 312, 344};
const TWell kMusic{168, 200, 360, 392};
const TWell kStop{54, 86, 408, 440};
const TWell kPause{112, 144, 408, 440};
const TWell kPlay{168, 200, 408, 440};
const TWell kBestWord{35, 211, 485, 520};
const TWell kHiScores{35, 213, 560, 730};

// One table drives the shadow pass, the frame pass and the final blackening. A well that is
// declared above but not listed here would get neither a frame nor a black interior.
const TWell kAllWells[] = {kMessages,   kBanner,  kPlayerScore, kPlayerWords, kCpuScore, kCpuWords,
                           kPlayerLast, kCpuLast, kPlayerList,  kCpuList,     kBoard,    kWordLine,
                           kSmallBoard, kTimeBar, kName,        kPortrait,    kConfig,   kEffects,
                           kMusic,      kStop,    kPause,       kPlay,        kBestWord, kHiScores};

constexpr int W = 1024, H = 768;
const TBox kAll{0, 0, double(W), double(H)};

// ------------------------------------------------------------------ backdrop

void DrawBackdrop(TImage& img) {
  // One generator feeds both the grain and the stars: one draw per pixel, then four draws per
  // star. Adding or dropping a draw, or changing W or H, moves the whole starfield.
  TRng rng(1977);
  TPaint sky = Linear(0, 0, 0, H, {{0, Hex(0x16204A)}, {0.55f, Hex(0x0C1330)}, {1, Hex(0x060918)}});
  // Both stops carry the same colour and only the alpha runs to 0, so the glow fades out without
  // shifting hue at its edge.
  TPaint glow = Radial(420, 380, 560, {{0, Hex(0x23346E, 0.55f)}, {1, Hex(0x23346E, 0.0f)}});
  // Colours are sampled at pixel centres, hence the + 0.5. This pass uses Set with alpha 1 and so
  // gives every pixel an opaque base; the later layers blend over it and must come after.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      TCol c = sky(x + 0.5, y + 0.5);
      TCol g = glow(x + 0.5, y + 0.5);
      c = Mix(c, g, g.A);
      // Fine grain breaks the gradient's banding and reads as a soft texture.
      float n = float(rng.Unit() - 0.5) * (1.6f / 255.0f);
      img.Set(x, y, {c.R + n, c.G + n, c.B + n * 1.3f, 1});
    }
  // Soft nebulae give the backdrop depth.
  struct TBlob {
    double X, Y, R;
    uint32_t Col;
    float A;
  };
  const TBlob blobs[] = {{140, 620, 330, 0x4A2A7A, 0.22f},
                         {930, 140, 360, 0x1A5A7A, 0.16f},
                         {560, 720, 300, 0x2A3A8A, 0.18f},
                         {300, 60, 260, 0x3A3A8A, 0.14f}};
  for (const TBlob& b : blobs) {
    // The middle stop drops the alpha to 45% at half the radius, which bends the falloff into a
    // soft core with a long tail. For the first blob the alphas are 0.22, 0.099 and 0.
    TPaint p = Radial(b.X, b.Y, b.R, {{0, Hex(b.Col, b.A)}, {0.5f, Hex(b.Col, b.A * 0.45f)}, {1, Hex(b.Col, 0.0f)}});
    // Only the part of the blob's bounding square inside the image is visited. The blob at (140,
    // 620) with radius 330 would span x -190 to 470 and y 290 to 950, and is cut to x 0 to 470 and
    // y 290 to 768.
    for (int y = std::max(0, int(b.Y - b.R)); y < std::min(H, int(b.Y + b.R)); ++y)
      for (int x = std::max(0, int(b.X - b.R)); x < std::min(W, int(b.X + b.R)); ++x) {
        TCol c = p(x + 0.5, y + 0.5);
        img.Blend(x, y, c, 1.0f);
      }
  }
  // Faint diagonal sheen bands.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // A band peaks where 0.8x + y is 110, 550, 990 or 1430, because the sine is positive in only
      // every other stretch of 220. The max with 0 matters: an even power would turn the negative
      // halves into extra bands. The power of 12 narrows each band, and the skip below drops its
      // nearly invisible tails.
      double t = (x * 0.8 + y) / 220.0;
      float k = float(std::pow(std::max(0.0, std::sin(t * 3.14159)), 12.0)) * 0.025f;
      if (k > 0.001f) img.Blend(x, y, Hex(0x6A8CFF), k);
    }
  // A sparse starfield: the game is about things that glimmer.
  for (int i = 0; i < 420; ++i) {
    double x = rng.Unit() * W, y = rng.Unit() * H;
    // Cubing pushes most stars towards faint. A draw has to exceed about 0.82 before b passes 0.55
    // and the star gets its cross of arms.
    double b = std::pow(rng.Unit(), 3.0);
    TCol c = Mix(Hex(0x9FB8FF), Hex(0xFFFFFF), float(rng.Unit()));
    img.Blend(int(x), int(y), c, float(0.18 + 0.6 * b));
    if (b > 0.55) {
      // Arm strength halves from the first pixel to the second: b = 0.8 gives 0.28, then 0.14. A
      // star on the border produces coordinates such as -2, so this relies on Blend to deal with
      // positions outside the image.
      for (int d = 1; d <= 2; ++d) {
        float a = float(0.35 * b / d);
        img.Blend(int(x) + d, int(y), c, a);
        img.Blend(int(x) - d, int(y), c, a);
        img.Blend(int(x), int(y) + d, c, a);
        img.Blend(int(x), int(y) - d, c, a);
      }
    }
  }
}

// ------------------------------------------------------------------ wells and captions

// A bevelled steel frame just outside a well, with a soft drop shadow. The
// shadows of all frames go down first so no shadow falls on a frame.
void DrawFrameShadow(TImage& img, const TWell& w, int t, bool accent) {
  double x0 = w.X0, y0 = w.Y0, x1 = w.X1, y1 = w.Y1;
  // The box limits where the mask is computed, so it needs room for the blur. The right and bottom
  // sides get 2 units more because the shadow is shifted by (2, 3).
  TBox area{x0 - t - 12, y0 - t - 12, x1 + t + 14, y1 + t + 14};
  TMask outer = Rasterize(RoundRect(x0 - t - 1, y0 - t - 1, x1 + t + 1, y1 + t + 1, t + 3), area, 2);
  PaintMask(img, Shifted(Blur(outer, 3.0f), 2, 3), Hex(0x000000), 0.6f);
  if (accent) PaintMask(img, Blur(outer, 5.0f), Hex(0x3F8CFF), 0.45f);
}

void DrawFrame(TImage& img, const TWell& w, int t, bool accent) {
  // The layers are mostly solid shapes painted from the largest to the smallest, each hiding the
  // middle of the one before, so the order is what leaves rings visible. Going right from the left
  // edge of kBoard (X0 = 250, t = 6): dark edge from 243, steel from 244, groove 246 to 247, gold
  // 247.5 to 248.5, lip to 249.5, then black.
  double x0 = w.X0, y0 = w.Y0, x1 = w.X1, y1 = w.Y1;
  TBox area{x0 - t - 2, y0 - t - 2, x1 + t + 2, y1 + t + 2};
  FillShape(img, RoundRect(x0 - t - 1, y0 - t - 1, x1 + t + 1, y1 + t + 1, t + 3), area, Hex(0x03050C), 3);
  // Lit from the upper left: the rim runs from pale steel to deep blue along the diagonal.
  double span = std::min(x1 - x0, y1 - y0) + 2 * t;
  TPaint steel = [=](double x, double y) {
    double d = ((x - x0) + (y - y0)) / span;  // 0 at the top-left corner
    double v = (y - (y0 - t)) / (y1 - y0 + 2 * t);
    // On a long well d soon hits its cap, and v then keeps the lower rim darker than the upper. On
    // kBanner, well away from the left end, k is 0.55 at the top outer edge and 1 at the bottom
    // one. Above and left of the corner d is negative, which the clamp catches.
    float k = float(std::clamp(0.55 * std::min(d, 1.0) + 0.45 * v, 0.0, 1.0));
    TCol a = accent ? Hex(0xE6F0FF) : Hex(0xD0DEFF);
    TCol m = accent ? Hex(0x7C98E8) : Hex(0x7690DA);
    TCol b = accent ? Hex(0x2E4488) : Hex(0x2E4284);
    return k < 0.3f ? Mix(a, m, k / 0.3f) : Mix(m, b, (k - 0.3f) / 0.7f);
  };
  FillShape(img, RoundRect(x0 - t, y0 - t, x1 + t, y1 + t, t + 2), area, steel, 3);
  // A groove in the middle of the rim catches the light.
  double g = t / 2.0 + 0.5;
  FillShape(img,
            Subtract(RoundRect(x0 - g - 0.5, y0 - g - 0.5, x1 + g + 0.5, y1 + g + 0.5, g + 2),
                     RoundRect(x0 - g + 0.5, y0 - g + 0.5, x1 + g - 0.5, y1 + g - 0.5, g + 1)),
            area, Hex(0x0A1232, 0.55f), 3);
  if (accent) {
    FillShape(img,
              Subtract(RoundRect(x0 - 2.5, y0 - 2.5, x1 + 2.5, y1 + 2.5, 3.5),
                       RoundRect(x0 - 1.5, y0 - 1.5, x1 + 1.5, y1 + 1.5, 2.5)),
              area, Linear(0, y0, 0, y1, {{0, Hex(0xFFE08A)}, {1, Hex(0xB8780E)}}), 3);
  }
  // Inner lip: a dark line next to the black well reads as an inset.
  FillShape(img, RoundRect(x0 - 1.5, y0 - 1.5, x1 + 1.5, y1 + 1.5, 2.5), area, accent ? Hex(0x3A2604) : Hex(0x060A18),
            3);
  FillShape(img, RoundRect(x0 - 0.5, y0 - 0.5, x1 + 0.5, y1 + 0.5, 1.5), area, Hex(0x000000), 3);
}

// Cx centres the text, and Baseline is the y its capitals stand on.
struct TCaption {
  const char* Text;
  double Cx, Baseline, LineX0, LineX1;  // rules either side reach lineX0..lineX1
};

void DrawCaption(TImage& img, const TCaption& c) {
  const TFont& f = FontFile("DejaVuSans-Bold.ttf");
  const double px = 11.5, track = 1.3;
  // Measured with the same size and tracking as the mask below, since the rules are placed from
  // this width and would otherwise touch the text or stand off unevenly.
  double w = f.Width(c.Text, px, track);
  TMask m = f.TextCentered(c.Text, px, c.Cx, c.Baseline, track);
  PaintMask(img, Blur(m, 2.0f), Hex(0xFFB040), 0.25f);
  PaintMask(img, Shifted(m, 1, 1), Hex(0x000000), 0.9f);
  PaintMask(img, m, Linear(0, c.Baseline - 9, 0, c.Baseline, {{0, Hex(0xFFF2C0)}, {1, Hex(0xF0B440)}}));
  double midY = c.Baseline - f.CapHeight(px) / 2 - 0.5;
  double gap = 7;
  auto rule = [&](double a, double b, bool fadeLeft) {
    // A caption that nearly fills its span gets no rule instead of a stub or a reversed box. For
    // YOUR NAME (span 45 to 154, centre 99.5) both rules vanish once the text is wider than 87.
    if (b - a < 4) return;
    TBox box{a, midY - 1, b, midY + 2};
    TPaint p = fadeLeft ? Linear(a, 0, b, 0, {{0, Hex(0xE8B040, 0.0f)}, {1, Hex(0xE8B040, 0.8f)}})
                        : Linear(a, 0, b, 0, {{0, Hex(0xE8B040, 0.8f)}, {1, Hex(0xE8B040, 0.0f)}});
    FillShape(img, RoundRect(a, midY - 0.5, b, midY + 0.5, 0.5), box, p, 4);
  };
  rule(c.LineX0, c.Cx - w / 2 - gap, true);
  rule(c.Cx + w / 2 + gap, c.LineX1, false);
}

// ------------------------------------------------------------------ logo and close mark

TShape Sparkle(double cx, double cy, double r) {
  // The inner corners sit 0.18 r from the centre on both axes, which pinches the outline into four
  // thin points. With r = 10 the tips are 10 away and the corners at 1.8, 1.8.
  double k = r * 0.18;
  return Polygon({{cx, cy - r},
                  {cx + k, cy - k},
                  {cx + r, cy},
                  {cx + k, cy + k},
                  {cx, cy + r},
                  {cx - k, cy + k},
                  {cx - r, cy},
                  {cx - k, cy - k}});
}

void DrawSparkle(TImage& img, double cx, double cy, double r, float strength) {
  // The 6 units of margin leave room for the blurred halo. The round core only feeds that halo;
  // the white on top comes from the rays alone. Strength scales both.
  TBox b{cx - r - 6, cy - r - 6, cx + r + 6, cy + r + 6};
  TMask core = Rasterize(Circle(cx, cy, r * 0.22), b, 4);
  TMask rays = Rasterize(Sparkle(cx, cy, r), b, 5);
  PaintMask(img, Blur(MaxOf(core, rays), 2.0f), Hex(0x8FD8FF), 0.6f * strength);
  PaintMask(img, rays, Hex(0xFFFFFF), strength);
}

void DrawLogo(TImage& img) {
  // Three tumbling dice over the title.
  struct TDie {
    char Letter;
    int Look;
    double X, Y, Angle;
  };
  const TDie dice[] = {{'W', 1, 78, 34, -14}, {'I', 2, 116, 27, 3}, {'N', 0, 154, 34, 15}};
  for (const TDie& d : dice) {
    TImage tile(64, 64);
    tile.ClearTransparent();
    DrawTile(tile, 0, 0, 64, DiceStyle(d.Look), d.Letter, true);
    // The shadow is a copy of the finished tile, blackened with its alpha cut to 55%, so it keeps
    // the die's outline. It gets the same angle as the tile and must be drawn first.
    TImage shadow = tile;
    for (TCol& c : shadow.Px) c = {0, 0, 0, c.A * 0.55f};
    DrawTransformed(img, shadow, d.X + 2, d.Y + 3, 0.5, d.Angle);
    DrawTransformed(img, tile, d.X, d.Y, 0.5, d.Angle);
  }
  const TFont& bold = FontFile("DejaVuSans-Bold.ttf");
  const TFont& serif = FontFile("DejaVuSerif-Bold.ttf");
  // GLIMMO: gold letters with a dark outline, a glossy top and a cool glow.
  const double px = 53, squeeze = 0.85, track = -0.4;
  // Width, tracking and squeeze must match the Text call below, because 116 - w / 2 centres the
  // word only if both agree.
  double w = bold.Width("GLIMMO", px, track, squeeze);
  double baseline = 112;
  TMask word = bold.Text("GLIMMO", px, 116 - w / 2, baseline, track, squeeze);
  // Painted back to front: glow, shadow, the outline grown by 3, a brown edge grown by 1, then the
  // gold face. Each smaller mask leaves a ring of the previous one showing.
  TMask outline = Dilate(word, 3.0f);
  double top = baseline - bold.CapHeight(px);
  PaintMask(img, Blur(outline, 7.0f), Hex(0x2F7CFF), 0.55f);
  PaintMask(img, Shifted(Blur(outline, 2.0f), 3, 4), Hex(0x000000), 0.7f);
  PaintMask(img, outline, Linear(0, top - 3, 0, baseline + 3, {{0, Hex(0x2A1A44)}, {1, Hex(0x0E0818)}}));
  PaintMask(img, Dilate(word, 1.0f), Hex(0x8A5208));
  PaintMask(img, word,
            Linear(0, top, 0, baseline,
                   {{0, Hex(0xFFFBE0)}, {0.35f, Hex(0xFFE070)}, {0.55f, Hex(0xFFB52A)}, {1, Hex(0xD86A00)}}));
  // Gloss over the upper half of the letters.
  TMask upper = word;
  // The gloss scales a copy of the letter mask, so it cannot spill past the letters. Here t is 0
  // at the cap height and 1 at the baseline; k falls from 0.55 at the top through 0.275 at t =
  // 0.21 to 0 from 0.42 down.
  for (int y = upper.Y0; y < upper.Y0 + upper.H; ++y)
    for (int x = upper.X0; x < upper.X0 + upper.W; ++x) {
      double t = (y + 0.5 - top) / (baseline - top);
      float k = t < 0.42 ? float(0.55 * (1.0 - t / 0.42)) : 0.0f;
      upper.Ref(x, y) *= k;
    }
  PaintMask(img, upper, Hex(0xFFFFFF));

  // DELUXE under it, spaced wide between two rules.
  const double dpx = 19, dtrack = 7.0;
  double dBase = 148;
  TMask deluxe = serif.TextCentered("DELUXE", dpx, 116 + dtrack / 2, dBase, dtrack);
  TBox db = Bounds(deluxe);
  PaintMask(img, Blur(deluxe, 2.5f), Hex(0x4FB8FF), 0.6f);
  PaintMask(img, Shifted(deluxe, 1, 1), Hex(0x000000), 0.8f);
  PaintMask(img, deluxe, Linear(0, dBase - 12, 0, dBase, {{0, Hex(0xFFFFFF)}, {1, Hex(0x9CCBFF)}}));
  double midY = dBase - 6.5;
  // The inner ends follow the measured bounds of DELUXE, so they move with the word. The outer
  // ends, 14 and 218, both lie 102 from the logo's centre line at 116.
  FillShape(img, RoundRect(14, midY - 0.6, db.X0 - 8, midY + 0.6, 0.6), kAll,
            Linear(14, 0, db.X0 - 8, 0, {{0, Hex(0x9CCBFF, 0.0f)}, {1, Hex(0x9CCBFF, 0.9f)}}));
  FillShape(img, RoundRect(db.X1 + 8, midY - 0.6, 218, midY + 0.6, 0.6), kAll,
            Linear(db.X1 + 8, 0, 218, 0, {{0, Hex(0x9CCBFF, 0.9f)}, {1, Hex(0x9CCBFF, 0.0f)}}));

  // Glints on the letters.
  DrawSparkle(img, 26, 72, 12, 1.0f);
  DrawSparkle(img, 204, 106, 8, 0.9f);
  DrawSparkle(img, 176, 18, 6, 0.8f);
  DrawSparkle(img, 214, 176, 5, 0.6f);
  DrawSparkle(img, 18, 182, 4, 0.5f);
}

void DrawCloseMark(TImage& img) {
  TBox b{992, 0, 1024, 33};
  FillShape(img, RoundRect(994, 2, 1022, 31, 7), b, Hex(0x3A0606), 5);
  FillShape(img, RoundRect(995, 3, 1021, 30, 6), b, Linear(0, 3, 0, 30, {{0, Hex(0xFF7A6A)}, {1, Hex(0xB01414)}}), 5);
  FillShape(img, Intersect(RoundRect(996, 4, 1020, 29, 5), Ellipse(1008, 6, 14, 8)), b,
            Linear(0, 3, 0, 14, {{0, Hex(0xFFFFFF, 0.55f)}, {1, Hex(0xFFFFFF, 0.05f)}}), 5);
  // The strokes cross at (1008, 16.5), the centre of the button's 994 to 1022 by 2 to 31 outline.
  // Moving the button means moving both, along with the gloss ellipse.
  TShape x = Unite(Capsule(1002, 10.5, 1014, 22.5, 2.0), Capsule(1002, 22.5, 1014, 10.5, 2.0));
  TMask m = Rasterize(x, b, 6);
  PaintMask(img, Shifted(m, 1, 1), Hex(0x4A0606), 0.8f);
  PaintMask(img, m, Hex(0xFFFFFF));
}

}  // namespace

std::vector<TSheet> BackgroundSheets() {
  TImage img(W, H);
  DrawBackdrop(img);
  DrawLogo(img);

  // The table holds copies, so the board is recognised by its corner and not by address. Both
  // coordinates are needed: kSmallBoard shares its X0 and the two word lists share its Y0.
  auto isBoard = [](const TWell& w) { return w.X0 == kBoard.X0 && w.Y0 == kBoard.Y0; };
  // Thickness and accent must match the frame loop below, or the shadow would not fit its frame.
  for (const TWell& w : kAllWells) DrawFrameShadow(img, w, isBoard(w) ? 6 : 4, isBoard(w));
  for (const TWell& w : kAllWells) DrawFrame(img, w, isBoard(w) ? 6 : 4, isBoard(w));
  const double leftCol = 35, leftColEnd = 213;
  // Each baseline lies 9 pixels above the top of the well it labels, 10 for TIME, and each centre
  // is the midpoint of its rule span. Moving a well means updating its row here by hand.
  const TCaption captions[] = {
      {"YOUR SCORE", 688, 28, 592, 784},
      {"OPPONENTS SCORE", 904, 28, 808, 1000},
      {"WORDS FOUND", 688, 110, 592, 784},
      {"WORDS FOUND", 904, 110, 808, 1000},
      {"LAST WORD", 688, 193, 592, 784},
      {"LAST WORD", 904, 193, 808, 1000},
      {"YOUR NAME", 99.5, 219, 45, 154},
      {"OPPONENT", 100, 271, 45, 155},
      {"BEST WORD", 124, 476, leftCol, leftColEnd},
      {"HIGH SCORES", 124, 551, leftCol, leftColEnd},
      {"TIME", 472, 670, 382, 562},
  };
  for (const TCaption& c : captions) DrawCaption(img, c);
  // A thin bevelled rim around the whole borderless window.
  FillShape(img, Subtract(RoundRect(0, 0, W, H, 0), RoundRect(3, 3, W - 3, H - 3, 4)), kAll,
            Linear(0, 0, 0, H, {{0, Hex(0x8AA0D8)}, {0.5f, Hex(0x3A4C8A)}, {1, Hex(0x1A2450)}}), 2);
  // Drawn after the bevel so that its outermost pixel turns dark, leaving about 2 of the 3 pixels
  // of rim in view.
  FillShape(img, Subtract(RoundRect(0, 0, W, H, 0), RoundRect(1, 1, W - 1, H - 1, 0)), kAll, Hex(0x02030A), 2);
  // The mark overlaps the window rim in the top right corner, so it has to follow it.
  DrawCloseMark(img);

  // The game draws over black: make sure no glow has crept into a well.
  for (const TWell& w : kAllWells) img.FillRect(w.X0, w.Y0, w.X1, w.Y1, Hex(0x000000));
  return {{"Image3.png", std::move(img)}};
}

}  // namespace art

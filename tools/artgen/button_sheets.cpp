// The 32 x 32 game buttons in their active and inactive looks, the two
// sound toggles, and the time bar.
#include <cmath>

#include "sheets.h"

namespace art {

namespace {

// Top and Bottom are the ends of the face gradient. Gloss switches on both the highlight and the
// lower rim light, and Top also colours that rim light.
struct TButtonLook {
  TCol Top, Bottom, Rim, Icon, IconShadow;
  bool Gloss;
};

const TButtonLook kGreen{Hex(0x6CF07A), Hex(0x178A2A), Hex(0x0A3E12), Hex(0xFFFFFF), Hex(0x0A4214), true};
const TButtonLook kRed{Hex(0xFF7A68), Hex(0xB81C1C), Hex(0x4E0A0A), Hex(0xFFFFFF), Hex(0x560C0C), true};
const TButtonLook kAmber{Hex(0xFFD666), Hex(0xC57A06), Hex(0x573300), Hex(0xFFFFFF), Hex(0x613A00), true};
const TButtonLook kBlue{Hex(0x8CB2FF), Hex(0x2A4CB0), Hex(0x101E4E), Hex(0xFFFFFF), Hex(0x0E1A48), true};
const TButtonLook kCyan{Hex(0x7FEAFF), Hex(0x1476B4), Hex(0x07304E), Hex(0xFFFFFF), Hex(0x063050), true};
// Shared by every inactive or switched-off button; without gloss the face stays flat, so it
// differs from the active look in more than colour.
const TButtonLook kOff{Hex(0x4A5060), Hex(0x262A34), Hex(0x14161C), Hex(0x7C8396), Hex(0x101218), false};

const TBox kCell{0, 0, 32, 32};

// Builds one button from the rim inwards, with the icon last so the gloss does not wash over it.
// Icons are given in the cell's own 32 x 32 coordinates, and whatever lies outside kCell is not
// rasterized.
TImage Button(const TButtonLook& look, const TShape& icon) {
  TImage img(32, 32);
  FillShape(img, RoundRect(0.5, 0.5, 31.5, 31.5, 8.5), kCell, look.Rim);
  FillShape(img, RoundRect(1.5, 1.5, 30.5, 30.5, 7.5), kCell,
            Linear(0, 1.5, 0, 30.5, {{0, look.Top}, {1, look.Bottom}}));
  // The highlight is the part of an ellipse that falls inside the inset face. The rim light is the
  // face minus a copy of it ending at 29.2, which leaves a strip up to 1.3 deep along the bottom.
  if (look.Gloss) {
    FillShape(img, Intersect(RoundRect(2.5, 2.5, 29.5, 29.5, 6.5), Ellipse(16, 6, 17, 10.5)), kCell,
              Linear(0, 2, 0, 16, {{0, Hex(0xFFFFFF, 0.55f)}, {1, Hex(0xFFFFFF, 0.04f)}}));
    // A soft rim light along the lower edge makes the face read as a pillow.
    FillShape(img, Subtract(RoundRect(1.5, 1.5, 30.5, 30.5, 7.5), RoundRect(1.5, 0.5, 30.5, 29.2, 7.5)), kCell,
              Shade(look.Top, 1.0f), 4);
  }
  TMask m = Rasterize(icon, kCell, 6);
  PaintMask(img, Blur(Shifted(m, 1, 1), 1.0f, 2), look.IconShadow, 0.8f);
  PaintMask(img, m, look.Icon);
  return img;
}

// The corners average to (16, 16), so the triangle balances on the cell's centre although its
// bounding box sits 2 to the right.
TShape PlayIcon() { return Polygon({{12, 8.5}, {12, 23.5}, {24, 16}}); }
TShape StopIcon() { return RoundRect(9.5, 9.5, 22.5, 22.5, 2.2); }
TShape PauseIcon() { return Unite(RoundRect(9.5, 8.5, 14.2, 23.5, 1.4), RoundRect(17.8, 8.5, 22.5, 23.5, 1.4)); }

TShape GearIcon() {
  const double c = 16;
  TShape g = Circle(c, c, 6.6);
  // Eight teeth, 45 degrees apart, turn about the centre. Each runs from radius 4 to 10.2, so it
  // is rooted inside the 6.6 disc and still clears the 2.8 hole.
  for (int k = 0; k < 8; ++k)
    g = Unite(g, Rotated(RoundRect(c - 2.0, c - 10.2, c + 2.0, c - 4.0, 0.9), 45.0 * k, c, c));
  return Subtract(g, Circle(c, c, 2.8));
}

TShape SpeakerBody() {
  // Box and cone overlap between x = 10 and 11, which hides the box's rounded right corners.
  return Unite(RoundRect(6.5, 12.5, 11, 19.5, 1.0), Polygon({{10, 12.5}, {16.5, 7.5}, {16.5, 24.5}, {10, 19.5}}));
}

TShape Arc(double cx, double cy, double r0, double r1, double maxDeg) {
  // The tangent replaces a per-sample angle test, so maxDeg must stay below 90. With 48 degrees t
  // is about 1.11: in the outer wave an offset of (6, 5) is inside, since 5 <= 6.66, while (5, 6)
  // is outside, since 6 > 5.55.
  double t = std::tan(maxDeg * 3.14159265358979 / 180.0);
  return [=](double x, double y) {
    double dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
    return d2 >= r0 * r0 && d2 <= r1 * r1 && dx > 0 && std::abs(dy) <= dx * t;
  };
}

TShape SpeakerOn() { return Unite(SpeakerBody(), Unite(Arc(16.5, 16, 3.2, 5.0, 48), Arc(16.5, 16, 7.0, 8.8, 48))); }

TShape CrossAt(double cx, double cy, double r) {
  return Unite(Capsule(cx - r, cy - r, cx + r, cy + r, 1.25), Capsule(cx - r, cy + r, cx + r, cy - r, 1.25));
}

// The cross takes the place of the sound waves; its strokes run from x = 19.3 to 25.7, clear of
// the cone's edge at 16.5.
TShape SpeakerOff() { return Unite(SpeakerBody(), CrossAt(22.5, 16, 3.2)); }

TShape NoteIcon() {
  // The second head and stem repeat the first, moved by (10.5, -2). The beam slopes to match and
  // covers the tops of both stems.
  TShape heads = Unite(Rotated(Ellipse(11, 22.5, 3.6, 2.7), -22, 11, 22.5),
                       Rotated(Ellipse(21.5, 20.5, 3.6, 2.7), -22, 21.5, 20.5));
  TShape stems = Unite(RoundRect(13.3, 9.5, 15.0, 22, 0.5), RoundRect(23.8, 7.5, 25.5, 20, 0.5));
  TShape beam = Polygon({{13.3, 9.0}, {25.5, 6.5}, {25.5, 10.2}, {13.3, 12.7}});
  return Unite(heads, Unite(stems, beam));
}

TShape NoteOff() { return Unite(NoteIcon(), CrossAt(8.5, 9.5, 3.0)); }

TImage TimeBar() {
  TImage img(180, 24);
  // Squeezed to the seconds left, so the look must not rely on detail along x.
  TPaint hue = Linear(0, 0, 180, 0, {{0, Hex(0x1C4FD0)}, {0.55f, Hex(0x22A6F0)}, {1, Hex(0x7CF4FF)}});
  for (int y = 0; y < 24; ++y) {
    float t = (y + 0.5f) / 24.0f;
    // Tube profile: dark rims, a bright band high up, a body that darkens downwards.
    float k;
    // Rows 0 and 1 get 0.55, row 2 jumps to about 1.22, and the value passes below 1 at row 7.
    if (t < 0.08f) k = 0.55f;
    else if (t < 0.30f) k = 1.25f - (t - 0.08f) * 1.2f;
    else k = 1.0f - (t - 0.30f) * 0.75f;
    // A separate test because the last branch above also covers these rows; it forces rows 22 and
    // 23 down to the dark lower rim.
    if (t > 0.92f) k = 0.42f;
    for (int x = 0; x < 180; ++x) {
      TCol c = hue(x + 0.5, y + 0.5);
      // Values above 1 move the colour towards white, about 35% in row 2, because multiplying
      // could not brighten a channel that is already full.
      TCol lit = k > 1.0f ? Mix(c, Hex(0xFFFFFF), (k - 1.0f) * 1.6f) : Shade(c, k);
      img.Set(x, y, lit);
    }
  }
  return img;
}

}  // namespace

// Active and inactive versions share an icon and differ in look, except the sound toggles, whose
// off versions also add a cross. The bar's 180 x 24 size equals that of the kTimeBar well in the
// background.
std::vector<TSheet> ButtonSheets() {
  return {
      {"b_go.png", Button(kGreen, PlayIcon())},
      {"go_d.png", Button(kOff, PlayIcon())},
      {"b_stop.png", Button(kRed, StopIcon())},
      {"stop_d.png", Button(kOff, StopIcon())},
      {"b_pause.png", Button(kAmber, PauseIcon())},
      {"pause_d.png", Button(kOff, PauseIcon())},
      {"Image5.png", Button(kBlue, GearIcon())},
      {"Image6.png", Button(kOff, GearIcon())},
      {"won.png", Button(kCyan, SpeakerOn())},
      {"woff.png", Button(kOff, SpeakerOff())},
      {"non.png", Button(kCyan, NoteIcon())},
      {"noff.png", Button(kOff, NoteOff())},
      {"time2.png", TimeBar()},
  };
}

}  // namespace art

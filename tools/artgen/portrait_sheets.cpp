// The opponents' portrait sheet: six columns (solo and the five opponents)
// by four faces. Face 0 is the grey idle look with bright level arrows;
// faces 1-3 are warm-tinted poses with dimmed arrows.
#include <cmath>
#include <string>

#include "sheets.h"

namespace art {

namespace {

// Sizes in pixels, with y growing downwards. One cell holds the star row around y 8, the picture
// box from (4, 16) to (86, 80), and the name and arrows around y 93. PortraitSheets writes the
// sheet size as plain numbers, 6 * 90 = 540 by 4 * 106 = 424, so a change here must be made there
// too.
constexpr int kCellW = 90, kCellH = 106;
constexpr double kBoxX0 = 4, kBoxY0 = 16, kBoxX1 = 86, kBoxY1 = 80;

struct TPose {
  double Tilt;          // degrees, head only
  double LookX, LookY;  // pupil offset, -2..2
  double Blink;         // 0 open, 1 closed
  int Mouth;            // 0 resting, 1 open, 2 grin
};

// Indexed by face, so the order is the row order of the sheet. DrawCell treats index 0 as the grey
// idle face. Tilt and LookX share their sign in the two sideways poses, so the head leans the way
// the eyes look.
const TPose kPoses[4] = {
    {0, 0, 0, 0, 0},
    {-5, -1.8, 0.3, 0, 0},
    {5, 1.8, -0.5, 0, 1},
    {-1.5, 0.4, -0.8, 0.75, 2},
};

// A turn of zero degrees leaves only the shift by dx and dy.
TShape Moved(TShape s, double dx, double dy) { return Rotated(std::move(s), 0, 0, 0, dx, dy); }
// An endless half-plane, used with Intersect to cut a shape at a height. "Below" means on the
// screen, so it accepts the larger y values; the edge itself belongs to both Below and Above.
TShape Below(double y0) {
  return [=](double, double y) { return y >= y0; };
}
TShape Above(double y0) {
  return [=](double, double y) { return y <= y0; };
}
// The neutral start value for Unite, so a union can be built up in a loop.
TShape Nothing() {
  return [](double, double) { return false; };
}

// Draws into a portrait picture with the head's tilt applied to head parts
// and everything clipped to the portrait box.
struct TCanvas {
  // Img and Tilt come first because DrawCell fills them by position with cv{port, pose.Tilt}. The
  // picture is held by reference and must outlive the canvas.
  TImage& Img;
  double Tilt = 0;
  // The pivot sits at the neck, under the head, so the crown swings furthest. At a tilt of 5
  // degrees a point at y 20 lies 54 above the pivot and moves about 54 * sin(5°) = 4.7 pixels to
  // the right.
  double PivotX = 45, PivotY = 74;
  // Each character switches this off for the shoulders and on for the head; it affects every later
  // Fill until it is changed again.
  bool Head = true;
  TShape Clip = RoundRect(kBoxX0, kBoxY0, kBoxX1, kBoxY1, 6);

  // The clip is applied after the turn, so the box stays upright while the head leans inside it.
  TShape Place(TShape s) const {
    if (Head && Tilt != 0) s = Rotated(std::move(s), Tilt, PivotX, PivotY);
    return Intersect(Clip, std::move(s));
  }
  // Turns the colour gradient along with the shape. Each point is turned back by the tilt, hence
  // the minus sign, and the paint is asked for its colour there, just as Rotated does for shapes.
  // Without this the shading would stay upright and slide across a tilted head.
  TPaint PlacePaint(TPaint p) const {
    if (!Head || Tilt == 0) return p;
    double rad = -Tilt * 3.14159265358979 / 180.0, c = std::cos(rad), s = std::sin(rad);
    double px = PivotX, py = PivotY;
    return [=, p = std::move(p)](double x, double y) {
      double ux = x - px, uy = y - py;
      return p(px + ux * c - uy * s, py + ux * s + uy * c);
    };
  }
  // Shape and paint are both given in untilted cell coordinates and placed here. Later calls paint
  // over earlier ones, so the characters are built from back to front, usually a dark larger shape
  // first and the coloured one on top as its outline.
  void Fill(TShape s, TPaint p, float opacity = 1.0f) {
    TMask m = RasterizeFast(Place(std::move(s)), TBox{kBoxX0, kBoxY0, kBoxX1, kBoxY1}, 5);
    PaintMask(Img, m, PlacePaint(std::move(p)), opacity);
  }
  void Fill(TShape s, TCol c, float opacity = 1.0f) { Fill(std::move(s), Solid(c), opacity); }
  // A shape lit from the upper left: a light rim, then the body shaded inside it.
  void Lit(const TShape& s, TCol rimCol, TPaint body, double rim = 1.3) {
    // The whole shape gets the rim colour, then the body covers the part that overlaps a copy
    // moved right and down. With rim 1.3 the copy moves by 1.3 and 0.91, which leaves a thin light
    // crescent on the upper left. The body paint must be opaque or the rim shows through it.
    Fill(s, rimCol);
    Fill(Intersect(s, Moved(s, rim, rim * 0.7)), std::move(body));
  }
};

// Vertical and centre-outwards two-colour shorthands. Beyond the given range the nearer end colour
// continues.
TPaint Vgrad(double y0, double y1, TCol a, TCol b) { return Linear(0, y0, 0, y1, {{0, a}, {1, b}}); }
TPaint Rgrad(double cx, double cy, double r, TCol a, TCol b) { return Radial(cx, cy, r, {{0, a}, {1, b}}); }

// An eye with white, iris and pupil that follows the pose; a lid of the skin
// colour closes it for blinking.
void DrawEye(TCanvas& cv, double cx, double cy, double rx, double ry, double irisR, TCol iris, const TPose& p, TCol lid,
             TCol rim) {
  // One pixel larger than the white that follows, so a ring of it stays as the outline.
  cv.Fill(Ellipse(cx, cy, rx + 1.0, ry + 1.0), rim);
  cv.Fill(Ellipse(cx, cy, rx, ry), Vgrad(cy - ry, cy + ry, Hex(0xFFFFFF), Hex(0xCDD3E2)));
  // The look offset scales with the eye, so small and large eyes turn alike. With rx 7 and LookX
  // -1.8 the iris moves 1.8 * 7 / 4.5 = 2.8 pixels to the left. The intersections with the white
  // cut off whatever part of the iris would leave the eye.
  double ix = cx + p.LookX * rx / 4.5, iy = cy + p.LookY * ry / 4.5;
  TShape inside = Ellipse(cx, cy, rx, ry);
  cv.Fill(Intersect(inside, Circle(ix, iy, irisR)), iris);
  cv.Fill(Intersect(inside, Circle(ix, iy, irisR * 0.55)), Hex(0x08080E));
  // The highlight keeps a radius of at least 0.7, so it stays visible in the smallest eyes.
  cv.Fill(Intersect(inside, Circle(ix - irisR * 0.35, iy - irisR * 0.4, std::max(0.7, irisR * 0.3))), Hex(0xFFFFFF));
  if (p.Blink > 0) {
    // The lid's lower edge runs from one pixel above the white (Blink 0) to one pixel below it
    // (Blink 1). For cy 43, ry 7.8 and Blink 0.75 it is 34.2 + 17.6 * 0.75 = 47.4, so a narrow
    // slit stays open below it.
    double edge = cy - ry - 1 + (2 * ry + 2) * p.Blink;
    // Slightly larger than the outline ellipse, so the lid also covers the outline above its edge.
    TShape lidArea = Ellipse(cx, cy, rx + 1.1, ry + 1.1);
    cv.Fill(Intersect(lidArea, Above(edge)), lid);
    cv.Fill(Intersect(lidArea, Intersect(Below(edge - 0.7), Above(edge + 0.7))), rim);
  }
}

// Mouths shared by the cartoon faces.
void DrawMouth(TCanvas& cv, double cx, double cy, double w, const TPose& p, TCol lips, TCol inside) {
  // Values other than 0 and 1 fall through to the grin.
  if (p.Mouth == 0) {
    // A closed smile: a thick arc.
    TShape arc = Subtract(Ellipse(cx, cy - 2, w, 5.5), Ellipse(cx, cy - 3.8, w + 0.5, 5.5));
    // Taking a raised, slightly wider ellipse away leaves a crescent about 1.8 pixels thick at its
    // middle. The cut at cy - 2 keeps just the lower half, the smiling part.
    cv.Fill(Intersect(arc, Below(cy - 2)), lips);
  } else if (p.Mouth == 1) {
    cv.Fill(Ellipse(cx, cy + 0.5, w * 0.45, 4.2), lips);
    cv.Fill(Ellipse(cx, cy + 0.5, w * 0.45 - 1, 3.2), inside);
    // The tongue is an ellipse centred low in the opening; the intersection trims it to the mouth.
    cv.Fill(Intersect(Ellipse(cx, cy + 0.5, w * 0.45 - 1, 3.2), Ellipse(cx, cy + 3.6, w * 0.3, 2.2)), Hex(0xE05A6A));
  } else {
    // The lower half of an ellipse makes a flat-topped grin. The inner shape is one pixel smaller
    // and starts 0.7 lower, which leaves the lips around it.
    TShape grin = Intersect(Ellipse(cx, cy - 1.5, w + 1, 6.5), Below(cy - 1.5));
    cv.Fill(grin, lips);
    TShape in = Intersect(Ellipse(cx, cy - 1.5, w, 5.5), Below(cy - 0.8));
    cv.Fill(in, inside);
    // The teeth are the top strip of the opening, down to cy + 1.2. The tongue begins at cy + 2.3,
    // so a dark gap stays between them.
    cv.Fill(Intersect(in, Above(cy + 1.2)), Hex(0xFAFAF4));
    cv.Fill(Intersect(in, Ellipse(cx, cy + 4.5, w * 0.5, 2.2)), Hex(0xE05A6A));
  }
}

// Ten corners at 36 degree steps, alternating between the outer radius r0 and the inner radius r1.
// The first angle is -90 degrees, which points up because y grows downwards.
TShape Star(double cx, double cy, double r0, double r1) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 10; ++i) {
    double a = -3.14159265358979 / 2 + i * 3.14159265358979 / 5;
    double r = i % 2 ? r1 : r0;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return Polygon(pts);
}

// ------------------------------------------------------------------ the characters

void DrawSolo(TCanvas& cv, const TPose&) {
  // A plain silhouette: you play alone.
  cv.Head = false;
  // The pose is not used here, since a silhouette has no eyes or mouth. The faces still differ
  // through the canvas tilt of the head and the grading in DrawCell.
  TCol rim = Hex(0xB8CCF8);
  TPaint body = Vgrad(40, 80, Hex(0x46567C), Hex(0x1E2638));
  cv.Lit(Unite(Ellipse(45, 92, 33, 21), RoundRect(39, 56, 51, 76, 5)), rim, body, 1.4);
  cv.Head = true;
  TShape head = Unite(Ellipse(45, 42, 14.5, 17.5), Ellipse(45, 52, 11, 10));
  cv.Lit(head, rim, Vgrad(24, 62, Hex(0x52648E), Hex(0x242C44)), 1.5);
  cv.Head = false;
}

void DrawZobbo(TCanvas& cv, const TPose& p) {
  TCol dark = Hex(0x1E5A1A);
  cv.Head = false;
  // The centre lies below the picture box, so the clip leaves just the top of the ellipse as
  // shoulders.
  cv.Lit(Ellipse(45, 90, 31, 18), Hex(0x9CE37A), Vgrad(72, 96, Hex(0x4FAE3C), Hex(0x24661C)));
  cv.Head = true;
  // Antennae with bobbles.
  cv.Fill(Capsule(38, 32, 30, 20, 2.2), dark);
  // Both dark stalks come before the green ones, which are one pixel thinner on each side. The
  // head is painted later and hides their lower ends.
  cv.Fill(Capsule(52, 32, 60, 20, 2.2), dark);
  cv.Fill(Capsule(38, 32, 30, 20, 1.2), Hex(0x7CD860));
  cv.Fill(Capsule(52, 32, 60, 20, 1.2), Hex(0x7CD860));
  for (double x : {29.5, 60.5}) {
    cv.Fill(Circle(x, 19.5, 4.0), Hex(0x7A5A00));
    cv.Fill(Circle(x, 19.5, 3.2), Rgrad(x - 1, 18.5, 3.5, Hex(0xFFF6A0), Hex(0xF0B820)));
  }
  TShape head = Circle(45, 47, 21.5);
  cv.Fill(Circle(45, 47, 22.6), dark);
  cv.Fill(head, Radial(37, 38, 30, {{0, Hex(0xB8F58A)}, {0.55f, Hex(0x5CC046)}, {1, Hex(0x2C7A24)}}));
  // Cheeks.
  cv.Fill(Ellipse(31, 55, 4.2, 2.6), Hex(0xFF7A8A), 0.45f);
  cv.Fill(Ellipse(59, 55, 4.2, 2.6), Hex(0xFF7A8A), 0.45f);
  // The lid colour equals the middle colour of the head's gradient, so a closing eye blends into
  // the face. The same colours go to both eyes.
  DrawEye(cv, 37, 43, 7.0, 7.8, 3.6, Hex(0x3A6ADF), p, Hex(0x5CC046), dark);
  DrawEye(cv, 53, 43, 7.0, 7.8, 3.6, Hex(0x3A6ADF), p, Hex(0x5CC046), dark);
  DrawMouth(cv, 45, 58, 9.5, p, Hex(0x143A10), Hex(0x3A0810));
  // A single tooth hangs from the closed smile. The grin has its own teeth from DrawMouth, and the
  // open mouth goes without.
  if (p.Mouth == 0) cv.Fill(RoundRect(43.2, 57.8, 46.8, 61.6, 0.8), Hex(0xFAFAF0));
}

void DrawKwimp(TCanvas& cv, const TPose& p) {
  TCol line = Hex(0x2A0E4A);
  cv.Head = false;
  cv.Lit(Polygon({{8, 82}, {22, 68}, {68, 68}, {82, 82}}), Hex(0x9A7AC8), Vgrad(68, 82, Hex(0x4A2E72), Hex(0x1E1030)));
  cv.Fill(Polygon({{37, 68}, {45, 79}, {53, 68}}), Hex(0x140A22));
  cv.Head = true;
  for (int side : {-1, 1}) {
    // The side, -1 or 1, mirrors each x offset about the middle line x = 45. This reverses the
    // corner order on one side, which does not matter to Polygon's even-odd test.
    double s = side;
    // Big pointed ears and little horns.
    cv.Fill(Polygon({{45 + s * 12, 38}, {45 + s * 37, 29}, {45 + s * 14, 55}}), line);
    cv.Fill(Polygon({{45 + s * 13.5, 40}, {45 + s * 34, 31}, {45 + s * 15.5, 52.5}}), Hex(0x9A5AD8));
    cv.Fill(Polygon({{45 + s * 16, 42.5}, {45 + s * 28, 35}, {45 + s * 17, 49}}), Hex(0xE690C0));
    cv.Fill(Polygon({{45 + s * 5, 31}, {45 + s * 13, 16}, {45 + s * 13, 33}}), Hex(0x4A3424));
    cv.Fill(Polygon({{45 + s * 6.3, 30.5}, {45 + s * 12.2, 18.5}, {45 + s * 12.2, 31.5}}),
            Vgrad(18, 31, Hex(0xFFF6DE), Hex(0xC8B08A)));
  }
  // A circle joined with a triangle gives the pointed chin. They are united before Grown is
  // applied, so the outline follows the joint contour instead of crossing the face.
  TShape head = Unite(Ellipse(45, 45, 17, 17), Polygon({{30.5, 50}, {59.5, 50}, {45, 69}}));
  cv.Fill(Grown(head, 1.2), line);
  cv.Fill(head, Radial(39, 37, 30, {{0, Hex(0xD6A8FF)}, {0.5f, Hex(0x9A58DA)}, {1, Hex(0x4E1E86)}}));
  // Slanted brows give the mischief.
  cv.Fill(Capsule(32, 36.5, 41, 40.5, 1.5), line);
  cv.Fill(Capsule(58, 36.5, 49, 40.5, 1.5), line);
  for (int side : {-1, 1}) {
    double cx = 45 + side * 7.5;
    // The eyes are slanted and have slit pupils, so they are built here instead of with DrawEye.
    // The sign of side mirrors the slant.
    TShape eye = Rotated(Ellipse(cx, 45, 5.2, 3.6), side * 14.0, cx, 45);
    cv.Fill(Grown(eye, 0.9), line);
    cv.Fill(eye, Vgrad(41, 49, Hex(0xFFF28A), Hex(0xF2B400)));
    // The shift is larger sideways than up and down because the eye is wider than it is high.
    double px = cx + p.LookX * 1.2, py = 45 + p.LookY * 0.7;
    cv.Fill(Intersect(eye, Ellipse(px, py, 1.2, 3.0)), Hex(0x1A0A00));
    cv.Fill(Intersect(eye, Circle(px - 1.2, py - 1.3, 0.7)), Hex(0xFFFFFF));
    if (p.Blink > 0) {
      // The lid falls from y 41 to 49 as Blink goes from 0 to 1; at 0.75 its edge is at 47. It is
      // trimmed to the eye grown by 0.6, less than the 0.9 of the outline, so a sliver of the
      // outline stays around it.
      double edge = 41 + 8 * p.Blink;
      cv.Fill(Intersect(Grown(eye, 0.6), Above(edge)), Hex(0x8A4CC8));
      cv.Fill(Intersect(Grown(eye, 0.6), Intersect(Below(edge - 0.6), Above(edge + 0.6))), line);
    }
  }
  // Toothy grin, its look by the pose.
  if (p.Mouth == 1) {
    cv.Fill(Ellipse(45, 58, 4.5, 4.0), line);
    cv.Fill(Ellipse(45, 58.5, 3.2, 2.8), Hex(0x6A1030));
  } else {
    double w = p.Mouth == 2 ? 11.5 : 9.0;
    TShape mouth = Intersect(Ellipse(45, 54.5, w, 5.5), Below(54.5));
    cv.Fill(Grown(mouth, 0.8), line);
    cv.Fill(mouth, Hex(0x4A0A22));
    for (int i = -2; i <= 2; ++i) {
      // The teeth spread with the mouth. A width of 9 puts them 3 pixels apart, so these 3.6 wide
      // triangles overlap at the top; 11.5 puts them about 3.8 apart. Their tops start 0.1 above
      // the mouth, so no dark line shows there, and the intersection trims the outer ones.
      double x = 45 + i * w / 3.0;
      cv.Fill(Intersect(mouth, Polygon({{x - 1.8, 54.4}, {x + 1.8, 54.4}, {x, 57.6}})), Hex(0xFFFFF0));
    }
  }
}

void DrawTolv(TCanvas& cv, const TPose& p) {
  TCol edge = Hex(0x1C2430);
  cv.Head = false;
  cv.Lit(Polygon({{10, 82}, {20, 70}, {70, 70}, {80, 82}}), Hex(0xC8D4E6), Vgrad(70, 82, Hex(0x6A7A92), Hex(0x333E50)));
  cv.Fill(RoundRect(39, 60, 51, 71, 1.5), Vgrad(60, 71, Hex(0x4A5466), Hex(0x2A303C)));
  for (double y : {63.0, 66.5}) cv.Fill(RoundRect(39, y, 51, y + 1.2, 0.4), Hex(0x1A1E26));
  cv.Fill(Circle(26, 75, 1.6), Hex(0xAAB8CC));
  cv.Fill(Circle(64, 75, 1.6), Hex(0xAAB8CC));
  cv.Head = true;
  // Antenna with a red light.
  cv.Fill(Capsule(45, 28, 45, 19, 1.2), Hex(0x8A96A8));
  cv.Fill(Circle(45, 17.5, 5.5), Hex(0xFF4A3A), 0.25f);
  cv.Fill(Circle(45, 17.5, 3.2), Rgrad(44, 16.5, 3.5, Hex(0xFFD0C0), Hex(0xE0201A)));
  // Ears.
  for (double x : {21.5, 63.5}) {
    cv.Fill(RoundRect(x, 39, x + 5, 54, 2), edge);
    cv.Fill(RoundRect(x + 0.8, 39.8, x + 4.2, 53.2, 1.6), Vgrad(39, 54, Hex(0xB8C4D6), Hex(0x5A667A)));
  }
  TShape head = RoundRect(26, 26, 64, 64, 7);
  cv.Fill(Grown(head, 1.2), edge);
  cv.Fill(head, Linear(26, 26, 64, 64, {{0, Hex(0xF0F6FF)}, {0.45f, Hex(0xA8B8CE)}, {1, Hex(0x56647C)}}));
  // The first pair names its type because the list's element type is deduced from it; bare braces
  // alone would not compile.
  for (auto [x, y] : {std::pair{30.5, 30.5}, {59.5, 30.5}, {30.5, 59.5}, {59.5, 59.5}}) {
    cv.Fill(Circle(x, y, 1.5), Hex(0x465266));
    cv.Fill(Circle(x - 0.3, y - 0.3, 0.8), Hex(0xE6EEF8));
  }
  // Visor with two glowing eyes.
  cv.Fill(RoundRect(30, 35, 60, 50, 5), Hex(0x08101C));
  cv.Fill(RoundRect(31, 36, 59, 49, 4.2), Vgrad(36, 49, Hex(0x14263A), Hex(0x060C16)));
  double open = 1.0 - p.Blink;
  for (double cx : {38.0, 52.0}) {
    double ex = cx + p.LookX * 1.3, ey = 42.5 + p.LookY * 1.0;
    // The eyes close by flattening: Blink 0.75 gives a half-height of 4 * 0.25 = 1. The minimum of
    // 0.9 keeps a glowing line when fully closed and keeps Ellipse from dividing by zero.
    double ry = std::max(0.9, 4.0 * open);
    // The faint halo is wider than the eye and is cut at the inner visor, so no glow falls on the
    // metal.
    cv.Fill(Intersect(RoundRect(31, 36, 59, 49, 4.2), Ellipse(ex, ey, 6.5, ry + 2.5)), Hex(0x3FE0FF), 0.3f);
    cv.Fill(Ellipse(ex, ey, 4.0, ry), Rgrad(ex - 1, ey - 1, 4.5, Hex(0xE8FFFF), Hex(0x2AC8F0)));
  }
  // Mouth: a speaker grille that opens or smiles.
  if (p.Mouth == 2) {
    for (int i = -3; i <= 3; ++i) {
      double x = 45 + i * 2.6, y = 55.5 + 0.28 * i * i;
      cv.Fill(Circle(x, y, 1.2), Hex(0x5FF0FF));
    }
  } else {
    // The grille grows downwards from y 53, and the slots below derive their length from the same
    // h, so they keep their margin in both sizes.
    double h = p.Mouth == 1 ? 8.0 : 5.0;
    cv.Fill(RoundRect(35, 53, 55, 53 + h, 2), Hex(0x0C141E));
    for (int i = 0; i < 4; ++i) {
      double x = 37.5 + i * 4.5;
      cv.Fill(RoundRect(x, 54.2, x + 2.4, 53 + h - 1.2, 0.8), p.Mouth == 1 ? Hex(0x5FF0FF) : Hex(0x56647C));
    }
  }
}

void DrawMurge(TCanvas& cv, const TPose& p) {
  TCol line = Hex(0x3A1E0C), skin = Hex(0xC98650);
  cv.Head = false;
  cv.Lit(Ellipse(45, 92, 36, 21), Hex(0xD87A5A), Vgrad(72, 96, Hex(0x8A3422), Hex(0x3E140C)));
  cv.Fill(Capsule(27, 74, 36, 84, 2.2), Hex(0x5A3A1A));
  cv.Fill(Capsule(63, 74, 54, 84, 2.2), Hex(0x5A3A1A));
  cv.Head = true;
  // Ears.
  for (double x : {23.5, 66.5}) {
    cv.Fill(Ellipse(x, 48, 5.0, 6.8), line);
    cv.Fill(Ellipse(x, 48, 4.0, 5.8), Vgrad(42, 54, Hex(0xD8966A), Hex(0x9A5A30)));
  }
  TShape head = Unite(Ellipse(45, 46, 20, 19), Ellipse(45, 58, 19.5, 12));
  cv.Fill(Grown(head, 1.2), line);
  cv.Fill(head, Radial(38, 38, 34, {{0, Hex(0xF0B888)}, {0.5f, skin}, {1, Hex(0x7A4220)}}));
  // A scruffy tuft of hair.
  for (int i = -2; i <= 2; ++i) {
    double x = 45 + i * 4.2;
    // Each tuft leans outwards by 1.5 pixels per step from the middle, and its tip is lower by the
    // same amount: the middle tip is at y 21.5, the outer ones at 24.5. The ellipse painted next
    // covers the roots.
    cv.Fill(Polygon({{x - 3.5, 31}, {x + i * 1.5, 21.5 + std::abs(i) * 1.5}, {x + 3.5, 31}}), Hex(0x3A2414));
  }
  cv.Fill(Ellipse(45, 30.5, 14, 3.8), Hex(0x3A2414));
  // Heavy angry brow.
  cv.Fill(Polygon({{27, 36.5}, {45, 41.5}, {63, 36.5}, {63, 41.5}, {45, 46.5}, {27, 41.5}}), Hex(0x4A2A14));
  for (double cx : {37.5, 52.5}) {
    TPose q = p;
    DrawEye(cv, cx, 46.5, 3.8, 2.6, 1.8, Hex(0x8A2A10), q, skin, line);
  }
  // A second, slightly shallower coat of the brow. DrawEye has painted its outline over the first
  // coat, and this puts the brow back in front of the eyes' upper edges.
  cv.Fill(Polygon({{27, 36.5}, {45, 41.5}, {63, 36.5}, {63, 40.5}, {45, 45.2}, {27, 40.5}}), Hex(0x4A2A14));
  // Big nose.
  cv.Fill(Ellipse(45, 53, 6.2, 5.0), line);
  cv.Fill(Ellipse(45, 52.8, 5.4, 4.3), Rgrad(43, 51, 7, Hex(0xE8A070), Hex(0x9A5228)));
  cv.Fill(Ellipse(42.8, 55.3, 1.2, 0.8), Hex(0x3A1E0C));
  cv.Fill(Ellipse(47.2, 55.3, 1.2, 0.8), Hex(0x3A1E0C));
  // Mouth with tusks.
  if (p.Mouth == 1) {
    cv.Fill(Ellipse(45, 64, 7.5, 4.5), line);
    cv.Fill(Ellipse(45, 64.3, 6.3, 3.4), Hex(0x4A0A0A));
  } else if (p.Mouth == 2) {
    TShape m = Intersect(Ellipse(45, 61, 10, 5.5), Below(61));
    cv.Fill(Grown(m, 0.8), line);
    cv.Fill(m, Hex(0x4A0A0A));
  } else {
    // A crescent like the closed smile but upside down: the lower ellipse is taken away and the
    // part above y 67 is kept, so the ends point down.
    TShape frown = Intersect(Subtract(Ellipse(45, 67.5, 9, 5.2), Ellipse(45, 68.8, 9.5, 5.2)), Above(67));
    cv.Fill(frown, line);
  }
  for (int side : {-1, 1}) {
    double x = 45 + side * 6.0;
    // The tusks come after the mouth, so they stand in front of it in every pose. They sit half a
    // pixel lower for the open mouth, and their tips lean outwards by 0.6.
    double baseY = p.Mouth == 1 ? 66.5 : 66.0;
    TShape tusk = Polygon({{x - 1.8, baseY}, {x + 1.8, baseY}, {x + side * 0.6, baseY - 6.5}});
    cv.Fill(Grown(tusk, 0.6), line);
    cv.Fill(tusk, Vgrad(baseY - 6.5, baseY, Hex(0xFFFFF4), Hex(0xD8CCA8)));
  }
}

void DrawGenius(TCanvas& cv, const TPose& p) {
  TCol line = Hex(0x3A2418), skin = Hex(0xF0C8A0);
  cv.Head = false;
  // Lab coat over a blue shirt with a red bow tie.
  cv.Lit(Polygon({{6, 82}, {20, 68}, {70, 68}, {84, 82}}), Hex(0xFFFFFF), Vgrad(68, 82, Hex(0xE8EEF8), Hex(0x9AA6BC)));
  cv.Fill(Polygon({{35, 68}, {45, 82}, {55, 68}}), Hex(0x4A7AD8));
  // The lapels lie over the edges of the shirt, so they must follow it; the tie's knot comes last
  // and hides where its two triangles meet.
  cv.Fill(Polygon({{35, 68}, {41, 82}, {37, 82}, {31, 70}}), Hex(0xC8D0E0));
  cv.Fill(Polygon({{55, 68}, {49, 82}, {53, 82}, {59, 70}}), Hex(0xC8D0E0));
  cv.Fill(Polygon({{45, 71}, {38.5, 67.5}, {38.5, 74.5}}), Hex(0xD82A2A));
  cv.Fill(Polygon({{45, 71}, {51.5, 67.5}, {51.5, 74.5}}), Hex(0xD82A2A));
  cv.Fill(Circle(45, 71, 1.8), Hex(0xA01818));
  cv.Head = true;
  // Wild white hair around a bald crown.
  TShape hair = Nothing();
  const double puffs[][3] = {{25, 44, 7}, {65, 44, 7}, {24, 34, 6.5}, {66, 34, 6.5}, {28, 26, 6},
                             {62, 26, 6}, {22, 53, 5}, {68, 53, 5},   {34, 21, 5},   {56, 21, 5}};
  // The puffs become one shape before the outline is made, so the dark line runs around the whole
  // mop and not around each circle. The head is painted afterwards and covers the inner part of
  // the hair.
  for (auto& q : puffs) hair = Unite(hair, Circle(q[0], q[1], q[2]));
  cv.Fill(Grown(hair, 1.0), Hex(0x6A7080));
  cv.Fill(hair, Radial(40, 26, 40, {{0, Hex(0xFFFFFF)}, {1, Hex(0xAEB4C4)}}));
  TShape head = Unite(Ellipse(45, 42, 17, 20), Ellipse(45, 52, 13.5, 12));
  cv.Fill(Grown(head, 1.1), line);
  cv.Fill(head, Radial(40, 32, 34, {{0, Hex(0xFFE6CC)}, {0.55f, skin}, {1, Hex(0xB07850)}}));
  cv.Fill(Ellipse(39, 28, 5, 2.5), Hex(0xFFFFFF), 0.45f);
  // Bushy brows.
  cv.Fill(Ellipse(38, 38.5, 5, 1.8), Hex(0xF4F4F8));
  cv.Fill(Ellipse(52, 38.5, 5, 1.8), Hex(0xF4F4F8));
  for (double cx : {38.0, 52.0}) {
    // The order builds the glasses: tinted lens, eye, frame ring, then the glint on top. The ring
    // is wider than the eye and leaves it uncovered.
    cv.Fill(Circle(cx, 44.5, 5.4), Hex(0xCFEAFF), 0.55f);
    DrawEye(cv, cx, 44.5, 3.0, 3.0, 1.9, Hex(0x3A6A9A), p, skin, line);
    cv.Fill(Subtract(Circle(cx, 44.5, 6.2), Circle(cx, 44.5, 5.0)), Hex(0x1E1E2A));
    cv.Fill(Intersect(Circle(cx, 44.5, 5.0), Polygon({{cx - 4, 41}, {cx - 1.5, 41}, {cx - 4.5, 45}})), Hex(0xFFFFFF),
            0.6f);
  }
  cv.Fill(Capsule(43.5, 44, 46.5, 44, 0.7), Hex(0x1E1E2A));
  cv.Fill(Capsule(32, 43.5, 27, 42, 0.7), Hex(0x1E1E2A));
  cv.Fill(Capsule(58, 43.5, 63, 42, 0.7), Hex(0x1E1E2A));
  // Nose, mouth and a big moustache.
  cv.Fill(Ellipse(45, 51.5, 2.8, 3.4), Hex(0xD89A70));
  TPose mp = p;
  DrawMouth(cv, 45, 60.5, 5.5, mp, line, Hex(0x5A1010));
  TShape stache =
      Unite(Rotated(Ellipse(40, 56.5, 6, 2.6), 12, 40, 56.5), Rotated(Ellipse(50, 56.5, 6, 2.6), -12, 50, 56.5));
  // The moustache follows the mouth so that it hangs over the upper lip. Its halves are turned by
  // 12 and -12 degrees, which lifts the outer ends.
  cv.Fill(Grown(stache, 0.7), Hex(0x8A90A0));
  cv.Fill(stache, Vgrad(54, 59, Hex(0xFFFFFF), Hex(0xC4C8D4)));
}

// ------------------------------------------------------------------ sheet

struct TCharacter {
  // Printed under the picture in capitals, centred between the arrows.
  const char* Name;
  TCol BgInner, BgOuter;
  // Draws back to front into the canvas and sets Head itself before its first shape, because the
  // backdrop has left it off.
  void (*Draw)(TCanvas&, const TPose&);
};

// The index is the level: it picks the column and also the number of lit stars. A reordered entry
// changes its strength on the sheet.
const TCharacter kCharacters[6] = {
    {"SOLO", Hex(0x2E3A5C), Hex(0x0A0E1C), DrawSolo},   {"ZOBBO", Hex(0x2C6A5A), Hex(0x081A18), DrawZobbo},
    {"KWIMP", Hex(0x5A3480), Hex(0x140A22), DrawKwimp}, {"TOLV", Hex(0x24508A), Hex(0x081428), DrawTolv},
    {"MURGE", Hex(0x7A4420), Hex(0x1E0E06), DrawMurge}, {"GENIUS", Hex(0x1E5A7A), Hex(0x06141E), DrawGenius},
};

TCol GradeGrey(TCol c) {
  // Brightness with the usual weights for red, green and blue, then contrast raised by 8 percent
  // around the middle grey: 0.9 becomes 0.932 and 0.1 becomes 0.068. The clamp catches the ends,
  // and the unequal factors below give a cool tint.
  float l = 0.299f * c.R + 0.587f * c.G + 0.114f * c.B;
  l = std::clamp((l - 0.5f) * 1.08f + 0.5f, 0.0f, 1.0f);
  return {l * 0.97f, l * 0.99f, std::min(1.0f, l * 1.05f), c.A};
}

TCol GradeWarm(TCol c) {
  float l = 0.299f * c.R + 0.587f * c.G + 0.114f * c.B;
  // The gradient serves as a lookup table from brightness to colour, read at x = l. It is static
  // so that it is built once and not for each pixel.
  static const TPaint sepia =
      Linear(0, 0, 1, 0, {{0, Hex(0x120600)}, {0.45f, Hex(0xA85A22)}, {0.8f, Hex(0xF4BC74)}, {1, Hex(0xFFF6E0)}});
  TCol s = sepia(l, 0);
  // 55 percent sepia and 45 percent own colour, so the characters keep their hues under the warm
  // tone. The alpha passes through unchanged.
  TCol m = Mix(c, s, 0.55f);
  return {m.R, m.G, m.B, c.A};
}

void DrawArrow(TImage& img, int ox, int oy, bool left, bool bright) {
  // The two arrows mirror each other about x 45: tips at 4 and 86, backs at 18 and 72. Their
  // shared middle height is 93.
  double tip = left ? 4 : 86, back = left ? 18 : 72;
  TShape a = Polygon({{ox + tip, oy + 93.0}, {ox + back, oy + 85.0}, {ox + back, oy + 101.0}});
  TBox box{double(ox), double(oy + 82), double(ox + kCellW), double(oy + kCellH)};
  TMask m = Rasterize(a, box, 5);
  if (bright) {
    // The glow goes down first, then the dark outline, then the arrow itself; another order would
    // hide the body or dim it. The dimmed arrow has no glow.
    PaintMask(img, Blur(m, 1.5f, 3), Hex(0xFFC020), 0.55f);
    PaintMask(img, Rasterize(Grown(a, 1.0), box, 5), Hex(0x4A2E00));
    PaintMask(img, m, Vgrad(oy + 85, oy + 101, Hex(0xFFF6B0), Hex(0xFFA800)));
  } else {
    PaintMask(img, Rasterize(Grown(a, 1.0), box, 5), Hex(0x1E1A14));
    PaintMask(img, m, Vgrad(oy + 85, oy + 101, Hex(0x6E6248), Hex(0x463A24)));
  }
}

void DrawCell(TImage& sheet, int level, int face) {
  const TCharacter& ch = kCharacters[level];
  const TPose& pose = kPoses[face];
  int ox = level * kCellW, oy = face * kCellH;

  // The picture is drawn in its own small image, because the colour grading must reach the
  // character and backdrop but not the frame, stars, name or arrows.
  TImage port(kCellW, kCellH);
  TCanvas cv{port, pose.Tilt};
  // The backdrop must not lean with the head.
  cv.Head = false;
  cv.Fill(RoundRect(kBoxX0, kBoxY0, kBoxX1, kBoxY1, 6), Rgrad(45, 42, 48, ch.BgInner, ch.BgOuter));
  ch.Draw(cv, pose);
  for (int y = int(kBoxY0); y < int(kBoxY1); ++y)
    for (int x = int(kBoxX0); x < int(kBoxX1); ++x) {
      // Graded pixel by pixel and copied to the cell's place on the sheet. This overwrites the
      // box, so the frame must be painted after it.
      TCol& c = port.At(x, y);
      c = face == 0 ? GradeGrey(c) : GradeWarm(c);
      sheet.At(ox + x, oy + y) = c;
    }

  TBox cell{double(ox), double(oy), double(ox + kCellW), double(oy + kCellH)};
  // Frame around the picture.
  TShape ring = Subtract(RoundRect(ox + kBoxX0 - 2, oy + kBoxY0 - 2, ox + kBoxX1 + 2, oy + kBoxY1 + 2, 8),
                         RoundRect(ox + kBoxX0, oy + kBoxY0, ox + kBoxX1, oy + kBoxY1, 6));
  TCol frameTop = face == 0 ? Hex(0xC4D2F0) : Hex(0xFFD9A0);
  TCol frameBottom = face == 0 ? Hex(0x3A4A78) : Hex(0x7A4418);
  FillShape(sheet, ring, cell, Vgrad(oy + kBoxY0 - 2, oy + kBoxY1 + 2, frameTop, frameBottom), 5);

  // Strength: five star places, as many lit as the level.
  for (int k = 0; k < 5; ++k) {
    // Star centres lie at x 13, 29, 45, 61 and 77 of the cell. With level 3 the places 0, 1 and 2
    // are lit; level 0 lights none and level 5 all five.
    double cx = ox + 13 + 16 * k, cy = oy + 8;
    if (k < level) {
      TMask m = Rasterize(Star(cx, cy, 6.6, 2.8), cell, 5);
      PaintMask(sheet, Blur(m, 1.2f, 2), Hex(0xFFC030), 0.5f);
      PaintMask(sheet, m, Vgrad(cy - 6, cy + 5, Hex(0xFFF6B8), Hex(0xF0A000)));
    } else {
      FillShape(sheet, Star(cx, cy, 6.6, 2.8), cell, Hex(0x4A5268), 5);
      FillShape(sheet, Star(cx, cy + 0.3, 5.0, 1.9), cell, Hex(0x161A24), 5);
    }
  }

  // Name between the level arrows.
  const TFont& f = FontFile("DejaVuSansCondensed-Bold.ttf");
  double px = 11.5;
  // The baseline lies half a capital's height below y 93, which centres the letters on the arrows'
  // middle line.
  TMask name = f.TextCentered(ch.Name, px, ox + 45, oy + 93 + f.CapHeight(px) / 2, 0.3);
  // The shadow is the same mask moved by one pixel, so it has to be painted before the name.
  PaintMask(sheet, Shifted(name, 1, 1), Hex(0x000000), 0.9f);
  PaintMask(sheet, name,
            face == 0 ? Vgrad(oy + 88, oy + 98, Hex(0xFFFFFF), Hex(0xB8C4E0))
                      : Vgrad(oy + 88, oy + 98, Hex(0xFFF4DC), Hex(0xF0B470)));
  DrawArrow(sheet, ox, oy, true, face == 0);
  DrawArrow(sheet, ox, oy, false, face == 0);
}

}  // namespace

std::vector<TSheet> PortraitSheets() {
  TImage sheet(540, 424);
  // Column is level and row is face, both starting at zero; DrawCell uses them directly as table
  // indices without checking them.
  for (int level = 0; level < 6; ++level)
    for (int face = 0; face < 4; ++face) DrawCell(sheet, level, face);
  return {{"players.png", std::move(sheet)}};
}

}  // namespace art

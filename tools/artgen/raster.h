// A small deterministic software rasteriser for the game's sprite sheets:
// coverage masks from shapes and text, soft effects on masks, and painting
// of masks onto premultiplied RGBA images.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace art {

struct TCol {
  float R = 0, G = 0, B = 0, A = 1;
};

TCol Hex(uint32_t rgb, float a = 1.0f);
TCol Mix(TCol a, TCol b, float t);
TCol Shade(TCol c, float k);     // rgb times k
TCol Grey(TCol c);               // luminance as grey
TCol Saturate(TCol c, float s);  // s=0 grey, 1 unchanged, >1 stronger

// Pixels are stored premultiplied; a fresh image is opaque black.
struct TImage {
  int W = 0, H = 0;
  std::vector<TCol> Px;
  TImage() = default;
  TImage(int width, int height);
  TCol& At(int x, int y) { return Px[size_t(y) * W + x]; }
  const TCol& At(int x, int y) const { return Px[size_t(y) * W + x]; }
  void Blend(int x, int y, TCol straight, float alpha);
  void Set(int x, int y, TCol straight) { At(x, y) = {straight.R, straight.G, straight.B, 1.0f}; }
  void FillRect(int x0, int y0, int x1, int y1, TCol c);  // x1, y1 excluded
  void ClearTransparent();
};

// Composites src (premultiplied, may be transparent) onto dst, scaled and
// rotated by deg about its centre, which lands on (cx, cy).
void DrawTransformed(TImage& dst, const TImage& src, double cx, double cy, double scale, double deg);

// Coverage in 0..1 over a window of the plane (global pixel coordinates).
struct TMask {
  int X0 = 0, Y0 = 0, W = 0, H = 0;
  std::vector<float> V;
  TMask() = default;
  TMask(int x, int y, int width, int height);
  float At(int x, int y) const {
    x -= X0;
    y -= Y0;
    if (x < 0 || y < 0 || x >= W || y >= H) return 0.0f;
    return V[size_t(y) * W + x];
  }
  float& Ref(int x, int y) { return V[size_t(y - Y0) * W + (x - X0)]; }
  bool Empty() const { return W <= 0 || H <= 0; }
};

struct TBox {
  double X0, Y0, X1, Y1;
};

using TShape = std::function<bool(double, double)>;
using TPaint = std::function<TCol(double, double)>;

// Shapes: predicates over the plane.
TShape Circle(double cx, double cy, double r);
TShape Ellipse(double cx, double cy, double rx, double ry);
TShape RoundRect(double x0, double y0, double x1, double y1, double r);
TShape Polygon(std::vector<std::pair<double, double>> pts);
TShape Capsule(double ax, double ay, double bx, double by, double r);
TShape Unite(TShape a, TShape b);
TShape Subtract(TShape a, TShape b);
TShape Intersect(TShape a, TShape b);
// Rotates a shape by deg degrees about (cx, cy) and then moves it by (dx, dy).
TShape Rotated(TShape s, double deg, double cx, double cy, double dx = 0, double dy = 0);
// Approximate dilation by r, for outlines of a pixel or two.
TShape Grown(TShape s, double r);

TMask Rasterize(const TShape& s, TBox b, int ss = 4);
// Supersamples only pixels near an edge, found on a half-pixel lattice; for
// shapes without features thinner than a pixel.
TMask RasterizeFast(const TShape& s, TBox b, int ss = 5);

// Mask operations.
TMask Blur(const TMask& m, float radius, int pad = -1);  // three box passes
TMask Dilate(const TMask& m, float r);
TMask Shifted(TMask m, int dx, int dy);
TMask MaxOf(const TMask& a, const TMask& b);
TBox Bounds(const TMask& m, float threshold = 0.02f);  // ink box; empty mask gives a zero box

void PaintMask(TImage& img, const TMask& m, const TPaint& p, float opacity = 1.0f);
void PaintMask(TImage& img, const TMask& m, TCol c, float opacity = 1.0f);
void FillShape(TImage& img, const TShape& s, TBox b, const TPaint& p, int ss = 4);
void FillShape(TImage& img, const TShape& s, TBox b, TCol c, int ss = 4);

// Paints.
struct TStop {
  float T;
  TCol C;
};
TPaint Solid(TCol c);
TPaint Linear(double x0, double y0, double x1, double y1, std::vector<TStop> stops);
TPaint Radial(double cx, double cy, double r, std::vector<TStop> stops);

// TrueType text.
class TFont {
 public:
  explicit TFont(const std::string& path);
  ~TFont();
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;
  // Width of text at size px (the em box size in pixels).
  double Width(const std::string& text, double px, double tracking = 0, double xScale = 1) const;
  // Mask of text with its pen starting at (x, baseline).
  TMask Text(const std::string& text, double px, double x, double baseline, double tracking = 0,
             double xScale = 1) const;
  // Mask of text whose advance box is centred on cx.
  TMask TextCentered(const std::string& text, double px, double cx, double baseline, double tracking = 0) const;
  double CapHeight(double px) const;  // height of "H" at size px
 private:
  struct Impl;
  Impl* impl_;
};

const TFont& FontFile(const std::string& name);  // cached, from the system font folders

// Deterministic random numbers.
class TRng {
 public:
  explicit TRng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next();
  double Unit();  // [0, 1)
 private:
  uint64_t s_;
};

void SavePngAlpha(const TImage& img, const std::string& path);  // straight colour and alpha
void SavePng(const TImage& img, const std::string& path);

}  // namespace art

/*
 * Draws pictures in software, without a graphics library. A shape is a function that says whether
 * a point is inside; sampling it gives a mask of coverage from 0 to 1, which can be blurred,
 * grown, shifted or joined before a paint, a function from point to colour, is blended through it
 * into an image. Text takes the same road, since a font also yields masks. Images hold float
 * colours premultiplied by alpha, and that form is kept until the PNG writers turn them into
 * bytes. The only state kept between calls is the cache of loaded fonts.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>

namespace art {

// ---------------------------------------------------------------- colours

TCol Hex(uint32_t rgb, float a) {
  // Channels become 0 to 1, so 0x804020 gives about 0.50, 0.25 and 0.13. Alpha is not part of the
  // number and is passed separately.
  return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, a};
}

TCol Mix(TCol a, TCol b, float t) {
  // Alpha is mixed like the colours. t is not clamped: 0 gives a, 1 gives b, and values outside
  // extrapolate, which Saturate uses for factors above 1.
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

// A factor above 1 can push channels past 1; they are only limited when a PNG is written.
TCol Shade(TCol c, float k) { return {c.R * k, c.G * k, c.B * k, c.A}; }

TCol Grey(TCol c) {
  float l = 0.299f * c.R + 0.587f * c.G + 0.114f * c.B;
  return {l, l, l, c.A};
}

TCol Saturate(TCol c, float s) { return Mix(Grey(c), c, s); }

// ---------------------------------------------------------------- images

TImage::TImage(int width, int height) : W(width), H(height), Px(size_t(width) * height, TCol{0, 0, 0, 1}) {}

// Puts an unmultiplied colour over a premultiplied pixel. Red at alpha 0.5 leaves R 0.5 on both
// black and transparent ground, but A becomes 1 on opaque black and 0.5 on a transparent pixel.
// Points outside the image are ignored, so callers need not clip.
void TImage::Blend(int x, int y, TCol c, float alpha) {
  if (x < 0 || y < 0 || x >= W || y >= H) return;
  alpha = std::clamp(alpha * c.A, 0.0f, 1.0f);
  if (alpha <= 0) return;
  TCol& d = At(x, y);
  float k = 1.0f - alpha;
  d.R = c.R * alpha + d.R * k;
  d.G = c.G * alpha + d.G * k;
  d.B = c.B * alpha + d.B * k;
  d.A = alpha + d.A * k;
}

// Replaces the pixels instead of blending, so the colour is premultiplied here. The right and
// lower edges are excluded, and a rectangle that is empty after clipping draws nothing.
void TImage::FillRect(int x0, int y0, int x1, int y1, TCol c) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, W);
  y1 = std::min(y1, H);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) At(x, y) = {c.R * c.A, c.G * c.A, c.B * c.A, c.A};
}

// A new image starts as opaque black, so this must come before any drawing if the background is to
// stay transparent; it wipes everything drawn earlier.
void TImage::ClearTransparent() {
  for (TCol& c : Px) c = {0, 0, 0, 0};
}

static TCol SampleBilinear(const TImage& img, double x, double y) {
  // Pixel centres lie at .5, so the shift makes whole numbers fall on centres. Floor rather than a
  // plain cast keeps negative positions right: -0.3 belongs to pixel -1, not 0.
  x -= 0.5;
  y -= 0.5;
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  float fx = float(x - ix), fy = float(y - iy);
  auto get = [&](int px, int py) -> TCol {
    // Outside the source counts as transparent, which gives a pasted picture soft edges. Mixing is
    // correct here because the colours are premultiplied.
    if (px < 0 || py < 0 || px >= img.W || py >= img.H) return {0, 0, 0, 0};
    return img.At(px, py);
  };
  TCol a = Mix(get(ix, iy), get(ix + 1, iy), fx), b = Mix(get(ix, iy + 1), get(ix + 1, iy + 1), fx);
  return Mix(a, b, fy);
}

// Places the middle of src at (cx, cy), turned clockwise on the screen for positive degrees. It
// walks over the target pixels and maps each back into the source, so enlarging leaves no holes.
// The scale is a divisor and must not be zero.
void DrawTransformed(TImage& dst, const TImage& src, double cx, double cy, double scale, double deg) {
  double rad = deg * 3.14159265358979323846 / 180.0, c = std::cos(rad), s = std::sin(rad);
  // Half the diagonal covers the picture at any angle; the 2 extra pixels leave room for the soft
  // edge.
  double half = 0.5 * std::sqrt(double(src.W * src.W + src.H * src.H)) * scale + 2;
  const int ss = 4;
  for (int y = int(cy - half); y <= int(cy + half); ++y)
    for (int x = int(cx - half); x <= int(cx + half); ++x) {
      if (x < 0 || y < 0 || x >= dst.W || y >= dst.H) continue;
      TCol acc{0, 0, 0, 0};
      for (int j = 0; j < ss; ++j)
        for (int i = 0; i < ss; ++i) {
          double ux = x + (i + 0.5) / ss - cx, uy = y + (j + 0.5) / ss - cy;
          // The reverse of the drawing transform: undo the turn, undo the scale, then measure from
          // the source's middle. At scale 2 and no turn, a point 10 pixels right of cx reads 5
          // pixels right of that middle.
          double sx = (ux * c + uy * s) / scale + src.W / 2.0, sy = (-ux * s + uy * c) / scale + src.H / 2.0;
          TCol p = SampleBilinear(src, sx, sy);
          acc.R += p.R;
          acc.G += p.G;
          acc.B += p.B;
          acc.A += p.A;
        }
      float k = 1.0f / (ss * ss);
      acc = {acc.R * k, acc.G * k, acc.B * k, acc.A * k};
      if (acc.A <= 0) continue;
      TCol& d = dst.At(x, y);
      float inv = 1.0f - acc.A;
      // The average is already premultiplied, so it is added as it stands. Going through Blend
      // would multiply it by alpha a second time.
      d = {acc.R + d.R * inv, acc.G + d.G * inv, acc.B + d.B * inv, acc.A + d.A * inv};
    }
}

// Negative sizes become zero and give an empty mask. V is sized from the members W and H, so the
// class must declare them before it.
TMask::TMask(int x, int y, int width, int height)
    : X0(x), Y0(y), W(std::max(width, 0)), H(std::max(height, 0)), V(size_t(W) * H, 0.0f) {}

// ---------------------------------------------------------------- shapes

TShape Circle(double cx, double cy, double r) {
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

TShape Ellipse(double cx, double cy, double rx, double ry) {
  return [=](double x, double y) {
    // Both radii are divisors and must not be zero.
    double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0;
  };
}

TShape RoundRect(double x0, double y0, double x1, double y1, double r) {
  return [=](double x, double y) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // Finds the nearest point of the inner rectangle that holds the corner centres, then tests the
    // distance to it. For a box from 0 to 10 with r 3, the point (1, 1) is measured from (3, 3): 8
    // <= 9 is inside, while (0.5, 0.5) gives 12.5 and is cut off. The radius may be at most half
    // the shorter side, or the clamp limits cross.
    double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
}

TShape Polygon(std::vector<std::pair<double, double>> pts) {
  double bx0 = 1e300, by0 = 1e300, bx1 = -1e300, by1 = -1e300;
  for (auto [px, py] : pts) {
    bx0 = std::min(bx0, px);
    by0 = std::min(by0, py);
    bx1 = std::max(bx1, px);
    by1 = std::max(by1, py);
  }
  return [pts = std::move(pts), bx0, by0, bx1, by1](double x, double y) {
    // A cheap rejection before the edge walk. It also handles an empty list: the bounds stay
    // inverted, so every point is rejected before n - 1 is used.
    if (x < bx0 || x > bx1 || y < by0 || y > by1) return false;
    bool in = false;
    size_t n = pts.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      auto [xi, yi] = pts[i];
      auto [xj, yj] = pts[j];
      // Counts the edges crossed by a ray to the right; an odd number means inside. Comparing both
      // ends with the same strict sign counts a corner shared by two edges once and skips
      // horizontal edges, so yj - yi is not zero when dividing.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
}

TShape Capsule(double ax, double ay, double bx, double by, double r) {
  return [=](double x, double y) {
    double dx = bx - ax, dy = by - ay;
    double len2 = dx * dx + dy * dy;
    // Position of the nearest point on the segment, limited to its ends, which makes the caps
    // round. If both ends coincide, t is 0 and the capsule becomes a circle.
    double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
    double px = ax + t * dx - x, py = ay + t * dy - y;
    return px * px + py * py <= r * r;
  };
}

TShape Unite(TShape a, TShape b) {
  // The operands are moved into the new function, so a combined shape owns its parts. Nested
  // unions are asked one after another, and a long chain costs a call per part at each point
  // outside.
  return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) || b(x, y); };
}
TShape Subtract(TShape a, TShape b) {
  return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && !b(x, y); };
}
TShape Intersect(TShape a, TShape b) {
  return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && b(x, y); };
}

TShape Rotated(TShape s, double deg, double cx, double cy, double dx, double dy) {
  double rad = deg * 3.14159265358979323846 / 180.0;
  double c = std::cos(rad), sn = std::sin(rad);
  return [=, s = std::move(s)](double x, double y) {
    // Shapes are turned by turning the question backwards: the shift is undone, then the rotation.
    // So the shape is first rotated about (cx, cy) and then moved by (dx, dy). With 90 degrees
    // about the origin, asking for (0, 1) asks the inner shape for (1, 0).
    double ux = x - dx - cx, uy = y - dy - cy;
    return s(cx + ux * c + uy * sn, cy - ux * sn + uy * c);
  };
}

// An approximate outline growth: a point counts as inside if the shape is hit there or at one of
// 32 points on two rings, at r / 2 and r. The rings are turned against each other so their
// directions do not line up. A point outside costs 33 calls of the inner shape, which multiplies
// when Grown is nested.
TShape Grown(TShape s, double r) {
  std::vector<std::pair<double, double>> offs;
  for (int ring = 1; ring <= 2; ++ring)
    for (int i = 0; i < 16; ++i) {
      double a = i * 3.14159265358979323846 / 8 + ring * 0.2;
      offs.push_back({std::cos(a) * r * ring / 2, std::sin(a) * r * ring / 2});
    }
  return [s = std::move(s), offs](double x, double y) {
    if (s(x, y)) return true;
    for (auto [dx, dy] : offs)
      if (s(x + dx, y + dy)) return true;
    return false;
  };
}

// Tests ss by ss points in each pixel and stores the share that hit: 13 of 25 gives 0.52. The box
// is widened to whole pixels, and parts of the shape outside it are lost. ss must be at least 1.
TMask Rasterize(const TShape& s, TBox b, int ss) {
  int x0 = int(std::floor(b.X0)), y0 = int(std::floor(b.Y0));
  int x1 = int(std::ceil(b.X1)), y1 = int(std::ceil(b.Y1));
  TMask m(x0, y0, x1 - x0, y1 - y0);
  float inv = 1.0f / float(ss * ss);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      int n = 0;
      for (int j = 0; j < ss; ++j)
        for (int i = 0; i < ss; ++i)
          if (s(x + (i + 0.5) / ss, y + (j + 0.5) / ss)) ++n;
      m.Ref(x, y) = float(n) * inv;
    }
  return m;
}

TMask RasterizeFast(const TShape& s, TBox b, int ss) {
  int x0 = int(std::floor(b.X0)), y0 = int(std::floor(b.Y0));
  int x1 = int(std::ceil(b.X1)), y1 = int(std::ceil(b.Y1));
  int w = x1 - x0, h = y1 - y0;
  TMask m(x0, y0, w, h);
  if (w <= 0 || h <= 0) return m;
  // Lattice of corners (w+1 by h+1) and centres (w by h).
  std::vector<char> corner(size_t(w + 1) * (h + 1)), centre(size_t(w) * h);
  for (int y = 0; y <= h; ++y)
    for (int x = 0; x <= w; ++x) corner[size_t(y) * (w + 1) + x] = s(x0 + x, y0 + y);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) centre[size_t(y) * w + x] = s(x0 + x + 0.5, y0 + y + 0.5);
  float inv = 1.0f / float(ss * ss);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      char c = centre[size_t(y) * w + x];
      bool mixed = false;
      // Looks at the 4 by 4 corners around the pixel, one ring more than its own, so an edge
      // passing close by also leads to full sampling. Points beyond the lattice are skipped.
      for (int j = -1; j <= 2 && !mixed; ++j)
        for (int i = -1; i <= 2; ++i) {
          int cx = x + i, cy = y + j;
          if (cx < 0 || cy < 0 || cx > w || cy > h) continue;
          if (corner[size_t(cy) * (w + 1) + cx] != c) {
            mixed = true;
            break;
          }
        }
      for (int j = -1; j <= 1 && !mixed; ++j)
        for (int i = -1; i <= 1; ++i) {
          int cx = x + i, cy = y + j;
          if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
          if (centre[size_t(cy) * w + cx] != c) {
            mixed = true;
            break;
          }
        }
      if (!mixed) {
        // All tested neighbours agree, so the pixel is taken as fully covered or fully empty.
        m.V[size_t(y) * w + x] = c ? 1.0f : 0.0f;
        continue;
      }
      int n = 0;
      for (int j = 0; j < ss; ++j)
        for (int i = 0; i < ss; ++i)
          if (s(x0 + x + (i + 0.5) / ss, y0 + y + (j + 0.5) / ss)) ++n;
      m.V[size_t(y) * w + x] = float(n) * inv;
    }
  return m;
}

// ---------------------------------------------------------------- mask operations

static TMask Padded(const TMask& m, int pad) {
  // The frame grows on all sides and its origin moves back by pad, so the content stays at the
  // same image position.
  TMask out(m.X0 - pad, m.Y0 - pad, m.W + 2 * pad, m.H + 2 * pad);
  for (int y = 0; y < m.H; ++y)
    for (int x = 0; x < m.W; ++x) out.V[size_t(y + pad) * out.W + x + pad] = m.V[size_t(y) * m.W + x];
  return out;
}

// Three box blurs in a row come close to a Gaussian. Radius 1.5 rounds to r = 2, a window of 5
// pixels, and each pass spreads by 2, so the halo reaches 6. A negative pad asks for room for all
// of it, here 7; a smaller pad cuts the halo off at the frame.
TMask Blur(const TMask& m, float radius, int pad) {
  int r = std::max(1, int(std::lround(radius)));
  if (pad < 0) pad = 3 * r + 1;
  TMask a = Padded(m, pad);
  std::vector<float> tmp(a.V.size());
  float inv = 1.0f / float(2 * r + 1);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < a.H; ++y)
      for (int x = 0; x < a.W; ++x) {
        float s = 0;
        for (int k = -r; k <= r; ++k) {
          int xx = x + k;
          if (xx >= 0 && xx < a.W) s += a.V[size_t(y) * a.W + xx];
        }
        // Rows are written to tmp and columns back to a, so no sum reads values already blurred in
        // the same direction. Pixels outside the frame count as zero.
        tmp[size_t(y) * a.W + x] = s * inv;
      }
    for (int y = 0; y < a.H; ++y)
      for (int x = 0; x < a.W; ++x) {
        float s = 0;
        for (int k = -r; k <= r; ++k) {
          int yy = y + k;
          if (yy >= 0 && yy < a.H) s += tmp[size_t(yy) * a.W + x];
        }
        a.V[size_t(y) * a.W + x] = s * inv;
      }
  }
  return a;
}

TMask Dilate(const TMask& m, float r) {
  int ir = int(std::ceil(r)) + 1;
  TMask src = Padded(m, ir);
  TMask out(src.X0, src.Y0, src.W, src.H);
  std::vector<std::pair<std::pair<int, int>, float>> kernel;
  for (int j = -ir; j <= ir; ++j)
    for (int i = -ir; i <= ir; ++i) {
      // Weight 1 up to r - 0.5 from the centre, falling to 0 at r + 0.5, which keeps the grown
      // edge soft. For r = 2 a neighbour 2 away weighs 0.5 and one 3 away nothing.
      float w = std::clamp(r + 0.5f - std::sqrt(float(i * i + j * j)), 0.0f, 1.0f);
      if (w > 0) kernel.push_back({{i, j}, w});
    }
  for (int y = 0; y < src.H; ++y)
    for (int x = 0; x < src.W; ++x) {
      float best = 0;
      for (auto& [d, w] : kernel) {
        int xx = x + d.first, yy = y + d.second;
        if (xx < 0 || yy < 0 || xx >= src.W || yy >= src.H) continue;
        // The strongest neighbour wins instead of a sum, so flat areas stay at their value and do
        // not pass 1.
        best = std::max(best, src.V[size_t(yy) * src.W + xx] * w);
      }
      out.V[size_t(y) * out.W + x] = best;
    }
  return out;
}

TMask Shifted(TMask m, int dx, int dy) {
  // Moves the frame and leaves the coverage values alone, which is why it works in whole pixels
  // only.
  m.X0 += dx;
  m.Y0 += dy;
  return m;
}

static TMask UnionFrame(const TMask& a, const TMask& b) {
  // An empty mask must not stretch the frame towards its own origin. The result has the right size
  // but holds only zeros; the caller fills it.
  if (a.Empty()) return TMask(b.X0, b.Y0, b.W, b.H);
  if (b.Empty()) return TMask(a.X0, a.Y0, a.W, a.H);
  int x0 = std::min(a.X0, b.X0), y0 = std::min(a.Y0, b.Y0);
  int x1 = std::max(a.X0 + a.W, b.X0 + b.W), y1 = std::max(a.Y0 + a.H, b.Y0 + b.H);
  return TMask(x0, y0, x1 - x0, y1 - y0);
}

TMask MaxOf(const TMask& a, const TMask& b) {
  TMask out = UnionFrame(a, b);
  for (int y = out.Y0; y < out.Y0 + out.H; ++y)
    for (int x = out.X0; x < out.X0 + out.W; ++x) out.Ref(x, y) = std::max(a.At(x, y), b.At(x, y));
  return out;
}

// The tight box around the values above the threshold, in image coordinates with the far edges
// excluded. One hit in column 3 of a mask with X0 = 10 gives X0 13 and X1 14. Without a hit the
// start values stay crossed and a zero box comes back.
TBox Bounds(const TMask& m, float threshold) {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
  for (int y = 0; y < m.H; ++y)
    for (int x = 0; x < m.W; ++x)
      if (m.V[size_t(y) * m.W + x] > threshold) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1);
        y1 = std::max(y1, y + 1);
      }
  if (x1 < x0) return {0, 0, 0, 0};
  return {double(m.X0 + x0), double(m.Y0 + y0), double(m.X0 + x1), double(m.Y0 + y1)};
}

void PaintMask(TImage& img, const TMask& m, const TPaint& p, float opacity) {
  // Clipping to the image here keeps the index into the mask valid when the two overlap only
  // partly.
  for (int y = std::max(m.Y0, 0); y < std::min(m.Y0 + m.H, img.H); ++y)
    for (int x = std::max(m.X0, 0); x < std::min(m.X0 + m.W, img.W); ++x) {
      float c = m.V[size_t(y - m.Y0) * m.W + (x - m.X0)];
      if (c <= 0) continue;
      // The paint is asked at the pixel's centre. Coverage and opacity are multiplied, and Blend
      // multiplies in the colour's own alpha.
      img.Blend(x, y, p(x + 0.5, y + 0.5), c * opacity);
    }
}

void PaintMask(TImage& img, const TMask& m, TCol c, float opacity) { PaintMask(img, m, Solid(c), opacity); }

void FillShape(TImage& img, const TShape& s, TBox b, const TPaint& p, int ss) {
  // At least 4 by 4 samples are used, whatever smaller number is asked for.
  PaintMask(img, RasterizeFast(s, b, std::max(ss, 4)), p);
}

void FillShape(TImage& img, const TShape& s, TBox b, TCol c, int ss) { FillShape(img, s, b, Solid(c), ss); }

// ---------------------------------------------------------------- paints

TPaint Solid(TCol c) {
  return [c](double, double) { return c; };
}

// The stops must not be empty and must rise in T. Before the first and after the last the end
// colour holds. With stops at 0, 0.45 and 1, t = 0.225 lies halfway between the first two colours;
// two stops with the same T make a hard step.
static TCol SampleStops(const std::vector<TStop>& stops, float t) {
  if (t <= stops.front().T) return stops.front().C;
  for (size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].T) {
      float span = stops[i].T - stops[i - 1].T;
      return Mix(stops[i - 1].C, stops[i].C, span > 0 ? (t - stops[i - 1].T) / span : 1.0f);
    }
  return stops.back().C;
}

TPaint Linear(double x0, double y0, double x1, double y1, std::vector<TStop> stops) {
  // t is the position along the line from the first point to the second; moving at right angles to
  // it changes nothing. From y 40 to 80, a point at y 50 gives 0.25. The ends must differ, since
  // the squared length is a divisor.
  double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  return [=, stops = std::move(stops)](double x, double y) {
    float t = float(((x - x0) * dx + (y - y0) * dy) / len2);
    return SampleStops(stops, t);
  };
}

TPaint Radial(double cx, double cy, double r, std::vector<TStop> stops) {
  return [=, stops = std::move(stops)](double x, double y) {
    float t = float(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r);
    return SampleStops(stops, t);
  };
}

// ---------------------------------------------------------------- fonts

struct TFont::Impl {
  // The font info keeps pointers into these bytes instead of a copy, so they must live, unmoved,
  // as long as Info is used.
  std::vector<unsigned char> Data;
  stbtt_fontinfo Info{};
};

TFont::TFont(const std::string& path) : impl_(new Impl) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // The destructor does not run for an object whose constructor throws, so the memory must be
    // freed here by hand.
    delete impl_;
    throw std::runtime_error(path + ": cannot open font file");
  }
  impl_->Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (impl_->Data.empty() || !stbtt_InitFont(&impl_->Info, impl_->Data.data(), 0)) {
    delete impl_;
    throw std::runtime_error(path + ": not a TrueType font");
  }
}

TFont::~TFont() { delete impl_; }

// Adds advances, and between neighbours kerning and tracking; nothing follows the last letter.
// xScale stretches the letters and kerning but not the tracking. Each byte is taken as one code
// point, so UTF-8 sequences of several bytes come out as separate letters. The cast keeps bytes
// above 127 from turning negative.
double TFont::Width(const std::string& text, double px, double tracking, double xScale) const {
  float scale = stbtt_ScaleForMappingEmToPixels(&impl_->Info, float(px)) * float(xScale);
  double x = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    int adv, lsb;
    stbtt_GetCodepointHMetrics(&impl_->Info, (unsigned char)text[i], &adv, &lsb);
    x += adv * scale;
    if (i + 1 < text.size()) {
      x += stbtt_GetCodepointKernAdvance(&impl_->Info, (unsigned char)text[i], (unsigned char)text[i + 1]) * scale;
      x += tracking;
    }
  }
  return x;
}

// Must move the pen by the same rules as Width, because the mask's right edge comes from it.
// Kerning, tracking and xScale have to be changed in both places.
TMask TFont::Text(const std::string& text, double px, double x, double baseline, double tracking, double xScale) const {
  float scale = stbtt_ScaleForMappingEmToPixels(&impl_->Info, float(px));
  float sx = scale * float(xScale);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&impl_->Info, &ascent, &descent, &gap);
  double w = Width(text, px, tracking, xScale);
  // The 4 pixel margin leaves room for letters that lean past their advance. Descent is negative
  // in the font, so subtracting it puts the lower edge below the baseline.
  int mx0 = int(std::floor(x)) - 4, my0 = int(std::floor(baseline - ascent * scale)) - 4;
  int mx1 = int(std::ceil(x + w)) + 4, my1 = int(std::ceil(baseline - descent * scale)) + 4;
  TMask m(mx0, my0, mx1 - mx0, my1 - my0);
  double pen = x;
  for (size_t i = 0; i < text.size(); ++i) {
    int cp = (unsigned char)text[i];
    int glyph = stbtt_FindGlyphIndex(&impl_->Info, cp);
    double fx = std::floor(pen), fy = std::floor(baseline);
    // Splits the pen position into a whole pixel and a fraction: 12.3 draws at pixel 12 with the
    // outline shifted by 0.3. Spacing stays even instead of jumping to whole pixels.
    float subx = float(pen - fx), suby = float(baseline - fy);
    int bx0, by0, bx1, by1;
    stbtt_GetGlyphBitmapBoxSubpixel(&impl_->Info, glyph, sx, scale, subx, suby, &bx0, &by0, &bx1, &by1);
    int gw = bx1 - bx0, gh = by1 - by0;
    // A space has no picture but still advances the pen below.
    if (gw > 0 && gh > 0) {
      std::vector<unsigned char> bmp(size_t(gw) * gh);
      stbtt_MakeGlyphBitmapSubpixel(&impl_->Info, bmp.data(), gw, gh, gw, sx, scale, subx, suby, glyph);
      for (int y = 0; y < gh; ++y)
        for (int xx = 0; xx < gw; ++xx) {
          int X = int(fx) + bx0 + xx, Y = int(fy) + by0 + y;
          if (X < m.X0 || Y < m.Y0 || X >= m.X0 + m.W || Y >= m.Y0 + m.H) continue;
          float& d = m.Ref(X, Y);
          // Boxes of neighbouring letters may overlap, so coverage is added and capped at 1
          // instead of overwriting the earlier letter.
          d = std::min(1.0f, d + bmp[size_t(y) * gw + xx] / 255.0f);
        }
    }
    int adv, lsb;
    stbtt_GetGlyphHMetrics(&impl_->Info, glyph, &adv, &lsb);
    pen += adv * sx;
    if (i + 1 < text.size())
      pen += stbtt_GetCodepointKernAdvance(&impl_->Info, cp, (unsigned char)text[i + 1]) * sx + tracking;
  }
  return m;
}

TMask TFont::TextCentered(const std::string& t, double px, double cx, double baseline, double tracking) const {
  return Text(t, px, cx - Width(t, px, tracking) / 2.0, baseline, tracking);
}

double TFont::CapHeight(double px) const {
  float scale = stbtt_ScaleForMappingEmToPixels(&impl_->Info, float(px));
  int x0, y0, x1, y1;
  // Takes the top of the H above the baseline as the height of capitals, which callers use to
  // centre text vertically.
  stbtt_GetCodepointBox(&impl_->Info, 'H', &x0, &y0, &x1, &y1);
  return y1 * scale;
}

// Loads each font once and hands out a reference to it. The map owns the fonts through pointers
// and drops none, so the references stay valid while the program runs. The folders are tried in
// order, and a name found in neither throws.
const TFont& FontFile(const std::string& name) {
  static std::map<std::string, std::unique_ptr<TFont>> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return *it->second;
  const char* dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/truetype/liberation/"};
  for (const char* d : dirs) {
    std::string path = std::string(d) + name;
    // The new font is built before cache[name] is touched, as C++17 evaluates the right side of an
    // assignment first. A font that fails to load therefore leaves no empty entry behind.
    if (std::ifstream(path).good()) return *(cache[name] = std::make_unique<TFont>(path));
  }
  throw std::runtime_error(name +
                           ": font file not found under /usr/share/fonts/truetype/dejavu or "
                           "/usr/share/fonts/truetype/liberation (packages fonts-dejavu-core, "
                           "fonts-liberation)");
}

// ---------------------------------------------------------------- random

uint64_t TRng::Next() {
  // The SplitMix64 generator: a counter advances by a fixed odd step and its value is then mixed.
  // Unsigned overflow wraps by definition, so a given starting state gives the same numbers on
  // every machine.
  uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd. The
// result is at least 0 and always below 1.
double TRng::Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }

// ---------------------------------------------------------------- output

void SavePng(const TImage& img, const std::string& path) {
  std::vector<unsigned char> rgb(size_t(img.W) * img.H * 3);
  // Rounds first and clamps afterwards, so values pushed past 1 become 255 instead of wrapping
  // round. 0.5 gives 127.5 and rounds to 128.
  auto q = [](float v) { return (unsigned char)std::clamp(int(std::lround(v * 255.0f)), 0, 255); };
  for (size_t i = 0; i < img.Px.size(); ++i) {
    // Composited over black: the premultiplied colour is the visible colour.
    rgb[i * 3 + 0] = q(img.Px[i].R);
    rgb[i * 3 + 1] = q(img.Px[i].G);
    rgb[i * 3 + 2] = q(img.Px[i].B);
  }
  // The last argument is the length of a row in bytes. The writer returns zero on failure, which
  // becomes an exception so that a missing picture does not go unnoticed.
  if (!stbi_write_png(path.c_str(), img.W, img.H, 3, rgb.data(), img.W * 3))
    throw std::runtime_error(path + ": cannot write PNG file");
}

void SavePngAlpha(const TImage& img, const std::string& path) {
  std::vector<unsigned char> rgba(size_t(img.W) * img.H * 4);
  auto q = [](float v) { return (unsigned char)std::clamp(int(std::lround(v * 255.0f)), 0, 255); };
  for (size_t i = 0; i < img.Px.size(); ++i) {
    const TCol& c = img.Px[i];
    // Stored premultiplied; PNG wants the colour undivided by its coverage.
    float a = std::clamp(c.A, 0.0f, 1.0f);
    // R 0.3 at alpha 0.6 is stored as 0.3 / 0.6 = 0.5, byte 128. Fully transparent pixels are
    // written as black, which avoids dividing by zero.
    rgba[i * 4 + 0] = a > 0 ? q(c.R / a) : 0;
    rgba[i * 4 + 1] = a > 0 ? q(c.G / a) : 0;
    rgba[i * 4 + 2] = a > 0 ? q(c.B / a) : 0;
    rgba[i * 4 + 3] = q(a);
  }
  if (!stbi_write_png(path.c_str(), img.W, img.H, 4, rgba.data(), img.W * 4))
    throw std::runtime_error(path + ": cannot write PNG file");
}

}  // namespace art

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

struct Col {
    float r = 0, g = 0, b = 0, a = 1;
};

Col hex(uint32_t rgb, float a = 1.0f);
Col mix(Col a, Col b, float t);
Col shade(Col c, float k);                   // rgb times k
Col grey(Col c);                             // luminance as grey
Col saturate(Col c, float s);                // s=0 grey, 1 unchanged, >1 stronger

// Pixels are stored premultiplied; a fresh image is opaque black.
struct Image {
    int w = 0, h = 0;
    std::vector<Col> px;
    Image() = default;
    Image(int width, int height);
    Col& at(int x, int y) { return px[size_t(y) * w + x]; }
    const Col& at(int x, int y) const { return px[size_t(y) * w + x]; }
    void blend(int x, int y, Col straight, float alpha);
    void set(int x, int y, Col straight) { at(x, y) = {straight.r, straight.g, straight.b, 1.0f}; }
    void fillRect(int x0, int y0, int x1, int y1, Col c);   // x1, y1 excluded
    void clearTransparent();
};

// Composites src (premultiplied, may be transparent) onto dst, scaled and
// rotated by deg about its centre, which lands on (cx, cy).
void drawTransformed(Image& dst, const Image& src, double cx, double cy, double scale, double deg);

// Coverage in 0..1 over a window of the plane (global pixel coordinates).
struct Mask {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<float> v;
    Mask() = default;
    Mask(int x, int y, int width, int height);
    float at(int x, int y) const {
        x -= x0; y -= y0;
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
        return v[size_t(y) * w + x];
    }
    float& ref(int x, int y) { return v[size_t(y - y0) * w + (x - x0)]; }
    bool empty() const { return w <= 0 || h <= 0; }
};

struct Box {
    double x0, y0, x1, y1;
};

using Shape = std::function<bool(double, double)>;
using Paint = std::function<Col(double, double)>;

// Shapes: predicates over the plane.
Shape circle(double cx, double cy, double r);
Shape ellipse(double cx, double cy, double rx, double ry);
Shape roundRect(double x0, double y0, double x1, double y1, double r);
Shape polygon(std::vector<std::pair<double, double>> pts);
Shape capsule(double ax, double ay, double bx, double by, double r);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
// Rotates a shape by deg degrees about (cx, cy) and then moves it by (dx, dy).
Shape rotated(Shape s, double deg, double cx, double cy, double dx = 0, double dy = 0);
// Approximate dilation by r, for outlines of a pixel or two.
Shape grown(Shape s, double r);

Mask rasterize(const Shape& s, Box b, int ss = 4);
// Supersamples only pixels near an edge, found on a half-pixel lattice; for
// shapes without features thinner than a pixel.
Mask rasterizeFast(const Shape& s, Box b, int ss = 5);

// Mask operations.
Mask blur(const Mask& m, float radius, int pad = -1);     // three box passes
Mask dilate(const Mask& m, float r);
Mask shifted(Mask m, int dx, int dy);
Mask maxOf(const Mask& a, const Mask& b);
Box bounds(const Mask& m, float threshold = 0.02f);     // ink box; empty mask gives a zero box

void paintMask(Image& img, const Mask& m, const Paint& p, float opacity = 1.0f);
void paintMask(Image& img, const Mask& m, Col c, float opacity = 1.0f);
void fillShape(Image& img, const Shape& s, Box b, const Paint& p, int ss = 4);
void fillShape(Image& img, const Shape& s, Box b, Col c, int ss = 4);

// Paints.
struct Stop {
    float t;
    Col c;
};
Paint solid(Col c);
Paint linear(double x0, double y0, double x1, double y1, std::vector<Stop> stops);
Paint radial(double cx, double cy, double r, std::vector<Stop> stops);

// TrueType text.
class Font {
public:
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    // Width of text at size px (the em box size in pixels).
    double width(const std::string& text, double px, double tracking = 0, double xScale = 1) const;
    // Mask of text with its pen starting at (x, baseline).
    Mask text(const std::string& text, double px, double x, double baseline, double tracking = 0,
              double xScale = 1) const;
    // Mask of text whose advance box is centred on cx.
    Mask textCentered(const std::string& text, double px, double cx, double baseline, double tracking = 0) const;
    double capHeight(double px) const;   // height of "H" at size px
private:
    struct Impl;
    Impl* impl_;
};

const Font& fontFile(const std::string& name);   // cached, from the system font folders

// Deterministic random numbers.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next();
    double unit();                        // [0, 1)
private:
    uint64_t s_;
};

void savePng(const Image& img, const std::string& path);

}  // namespace art

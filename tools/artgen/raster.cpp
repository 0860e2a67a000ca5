#include "raster.hpp"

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

Col hex(uint32_t rgb, float a) {
    return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, a};
}

Col mix(Col a, Col b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Col shade(Col c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Col grey(Col c) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

Col saturate(Col c, float s) { return mix(grey(c), c, s); }

// ---------------------------------------------------------------- images

Image::Image(int width, int height) : w(width), h(height), px(size_t(width) * height, Col{0, 0, 0, 1}) {}

void Image::blend(int x, int y, Col c, float alpha) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    alpha = std::clamp(alpha * c.a, 0.0f, 1.0f);
    if (alpha <= 0) return;
    Col& d = at(x, y);
    float k = 1.0f - alpha;
    d.r = c.r * alpha + d.r * k;
    d.g = c.g * alpha + d.g * k;
    d.b = c.b * alpha + d.b * k;
    d.a = alpha + d.a * k;
}

void Image::fillRect(int x0, int y0, int x1, int y1, Col c) {
    x0 = std::max(x0, 0); y0 = std::max(y0, 0);
    x1 = std::min(x1, w); y1 = std::min(y1, h);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) at(x, y) = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

void Image::clearTransparent() {
    for (Col& c : px) c = {0, 0, 0, 0};
}

static Col sampleBilinear(const Image& img, double x, double y) {
    x -= 0.5;
    y -= 0.5;
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = float(x - ix), fy = float(y - iy);
    auto get = [&](int px, int py) -> Col {
        if (px < 0 || py < 0 || px >= img.w || py >= img.h) return {0, 0, 0, 0};
        return img.at(px, py);
    };
    Col a = mix(get(ix, iy), get(ix + 1, iy), fx), b = mix(get(ix, iy + 1), get(ix + 1, iy + 1), fx);
    return mix(a, b, fy);
}

void drawTransformed(Image& dst, const Image& src, double cx, double cy, double scale, double deg) {
    double rad = deg * 3.14159265358979323846 / 180.0, c = std::cos(rad), s = std::sin(rad);
    double half = 0.5 * std::sqrt(double(src.w * src.w + src.h * src.h)) * scale + 2;
    const int ss = 4;
    for (int y = int(cy - half); y <= int(cy + half); ++y)
        for (int x = int(cx - half); x <= int(cx + half); ++x) {
            if (x < 0 || y < 0 || x >= dst.w || y >= dst.h) continue;
            Col acc{0, 0, 0, 0};
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i) {
                    double ux = x + (i + 0.5) / ss - cx, uy = y + (j + 0.5) / ss - cy;
                    double sx = (ux * c + uy * s) / scale + src.w / 2.0, sy = (-ux * s + uy * c) / scale + src.h / 2.0;
                    Col p = sampleBilinear(src, sx, sy);
                    acc.r += p.r; acc.g += p.g; acc.b += p.b; acc.a += p.a;
                }
            float k = 1.0f / (ss * ss);
            acc = {acc.r * k, acc.g * k, acc.b * k, acc.a * k};
            if (acc.a <= 0) continue;
            Col& d = dst.at(x, y);
            float inv = 1.0f - acc.a;
            d = {acc.r + d.r * inv, acc.g + d.g * inv, acc.b + d.b * inv, acc.a + d.a * inv};
        }
}

Mask::Mask(int x, int y, int width, int height)
    : x0(x), y0(y), w(std::max(width, 0)), h(std::max(height, 0)), v(size_t(w) * h, 0.0f) {}

// ---------------------------------------------------------------- shapes

Shape circle(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1.0;
    };
}

Shape roundRect(double x0, double y0, double x1, double y1, double r) {
    return [=](double x, double y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
}

Shape polygon(std::vector<std::pair<double, double>> pts) {
    double bx0 = 1e300, by0 = 1e300, bx1 = -1e300, by1 = -1e300;
    for (auto [px, py] : pts) {
        bx0 = std::min(bx0, px); by0 = std::min(by0, py);
        bx1 = std::max(bx1, px); by1 = std::max(by1, py);
    }
    return [pts = std::move(pts), bx0, by0, bx1, by1](double x, double y) {
        if (x < bx0 || x > bx1 || y < by0 || y > by1) return false;
        bool in = false;
        size_t n = pts.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}

Shape capsule(double ax, double ay, double bx, double by, double r) {
    return [=](double x, double y) {
        double dx = bx - ax, dy = by - ay;
        double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
        double px = ax + t * dx - x, py = ay + t * dy - y;
        return px * px + py * py <= r * r;
    };
}

Shape unite(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) || b(x, y); };
}
Shape subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && !b(x, y); };
}
Shape intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && b(x, y); };
}

Shape rotated(Shape s, double deg, double cx, double cy, double dx, double dy) {
    double rad = deg * 3.14159265358979323846 / 180.0;
    double c = std::cos(rad), sn = std::sin(rad);
    return [=, s = std::move(s)](double x, double y) {
        double ux = x - dx - cx, uy = y - dy - cy;
        return s(cx + ux * c + uy * sn, cy - ux * sn + uy * c);
    };
}

Shape grown(Shape s, double r) {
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

Mask rasterize(const Shape& s, Box b, int ss) {
    int x0 = int(std::floor(b.x0)), y0 = int(std::floor(b.y0));
    int x1 = int(std::ceil(b.x1)), y1 = int(std::ceil(b.y1));
    Mask m(x0, y0, x1 - x0, y1 - y0);
    float inv = 1.0f / float(ss * ss);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int n = 0;
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i)
                    if (s(x + (i + 0.5) / ss, y + (j + 0.5) / ss)) ++n;
            m.ref(x, y) = float(n) * inv;
        }
    return m;
}

Mask rasterizeFast(const Shape& s, Box b, int ss) {
    int x0 = int(std::floor(b.x0)), y0 = int(std::floor(b.y0));
    int x1 = int(std::ceil(b.x1)), y1 = int(std::ceil(b.y1));
    int w = x1 - x0, h = y1 - y0;
    Mask m(x0, y0, w, h);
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
                m.v[size_t(y) * w + x] = c ? 1.0f : 0.0f;
                continue;
            }
            int n = 0;
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i)
                    if (s(x0 + x + (i + 0.5) / ss, y0 + y + (j + 0.5) / ss)) ++n;
            m.v[size_t(y) * w + x] = float(n) * inv;
        }
    return m;
}

// ---------------------------------------------------------------- mask operations

static Mask padded(const Mask& m, int pad) {
    Mask out(m.x0 - pad, m.y0 - pad, m.w + 2 * pad, m.h + 2 * pad);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) out.v[size_t(y + pad) * out.w + x + pad] = m.v[size_t(y) * m.w + x];
    return out;
}

Mask blur(const Mask& m, float radius, int pad) {
    int r = std::max(1, int(std::lround(radius)));
    if (pad < 0) pad = 3 * r + 1;
    Mask a = padded(m, pad);
    std::vector<float> tmp(a.v.size());
    float inv = 1.0f / float(2 * r + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) {
                    int xx = x + k;
                    if (xx >= 0 && xx < a.w) s += a.v[size_t(y) * a.w + xx];
                }
                tmp[size_t(y) * a.w + x] = s * inv;
            }
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) {
                    int yy = y + k;
                    if (yy >= 0 && yy < a.h) s += tmp[size_t(yy) * a.w + x];
                }
                a.v[size_t(y) * a.w + x] = s * inv;
            }
    }
    return a;
}

Mask dilate(const Mask& m, float r) {
    int ir = int(std::ceil(r)) + 1;
    Mask src = padded(m, ir);
    Mask out(src.x0, src.y0, src.w, src.h);
    std::vector<std::pair<std::pair<int, int>, float>> kernel;
    for (int j = -ir; j <= ir; ++j)
        for (int i = -ir; i <= ir; ++i) {
            float w = std::clamp(r + 0.5f - std::sqrt(float(i * i + j * j)), 0.0f, 1.0f);
            if (w > 0) kernel.push_back({{i, j}, w});
        }
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            float best = 0;
            for (auto& [d, w] : kernel) {
                int xx = x + d.first, yy = y + d.second;
                if (xx < 0 || yy < 0 || xx >= src.w || yy >= src.h) continue;
                best = std::max(best, src.v[size_t(yy) * src.w + xx] * w);
            }
            out.v[size_t(y) * out.w + x] = best;
        }
    return out;
}

Mask shifted(Mask m, int dx, int dy) {
    m.x0 += dx;
    m.y0 += dy;
    return m;
}

static Mask unionFrame(const Mask& a, const Mask& b) {
    if (a.empty()) return Mask(b.x0, b.y0, b.w, b.h);
    if (b.empty()) return Mask(a.x0, a.y0, a.w, a.h);
    int x0 = std::min(a.x0, b.x0), y0 = std::min(a.y0, b.y0);
    int x1 = std::max(a.x0 + a.w, b.x0 + b.w), y1 = std::max(a.y0 + a.h, b.y0 + b.h);
    return Mask(x0, y0, x1 - x0, y1 - y0);
}

Mask maxOf(const Mask& a, const Mask& b) {
    Mask out = unionFrame(a, b);
    for (int y = out.y0; y < out.y0 + out.h; ++y)
        for (int x = out.x0; x < out.x0 + out.w; ++x) out.ref(x, y) = std::max(a.at(x, y), b.at(x, y));
    return out;
}

Box bounds(const Mask& m, float threshold) {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.v[size_t(y) * m.w + x] > threshold) {
                x0 = std::min(x0, x); y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1); y1 = std::max(y1, y + 1);
            }
    if (x1 < x0) return {0, 0, 0, 0};
    return {double(m.x0 + x0), double(m.y0 + y0), double(m.x0 + x1), double(m.y0 + y1)};
}

void paintMask(Image& img, const Mask& m, const Paint& p, float opacity) {
    for (int y = std::max(m.y0, 0); y < std::min(m.y0 + m.h, img.h); ++y)
        for (int x = std::max(m.x0, 0); x < std::min(m.x0 + m.w, img.w); ++x) {
            float c = m.v[size_t(y - m.y0) * m.w + (x - m.x0)];
            if (c <= 0) continue;
            img.blend(x, y, p(x + 0.5, y + 0.5), c * opacity);
        }
}

void paintMask(Image& img, const Mask& m, Col c, float opacity) {
    paintMask(img, m, solid(c), opacity);
}

void fillShape(Image& img, const Shape& s, Box b, const Paint& p, int ss) {
    paintMask(img, rasterizeFast(s, b, std::max(ss, 4)), p);
}

void fillShape(Image& img, const Shape& s, Box b, Col c, int ss) { fillShape(img, s, b, solid(c), ss); }

// ---------------------------------------------------------------- paints

Paint solid(Col c) {
    return [c](double, double) { return c; };
}

static Col sampleStops(const std::vector<Stop>& stops, float t) {
    if (t <= stops.front().t) return stops.front().c;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].t) {
            float span = stops[i].t - stops[i - 1].t;
            return mix(stops[i - 1].c, stops[i].c, span > 0 ? (t - stops[i - 1].t) / span : 1.0f);
        }
    return stops.back().c;
}

Paint linear(double x0, double y0, double x1, double y1, std::vector<Stop> stops) {
    double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    return [=, stops = std::move(stops)](double x, double y) {
        float t = float(((x - x0) * dx + (y - y0) * dy) / len2);
        return sampleStops(stops, t);
    };
}

Paint radial(double cx, double cy, double r, std::vector<Stop> stops) {
    return [=, stops = std::move(stops)](double x, double y) {
        float t = float(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r);
        return sampleStops(stops, t);
    };
}

// ---------------------------------------------------------------- fonts

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font::Font(const std::string& path) : impl_(new Impl) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        delete impl_;
        throw std::runtime_error(path + ": cannot open font file");
    }
    impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (impl_->data.empty() || !stbtt_InitFont(&impl_->info, impl_->data.data(), 0)) {
        delete impl_;
        throw std::runtime_error(path + ": not a TrueType font");
    }
}

Font::~Font() { delete impl_; }

double Font::width(const std::string& text, double px, double tracking, double xScale) const {
    float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, float(px)) * float(xScale);
    double x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&impl_->info, (unsigned char)text[i], &adv, &lsb);
        x += adv * scale;
        if (i + 1 < text.size()) {
            x += stbtt_GetCodepointKernAdvance(&impl_->info, (unsigned char)text[i], (unsigned char)text[i + 1]) * scale;
            x += tracking;
        }
    }
    return x;
}

Mask Font::text(const std::string& text, double px, double x, double baseline, double tracking,
                double xScale) const {
    float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, float(px));
    float sx = scale * float(xScale);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    double w = width(text, px, tracking, xScale);
    int mx0 = int(std::floor(x)) - 4, my0 = int(std::floor(baseline - ascent * scale)) - 4;
    int mx1 = int(std::ceil(x + w)) + 4, my1 = int(std::ceil(baseline - descent * scale)) + 4;
    Mask m(mx0, my0, mx1 - mx0, my1 - my0);
    double pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        int cp = (unsigned char)text[i];
        int glyph = stbtt_FindGlyphIndex(&impl_->info, cp);
        double fx = std::floor(pen), fy = std::floor(baseline);
        float subx = float(pen - fx), suby = float(baseline - fy);
        int bx0, by0, bx1, by1;
        stbtt_GetGlyphBitmapBoxSubpixel(&impl_->info, glyph, sx, scale, subx, suby, &bx0, &by0, &bx1, &by1);
        int gw = bx1 - bx0, gh = by1 - by0;
        if (gw > 0 && gh > 0) {
            std::vector<unsigned char> bmp(size_t(gw) * gh);
            stbtt_MakeGlyphBitmapSubpixel(&impl_->info, bmp.data(), gw, gh, gw, sx, scale, subx, suby, glyph);
            for (int y = 0; y < gh; ++y)
                for (int xx = 0; xx < gw; ++xx) {
                    int X = int(fx) + bx0 + xx, Y = int(fy) + by0 + y;
                    if (X < m.x0 || Y < m.y0 || X >= m.x0 + m.w || Y >= m.y0 + m.h) continue;
                    float& d = m.ref(X, Y);
                    d = std::min(1.0f, d + bmp[size_t(y) * gw + xx] / 255.0f);
                }
        }
        int adv, lsb;
        stbtt_GetGlyphHMetrics(&impl_->info, glyph, &adv, &lsb);
        pen += adv * sx;
        if (i + 1 < text.size())
            pen += stbtt_GetCodepointKernAdvance(&impl_->info, cp, (unsigned char)text[i + 1]) * sx + tracking;
    }
    return m;
}

Mask Font::textCentered(const std::string& t, double px, double cx, double baseline, double tracking) const {
    return text(t, px, cx - width(t, px, tracking) / 2.0, baseline, tracking);
}

double Font::capHeight(double px) const {
    float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, float(px));
    int x0, y0, x1, y1;
    stbtt_GetCodepointBox(&impl_->info, 'H', &x0, &y0, &x1, &y1);
    return y1 * scale;
}

const Font& fontFile(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Font>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return *it->second;
    const char* dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/truetype/liberation/"};
    for (const char* d : dirs) {
        std::string path = std::string(d) + name;
        if (std::ifstream(path).good()) return *(cache[name] = std::make_unique<Font>(path));
    }
    throw std::runtime_error(name + ": font file not found under /usr/share/fonts/truetype/dejavu or "
                                    "/usr/share/fonts/truetype/liberation (packages fonts-dejavu-core, "
                                    "fonts-liberation)");
}

// ---------------------------------------------------------------- random

uint64_t Rng::next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

// ---------------------------------------------------------------- output

void savePng(const Image& img, const std::string& path) {
    std::vector<unsigned char> rgb(size_t(img.w) * img.h * 3);
    auto q = [](float v) { return (unsigned char)std::clamp(int(std::lround(v * 255.0f)), 0, 255); };
    for (size_t i = 0; i < img.px.size(); ++i) {
        // Composited over black: the premultiplied colour is the visible colour.
        rgb[i * 3 + 0] = q(img.px[i].r);
        rgb[i * 3 + 1] = q(img.px[i].g);
        rgb[i * 3 + 2] = q(img.px[i].b);
    }
    if (!stbi_write_png(path.c_str(), img.w, img.h, 3, rgb.data(), img.w * 3))
        throw std::runtime_error(path + ": cannot write PNG file");
}

}  // namespace art

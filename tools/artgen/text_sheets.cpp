// Fonts and digit sheets: the message font, the segment banner font, the
// counter digits, the small digits, the falling score digits and BONUS.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "pixelfont.hpp"
#include "sheets.hpp"

namespace art {

namespace {

// ------------------------------------------------------------------ message font

Image makeMessageFont() {
    Image img(768, 16);
    struct RowLook {
        Col top, bottom, shadow;
    };
    const RowLook rows[2] = {
        {hex(0xFFFFFF), hex(0xC8D4F0), hex(0x2A3358)},   // white
        {hex(0xFFF6A0), hex(0xFFB820), hex(0x5A3500)},   // yellow
    };
    for (int row = 0; row < 2; ++row) {
        const RowLook& look = rows[row];
        for (int c = 32; c < 127; ++c) {
            PixelGlyph g = pixelGlyph(char(c));
            int ox = (c - 32) * 8 + 1, oy = row * 8;
            // A dark shadow one pixel down-right gives the thin glyphs body.
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 5; ++x)
                    if (g.bits[y][x] && x + 1 < 7 && y + 1 < 8) {
                        int sx = ox + x + 1, sy = oy + y + 1;
                        if (!(x + 1 < 5 && g.bits[y + 1][x + 1])) img.set(sx, sy, look.shadow);
                    }
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 5; ++x)
                    if (g.bits[y][x]) img.set(ox + x, oy + y, mix(look.top, look.bottom, float(y) / 7.0f));
        }
        // Code 127: the typing cursor, a bar along the bottom of the cell.
        int ox = 95 * 8, oy = row * 8;
        for (int y = 6; y < 8; ++y)
            for (int x = 0; x < 7; ++x) img.set(ox + x, oy + y, mix(look.top, look.bottom, float(y) / 7.0f));
    }
    return img;
}

// ------------------------------------------------------------------ 14-segment banner font

// Segment bits: 0 top, 1 upper right, 2 lower right, 3 bottom, 4 lower left,
// 5 upper left, 6 middle left, 7 middle right, 8 upper-left diagonal,
// 9 upper centre, 10 upper-right diagonal, 11 lower-left diagonal,
// 12 lower centre, 13 lower-right diagonal.
uint16_t segmentsFor(char c) {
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

void drawFourteenSegment(Image& img, int cx0, int cy0, uint16_t bits) {
    const double L = 3.6, R = 12.4, T = 2.2, B = 13.8, M = (T + B) / 2, C = (L + R) / 2;
    const double slant = 0.12, radius = 0.78;
    struct Seg {
        double ax, ay, bx, by;
    };
    const Seg segs[14] = {
        {L, T, R, T}, {R, T, R, M}, {R, M, R, B}, {L, B, R, B}, {L, M, L, B}, {L, T, L, M}, {L, M, C, M},
        {C, M, R, M}, {L, T, C, M}, {C, T, C, M}, {R, T, C, M}, {L, B, C, M}, {C, M, C, B}, {C, M, R, B},
    };
    auto skew = [&](double x, double y) { return std::pair{cx0 + x + (M - y) * slant, cy0 + y}; };
    Shape litShape = [](double, double) { return false; };
    Shape offShape = [](double, double) { return false; };
    for (int i = 0; i < 14; ++i) {
        const Seg& s = segs[i];
        double dx = s.bx - s.ax, dy = s.by - s.ay, len = std::sqrt(dx * dx + dy * dy);
        double gap = (i >= 8 && i != 9 && i != 12) ? 1.35 : 1.05;   // diagonals need more room at the joints
        double ux = dx / len * gap, uy = dy / len * gap;
        auto [ax, ay] = skew(s.ax + ux, s.ay + uy);
        auto [bx, by] = skew(s.bx - ux, s.by - uy);
        Shape seg = capsule(ax, ay, bx, by, radius);
        if (bits & (1u << i)) litShape = unite(litShape, seg);
        else offShape = unite(offShape, seg);
    }
    Box box{double(cx0), double(cy0), double(cx0 + 16), double(cy0 + 16)};
    Mask lit = rasterize(litShape, box, 6);
    Mask off = rasterize(offShape, box, 6);
    paintMask(img, off, hex(0x0E3A1A));
    Mask glow = blur(lit, 1.0f, 2);
    // The glow may not leave the cell: the banner strip packs cells one pixel apart.
    Mask clipped(cx0, cy0, 16, 16);
    for (int y = cy0; y < cy0 + 16; ++y)
        for (int x = cx0; x < cx0 + 16; ++x) clipped.ref(x, y) = glow.at(x, y);
    paintMask(img, clipped, hex(0x1FD24A), 0.55f);
    paintMask(img, lit, linear(0, cy0 + 2, 0, cy0 + 14, {{0, hex(0xC8FFC8)}, {1, hex(0x52F06A)}}));
}

Image makeBannerFont() {
    Image img(592, 16);
    drawFourteenSegment(img, 0, 0, 0);
    for (int d = 0; d < 10; ++d) drawFourteenSegment(img, (1 + d) * 16, 0, segmentsFor(char('0' + d)));
    for (int l = 0; l < 26; ++l) drawFourteenSegment(img, (11 + l) * 16, 0, segmentsFor(char('A' + l)));
    return img;
}

// ------------------------------------------------------------------ counter digits

Image makeCounterDigits() {
    Image img(528, 96);
    for (int d = 0; d <= 10; ++d) {
        drawSevenSegment(img, d * 48, 0, d, hex(0xF4F7FF), hex(0x1C2236), hex(0x7FA8FF));
        drawSevenSegment(img, d * 48, 48, d, hex(0x8CFF9A), hex(0x0C2E16), hex(0x1FD24A));
    }
    return img;
}

// ------------------------------------------------------------------ small digits

Image makeSmallDigits() {
    Image img(176, 32);
    const Font& f = fontFile("DejaVuSans-Bold.ttf");
    const double px = 15;
    double cap = f.capHeight(px);
    const Paint looks[2] = {
        linear(0, 2, 0, 14, {{0, hex(0xFFFFFF)}, {1, hex(0xB4C2E2)}}),
        linear(0, 18, 0, 30, {{0, hex(0xB8FFB8)}, {1, hex(0x2CCB4E)}}),
    };
    for (int row = 0; row < 2; ++row)
        for (int d = 0; d < 10; ++d) {
            std::string s(1, char('0' + d));
            double baseline = row * 16 + 8 + cap / 2;
            Mask m = f.textCentered(s, px, d * 16 + 8, baseline);
            paintMask(img, m, looks[row]);
        }
    return img;
}

// ------------------------------------------------------------------ score digits (particles)

// Every non-black pixel becomes a particle, so these digits are hard-edged
// and everything around them is exactly black.
Image makeScoreFont() {
    Image img(160, 16);
    const Font& f = fontFile("DejaVuSans-Bold.ttf");
    const double px = 17;
    double cap = f.capHeight(px);
    for (int d = 0; d < 10; ++d) {
        Mask m = f.textCentered(std::string(1, char('0' + d)), px, d * 16 + 8, 8 + cap / 2);
        for (int y = 0; y < 16; ++y)
            for (int x = d * 16; x < d * 16 + 16; ++x)
                if (m.at(x, y) >= 0.5f) {
                    float t = float(y) / 15.0f;
                    img.set(x, y, mix(hex(0xFFFFFF), hex(0x38D8FF), t));
                }
    }
    return img;
}

// ------------------------------------------------------------------ BONUS

// The burst needs a known particle count, so the picture has exactly
// kBonusPixels non-black pixels: the best-covered pixels of a bold word with
// its outline, in order of coverage.
constexpr int kBonusPixels = 501;

Image makeBonus() {
    Image img(48, 16);
    const Font& f = fontFile("DejaVuSans-Bold.ttf");
    const double px = 15, squeeze = 0.74, track = 0.5;
    double cap = f.capHeight(px);
    double w = f.width("BONUS", px, track, squeeze);
    Mask glyph = f.text("BONUS", px, 24 - w / 2, 8 + cap / 2, track, squeeze);
    Mask halo = dilate(glyph, 1.0f);
    struct Cand {
        float score;
        int x, y;
    };
    std::vector<Cand> cands;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 48; ++x) {
            float g = glyph.at(x, y), h = halo.at(x, y);
            if (h <= 0) continue;
            cands.push_back({g * 2.0f + h, x, y});
        }
    if (int(cands.size()) < kBonusPixels) throw std::runtime_error("bonus.png: word too thin for its pixel count");
    std::stable_sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) { return a.score > b.score; });
    for (int i = 0; i < kBonusPixels; ++i) {
        const Cand& c = cands[size_t(i)];
        float g = glyph.at(c.x, c.y);
        Col body = mix(hex(0xFFFF70), hex(0xFFC400), float(c.y) / 15.0f);
        Col edge = hex(0x7A4A00);
        img.set(c.x, c.y, mix(edge, body, std::clamp(g * 1.4f, 0.0f, 1.0f)));
    }
    return img;
}

}  // namespace

void drawSevenSegment(Image& img, int cellX, int cellY, int digit, Col lit, Col unlit, Col glow) {
    static const uint8_t kDigits[11] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x00};
    // Segments a..g as bits 0..6; the digit is slanted like a real display.
    const double x0 = cellX + 10, x1 = cellX + 38, y0 = cellY + 4, y1 = cellY + 44;
    const double h = 3.2, gap = 1.1, slant = 0.09;
    const double L = x0 + h, R = x1 - h, T = y0 + h, B = y1 - h, M = (T + B) / 2, cyMid = (y0 + y1) / 2;
    auto sk = [&](double x, double y) { return std::pair{x + (cyMid - y) * slant, y}; };
    auto horiz = [&](double xa, double xb, double yc) {
        std::vector<std::pair<double, double>> p = {sk(xa, yc), sk(xa + h, yc - h), sk(xb - h, yc - h),
                                                    sk(xb, yc), sk(xb - h, yc + h), sk(xa + h, yc + h)};
        return polygon(p);
    };
    auto vert = [&](double xc, double ya, double yb) {
        std::vector<std::pair<double, double>> p = {sk(xc, ya), sk(xc + h, ya + h), sk(xc + h, yb - h),
                                                    sk(xc, yb), sk(xc - h, yb - h), sk(xc - h, ya + h)};
        return polygon(p);
    };
    Shape seg[7] = {
        horiz(L + gap, R - gap, T), vert(R, T + gap, M - gap), vert(R, M + gap, B - gap),
        horiz(L + gap, R - gap, B), vert(L, M + gap, B - gap), vert(L, T + gap, M - gap),
        horiz(L + gap, R - gap, M),
    };
    Shape on = [](double, double) { return false; };
    Shape off = [](double, double) { return false; };
    uint8_t bits = kDigits[std::clamp(digit, 0, 10)];
    for (int i = 0; i < 7; ++i) {
        if (bits & (1 << i)) on = unite(on, seg[i]);
        else off = unite(off, seg[i]);
    }
    Box box{double(cellX), double(cellY), double(cellX + 48), double(cellY + 48)};
    Mask mOn = rasterizeFast(on, box, 4), mOff = rasterizeFast(off, box, 4);
    paintMask(img, mOff, unlit);
    Mask g = blur(mOn, 2.5f);
    Mask inCell(cellX, cellY, 48, 48);
    for (int y = cellY; y < cellY + 48; ++y)
        for (int x = cellX; x < cellX + 48; ++x) inCell.ref(x, y) = g.at(x, y);
    paintMask(img, inCell, glow, 0.45f);
    paintMask(img, mOn, linear(0, y0, 0, y1, {{0, mix(lit, hex(0xFFFFFF), 0.5f)}, {1, shade(lit, 0.82f)}}));
}

std::vector<Sheet> textSheets() {
    return {
        {"font.png", makeMessageFont()},
        {"fontbmp.png", makeBannerFont()},
        {"Image4.png", makeCounterDigits()},
        {"littlenos.png", makeSmallDigits()},
        {"scorefont.png", makeScoreFont()},
        {"bonus.png", makeBonus()},
    };
}

}  // namespace art

// The 1024 x 768 background: title logo, framed wells for everything the
// game draws, their captions and the close mark. Inside the wells the
// picture is pure black, because the game draws there over black.
#include <algorithm>
#include <cmath>

#include "sheets.hpp"

namespace art {

namespace {

struct Well {
    int x0, x1, y0, y1;   // ends excluded
};

// Every area the game draws into or lays a control over.
const Well kMessages{360, 528, 58, 143};
const Well kBanner{258, 563, 202, 218};
const Well kPlayerScore{592, 784, 37, 85};
const Well kPlayerWords{592, 784, 119, 167};
const Well kCpuScore{808, 1000, 37, 85};
const Well kCpuWords{808, 1000, 119, 167};
const Well kPlayerLast{592, 784, 202, 218};
const Well kCpuLast{808, 1000, 202, 218};
const Well kPlayerList{597, 780, 256, 735};
const Well kCpuList{813, 996, 256, 735};
const Well kBoard{250, 570, 256, 576};
const Well kWordLine{296, 520, 600, 632};
const Well kSmallBoard{250, 330, 656, 736};
const Well kTimeBar{382, 562, 680, 704};
const Well kName{54, 145, 228, 253};
const Well kPortrait{54, 146, 280, 386};
const Well kConfig{168, 200, 264, 296};
const Well kEffects{168, 200, 312, 344};
const Well kMusic{168, 200, 360, 392};
const Well kStop{54, 86, 408, 440};
const Well kPause{112, 144, 408, 440};
const Well kPlay{168, 200, 408, 440};
const Well kBestWord{35, 211, 485, 520};
const Well kHiScores{35, 213, 560, 730};

const Well kAllWells[] = {kMessages, kBanner, kPlayerScore, kPlayerWords, kCpuScore, kCpuWords, kPlayerLast,
                          kCpuLast,  kPlayerList, kCpuList, kBoard, kWordLine, kSmallBoard, kTimeBar,
                          kName,     kPortrait, kConfig, kEffects, kMusic, kStop, kPause, kPlay, kBestWord,
                          kHiScores};

constexpr int W = 1024, H = 768;
const Box kAll{0, 0, double(W), double(H)};

// ------------------------------------------------------------------ backdrop

void drawBackdrop(Image& img) {
    Rng rng(1977);
    Paint sky = linear(0, 0, 0, H, {{0, hex(0x16204A)}, {0.55f, hex(0x0C1330)}, {1, hex(0x060918)}});
    Paint glow = radial(420, 380, 560, {{0, hex(0x23346E, 0.55f)}, {1, hex(0x23346E, 0.0f)}});
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Col c = sky(x + 0.5, y + 0.5);
            Col g = glow(x + 0.5, y + 0.5);
            c = mix(c, g, g.a);
            // Fine grain breaks the gradient's banding and reads as a soft texture.
            float n = float(rng.unit() - 0.5) * (1.6f / 255.0f);
            img.set(x, y, {c.r + n, c.g + n, c.b + n * 1.3f, 1});
        }
    // Soft nebulae give the backdrop depth.
    struct Blob {
        double x, y, r;
        uint32_t col;
        float a;
    };
    const Blob blobs[] = {{140, 620, 330, 0x4A2A7A, 0.22f}, {930, 140, 360, 0x1A5A7A, 0.16f},
                          {560, 720, 300, 0x2A3A8A, 0.18f}, {300, 60, 260, 0x3A3A8A, 0.14f}};
    for (const Blob& b : blobs) {
        Paint p = radial(b.x, b.y, b.r, {{0, hex(b.col, b.a)}, {0.5f, hex(b.col, b.a * 0.45f)}, {1, hex(b.col, 0.0f)}});
        for (int y = std::max(0, int(b.y - b.r)); y < std::min(H, int(b.y + b.r)); ++y)
            for (int x = std::max(0, int(b.x - b.r)); x < std::min(W, int(b.x + b.r)); ++x) {
                Col c = p(x + 0.5, y + 0.5);
                img.blend(x, y, c, 1.0f);
            }
    }
    // Faint diagonal sheen bands.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double t = (x * 0.8 + y) / 220.0;
            float k = float(std::pow(std::max(0.0, std::sin(t * 3.14159)), 12.0)) * 0.025f;
            if (k > 0.001f) img.blend(x, y, hex(0x6A8CFF), k);
        }
    // A sparse starfield: the game is about things that glimmer.
    for (int i = 0; i < 420; ++i) {
        double x = rng.unit() * W, y = rng.unit() * H;
        double b = std::pow(rng.unit(), 3.0);
        Col c = mix(hex(0x9FB8FF), hex(0xFFFFFF), float(rng.unit()));
        img.blend(int(x), int(y), c, float(0.18 + 0.6 * b));
        if (b > 0.55) {
            for (int d = 1; d <= 2; ++d) {
                float a = float(0.35 * b / d);
                img.blend(int(x) + d, int(y), c, a);
                img.blend(int(x) - d, int(y), c, a);
                img.blend(int(x), int(y) + d, c, a);
                img.blend(int(x), int(y) - d, c, a);
            }
        }
    }
}

// ------------------------------------------------------------------ wells and captions

// A bevelled steel frame just outside a well, with a soft drop shadow. The
// shadows of all frames go down first so no shadow falls on a frame.
void drawFrameShadow(Image& img, const Well& w, int t, bool accent) {
    double x0 = w.x0, y0 = w.y0, x1 = w.x1, y1 = w.y1;
    Box area{x0 - t - 12, y0 - t - 12, x1 + t + 14, y1 + t + 14};
    Mask outer = rasterize(roundRect(x0 - t - 1, y0 - t - 1, x1 + t + 1, y1 + t + 1, t + 3), area, 2);
    paintMask(img, shifted(blur(outer, 3.0f), 2, 3), hex(0x000000), 0.6f);
    if (accent) paintMask(img, blur(outer, 5.0f), hex(0x3F8CFF), 0.45f);
}

void drawFrame(Image& img, const Well& w, int t, bool accent) {
    double x0 = w.x0, y0 = w.y0, x1 = w.x1, y1 = w.y1;
    Box area{x0 - t - 2, y0 - t - 2, x1 + t + 2, y1 + t + 2};
    fillShape(img, roundRect(x0 - t - 1, y0 - t - 1, x1 + t + 1, y1 + t + 1, t + 3), area, hex(0x03050C), 3);
    // Lit from the upper left: the rim runs from pale steel to deep blue along the diagonal.
    double span = std::min(x1 - x0, y1 - y0) + 2 * t;
    Paint steel = [=](double x, double y) {
        double d = ((x - x0) + (y - y0)) / span;   // 0 at the top-left corner
        double v = (y - (y0 - t)) / (y1 - y0 + 2 * t);
        float k = float(std::clamp(0.55 * std::min(d, 1.0) + 0.45 * v, 0.0, 1.0));
        Col a = accent ? hex(0xE6F0FF) : hex(0xD0DEFF);
        Col m = accent ? hex(0x7C98E8) : hex(0x7690DA);
        Col b = accent ? hex(0x2E4488) : hex(0x2E4284);
        return k < 0.3f ? mix(a, m, k / 0.3f) : mix(m, b, (k - 0.3f) / 0.7f);
    };
    fillShape(img, roundRect(x0 - t, y0 - t, x1 + t, y1 + t, t + 2), area, steel, 3);
    // A groove in the middle of the rim catches the light.
    double g = t / 2.0 + 0.5;
    fillShape(img, subtract(roundRect(x0 - g - 0.5, y0 - g - 0.5, x1 + g + 0.5, y1 + g + 0.5, g + 2),
                            roundRect(x0 - g + 0.5, y0 - g + 0.5, x1 + g - 0.5, y1 + g - 0.5, g + 1)),
              area, hex(0x0A1232, 0.55f), 3);
    if (accent) {
        fillShape(img, subtract(roundRect(x0 - 2.5, y0 - 2.5, x1 + 2.5, y1 + 2.5, 3.5), roundRect(x0 - 1.5, y0 - 1.5, x1 + 1.5, y1 + 1.5, 2.5)),
                  area, linear(0, y0, 0, y1, {{0, hex(0xFFE08A)}, {1, hex(0xB8780E)}}), 3);
    }
    // Inner lip: a dark line next to the black well reads as an inset.
    fillShape(img, roundRect(x0 - 1.5, y0 - 1.5, x1 + 1.5, y1 + 1.5, 2.5), area, accent ? hex(0x3A2604) : hex(0x060A18), 3);
    fillShape(img, roundRect(x0 - 0.5, y0 - 0.5, x1 + 0.5, y1 + 0.5, 1.5), area, hex(0x000000), 3);
}

struct Caption {
    const char* text;
    double cx, baseline, lineX0, lineX1;   // rules either side reach lineX0..lineX1
};

void drawCaption(Image& img, const Caption& c) {
    const Font& f = fontFile("DejaVuSans-Bold.ttf");
    const double px = 11.5, track = 1.3;
    double w = f.width(c.text, px, track);
    Mask m = f.textCentered(c.text, px, c.cx, c.baseline, track);
    paintMask(img, blur(m, 2.0f), hex(0xFFB040), 0.25f);
    paintMask(img, shifted(m, 1, 1), hex(0x000000), 0.9f);
    paintMask(img, m, linear(0, c.baseline - 9, 0, c.baseline, {{0, hex(0xFFF2C0)}, {1, hex(0xF0B440)}}));
    double midY = c.baseline - f.capHeight(px) / 2 - 0.5;
    double gap = 7;
    auto rule = [&](double a, double b, bool fadeLeft) {
        if (b - a < 4) return;
        Box box{a, midY - 1, b, midY + 2};
        Paint p = fadeLeft ? linear(a, 0, b, 0, {{0, hex(0xE8B040, 0.0f)}, {1, hex(0xE8B040, 0.8f)}})
                           : linear(a, 0, b, 0, {{0, hex(0xE8B040, 0.8f)}, {1, hex(0xE8B040, 0.0f)}});
        fillShape(img, roundRect(a, midY - 0.5, b, midY + 0.5, 0.5), box, p, 4);
    };
    rule(c.lineX0, c.cx - w / 2 - gap, true);
    rule(c.cx + w / 2 + gap, c.lineX1, false);
}

// ------------------------------------------------------------------ logo and close mark

Shape sparkle(double cx, double cy, double r) {
    double k = r * 0.18;
    return polygon({{cx, cy - r}, {cx + k, cy - k}, {cx + r, cy}, {cx + k, cy + k}, {cx, cy + r}, {cx - k, cy + k},
                    {cx - r, cy}, {cx - k, cy - k}});
}

void drawSparkle(Image& img, double cx, double cy, double r, float strength) {
    Box b{cx - r - 6, cy - r - 6, cx + r + 6, cy + r + 6};
    Mask core = rasterize(circle(cx, cy, r * 0.22), b, 4);
    Mask rays = rasterize(sparkle(cx, cy, r), b, 5);
    paintMask(img, blur(maxOf(core, rays), 2.0f), hex(0x8FD8FF), 0.6f * strength);
    paintMask(img, rays, hex(0xFFFFFF), strength);
}

void drawLogo(Image& img) {
    // Three tumbling dice over the title.
    struct Die {
        char letter;
        int look;
        double x, y, angle;
    };
    const Die dice[] = {{'W', 1, 78, 34, -14}, {'I', 2, 116, 27, 3}, {'N', 0, 154, 34, 15}};
    for (const Die& d : dice) {
        Image tile(64, 64);
        tile.clearTransparent();
        drawTile(tile, 0, 0, 64, diceStyle(d.look), d.letter, true);
        Image shadow = tile;
        for (Col& c : shadow.px) c = {0, 0, 0, c.a * 0.55f};
        drawTransformed(img, shadow, d.x + 2, d.y + 3, 0.5, d.angle);
        drawTransformed(img, tile, d.x, d.y, 0.5, d.angle);
    }
    const Font& bold = fontFile("DejaVuSans-Bold.ttf");
    const Font& serif = fontFile("DejaVuSerif-Bold.ttf");
    // GLIMMO: gold letters with a dark outline, a glossy top and a cool glow.
    const double px = 53, squeeze = 0.85, track = -0.4;
    double w = bold.width("GLIMMO", px, track, squeeze);
    double baseline = 112;
    Mask word = bold.text("GLIMMO", px, 116 - w / 2, baseline, track, squeeze);
    Mask outline = dilate(word, 3.0f);
    double top = baseline - bold.capHeight(px);
    paintMask(img, blur(outline, 7.0f), hex(0x2F7CFF), 0.55f);
    paintMask(img, shifted(blur(outline, 2.0f), 3, 4), hex(0x000000), 0.7f);
    paintMask(img, outline, linear(0, top - 3, 0, baseline + 3, {{0, hex(0x2A1A44)}, {1, hex(0x0E0818)}}));
    paintMask(img, dilate(word, 1.0f), hex(0x8A5208));
    paintMask(img, word, linear(0, top, 0, baseline,
                                {{0, hex(0xFFFBE0)}, {0.35f, hex(0xFFE070)}, {0.55f, hex(0xFFB52A)}, {1, hex(0xD86A00)}}));
    // Gloss over the upper half of the letters.
    Mask upper = word;
    for (int y = upper.y0; y < upper.y0 + upper.h; ++y)
        for (int x = upper.x0; x < upper.x0 + upper.w; ++x) {
            double t = (y + 0.5 - top) / (baseline - top);
            float k = t < 0.42 ? float(0.55 * (1.0 - t / 0.42)) : 0.0f;
            upper.ref(x, y) *= k;
        }
    paintMask(img, upper, hex(0xFFFFFF));

    // DELUXE under it, spaced wide between two rules.
    const double dpx = 19, dtrack = 7.0;
    double dBase = 148;
    Mask deluxe = serif.textCentered("DELUXE", dpx, 116 + dtrack / 2, dBase, dtrack);
    Box db = bounds(deluxe);
    paintMask(img, blur(deluxe, 2.5f), hex(0x4FB8FF), 0.6f);
    paintMask(img, shifted(deluxe, 1, 1), hex(0x000000), 0.8f);
    paintMask(img, deluxe, linear(0, dBase - 12, 0, dBase, {{0, hex(0xFFFFFF)}, {1, hex(0x9CCBFF)}}));
    double midY = dBase - 6.5;
    fillShape(img, roundRect(14, midY - 0.6, db.x0 - 8, midY + 0.6, 0.6), kAll,
              linear(14, 0, db.x0 - 8, 0, {{0, hex(0x9CCBFF, 0.0f)}, {1, hex(0x9CCBFF, 0.9f)}}));
    fillShape(img, roundRect(db.x1 + 8, midY - 0.6, 218, midY + 0.6, 0.6), kAll,
              linear(db.x1 + 8, 0, 218, 0, {{0, hex(0x9CCBFF, 0.9f)}, {1, hex(0x9CCBFF, 0.0f)}}));

    // Glints on the letters.
    drawSparkle(img, 26, 72, 12, 1.0f);
    drawSparkle(img, 204, 106, 8, 0.9f);
    drawSparkle(img, 176, 18, 6, 0.8f);
    drawSparkle(img, 214, 176, 5, 0.6f);
    drawSparkle(img, 18, 182, 4, 0.5f);
}

void drawCloseMark(Image& img) {
    Box b{992, 0, 1024, 33};
    fillShape(img, roundRect(994, 2, 1022, 31, 7), b, hex(0x3A0606), 5);
    fillShape(img, roundRect(995, 3, 1021, 30, 6), b, linear(0, 3, 0, 30, {{0, hex(0xFF7A6A)}, {1, hex(0xB01414)}}), 5);
    fillShape(img, intersect(roundRect(996, 4, 1020, 29, 5), ellipse(1008, 6, 14, 8)), b,
              linear(0, 3, 0, 14, {{0, hex(0xFFFFFF, 0.55f)}, {1, hex(0xFFFFFF, 0.05f)}}), 5);
    Shape x = unite(capsule(1002, 10.5, 1014, 22.5, 2.0), capsule(1002, 22.5, 1014, 10.5, 2.0));
    Mask m = rasterize(x, b, 6);
    paintMask(img, shifted(m, 1, 1), hex(0x4A0606), 0.8f);
    paintMask(img, m, hex(0xFFFFFF));
}

}  // namespace

std::vector<Sheet> backgroundSheets() {
    Image img(W, H);
    drawBackdrop(img);
    drawLogo(img);

    auto isBoard = [](const Well& w) { return w.x0 == kBoard.x0 && w.y0 == kBoard.y0; };
    for (const Well& w : kAllWells) drawFrameShadow(img, w, isBoard(w) ? 6 : 4, isBoard(w));
    for (const Well& w : kAllWells) drawFrame(img, w, isBoard(w) ? 6 : 4, isBoard(w));
    const double leftCol = 35, leftColEnd = 213;
    const Caption captions[] = {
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
    for (const Caption& c : captions) drawCaption(img, c);
    // A thin bevelled rim around the whole borderless window.
    fillShape(img, subtract(roundRect(0, 0, W, H, 0), roundRect(3, 3, W - 3, H - 3, 4)), kAll,
              linear(0, 0, 0, H, {{0, hex(0x8AA0D8)}, {0.5f, hex(0x3A4C8A)}, {1, hex(0x1A2450)}}), 2);
    fillShape(img, subtract(roundRect(0, 0, W, H, 0), roundRect(1, 1, W - 1, H - 1, 0)), kAll, hex(0x02030A), 2);
    drawCloseMark(img);

    // The game draws over black: make sure no glow has crept into a well.
    for (const Well& w : kAllWells) img.fillRect(w.x0, w.y0, w.x1, w.y1, hex(0x000000));
    return {{"Image3.png", std::move(img)}};
}

}  // namespace art

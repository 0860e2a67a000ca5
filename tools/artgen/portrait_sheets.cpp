// The opponents' portrait sheet: six columns (solo and the five opponents)
// by four faces. Face 0 is the grey idle look with bright level arrows;
// faces 1-3 are warm-tinted poses with dimmed arrows.
#include <cmath>
#include <string>

#include "sheets.hpp"

namespace art {

namespace {

constexpr int kCellW = 90, kCellH = 106;
constexpr double kBoxX0 = 4, kBoxY0 = 16, kBoxX1 = 86, kBoxY1 = 80;

struct Pose {
    double tilt;           // degrees, head only
    double lookX, lookY;   // pupil offset, -2..2
    double blink;          // 0 open, 1 closed
    int mouth;             // 0 resting, 1 open, 2 grin
};

const Pose kPoses[4] = {
    {0, 0, 0, 0, 0},
    {-5, -1.8, 0.3, 0, 0},
    {5, 1.8, -0.5, 0, 1},
    {-1.5, 0.4, -0.8, 0.75, 2},
};

Shape moved(Shape s, double dx, double dy) { return rotated(std::move(s), 0, 0, 0, dx, dy); }
Shape below(double y0) {
    return [=](double, double y) { return y >= y0; };
}
Shape above(double y0) {
    return [=](double, double y) { return y <= y0; };
}
Shape nothing() {
    return [](double, double) { return false; };
}

// Draws into a portrait picture with the head's tilt applied to head parts
// and everything clipped to the portrait box.
struct Canvas {
    Image& img;
    double tilt = 0;
    double pivotX = 45, pivotY = 74;
    bool head = true;
    Shape clip = roundRect(kBoxX0, kBoxY0, kBoxX1, kBoxY1, 6);

    Shape place(Shape s) const {
        if (head && tilt != 0) s = rotated(std::move(s), tilt, pivotX, pivotY);
        return intersect(clip, std::move(s));
    }
    Paint placePaint(Paint p) const {
        if (!head || tilt == 0) return p;
        double rad = -tilt * 3.14159265358979 / 180.0, c = std::cos(rad), s = std::sin(rad);
        double px = pivotX, py = pivotY;
        return [=, p = std::move(p)](double x, double y) {
            double ux = x - px, uy = y - py;
            return p(px + ux * c - uy * s, py + ux * s + uy * c);
        };
    }
    void fill(Shape s, Paint p, float opacity = 1.0f) {
        Mask m = rasterizeFast(place(std::move(s)), Box{kBoxX0, kBoxY0, kBoxX1, kBoxY1}, 5);
        paintMask(img, m, placePaint(std::move(p)), opacity);
    }
    void fill(Shape s, Col c, float opacity = 1.0f) { fill(std::move(s), solid(c), opacity); }
    // A shape lit from the upper left: a light rim, then the body shaded inside it.
    void lit(const Shape& s, Col rimCol, Paint body, double rim = 1.3) {
        fill(s, rimCol);
        fill(intersect(s, moved(s, rim, rim * 0.7)), std::move(body));
    }
};

Paint vgrad(double y0, double y1, Col a, Col b) { return linear(0, y0, 0, y1, {{0, a}, {1, b}}); }
Paint rgrad(double cx, double cy, double r, Col a, Col b) { return radial(cx, cy, r, {{0, a}, {1, b}}); }

// An eye with white, iris and pupil that follows the pose; a lid of the skin
// colour closes it for blinking.
void drawEye(Canvas& cv, double cx, double cy, double rx, double ry, double irisR, Col iris, const Pose& p, Col lid,
             Col rim) {
    cv.fill(ellipse(cx, cy, rx + 1.0, ry + 1.0), rim);
    cv.fill(ellipse(cx, cy, rx, ry), vgrad(cy - ry, cy + ry, hex(0xFFFFFF), hex(0xCDD3E2)));
    double ix = cx + p.lookX * rx / 4.5, iy = cy + p.lookY * ry / 4.5;
    Shape inside = ellipse(cx, cy, rx, ry);
    cv.fill(intersect(inside, circle(ix, iy, irisR)), iris);
    cv.fill(intersect(inside, circle(ix, iy, irisR * 0.55)), hex(0x08080E));
    cv.fill(intersect(inside, circle(ix - irisR * 0.35, iy - irisR * 0.4, std::max(0.7, irisR * 0.3))), hex(0xFFFFFF));
    if (p.blink > 0) {
        double edge = cy - ry - 1 + (2 * ry + 2) * p.blink;
        Shape lidArea = ellipse(cx, cy, rx + 1.1, ry + 1.1);
        cv.fill(intersect(lidArea, above(edge)), lid);
        cv.fill(intersect(lidArea, intersect(below(edge - 0.7), above(edge + 0.7))), rim);
    }
}

// Mouths shared by the cartoon faces.
void drawMouth(Canvas& cv, double cx, double cy, double w, const Pose& p, Col lips, Col inside) {
    if (p.mouth == 0) {
        // A closed smile: a thick arc.
        Shape arc = subtract(ellipse(cx, cy - 2, w, 5.5), ellipse(cx, cy - 3.8, w + 0.5, 5.5));
        cv.fill(intersect(arc, below(cy - 2)), lips);
    } else if (p.mouth == 1) {
        cv.fill(ellipse(cx, cy + 0.5, w * 0.45, 4.2), lips);
        cv.fill(ellipse(cx, cy + 0.5, w * 0.45 - 1, 3.2), inside);
        cv.fill(intersect(ellipse(cx, cy + 0.5, w * 0.45 - 1, 3.2), ellipse(cx, cy + 3.6, w * 0.3, 2.2)), hex(0xE05A6A));
    } else {
        Shape grin = intersect(ellipse(cx, cy - 1.5, w + 1, 6.5), below(cy - 1.5));
        cv.fill(grin, lips);
        Shape in = intersect(ellipse(cx, cy - 1.5, w, 5.5), below(cy - 0.8));
        cv.fill(in, inside);
        cv.fill(intersect(in, above(cy + 1.2)), hex(0xFAFAF4));
        cv.fill(intersect(in, ellipse(cx, cy + 4.5, w * 0.5, 2.2)), hex(0xE05A6A));
    }
}

Shape star(double cx, double cy, double r0, double r1) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 10; ++i) {
        double a = -3.14159265358979 / 2 + i * 3.14159265358979 / 5;
        double r = i % 2 ? r1 : r0;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(pts);
}

// ------------------------------------------------------------------ the characters

void drawSolo(Canvas& cv, const Pose&) {
    // A plain silhouette: you play alone.
    cv.head = false;
    Col rim = hex(0xB8CCF8);
    Paint body = vgrad(40, 80, hex(0x46567C), hex(0x1E2638));
    cv.lit(unite(ellipse(45, 92, 33, 21), roundRect(39, 56, 51, 76, 5)), rim, body, 1.4);
    cv.head = true;
    Shape head = unite(ellipse(45, 42, 14.5, 17.5), ellipse(45, 52, 11, 10));
    cv.lit(head, rim, vgrad(24, 62, hex(0x52648E), hex(0x242C44)), 1.5);
    cv.head = false;
}

void drawZobbo(Canvas& cv, const Pose& p) {
    Col dark = hex(0x1E5A1A);
    cv.head = false;
    cv.lit(ellipse(45, 90, 31, 18), hex(0x9CE37A), vgrad(72, 96, hex(0x4FAE3C), hex(0x24661C)));
    cv.head = true;
    // Antennae with bobbles.
    cv.fill(capsule(38, 32, 30, 20, 2.2), dark);
    cv.fill(capsule(52, 32, 60, 20, 2.2), dark);
    cv.fill(capsule(38, 32, 30, 20, 1.2), hex(0x7CD860));
    cv.fill(capsule(52, 32, 60, 20, 1.2), hex(0x7CD860));
    for (double x : {29.5, 60.5}) {
        cv.fill(circle(x, 19.5, 4.0), hex(0x7A5A00));
        cv.fill(circle(x, 19.5, 3.2), rgrad(x - 1, 18.5, 3.5, hex(0xFFF6A0), hex(0xF0B820)));
    }
    Shape head = circle(45, 47, 21.5);
    cv.fill(circle(45, 47, 22.6), dark);
    cv.fill(head, radial(37, 38, 30, {{0, hex(0xB8F58A)}, {0.55f, hex(0x5CC046)}, {1, hex(0x2C7A24)}}));
    // Cheeks.
    cv.fill(ellipse(31, 55, 4.2, 2.6), hex(0xFF7A8A), 0.45f);
    cv.fill(ellipse(59, 55, 4.2, 2.6), hex(0xFF7A8A), 0.45f);
    drawEye(cv, 37, 43, 7.0, 7.8, 3.6, hex(0x3A6ADF), p, hex(0x5CC046), dark);
    drawEye(cv, 53, 43, 7.0, 7.8, 3.6, hex(0x3A6ADF), p, hex(0x5CC046), dark);
    drawMouth(cv, 45, 58, 9.5, p, hex(0x143A10), hex(0x3A0810));
    if (p.mouth == 0) cv.fill(roundRect(43.2, 57.8, 46.8, 61.6, 0.8), hex(0xFAFAF0));
}

void drawKwimp(Canvas& cv, const Pose& p) {
    Col line = hex(0x2A0E4A);
    cv.head = false;
    cv.lit(polygon({{8, 82}, {22, 68}, {68, 68}, {82, 82}}), hex(0x9A7AC8), vgrad(68, 82, hex(0x4A2E72), hex(0x1E1030)));
    cv.fill(polygon({{37, 68}, {45, 79}, {53, 68}}), hex(0x140A22));
    cv.head = true;
    for (int side : {-1, 1}) {
        double s = side;
        // Big pointed ears and little horns.
        cv.fill(polygon({{45 + s * 12, 38}, {45 + s * 37, 29}, {45 + s * 14, 55}}), line);
        cv.fill(polygon({{45 + s * 13.5, 40}, {45 + s * 34, 31}, {45 + s * 15.5, 52.5}}), hex(0x9A5AD8));
        cv.fill(polygon({{45 + s * 16, 42.5}, {45 + s * 28, 35}, {45 + s * 17, 49}}), hex(0xE690C0));
        cv.fill(polygon({{45 + s * 5, 31}, {45 + s * 13, 16}, {45 + s * 13, 33}}), hex(0x4A3424));
        cv.fill(polygon({{45 + s * 6.3, 30.5}, {45 + s * 12.2, 18.5}, {45 + s * 12.2, 31.5}}),
                vgrad(18, 31, hex(0xFFF6DE), hex(0xC8B08A)));
    }
    Shape head = unite(ellipse(45, 45, 17, 17), polygon({{30.5, 50}, {59.5, 50}, {45, 69}}));
    cv.fill(grown(head, 1.2), line);
    cv.fill(head, radial(39, 37, 30, {{0, hex(0xD6A8FF)}, {0.5f, hex(0x9A58DA)}, {1, hex(0x4E1E86)}}));
    // Slanted brows give the mischief.
    cv.fill(capsule(32, 36.5, 41, 40.5, 1.5), line);
    cv.fill(capsule(58, 36.5, 49, 40.5, 1.5), line);
    for (int side : {-1, 1}) {
        double cx = 45 + side * 7.5;
        Shape eye = rotated(ellipse(cx, 45, 5.2, 3.6), side * 14.0, cx, 45);
        cv.fill(grown(eye, 0.9), line);
        cv.fill(eye, vgrad(41, 49, hex(0xFFF28A), hex(0xF2B400)));
        double px = cx + p.lookX * 1.2, py = 45 + p.lookY * 0.7;
        cv.fill(intersect(eye, ellipse(px, py, 1.2, 3.0)), hex(0x1A0A00));
        cv.fill(intersect(eye, circle(px - 1.2, py - 1.3, 0.7)), hex(0xFFFFFF));
        if (p.blink > 0) {
            double edge = 41 + 8 * p.blink;
            cv.fill(intersect(grown(eye, 0.6), above(edge)), hex(0x8A4CC8));
            cv.fill(intersect(grown(eye, 0.6), intersect(below(edge - 0.6), above(edge + 0.6))), line);
        }
    }
    // Toothy grin, its look by the pose.
    if (p.mouth == 1) {
        cv.fill(ellipse(45, 58, 4.5, 4.0), line);
        cv.fill(ellipse(45, 58.5, 3.2, 2.8), hex(0x6A1030));
    } else {
        double w = p.mouth == 2 ? 11.5 : 9.0;
        Shape mouth = intersect(ellipse(45, 54.5, w, 5.5), below(54.5));
        cv.fill(grown(mouth, 0.8), line);
        cv.fill(mouth, hex(0x4A0A22));
        for (int i = -2; i <= 2; ++i) {
            double x = 45 + i * w / 3.0;
            cv.fill(intersect(mouth, polygon({{x - 1.8, 54.4}, {x + 1.8, 54.4}, {x, 57.6}})), hex(0xFFFFF0));
        }
    }
}

void drawTolv(Canvas& cv, const Pose& p) {
    Col edge = hex(0x1C2430);
    cv.head = false;
    cv.lit(polygon({{10, 82}, {20, 70}, {70, 70}, {80, 82}}), hex(0xC8D4E6), vgrad(70, 82, hex(0x6A7A92), hex(0x333E50)));
    cv.fill(roundRect(39, 60, 51, 71, 1.5), vgrad(60, 71, hex(0x4A5466), hex(0x2A303C)));
    for (double y : {63.0, 66.5}) cv.fill(roundRect(39, y, 51, y + 1.2, 0.4), hex(0x1A1E26));
    cv.fill(circle(26, 75, 1.6), hex(0xAAB8CC));
    cv.fill(circle(64, 75, 1.6), hex(0xAAB8CC));
    cv.head = true;
    // Antenna with a red light.
    cv.fill(capsule(45, 28, 45, 19, 1.2), hex(0x8A96A8));
    cv.fill(circle(45, 17.5, 5.5), hex(0xFF4A3A), 0.25f);
    cv.fill(circle(45, 17.5, 3.2), rgrad(44, 16.5, 3.5, hex(0xFFD0C0), hex(0xE0201A)));
    // Ears.
    for (double x : {21.5, 63.5}) {
        cv.fill(roundRect(x, 39, x + 5, 54, 2), edge);
        cv.fill(roundRect(x + 0.8, 39.8, x + 4.2, 53.2, 1.6), vgrad(39, 54, hex(0xB8C4D6), hex(0x5A667A)));
    }
    Shape head = roundRect(26, 26, 64, 64, 7);
    cv.fill(grown(head, 1.2), edge);
    cv.fill(head, linear(26, 26, 64, 64, {{0, hex(0xF0F6FF)}, {0.45f, hex(0xA8B8CE)}, {1, hex(0x56647C)}}));
    for (auto [x, y] : {std::pair{30.5, 30.5}, {59.5, 30.5}, {30.5, 59.5}, {59.5, 59.5}}) {
        cv.fill(circle(x, y, 1.5), hex(0x465266));
        cv.fill(circle(x - 0.3, y - 0.3, 0.8), hex(0xE6EEF8));
    }
    // Visor with two glowing eyes.
    cv.fill(roundRect(30, 35, 60, 50, 5), hex(0x08101C));
    cv.fill(roundRect(31, 36, 59, 49, 4.2), vgrad(36, 49, hex(0x14263A), hex(0x060C16)));
    double open = 1.0 - p.blink;
    for (double cx : {38.0, 52.0}) {
        double ex = cx + p.lookX * 1.3, ey = 42.5 + p.lookY * 1.0;
        double ry = std::max(0.9, 4.0 * open);
        cv.fill(intersect(roundRect(31, 36, 59, 49, 4.2), ellipse(ex, ey, 6.5, ry + 2.5)), hex(0x3FE0FF), 0.3f);
        cv.fill(ellipse(ex, ey, 4.0, ry), rgrad(ex - 1, ey - 1, 4.5, hex(0xE8FFFF), hex(0x2AC8F0)));
    }
    // Mouth: a speaker grille that opens or smiles.
    if (p.mouth == 2) {
        for (int i = -3; i <= 3; ++i) {
            double x = 45 + i * 2.6, y = 55.5 + 0.28 * i * i;
            cv.fill(circle(x, y, 1.2), hex(0x5FF0FF));
        }
    } else {
        double h = p.mouth == 1 ? 8.0 : 5.0;
        cv.fill(roundRect(35, 53, 55, 53 + h, 2), hex(0x0C141E));
        for (int i = 0; i < 4; ++i) {
            double x = 37.5 + i * 4.5;
            cv.fill(roundRect(x, 54.2, x + 2.4, 53 + h - 1.2, 0.8), p.mouth == 1 ? hex(0x5FF0FF) : hex(0x56647C));
        }
    }
}

void drawMurge(Canvas& cv, const Pose& p) {
    Col line = hex(0x3A1E0C), skin = hex(0xC98650);
    cv.head = false;
    cv.lit(ellipse(45, 92, 36, 21), hex(0xD87A5A), vgrad(72, 96, hex(0x8A3422), hex(0x3E140C)));
    cv.fill(capsule(27, 74, 36, 84, 2.2), hex(0x5A3A1A));
    cv.fill(capsule(63, 74, 54, 84, 2.2), hex(0x5A3A1A));
    cv.head = true;
    // Ears.
    for (double x : {23.5, 66.5}) {
        cv.fill(ellipse(x, 48, 5.0, 6.8), line);
        cv.fill(ellipse(x, 48, 4.0, 5.8), vgrad(42, 54, hex(0xD8966A), hex(0x9A5A30)));
    }
    Shape head = unite(ellipse(45, 46, 20, 19), ellipse(45, 58, 19.5, 12));
    cv.fill(grown(head, 1.2), line);
    cv.fill(head, radial(38, 38, 34, {{0, hex(0xF0B888)}, {0.5f, skin}, {1, hex(0x7A4220)}}));
    // A scruffy tuft of hair.
    for (int i = -2; i <= 2; ++i) {
        double x = 45 + i * 4.2;
        cv.fill(polygon({{x - 3.5, 31}, {x + i * 1.5, 21.5 + std::abs(i) * 1.5}, {x + 3.5, 31}}), hex(0x3A2414));
    }
    cv.fill(ellipse(45, 30.5, 14, 3.8), hex(0x3A2414));
    // Heavy angry brow.
    cv.fill(polygon({{27, 36.5}, {45, 41.5}, {63, 36.5}, {63, 41.5}, {45, 46.5}, {27, 41.5}}), hex(0x4A2A14));
    for (double cx : {37.5, 52.5}) {
        Pose q = p;
        drawEye(cv, cx, 46.5, 3.8, 2.6, 1.8, hex(0x8A2A10), q, skin, line);
    }
    cv.fill(polygon({{27, 36.5}, {45, 41.5}, {63, 36.5}, {63, 40.5}, {45, 45.2}, {27, 40.5}}), hex(0x4A2A14));
    // Big nose.
    cv.fill(ellipse(45, 53, 6.2, 5.0), line);
    cv.fill(ellipse(45, 52.8, 5.4, 4.3), rgrad(43, 51, 7, hex(0xE8A070), hex(0x9A5228)));
    cv.fill(ellipse(42.8, 55.3, 1.2, 0.8), hex(0x3A1E0C));
    cv.fill(ellipse(47.2, 55.3, 1.2, 0.8), hex(0x3A1E0C));
    // Mouth with tusks.
    if (p.mouth == 1) {
        cv.fill(ellipse(45, 64, 7.5, 4.5), line);
        cv.fill(ellipse(45, 64.3, 6.3, 3.4), hex(0x4A0A0A));
    } else if (p.mouth == 2) {
        Shape m = intersect(ellipse(45, 61, 10, 5.5), below(61));
        cv.fill(grown(m, 0.8), line);
        cv.fill(m, hex(0x4A0A0A));
    } else {
        Shape frown = intersect(subtract(ellipse(45, 67.5, 9, 5.2), ellipse(45, 68.8, 9.5, 5.2)), above(67));
        cv.fill(frown, line);
    }
    for (int side : {-1, 1}) {
        double x = 45 + side * 6.0;
        double baseY = p.mouth == 1 ? 66.5 : 66.0;
        Shape tusk = polygon({{x - 1.8, baseY}, {x + 1.8, baseY}, {x + side * 0.6, baseY - 6.5}});
        cv.fill(grown(tusk, 0.6), line);
        cv.fill(tusk, vgrad(baseY - 6.5, baseY, hex(0xFFFFF4), hex(0xD8CCA8)));
    }
}

void drawGenius(Canvas& cv, const Pose& p) {
    Col line = hex(0x3A2418), skin = hex(0xF0C8A0);
    cv.head = false;
    // Lab coat over a blue shirt with a red bow tie.
    cv.lit(polygon({{6, 82}, {20, 68}, {70, 68}, {84, 82}}), hex(0xFFFFFF), vgrad(68, 82, hex(0xE8EEF8), hex(0x9AA6BC)));
    cv.fill(polygon({{35, 68}, {45, 82}, {55, 68}}), hex(0x4A7AD8));
    cv.fill(polygon({{35, 68}, {41, 82}, {37, 82}, {31, 70}}), hex(0xC8D0E0));
    cv.fill(polygon({{55, 68}, {49, 82}, {53, 82}, {59, 70}}), hex(0xC8D0E0));
    cv.fill(polygon({{45, 71}, {38.5, 67.5}, {38.5, 74.5}}), hex(0xD82A2A));
    cv.fill(polygon({{45, 71}, {51.5, 67.5}, {51.5, 74.5}}), hex(0xD82A2A));
    cv.fill(circle(45, 71, 1.8), hex(0xA01818));
    cv.head = true;
    // Wild white hair around a bald crown.
    Shape hair = nothing();
    const double puffs[][3] = {{25, 44, 7}, {65, 44, 7}, {24, 34, 6.5}, {66, 34, 6.5}, {28, 26, 6},
                               {62, 26, 6},  {22, 53, 5}, {68, 53, 5},  {34, 21, 5},   {56, 21, 5}};
    for (auto& q : puffs) hair = unite(hair, circle(q[0], q[1], q[2]));
    cv.fill(grown(hair, 1.0), hex(0x6A7080));
    cv.fill(hair, radial(40, 26, 40, {{0, hex(0xFFFFFF)}, {1, hex(0xAEB4C4)}}));
    Shape head = unite(ellipse(45, 42, 17, 20), ellipse(45, 52, 13.5, 12));
    cv.fill(grown(head, 1.1), line);
    cv.fill(head, radial(40, 32, 34, {{0, hex(0xFFE6CC)}, {0.55f, skin}, {1, hex(0xB07850)}}));
    cv.fill(ellipse(39, 28, 5, 2.5), hex(0xFFFFFF), 0.45f);
    // Bushy brows.
    cv.fill(ellipse(38, 38.5, 5, 1.8), hex(0xF4F4F8));
    cv.fill(ellipse(52, 38.5, 5, 1.8), hex(0xF4F4F8));
    for (double cx : {38.0, 52.0}) {
        cv.fill(circle(cx, 44.5, 5.4), hex(0xCFEAFF), 0.55f);
        drawEye(cv, cx, 44.5, 3.0, 3.0, 1.9, hex(0x3A6A9A), p, skin, line);
        cv.fill(subtract(circle(cx, 44.5, 6.2), circle(cx, 44.5, 5.0)), hex(0x1E1E2A));
        cv.fill(intersect(circle(cx, 44.5, 5.0), polygon({{cx - 4, 41}, {cx - 1.5, 41}, {cx - 4.5, 45}})), hex(0xFFFFFF), 0.6f);
    }
    cv.fill(capsule(43.5, 44, 46.5, 44, 0.7), hex(0x1E1E2A));
    cv.fill(capsule(32, 43.5, 27, 42, 0.7), hex(0x1E1E2A));
    cv.fill(capsule(58, 43.5, 63, 42, 0.7), hex(0x1E1E2A));
    // Nose, mouth and a big moustache.
    cv.fill(ellipse(45, 51.5, 2.8, 3.4), hex(0xD89A70));
    Pose mp = p;
    drawMouth(cv, 45, 60.5, 5.5, mp, line, hex(0x5A1010));
    Shape stache = unite(rotated(ellipse(40, 56.5, 6, 2.6), 12, 40, 56.5), rotated(ellipse(50, 56.5, 6, 2.6), -12, 50, 56.5));
    cv.fill(grown(stache, 0.7), hex(0x8A90A0));
    cv.fill(stache, vgrad(54, 59, hex(0xFFFFFF), hex(0xC4C8D4)));
}

// ------------------------------------------------------------------ sheet

struct Character {
    const char* name;
    Col bgInner, bgOuter;
    void (*draw)(Canvas&, const Pose&);
};

const Character kCharacters[6] = {
    {"SOLO", hex(0x2E3A5C), hex(0x0A0E1C), drawSolo},
    {"ZOBBO", hex(0x2C6A5A), hex(0x081A18), drawZobbo},
    {"KWIMP", hex(0x5A3480), hex(0x140A22), drawKwimp},
    {"TOLV", hex(0x24508A), hex(0x081428), drawTolv},
    {"MURGE", hex(0x7A4420), hex(0x1E0E06), drawMurge},
    {"GENIUS", hex(0x1E5A7A), hex(0x06141E), drawGenius},
};

Col gradeGrey(Col c) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    l = std::clamp((l - 0.5f) * 1.08f + 0.5f, 0.0f, 1.0f);
    return {l * 0.97f, l * 0.99f, std::min(1.0f, l * 1.05f), c.a};
}

Col gradeWarm(Col c) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    static const Paint sepia = linear(0, 0, 1, 0,
                                      {{0, hex(0x120600)}, {0.45f, hex(0xA85A22)}, {0.8f, hex(0xF4BC74)}, {1, hex(0xFFF6E0)}});
    Col s = sepia(l, 0);
    Col m = mix(c, s, 0.55f);
    return {m.r, m.g, m.b, c.a};
}

void drawArrow(Image& img, int ox, int oy, bool left, bool bright) {
    double tip = left ? 4 : 86, back = left ? 18 : 72;
    Shape a = polygon({{ox + tip, oy + 93.0}, {ox + back, oy + 85.0}, {ox + back, oy + 101.0}});
    Box box{double(ox), double(oy + 82), double(ox + kCellW), double(oy + kCellH)};
    Mask m = rasterize(a, box, 5);
    if (bright) {
        paintMask(img, blur(m, 1.5f, 3), hex(0xFFC020), 0.55f);
        paintMask(img, rasterize(grown(a, 1.0), box, 5), hex(0x4A2E00));
        paintMask(img, m, vgrad(oy + 85, oy + 101, hex(0xFFF6B0), hex(0xFFA800)));
    } else {
        paintMask(img, rasterize(grown(a, 1.0), box, 5), hex(0x1E1A14));
        paintMask(img, m, vgrad(oy + 85, oy + 101, hex(0x6E6248), hex(0x463A24)));
    }
}

void drawCell(Image& sheet, int level, int face) {
    const Character& ch = kCharacters[level];
    const Pose& pose = kPoses[face];
    int ox = level * kCellW, oy = face * kCellH;

    Image port(kCellW, kCellH);
    Canvas cv{port, pose.tilt};
    cv.head = false;
    cv.fill(roundRect(kBoxX0, kBoxY0, kBoxX1, kBoxY1, 6), rgrad(45, 42, 48, ch.bgInner, ch.bgOuter));
    ch.draw(cv, pose);
    for (int y = int(kBoxY0); y < int(kBoxY1); ++y)
        for (int x = int(kBoxX0); x < int(kBoxX1); ++x) {
            Col& c = port.at(x, y);
            c = face == 0 ? gradeGrey(c) : gradeWarm(c);
            sheet.at(ox + x, oy + y) = c;
        }

    Box cell{double(ox), double(oy), double(ox + kCellW), double(oy + kCellH)};
    // Frame around the picture.
    Shape ring = subtract(roundRect(ox + kBoxX0 - 2, oy + kBoxY0 - 2, ox + kBoxX1 + 2, oy + kBoxY1 + 2, 8),
                          roundRect(ox + kBoxX0, oy + kBoxY0, ox + kBoxX1, oy + kBoxY1, 6));
    Col frameTop = face == 0 ? hex(0xC4D2F0) : hex(0xFFD9A0);
    Col frameBottom = face == 0 ? hex(0x3A4A78) : hex(0x7A4418);
    fillShape(sheet, ring, cell, vgrad(oy + kBoxY0 - 2, oy + kBoxY1 + 2, frameTop, frameBottom), 5);

    // Strength: five star places, as many lit as the level.
    for (int k = 0; k < 5; ++k) {
        double cx = ox + 13 + 16 * k, cy = oy + 8;
        if (k < level) {
            Mask m = rasterize(star(cx, cy, 6.6, 2.8), cell, 5);
            paintMask(sheet, blur(m, 1.2f, 2), hex(0xFFC030), 0.5f);
            paintMask(sheet, m, vgrad(cy - 6, cy + 5, hex(0xFFF6B8), hex(0xF0A000)));
        } else {
            fillShape(sheet, star(cx, cy, 6.6, 2.8), cell, hex(0x4A5268), 5);
            fillShape(sheet, star(cx, cy + 0.3, 5.0, 1.9), cell, hex(0x161A24), 5);
        }
    }

    // Name between the level arrows.
    const Font& f = fontFile("DejaVuSansCondensed-Bold.ttf");
    double px = 11.5;
    Mask name = f.textCentered(ch.name, px, ox + 45, oy + 93 + f.capHeight(px) / 2, 0.3);
    paintMask(sheet, shifted(name, 1, 1), hex(0x000000), 0.9f);
    paintMask(sheet, name, face == 0 ? vgrad(oy + 88, oy + 98, hex(0xFFFFFF), hex(0xB8C4E0))
                                     : vgrad(oy + 88, oy + 98, hex(0xFFF4DC), hex(0xF0B470)));
    drawArrow(sheet, ox, oy, true, face == 0);
    drawArrow(sheet, ox, oy, false, face == 0);
}

}  // namespace

std::vector<Sheet> portraitSheets() {
    Image sheet(540, 424);
    for (int level = 0; level < 6; ++level)
        for (int face = 0; face < 4; ++face) drawCell(sheet, level, face);
    return {{"players.png", std::move(sheet)}};
}

}  // namespace art

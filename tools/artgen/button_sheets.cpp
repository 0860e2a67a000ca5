// The 32 x 32 game buttons in their active and inactive looks, the two
// sound toggles, and the time bar.
#include <cmath>

#include "sheets.hpp"

namespace art {

namespace {

struct ButtonLook {
    Col top, bottom, rim, icon, iconShadow;
    bool gloss;
};

const ButtonLook kGreen{hex(0x6CF07A), hex(0x178A2A), hex(0x0A3E12), hex(0xFFFFFF), hex(0x0A4214), true};
const ButtonLook kRed{hex(0xFF7A68), hex(0xB81C1C), hex(0x4E0A0A), hex(0xFFFFFF), hex(0x560C0C), true};
const ButtonLook kAmber{hex(0xFFD666), hex(0xC57A06), hex(0x573300), hex(0xFFFFFF), hex(0x613A00), true};
const ButtonLook kBlue{hex(0x8CB2FF), hex(0x2A4CB0), hex(0x101E4E), hex(0xFFFFFF), hex(0x0E1A48), true};
const ButtonLook kCyan{hex(0x7FEAFF), hex(0x1476B4), hex(0x07304E), hex(0xFFFFFF), hex(0x063050), true};
const ButtonLook kOff{hex(0x4A5060), hex(0x262A34), hex(0x14161C), hex(0x7C8396), hex(0x101218), false};

const Box kCell{0, 0, 32, 32};

Image button(const ButtonLook& look, const Shape& icon) {
    Image img(32, 32);
    fillShape(img, roundRect(0.5, 0.5, 31.5, 31.5, 8.5), kCell, look.rim);
    fillShape(img, roundRect(1.5, 1.5, 30.5, 30.5, 7.5), kCell,
              linear(0, 1.5, 0, 30.5, {{0, look.top}, {1, look.bottom}}));
    if (look.gloss) {
        fillShape(img, intersect(roundRect(2.5, 2.5, 29.5, 29.5, 6.5), ellipse(16, 6, 17, 10.5)), kCell,
                  linear(0, 2, 0, 16, {{0, hex(0xFFFFFF, 0.55f)}, {1, hex(0xFFFFFF, 0.04f)}}));
        // A soft rim light along the lower edge makes the face read as a pillow.
        fillShape(img, subtract(roundRect(1.5, 1.5, 30.5, 30.5, 7.5), roundRect(1.5, 0.5, 30.5, 29.2, 7.5)),
                  kCell, shade(look.top, 1.0f), 4);
    }
    Mask m = rasterize(icon, kCell, 6);
    paintMask(img, blur(shifted(m, 1, 1), 1.0f, 2), look.iconShadow, 0.8f);
    paintMask(img, m, look.icon);
    return img;
}

Shape playIcon() { return polygon({{12, 8.5}, {12, 23.5}, {24, 16}}); }
Shape stopIcon() { return roundRect(9.5, 9.5, 22.5, 22.5, 2.2); }
Shape pauseIcon() { return unite(roundRect(9.5, 8.5, 14.2, 23.5, 1.4), roundRect(17.8, 8.5, 22.5, 23.5, 1.4)); }

Shape gearIcon() {
    const double c = 16;
    Shape g = circle(c, c, 6.6);
    for (int k = 0; k < 8; ++k) g = unite(g, rotated(roundRect(c - 2.0, c - 10.2, c + 2.0, c - 4.0, 0.9), 45.0 * k, c, c));
    return subtract(g, circle(c, c, 2.8));
}

Shape speakerBody() {
    return unite(roundRect(6.5, 12.5, 11, 19.5, 1.0), polygon({{10, 12.5}, {16.5, 7.5}, {16.5, 24.5}, {10, 19.5}}));
}

Shape arc(double cx, double cy, double r0, double r1, double maxDeg) {
    double t = std::tan(maxDeg * 3.14159265358979 / 180.0);
    return [=](double x, double y) {
        double dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
        return d2 >= r0 * r0 && d2 <= r1 * r1 && dx > 0 && std::abs(dy) <= dx * t;
    };
}

Shape speakerOn() {
    return unite(speakerBody(), unite(arc(16.5, 16, 3.2, 5.0, 48), arc(16.5, 16, 7.0, 8.8, 48)));
}

Shape crossAt(double cx, double cy, double r) {
    return unite(capsule(cx - r, cy - r, cx + r, cy + r, 1.25), capsule(cx - r, cy + r, cx + r, cy - r, 1.25));
}

Shape speakerOff() { return unite(speakerBody(), crossAt(22.5, 16, 3.2)); }

Shape noteIcon() {
    Shape heads = unite(rotated(ellipse(11, 22.5, 3.6, 2.7), -22, 11, 22.5), rotated(ellipse(21.5, 20.5, 3.6, 2.7), -22, 21.5, 20.5));
    Shape stems = unite(roundRect(13.3, 9.5, 15.0, 22, 0.5), roundRect(23.8, 7.5, 25.5, 20, 0.5));
    Shape beam = polygon({{13.3, 9.0}, {25.5, 6.5}, {25.5, 10.2}, {13.3, 12.7}});
    return unite(heads, unite(stems, beam));
}

Shape noteOff() { return unite(noteIcon(), crossAt(8.5, 9.5, 3.0)); }

Image timeBar() {
    Image img(180, 24);
    // Squeezed to the seconds left, so the look must not rely on detail along x.
    Paint hue = linear(0, 0, 180, 0, {{0, hex(0x1C4FD0)}, {0.55f, hex(0x22A6F0)}, {1, hex(0x7CF4FF)}});
    for (int y = 0; y < 24; ++y) {
        float t = (y + 0.5f) / 24.0f;
        // Tube profile: dark rims, a bright band high up, a body that darkens downwards.
        float k;
        if (t < 0.08f) k = 0.55f;
        else if (t < 0.30f) k = 1.25f - (t - 0.08f) * 1.2f;
        else k = 1.0f - (t - 0.30f) * 0.75f;
        if (t > 0.92f) k = 0.42f;
        for (int x = 0; x < 180; ++x) {
            Col c = hue(x + 0.5, y + 0.5);
            Col lit = k > 1.0f ? mix(c, hex(0xFFFFFF), (k - 1.0f) * 1.6f) : shade(c, k);
            img.set(x, y, lit);
        }
    }
    return img;
}

}  // namespace

std::vector<Sheet> buttonSheets() {
    return {
        {"b_go.png", button(kGreen, playIcon())},
        {"go_d.png", button(kOff, playIcon())},
        {"b_stop.png", button(kRed, stopIcon())},
        {"stop_d.png", button(kOff, stopIcon())},
        {"b_pause.png", button(kAmber, pauseIcon())},
        {"pause_d.png", button(kOff, pauseIcon())},
        {"Image5.png", button(kBlue, gearIcon())},
        {"Image6.png", button(kOff, gearIcon())},
        {"won.png", button(kCyan, speakerOn())},
        {"woff.png", button(kOff, speakerOff())},
        {"non.png", button(kCyan, noteIcon())},
        {"noff.png", button(kOff, noteOff())},
        {"time2.png", timeBar()},
    };
}

}  // namespace art

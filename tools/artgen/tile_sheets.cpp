// Letter dice and letter tiles: the big dice in their three looks, the
// darkened dice, the small tiles of the small board and records, and the
// letters of the word line.
#include <algorithm>
#include <cmath>
#include <string>

#include "sheets.hpp"

namespace art {

int letterValue(char c) {
    static const int kValues[26] = {1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3, 1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};
    return (c >= 'A' && c <= 'Z') ? kValues[c - 'A'] : 0;
}

void drawTile(Image& img, int x, int y, int size, const TileStyle& st, char letter, bool withValue) {
    const double s = size / 64.0;   // all measures are designed for the 64-pixel die
    const double inset = std::max(1.0, 2.0 * s);
    const double bx0 = x + inset, by0 = y + inset, bx1 = x + size - inset, by1 = y + size - inset;
    const double radius = std::max(2.5, 11.0 * s);
    const double bevel = std::max(1.0, 3.5 * s);
    Box cell{double(x), double(y), double(x + size), double(y + size)};

    // Body: a diagonal light-to-dark rim that reads as a bevel around the face.
    fillShape(img, roundRect(bx0, by0, bx1, by1, radius), cell,
              linear(bx0, by0, bx1, by1, {{0, st.rimLight}, {0.5f, mix(st.rimLight, st.rimDark, 0.45f)}, {1, st.rimDark}}));
    // Face, a little domed.
    double fx0 = bx0 + bevel, fy0 = by0 + bevel, fx1 = bx1 - bevel, fy1 = by1 - bevel;
    Paint face = linear(0, fy0, 0, fy1, {{0, st.faceTop}, {1, st.faceBottom}});
    fillShape(img, roundRect(fx0, fy0, fx1, fy1, std::max(1.5, radius - bevel)), cell, face);
    if (size >= 32) {
        Paint sheen = radial(fx0 + (fx1 - fx0) * 0.3, fy0 + (fy1 - fy0) * 0.22, (fx1 - fx0) * 0.75,
                             {{0, hex(0xFFFFFF, 0.32f)}, {1, hex(0xFFFFFF, 0.0f)}});
        fillShape(img, roundRect(fx0, fy0, fx1, fy1, std::max(1.5, radius - bevel)), cell, sheen);
    }

    const Font& f = fontFile("DejaVuSans-Bold.ttf");
    // Value in the lower right corner, then the letter centred on the face by
    // its ink width and the cap height, nudged up-left where a tail (Q) would
    // touch the value.
    Mask vm;
    if (withValue) {
        std::string v = std::to_string(letterValue(letter));
        double vpx = 12.0 * s;
        double track = v.size() > 1 ? -0.6 : 0.0;
        double w = f.width(v, vpx, track);
        vm = f.text(v, vpx, fx1 - 1.5 * s - w, fy1 - 2.0 * s, track);
    }
    double px = size >= 64 ? 37.0 : size >= 32 ? 21.0 : 12.5;
    double cap = f.capHeight(px);
    double cx = (fx0 + fx1) / 2, cy = (fy0 + fy1) / 2 - (withValue ? 3.0 * s : 0.0);
    Mask m = f.textCentered(std::string(1, letter), px, cx, cy + cap / 2);
    Box ink = bounds(m, 0.3f);
    m = shifted(m, int(std::lround(cx - (ink.x0 + ink.x1) / 2)), 0);
    if (withValue) {
        Mask room = dilate(vm, 1.5f);
        for (int step = 0; step < 6; ++step) {
            bool touches = false;
            for (int y = room.y0; y < room.y0 + room.h && !touches; ++y)
                for (int x = room.x0; x < room.x0 + room.w; ++x)
                    if (room.at(x, y) > 0.2f && m.at(x, y) > 0.2f) {
                        touches = true;
                        break;
                    }
            if (!touches) break;
            m = shifted(m, -1, step % 2 ? -1 : 0);
        }
    }
    if (st.raisedLetter) {
        paintMask(img, shifted(m, 1, 1), st.letterShade, size >= 32 ? 0.85f : 0.6f);
        paintMask(img, m, st.letter);
    } else {
        if (size >= 32) paintMask(img, shifted(m, 0, 1), st.letterShade, 0.75f);
        paintMask(img, m, st.letter);
    }
    if (withValue) paintMask(img, vm, st.value);
}

namespace {

// Looks of the dice rows and tiles.
const TileStyle kLit{hex(0xFFFFFF), hex(0xCDD5E6), hex(0xFFFFFF), hex(0x7C87A2), hex(0x18214A), hex(0xFFFFFF),
                     hex(0x3C4A78), false};
const TileStyle kNormal{hex(0x8EA3D0), hex(0x55689A), hex(0xC3D1F2), hex(0x222E52), hex(0xFFFFFF), hex(0x141C38),
                        hex(0xDDE6FF), true};
const TileStyle kPicked{hex(0xFFE890), hex(0xE09A18), hex(0xFFF6CC), hex(0x7A4A06), hex(0x3E2300), hex(0xFFF3C0),
                        hex(0x5E3A00), false};

const TileStyle kSmallWhite{hex(0xFFFFFF), hex(0xC7CEDD), hex(0xFFFFFF), hex(0x6E7894), hex(0x141C40), hex(0xFFFFFF),
                            hex(0), false};
const TileStyle kSmallGrey{hex(0x737C92), hex(0x4C5468), hex(0x9AA3BA), hex(0x2A3040), hex(0xF0F3FA), hex(0x161A24),
                           hex(0), true};
const TileStyle kSmallGold{hex(0xFFE68A), hex(0xDD9A1A), hex(0xFFF3C4), hex(0x7A4A06), hex(0x3A2000), hex(0xFFF0B0),
                           hex(0), false};
const TileStyle kSmallGreen{hex(0x8CFF9C), hex(0x22B044), hex(0xC8FFD0), hex(0x0C5A20), hex(0x06300F), hex(0xC8FFD0),
                            hex(0), false};
const TileStyle kSmallDark{hex(0x2C3142), hex(0x1D212D), hex(0x3A4054), hex(0x12141B), hex(0x5A6278), hex(0x0A0C10),
                           hex(0), true};

Image darkened(const Image& src) {
    Image out = src;
    for (Col& c : out.px) {
        Col d = shade(saturate(c, 0.7f), 0.48f);
        c = {d.r, d.g, d.b, c.a};
    }
    return out;
}

}  // namespace

const TileStyle& diceStyle(int row) {
    static const TileStyle* rows[3] = {&kLit, &kNormal, &kPicked};
    return *rows[std::clamp(row, 0, 2)];
}

std::vector<Sheet> tileSheets() {
    Image dice(1664, 192);
    const TileStyle* rows[3] = {&kLit, &kNormal, &kPicked};
    for (int r = 0; r < 3; ++r)
        for (int l = 0; l < 26; ++l) drawTile(dice, l * 64, r * 64, 64, *rows[r], char('A' + l), true);

    Image small(416, 80);
    const TileStyle* smallRows[5] = {&kSmallWhite, &kSmallGrey, &kSmallGold, &kSmallGreen, &kSmallDark};
    for (int r = 0; r < 5; ++r)
        for (int l = 0; l < 26; ++l) drawTile(small, l * 16, r * 16, 16, *smallRows[r], char('A' + l), false);

    Image little(832, 32);
    for (int l = 0; l < 26; ++l) drawTile(little, l * 32, 0, 32, kPicked, char('A' + l), false);

    Image dark = darkened(dice);
    return {
        {"Image1.png", std::move(dice)},
        {"dark.png", std::move(dark)},
        {"cpufound.png", std::move(small)},
        {"little.png", std::move(little)},
    };
}

}  // namespace art

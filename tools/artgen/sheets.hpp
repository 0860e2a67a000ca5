// Builders of the game's sprite sheets, one function per picture.
#pragma once

#include <string>
#include <vector>

#include "raster.hpp"

namespace art {

struct Sheet {
    std::string file;
    Image image;
};

// Letter values of the word scoring, A..Z.
int letterValue(char c);

// Segment displays shared by the banner font and the counters.
void drawSevenSegment(Image& img, int cellX, int cellY, int digit, Col lit, Col unlit, Col glow);

// A bevelled letter tile; `size` is the cell edge (64 dice, 32 word line, 16 small tiles).
struct TileStyle {
    Col faceTop, faceBottom, rimLight, rimDark, letter, letterShade, value;
    bool raisedLetter;   // light letter with a drop shadow, else an engraved dark letter
};
void drawTile(Image& img, int x, int y, int size, const TileStyle& st, char letter, bool withValue);
const TileStyle& diceStyle(int row);   // 0 lit, 1 normal, 2 picked

std::vector<Sheet> textSheets();      // font, fontbmp, Image4, littlenos, scorefont, bonus
std::vector<Sheet> tileSheets();      // Image1, dark, cpufound, little
std::vector<Sheet> buttonSheets();    // the 32 x 32 buttons and the time bar
std::vector<Sheet> portraitSheets();  // players
std::vector<Sheet> backgroundSheets(); // Image3

}  // namespace art

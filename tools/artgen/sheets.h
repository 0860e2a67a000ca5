// Builders of the game's sprite sheets, one function per picture.
#pragma once

#include <string>
#include <vector>

#include "raster.h"

namespace art {

struct TSheet {
  std::string File;
  TImage Image;
  bool Alpha = false;  // saved with its transparency, not composited over black
};

// The hicolor sizes of the program's icon, in pixels.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// Segment displays shared by the banner font and the counters.
void DrawSevenSegment(TImage& img, int cellX, int cellY, int digit, TCol lit, TCol unlit, TCol glow);

// A bevelled letter tile; `size` is the cell edge (64 dice, 32 word line, 16 small tiles).
struct TTileStyle {
  TCol FaceTop, FaceBottom, RimLight, RimDark, Letter, LetterShade, Value;
  bool RaisedLetter;  // light letter with a drop shadow, else an engraved dark letter
};
void DrawTile(TImage& img, int x, int y, int size, const TTileStyle& st, char letter, bool withValue);
const TTileStyle& DiceStyle(int row);  // 0 lit, 1 normal, 2 picked

std::vector<TSheet> TextSheets();        // font, fontbmp, Image4, littlenos, scorefont, bonus
std::vector<TSheet> TileSheets();        // Image1, dark, cpufound, little
std::vector<TSheet> ButtonSheets();      // the 32 x 32 buttons and the time bar
std::vector<TSheet> PortraitSheets();    // players
std::vector<TSheet> BackgroundSheets();  // Image3
std::vector<TSheet> IconSheets();        // icons/<size>.png, with transparency

}  // namespace art

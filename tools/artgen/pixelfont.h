// The hand-drawn 5 x 7 pixel font of the message panel and the portrait captions.
#pragma once

namespace art {

struct TPixelGlyph {
  bool Bits[8][5];  // row 7 holds descenders
};

TPixelGlyph PixelGlyph(char c);  // printable ASCII only

}  // namespace art

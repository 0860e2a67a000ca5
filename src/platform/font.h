#pragma once
// TrueType text for the window's controls. The face names of the classic desktop fonts map onto Debian's
// font packages, so the controls keep their look without the original fonts.
#include <string>

#include "platform/picture.h"

struct TFont {
  std::string Name = "MS Sans Serif";  // face name as the window asks for it
  int Size = 11;                       // character height in pixels
  uint32_t Colour = 0xFFFFFF;
  bool Bold = false;
  bool Underline = false;
  bool operator==(const TFont&) const = default;
};

// The font file a face name stands for.
std::string FontFileFor(const std::string& faceName, bool bold);

// Measures and draws one line of text. Drawing blends the glyphs' coverage over what is in `target`.
int TextWidth(const TFont& font, const std::string& text);
int TextHeight(const TFont& font);
void DrawText(TPicture& target, int x, int y, const TFont& font, const std::string& text, const TRect& clip);

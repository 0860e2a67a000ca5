// The Latin letters' spellings on the dice.
#include "rules/letters.h"

namespace {

// U+00C0..U+00FF, Latin-1 Supplement letters (x and division sign have none).
constexpr const char* kLatin1[64] = {
    "A", "A", "A", "A", "A", "A", "AE", "C",     "E", "E", "E", "E", "I", "I", "I",  "I",   // C0
    "D", "N", "O", "O", "O", "O", "O",  nullptr, "O", "U", "U", "U", "U", "Y", "TH", "SS",  // D0
    "A", "A", "A", "A", "A", "A", "AE", "C",     "E", "E", "E", "E", "I", "I", "I",  "I",   // E0
    "D", "N", "O", "O", "O", "O", "O",  nullptr, "O", "U", "U", "U", "U", "Y", "TH", "Y",   // F0
};

// U+0100..U+017F, Latin Extended-A.
constexpr const char* kLatinExtA[128] = {
    "A", "A", "A",  "A",  "A", "A", "C", "C", "C", "C", "C", "C", "C", "C", "D", "D",  // 0100
    "D", "D", "E",  "E",  "E", "E", "E", "E", "E", "E", "E", "E", "G", "G", "G", "G",  // 0110
    "G", "G", "G",  "G",  "H", "H", "H", "H", "I", "I", "I", "I", "I", "I", "I", "I",  // 0120
    "I", "I", "IJ", "IJ", "J", "J", "K", "K", "K", "L", "L", "L", "L", "L", "L", "L",  // 0130
    "L", "L", "L",  "N",  "N", "N", "N", "N", "N", "N", "N", "N", "O", "O", "O", "O",  // 0140
    "O", "O", "OE", "OE", "R", "R", "R", "R", "R", "R", "S", "S", "S", "S", "S", "S",  // 0150
    "S", "S", "T",  "T",  "T", "T", "T", "T", "U", "U", "U", "U", "U", "U", "U", "U",  // 0160
    "U", "U", "U",  "U",  "W", "W", "Y", "Y", "Y", "Z", "Z", "Z", "Z", "Z", "Z", "S",  // 0170
};

// Capitals and small letters alternate, but unpaired letters shift the pattern: capitals are even
// up to U+0137, odd from U+0139, even from U+014A and odd again from U+0179. So U+0141 is a
// capital and U+0142 its small form. Expects a letter within U+0100 .. U+017F.
bool LatinExtAUpper(char32_t c) {
  if (c <= 0x137) return c % 2 == 0;
  if (c == 0x138) return false;  // kra
  if (c <= 0x148) return c % 2 == 1;
  if (c == 0x149) return false;  // n preceded by apostrophe
  if (c <= 0x177) return c % 2 == 0;
  if (c == 0x178) return true;  // Y with diaeresis
  if (c <= 0x17E) return c % 2 == 1;
  return false;  // long s
}

}  // namespace

// Each table is indexed from its block's first letter: U+00E9 is entry 41, "E". Plain A-Z lie
// below both blocks and give null.
const char* LatinSpelling(char32_t c) {
  if (c >= 0xC0 && c <= 0xFF) return kLatin1[c - 0xC0];
  if (c >= 0x100 && c <= 0x17F) return kLatinExtA[c - 0x100];
  return nullptr;
}

bool LatinUpper(char32_t c) {
  // The small letters of this block start at U+00DF, the sharp s.
  if (c >= 0xC0 && c <= 0xFF) return c <= 0xDE;
  if (c >= 0x100 && c <= 0x17F) return LatinExtAUpper(c);
  return false;
}

// Names are compared exactly, in small letters. Any other language leaves both flags off, and
// TwoDiceSpelling then returns null throughout.
TLetterRule LetterRuleFor(std::string_view language) {
  TLetterRule rule;
  rule.TwoLetterUmlauts = language == "german";
  rule.NordicLetters = language == "danish" || language == "norwegian";
  return rule;
}

// Null means only that the rule has no special spelling, not that the letter has none: U+00D6 is
// OE under german, while LatinSpelling gives O.
const char* TwoDiceSpelling(const TLetterRule& rule, char32_t c) {
  if (rule.NordicLetters) {
    if (c == 0xC5 || c == 0xE5) return "AA";  // Å
    if (c == 0xD8 || c == 0xF8) return "OE";  // Ø
  }
  if (rule.TwoLetterUmlauts) {
    if (c == 0xC4 || c == 0xE4) return "AE";
    if (c == 0xD6 || c == 0xF6) return "OE";
    if (c == 0xDC || c == 0xFC) return "UE";
  }
  return nullptr;
}

#pragma once
// The Latin letters as the dice spell them: each accented letter without its accent, and the letters a
// language writes with two dice. One table serves the building of the word lists and the typing of words,
// so a typed letter always spells what the lists made of it.
#include <string_view>

// The A-Z spelling of a letter of Latin-1 (U+00C0..U+00FF) or Latin Extended-A (U+0100..U+017F) with its
// marks dropped ("E" for é, "AE" for æ, "SS" for ß); null outside them and for the two signs among them.
const char* LatinSpelling(char32_t c);
// Whether such a letter is a capital.
bool LatinUpper(char32_t c);

// The letters a language spells with two dice where the others drop the marks.
struct TLetterRule {
  bool TwoLetterUmlauts = false;  // German: Ä Ö Ü as AE OE UE
  bool NordicLetters = false;     // Danish and Norwegian: Å Ø as AA OE (Æ is AE in every language)
};
TLetterRule LetterRuleFor(std::string_view language);
// The two-dice spelling the rule gives a letter, in either case; null when it gives none.
const char* TwoDiceSpelling(const TLetterRule& rule, char32_t c);

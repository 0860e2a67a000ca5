// Folding of accented Latin, Greek and kana spellings to the 26 plain capitals
// the dice carry. The tables are our own: no locale or Unicode library decides
// what a word becomes, so every machine builds the same lists. The Latin
// letters' table and each language's two-letter spellings are the game's own
// (rules/letters.h), which typing a word on the board uses as well.
#include "glimmo_dict.h"

#include <string>
#include <vector>

#include "rules/letters.h"

namespace glimmo::dict {

namespace {

struct TLetter {
  const char* Latin;  // upper-case A-Z spelling; nullptr when unknown
  bool Upper;
  TScript Script;
};

constexpr TLetter kNone{nullptr, false, TScript::Any};

// Greek lower case U+03B1..U+03C9 (final sigma at U+03C2).
constexpr const char* kGreek[25] = {
    "A", "V", "G", "D", "E", "Z", "I", "TH", "I", "K",  "L",  "M", "N",
    "X", "O", "P", "R", "S", "S", "T", "Y",  "F", "CH", "PS", "O",
};

TLetter GreekLetter(char32_t c) {
  switch (c) {  // letters with tonos or dialytika
    case 0x386: return {"A", true, TScript::Greek};
    case 0x388: return {"E", true, TScript::Greek};
    case 0x389: return {"I", true, TScript::Greek};
    case 0x38A: return {"I", true, TScript::Greek};
    case 0x38C: return {"O", true, TScript::Greek};
    case 0x38E: return {"Y", true, TScript::Greek};
    case 0x38F: return {"O", true, TScript::Greek};
    case 0x390: return {"I", false, TScript::Greek};
    case 0x3AA: return {"I", true, TScript::Greek};
    case 0x3AB: return {"Y", true, TScript::Greek};
    case 0x3AC: return {"A", false, TScript::Greek};
    case 0x3AD: return {"E", false, TScript::Greek};
    case 0x3AE: return {"I", false, TScript::Greek};
    case 0x3AF: return {"I", false, TScript::Greek};
    case 0x3B0: return {"Y", false, TScript::Greek};
    case 0x3CA: return {"I", false, TScript::Greek};
    case 0x3CB: return {"Y", false, TScript::Greek};
    case 0x3CC: return {"O", false, TScript::Greek};
    case 0x3CD: return {"Y", false, TScript::Greek};
    case 0x3CE: return {"O", false, TScript::Greek};
    default: break;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return {kGreek[c - 0x391], true, TScript::Greek};
  if (c >= 0x3B1 && c <= 0x3C9) return {kGreek[c - 0x3B1], false, TScript::Greek};
  return kNone;
}

TLetter LookUpLetter(char32_t c) {
  if (c >= 'A' && c <= 'Z') {
    static constexpr const char* kAscii[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                               "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    return {kAscii[c - 'A'], true, TScript::Latin};
  }
  if (c >= 'a' && c <= 'z') {
    TLetter l = LookUpLetter(c - 'a' + 'A');
    l.Upper = false;
    return l;
  }
  if (c >= 0xC0 && c <= 0x17F) {
    const char* s = LatinSpelling(c);
    if (!s) return kNone;
    return {s, LatinUpper(c), TScript::Latin};
  }
  switch (c) {                                       // the Latin Extended-B and -Additional letters in use in Europe
    case 0x18F: return {"E", true, TScript::Latin};  // schwa
    case 0x259: return {"E", false, TScript::Latin};
    case 0x192: return {"F", false, TScript::Latin};  // f with hook
    case 0x218: return {"S", true, TScript::Latin};   // S with comma below
    case 0x219: return {"S", false, TScript::Latin};
    case 0x21A: return {"T", true, TScript::Latin};  // T with comma below
    case 0x21B: return {"T", false, TScript::Latin};
    case 0x1E9E: return {"SS", true, TScript::Latin};  // capital sharp s
    default: break;
  }
  if (c >= 0x1CD && c <= 0x1DC) {  // vowels with caron
    static constexpr const char* kCaron[16] = {"A", "A", "I", "I", "O", "O", "U", "U",
                                               "U", "U", "U", "U", "U", "U", "U", "U"};
    return {kCaron[c - 0x1CD], c % 2 == 1, TScript::Latin};
  }
  if (c >= 0x386 && c <= 0x3CE) return GreekLetter(c);
  return kNone;
}

bool IsCombiningMark(char32_t c) { return c >= 0x300 && c <= 0x36F; }

// Kana to Hepburn-style romaji. Small kana are lower case in the table: they
// combine with the syllable before them.
constexpr const char* kHiragana[0x3096 - 0x3041 + 1] = {
    "a",  "A",  "i",   "I",  "u",  "U",   "e",  "E",  "o",  "O",               // 3041 small a .. o
    "KA", "GA", "KI",  "GI", "KU", "GU",  "KE", "GE", "KO", "GO",              // 304B ka .. go
    "SA", "ZA", "SHI", "JI", "SU", "ZU",  "SE", "ZE", "SO", "ZO",              // 3055 sa .. zo
    "TA", "DA", "CHI", "JI", "q",  "TSU", "ZU", "TE", "DE", "TO", "DO",        // 305F ta .. do
    "NA", "NI", "NU",  "NE", "NO",                                             // 306A na .. no
    "HA", "BA", "PA",  "HI", "BI", "PI",  "FU", "BU", "PU", "HE", "BE", "PE",  // 306F ha .. pe
    "HO", "BO", "PO",                                                          // 307B ho .. po
    "MA", "MI", "MU",  "ME", "MO",                                             // 307E ma .. mo
    "ya", "YA", "yu",  "YU", "yo", "YO",                                       // 3083 small ya .. yo
    "RA", "RI", "RU",  "RE", "RO",                                             // 3089 ra .. ro
    "wa", "WA", "I",   "E",  "O",  "N",   "VU", "KA", "KE",                    // 308E small wa .. small ke
};

constexpr char32_t kLongVowelMark = 0x30FC;

bool IsKana(char32_t c) { return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30F6) || c == kLongVowelMark; }

bool IsVowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }

// Appends one kana to the syllables built so far. Returns false for a kana
// that cannot follow what came before (such an entry is dropped).
bool AddKana(char32_t c, std::vector<std::string>& syllables, bool& doubleNext) {
  if (c == kLongVowelMark) {  // lengthens the vowel before it
    if (syllables.empty() || !IsVowel(syllables.back().back())) return false;
    syllables.push_back(std::string(1, syllables.back().back()));
    return true;
  }
  if (c >= 0x30A1) c -= 0x60;  // katakana to hiragana
  std::string kana = kHiragana[c - 0x3041];
  if (kana == "q") {  // small tsu: the next consonant is doubled
    doubleNext = true;
    return true;
  }
  if (kana[0] >= 'a' && kana[0] <= 'z') {
    for (char& ch : kana) ch = static_cast<char>(ch - 'a' + 'A');
    std::string* prev = syllables.empty() ? nullptr : &syllables.back();
    if (kana.size() == 2 && kana[0] == 'Y' && prev && prev->size() >= 2 && prev->back() == 'I') {
      // kiya -> KYA, shiya -> SHA, chiya -> CHA, jiya -> JA
      prev->pop_back();
      bool palatal = prev->back() == 'J' || (prev->size() >= 2 && prev->back() == 'H' &&
                                             ((*prev)[prev->size() - 2] == 'S' || (*prev)[prev->size() - 2] == 'C'));
      *prev += palatal ? kana.substr(1) : kana;
      return true;
    }
    if (kana.size() == 1 && prev && prev->size() >= 2 && IsVowel(prev->back())) {
      // fu + small a -> FA, te + small i -> TI
      prev->back() = kana[0];
      return true;
    }
    if (kana.size() == 1 && prev && *prev == "U") {  // u + small i -> WI
      *prev = "W" + kana;
      return true;
    }
  }
  if (doubleNext) {
    doubleNext = false;
    if (kana.rfind("CH", 0) == 0) {
      kana = "T" + kana;
    } else if (!IsVowel(kana[0])) {
      kana = kana[0] + kana;
    }
  }
  syllables.push_back(kana);
  return true;
}

}  // namespace

TFoldOptions FoldOptionsFor(std::string_view language) {
  TFoldOptions options;
  const TLetterRule rule = LetterRuleFor(language);
  options.TwoLetterUmlauts = rule.TwoLetterUmlauts;
  options.NordicLetters = rule.NordicLetters;
  if (language == "greek") options.Script = TScript::Greek;
  if (language == "japanese") options.Script = TScript::Kana;
  return options;
}

std::optional<TScript> ParseScript(std::string_view name) {
  if (name == "any") return TScript::Any;
  if (name == "latin") return TScript::Latin;
  if (name == "greek") return TScript::Greek;
  if (name == "kana") return TScript::Kana;
  return std::nullopt;
}

const char* DropReasonName(TDropReason reason) {
  switch (reason) {
    case TDropReason::Kept: return "kept";
    case TDropReason::Blank: return "blank";
    case TDropReason::Digit: return "digit";
    case TDropReason::Apostrophe: return "apostrophe";
    case TDropReason::Hyphen: return "hyphen";
    case TDropReason::Dot: return "dot";
    case TDropReason::Space: return "space";
    case TDropReason::Capitalised: return "capitalised";
    case TDropReason::MixedCase: return "mixed case";
    case TDropReason::OtherScript: return "other script";
    case TDropReason::NotLetter: return "no A-Z spelling";
    case TDropReason::TooShort: return "too short";
    case TDropReason::TooLong: return "too long";
    case TDropReason::BadEncoding: return "not UTF-8";
    case TDropReason::Name: return "name";
    case TDropReason::Count: break;
  }
  return "?";
}

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    int extra;
    char32_t c;
    if (b < 0x80) {
      extra = 0;
      c = b;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      c = b & 0x07;
    } else {
      return std::nullopt;
    }
    if (i + extra >= text.size() && extra > 0) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      unsigned char t = static_cast<unsigned char>(text[i + k]);
      if ((t & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are malformed.
    if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
      return std::nullopt;
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

TFoldResult FoldEntry(std::string_view utf8Entry, const TFoldOptions& options) {
  auto decoded = DecodeUtf8(utf8Entry);
  if (!decoded) return {TDropReason::BadEncoding, {}};
  const std::u32string& text = *decoded;
  if (text.empty()) return {TDropReason::Blank, {}};

  // Punctuation first: an entry like "O'Neill" is dropped as such, whatever
  // its case.
  for (char32_t c : text) {
    if (c >= '0' && c <= '9') return {TDropReason::Digit, {}};
    if (c == '\'' || c == 0x2019 || c == 0x2018 || c == 0x2BC || c == '`') return {TDropReason::Apostrophe, {}};
    if (c == '-' || c == 0x2010 || c == 0x2011 || c == 0x2013 || c == 0x2014) return {TDropReason::Hyphen, {}};
    if (c == '.') return {TDropReason::Dot, {}};
    if (c == ' ' || c == '\t' || c == 0xA0) return {TDropReason::Space, {}};
  }

  std::vector<std::string> syllables;
  bool doubleNext = false;
  bool first = true;
  bool capitalised = false;
  char32_t prevChar = 0;
  for (char32_t c : text) {
    const char32_t before = prevChar;
    prevChar = c;
    if (options.TwoLetterUmlauts && c == 0x308 && !syllables.empty()) {
      // A decomposed umlaut: the dots follow their vowel.
      const std::string& prev = syllables.back();
      if (prev == "A" || prev == "O" || prev == "U") syllables.back() += "E";
      continue;
    }
    if (options.NordicLetters && c == 0x30A && !syllables.empty() && syllables.back() == "A") {
      syllables.back() = "AA";  // a decomposed ring: A + ring is Å
      continue;
    }
    if (IsCombiningMark(c)) continue;  // decomposed accents fold like composed ones
    if (IsKana(c)) {
      if (options.Script != TScript::Any && options.Script != TScript::Kana) return {TDropReason::OtherScript, {}};
      if (!AddKana(c, syllables, doubleNext)) return {TDropReason::NotLetter, {}};
      first = false;
      continue;
    }
    TLetter letter = LookUpLetter(c);
    if (!letter.Latin) return {TDropReason::NotLetter, {}};
    if (const char* two = TwoDiceSpelling({options.TwoLetterUmlauts, options.NordicLetters}, c)) letter.Latin = two;
    if (options.Script != TScript::Any && options.Script != letter.Script) return {TDropReason::OtherScript, {}};
    if (letter.Upper) {
      if (!first) return {TDropReason::MixedCase, {}};
      if (!options.KeepCapitalised) return {TDropReason::Capitalised, {}};
      capitalised = true;
    }
    // Greek writes its u sound as omicron + upsilon: the standard
    // transliteration spells it OU, not OY.
    if (letter.Script == TScript::Greek && (before == 0x3BF || before == 0x39F) &&
        (c == 0x3C5 || c == 0x3CD || c == 0x3A5))
      letter.Latin = "U";
    doubleNext = false;
    syllables.emplace_back(letter.Latin);
    first = false;
  }

  std::string word;
  for (const std::string& s : syllables) word += s;
  if (options.AnyLength) {
    if (word.empty()) return {TDropReason::TooShort, {}};
  } else {
    if (word.size() < static_cast<std::size_t>(kMinLength)) return {TDropReason::TooShort, {}};
    if (word.size() > static_cast<std::size_t>(kMaxLength)) return {TDropReason::TooLong, {}};
  }
  return {TDropReason::Kept, word, capitalised};
}

}  // namespace glimmo::dict

#pragma once
// Board codes: what makes a game the same for two players (the language, the game's 40-bit seed and the
// opponent's level) as a short text to read out or paste, e.g. EN3-K7QF-2M9X-4T, optionally followed by a
// score to beat (+412). The version and a check character make a mistyped code, or one made by other
// rules, refused rather than dealing a board its sender never saw.
#include <cstdint>
#include <string>

// The rules that make a game from a code: the deal, the languages' letter tables and word lists as shipped.
// Any change to them deals other boards from the same seeds: bump this, and codes of before are refused.
constexpr int kBoardCodeVersion = 1;
// What a code holds of the seed; any seed is cut to this.
constexpr uint64_t kBoardSeedMask = (uint64_t(1) << 40) - 1;
// A score to beat shows at most this.
constexpr int kMaxCodeScore = 9999;

struct TBoardCode {
  std::string Language;  // a language folder's name, e.g. "english"
  uint64_t Seed = 0;     // 40 bits
  int Level = 0;         // 0 solo, 1 .. 5 the opponents
  int Score = -1;        // the score to beat; -1 for none
  int Version = kBoardCodeVersion;
  // The same board: the opponent, the version aside and the score to beat do not change it.
  bool SameBoard(const TBoardCode& other) const { return Language == other.Language && Seed == other.Seed; }
};

enum class TCodeRefusal { None, Malformed, BadCheck, UnknownVersion, UnknownLanguage };

struct TCodeReading {
  TCodeRefusal Refusal = TCodeRefusal::None;
  TBoardCode Code;     // filled when nothing was refused
  std::string Reason;  // why it was refused, in capitals for the message panel
  explicit operator bool() const { return Refusal == TCodeRefusal::None; }
};

// The code in its groups (LLV-XXXX-XXXX-XC), with "+score" when the code carries a score to beat. The
// language must be one the game knows and the level 0 .. 5; the seed is cut to 40 bits.
std::string EncodeBoardCode(const TBoardCode& code);
// Reads a code as typed or pasted: any case, with or without the dashes or blanks between groups, the look-
// alikes 0 and 1 read as O and I in the language's two letters. A code of another version is refused as
// such whatever its shape after the version, so that an older or newer code is never called mistyped.
TCodeReading DecodeBoardCode(const std::string& text);
// Whether a text is meant as a code rather than a name (a name has only letters): letters and digits in
// the count of a code, and a digit or a dash among them.
bool HasBoardCodeShape(const std::string& text);

// The two letters a language's codes begin with, and back; empty for an unknown one.
std::string LanguageTag(const std::string& language);
std::string LanguageOfTag(const std::string& tag);

// Board codes. The text is: the language's two letters, the version, nine symbols holding the seed and the
// level, and a check symbol over all twelve before it, grouped LLV-XXXX-XXXX-XC.
//
// The symbols are the 32 letters and digits without the look-alikes 0, 1, I and O, five bits each. The check
// is a weighted sum in the field of 32 elements with distinct non-zero weights: any one symbol changed, and any
// two neighbours swapped, change the sum, so every single mistake is caught.
#include "rules/boardcode.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {
constexpr char kSymbols[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr int kPayloadSymbols = 9;  // 45 bits: the seed, the level in three, two spare
constexpr size_t kCodeLength = 2 + 1 + kPayloadSymbols + 1;
constexpr int kPayloadBits = 5 * kPayloadSymbols;
constexpr uint64_t kPayloadMask = (uint64_t(1) << kPayloadBits) - 1;
constexpr int kLevels = 6;

struct TTag {
  const char* Language;
  const char* Tag;
};
// Every language the game knows; a language added later takes a tag of its own and keeps these.
constexpr TTag kTags[] = {
    {"african", "AF"},   {"czech", "CS"},  {"english", "EN"}, {"french", "FR"},  {"italian", "IT"}, {"japanese", "JA"},
    {"norwegian", "NO"}, {"polish", "PL"}, {"german", "DE"},  {"spanish", "ES"}, {"dutch", "NL"},   {"finnish", "FI"},
    {"greek", "EL"},     {"latin", "LA"},  {"turkish", "TR"}, {"swedish", "SV"}, {"danish", "DA"}};

int SymbolValue(char c) {
  for (int v = 0; v < 32; ++v)
    if (kSymbols[v] == c) return v;
  return -1;
}

// Multiplication in GF(2^5) modulo x^5 + x^2 + 1.
int FieldTimes(int a, int b) {
  int product = 0;
  for (; b; b >>= 1) {
    if (b & 1) product ^= a;
    a <<= 1;
    if (a & 32) a ^= 0x25;
  }
  return product;
}

// The check over the twelve values before it: value i weighted by x^(i+1), all weights distinct.
int CheckValue(const std::array<int, kCodeLength - 1>& values) {
  int sum = 0, weight = 1;
  for (int v : values) {
    weight = FieldTimes(weight, 2);
    sum ^= FieldTimes(weight, v);
  }
  return sum;
}

// The payload is mixed so that codes of nearby seeds do not look alike; each step can be undone.
constexpr uint64_t kMixFactor = 0x1D2B3C4D5E6Full & kPayloadMask;  // odd
uint64_t Inverse(uint64_t odd) {
  uint64_t inverse = odd;  // right to 3 bits; each step doubles them
  for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
  return inverse & kPayloadMask;
}
uint64_t Shuffle(uint64_t x) { return x ^ (x >> 23); }  // its own inverse on 45 bits
uint64_t Mix(uint64_t x) { return Shuffle((Shuffle(x) * kMixFactor) & kPayloadMask); }
uint64_t Unmix(uint64_t x) { return Shuffle((Shuffle(x) * Inverse(kMixFactor)) & kPayloadMask); }

TCodeReading Refuse(TCodeRefusal why, std::string reason) {
  TCodeReading r;
  r.Refusal = why;
  r.Reason = std::move(reason);
  return r;
}

// The code's characters without separators, in capitals, and the score after a '+' (-1 for none). False
// when a character belongs to no code.
struct TCleaned {
  std::string Symbols;
  int Score = -1;
  std::string Problem;
};
TCleaned Clean(const std::string& text) {
  TCleaned out;
  size_t plus = text.find('+');
  for (size_t i = 0; i < text.size() && i < plus; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '-' || c == ' ' || c == '\t') continue;
    if (!std::isalnum(c)) {
      out.Problem = std::string("\"") + char(c) + "\" IS NOT IN CODES";
      return out;
    }
    out.Symbols += char(std::toupper(c));
  }
  if (plus != std::string::npos) {
    std::string digits;
    for (char c : text.substr(plus + 1))
      if (c != ' ') digits += c;
    bool number = !digits.empty() && digits.size() <= 4;
    for (char c : digits) number = number && c >= '0' && c <= '9';
    if (!number) {
      out.Problem = "NO SCORE AFTER +";
      return out;
    }
    out.Score = std::stoi(digits);
  }
  return out;
}
}  // namespace

std::string LanguageTag(const std::string& language) {
  for (const TTag& t : kTags)
    if (language == t.Language) return t.Tag;
  return {};
}

std::string LanguageOfTag(const std::string& tag) {
  for (const TTag& t : kTags)
    if (tag == t.Tag) return t.Language;
  return {};
}

std::string EncodeBoardCode(const TBoardCode& code) {
  const std::string tag = LanguageTag(code.Language);
  if (tag.empty() || code.Level < 0 || code.Level >= kLevels || code.Version < 0 || code.Version >= 32) return {};
  const uint64_t payload = Mix((code.Seed & kBoardSeedMask) | (uint64_t(code.Level) << 40));
  std::array<int, kCodeLength - 1> values{};
  values[0] = tag[0] - 'A';
  values[1] = tag[1] - 'A';
  values[2] = code.Version;
  for (int k = 0; k < kPayloadSymbols; ++k)
    values[size_t(3 + k)] = int((payload >> (5 * (kPayloadSymbols - 1 - k))) & 31);
  std::string plain = tag;
  for (size_t i = 2; i < values.size(); ++i) plain += kSymbols[values[i]];
  plain += kSymbols[CheckValue(values)];
  std::string text = plain.substr(0, 3) + "-" + plain.substr(3, 4) + "-" + plain.substr(7, 4) + "-" + plain.substr(11);
  if (code.Score >= 0) text += "+" + std::to_string(std::min(code.Score, kMaxCodeScore));
  return text;
}

TCodeReading DecodeBoardCode(const std::string& text) {
  TCleaned cleaned = Clean(text);
  if (!cleaned.Problem.empty()) return Refuse(TCodeRefusal::Malformed, cleaned.Problem);
  std::string s = cleaned.Symbols;
  if (s.empty()) return Refuse(TCodeRefusal::Malformed, "NO CODE GIVEN");
  if (s.size() < 3) return Refuse(TCodeRefusal::Malformed, "TOO SHORT FOR A CODE");
  // The language's two letters: 0 and 1 cannot be meant there.
  for (size_t i = 0; i < 2; ++i) {
    if (s[i] == '0') s[i] = 'O';
    if (s[i] == '1') s[i] = 'I';
    if (s[i] < 'A' || s[i] > 'Z') return Refuse(TCodeRefusal::Malformed, "MUST BEGIN WITH 2 LETTERS");
  }
  const int version = SymbolValue(s[2]);
  if (version < 0) return Refuse(TCodeRefusal::Malformed, std::string("\"") + s[2] + "\" IS NOT IN CODES");
  // Another version may have codes of another length: its own code is never "mistyped" here.
  if (version != kBoardCodeVersion && s.size() != kCodeLength)
    return Refuse(TCodeRefusal::UnknownVersion, "FROM ANOTHER VERSION");
  if (s.size() < kCodeLength) return Refuse(TCodeRefusal::Malformed, "TOO SHORT FOR A CODE");
  if (s.size() > kCodeLength) return Refuse(TCodeRefusal::Malformed, "TOO LONG FOR A CODE");
  std::array<int, kCodeLength - 1> values{};
  values[0] = s[0] - 'A';
  values[1] = s[1] - 'A';
  for (size_t i = 2; i < kCodeLength; ++i) {
    const int v = SymbolValue(s[i]);
    if (v < 0) return Refuse(TCodeRefusal::Malformed, std::string("\"") + s[i] + "\" IS NOT IN CODES");
    if (i < values.size()) values[i] = v;
  }
  if (CheckValue(values) != SymbolValue(s.back())) return Refuse(TCodeRefusal::BadCheck, "MISTYPED: BAD CHECK");
  if (version != kBoardCodeVersion) return Refuse(TCodeRefusal::UnknownVersion, "FROM ANOTHER VERSION");
  const std::string language = LanguageOfTag(s.substr(0, 2));
  if (language.empty()) return Refuse(TCodeRefusal::UnknownLanguage, "UNKNOWN LANGUAGE " + s.substr(0, 2));
  uint64_t payload = 0;
  for (int k = 0; k < kPayloadSymbols; ++k) payload = (payload << 5) | uint64_t(values[size_t(3 + k)]);
  payload = Unmix(payload);
  const uint64_t level = payload >> 40;
  // Only a made-up code gets here: every code this game writes has a level and no spare bit set.
  if (level >= uint64_t(kLevels)) return Refuse(TCodeRefusal::Malformed, "NOT A CODE OF THIS GAME");
  TCodeReading r;
  r.Code.Language = language;
  r.Code.Seed = payload & kBoardSeedMask;
  r.Code.Level = int(level);
  r.Code.Score = cleaned.Score;
  r.Code.Version = version;
  return r;
}

bool HasBoardCodeShape(const std::string& text) {
  const TCleaned cleaned = Clean(text);
  if (!cleaned.Problem.empty()) {
    // A score that is not one still makes a code's shape before it: the decoder names the fault.
    if (text.find('+') == std::string::npos) return false;
    return HasBoardCodeShape(text.substr(0, text.find('+')));
  }
  const std::string& s = cleaned.Symbols;
  bool digit = false;
  for (char c : s) digit = digit || (c >= '0' && c <= '9');
  return digit && s.size() >= kCodeLength - 3 && s.size() <= kCodeLength + 3;
}

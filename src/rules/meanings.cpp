/*
 * Turns lines of words and texts into an index searched by halving, and builds page addresses for
 * spellings. Parse copies the text into the table, checks it line by line and records each word
 * and its text as offsets into that copy, then puts the entries in order and refuses duplicates.
 * Find depends on that order. Because entries hold offsets and not views, a table can be copied or
 * moved and still reads its own text. The address functions share no state with the table.
 */
#include "rules/meanings.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "rules/lines.h"

namespace {
bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
    // continuation byte in lead position, such as 0x80, matches no case and gives 0.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // The length is tested before the loop below reads ahead, so a sequence cut off by the end of
    // the text is refused without reading past it.
    if (!n || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}
}  // namespace

TWordTable TWordTable::Parse(std::string_view text, const std::string& file) {
  TWordTable table;
  // Entries keep 32-bit offsets, so the size must be checked before any offset is narrowed.
  if (text.size() > UINT32_MAX) throw std::runtime_error(file + ": too large");
  table.text_.assign(text);
  const std::string_view all(table.text_);
  size_t lineNo = 0;
  for (size_t at = 0; at < all.size();) {
    const size_t lineStart = at;
    const std::string_view line = NextLine(all, at);
    ++lineNo;
    // Empty lines are skipped after being counted, so the numbers in error messages match the
    // file.
    if (line.empty()) continue;
    auto fault = [&](const std::string& problem) {
      return std::runtime_error(file + ", line " + std::to_string(lineNo) + ": " + problem);
    };
    const size_t tab = line.find('\t');
    // The first tab divides the line; further tabs belong to the text. A tab at 0 means no word, a
    // tab at the end no text.
    if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size())
      throw fault("not a word, a tab and its text");
    const std::string_view word = line.substr(0, tab);
    if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
      throw fault("the word is not in capitals A to Z");
    if (!ValidUtf8(line)) throw fault("not UTF-8");
    if (tab > UINT16_MAX || line.size() - tab - 1 > UINT16_MAX) throw fault("too long");
    // For "CAT", a tab and "A pet" starting at offset 10, this stores Word 10, Text 14, WordLength
    // 3 and TextLength 5.
    table.entries_.push_back(
        {uint32_t(lineStart), uint32_t(lineStart + tab + 1), uint16_t(tab), uint16_t(line.size() - tab - 1)});
  }
  auto byWord = [&](const TEntry& a, const TEntry& b) { return table.WordOf(a) < table.WordOf(b); };
  // The builder writes the file sorted; only a file put together by hand needs sorting.
  if (!std::is_sorted(table.entries_.begin(), table.entries_.end(), byWord))
    std::sort(table.entries_.begin(), table.entries_.end(), byWord);
  // Equal words are neighbours once sorted, so comparing each entry with the one before finds
  // every duplicate.
  for (size_t i = 1; i < table.entries_.size(); ++i)
    if (table.WordOf(table.entries_[i]) == table.WordOf(table.entries_[i - 1]))
      throw std::runtime_error(file + ": the word " + std::string(table.WordOf(table.entries_[i])) + " comes twice");
  return table;
}

// The view returned points into this table's text, so it must not outlive the table.
std::optional<std::string_view> TWordTable::Find(std::string_view word) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), word,
                             [&](const TEntry& e, std::string_view w) { return WordOf(e) < w; });
  // lower_bound gives the first entry not less than the word, which may be a greater word, hence
  // the comparison.
  if (it == entries_.end() || WordOf(*it) != word) return std::nullopt;
  return std::string_view(text_).substr(it->Text, it->TextLength);
}

std::string UrlEncode(std::string_view text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~')
      out += ch;
    else {
      out += '%';
      // The two halves of the byte become two hex digits: 0xC3 gives "%C3". The shift needs the
      // unsigned copy, as a negative char would index before the digits.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::optional<std::string> WiktionaryAddress(const std::string& language, const std::string& spelling) {
  // The game's language names to Wiktionary's codes. Latin has a Wiktionary of its own; "african" is
  // Afrikaans, the language of the game's african word list.
  static const std::map<std::string, std::string> kCodes = {
      {"african", "af"},  {"czech", "cs"},     {"english", "en"}, {"french", "fr"}, {"italian", "it"},
      {"japanese", "ja"}, {"norwegian", "no"}, {"polish", "pl"},  {"german", "de"}, {"spanish", "es"},
      {"dutch", "nl"},    {"finnish", "fi"},   {"greek", "el"},   {"latin", "la"},  {"turkish", "tr"},
      {"swedish", "sv"},  {"danish", "da"}};
  auto it = kCodes.find(language);
  if (it == kCodes.end() || spelling.empty()) return std::nullopt;
  return "https://" + it->second + ".wiktionary.org/wiki/" + UrlEncode(spelling);
}

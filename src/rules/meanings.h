#pragma once
// A language's meanings and source spellings, as the language builder writes them beside the word
// lists: one line a word, the word in capitals, a tab, then its meaning (or its spelling in the source
// list). Read whole, looked up by word; kept as the file's text with an index into it, so a language's
// thirty thousand meanings cost little more than the file's size.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TWordTable {
 public:
  TWordTable() = default;
  // Throws std::runtime_error naming `file` and the line when a line is not a capital word, a tab and
  // some text, when the text is not UTF-8, or when a word comes twice.
  static TWordTable Parse(std::string_view text, const std::string& file);
  // The text of `word`, or nullopt.
  std::optional<std::string_view> Find(std::string_view word) const;
  size_t Size() const { return entries_.size(); }

 private:
  struct TEntry {
    uint32_t Word, Text;  // offsets into text_
    uint16_t WordLength, TextLength;
  };
  std::string_view WordOf(const TEntry& e) const { return std::string_view(text_).substr(e.Word, e.WordLength); }
  std::string text_;
  std::vector<TEntry> entries_;  // sorted by word
};

// The address of a word's page on the Wiktionary of a game language, the spelling URL-encoded; nullopt
// for a language with no Wiktionary we know of, or an empty spelling.
std::optional<std::string> WiktionaryAddress(const std::string& language, const std::string& spelling);
// Percent-encoding of everything but the unreserved characters (RFC 3986), byte by byte.
std::string UrlEncode(std::string_view text);

// Numbers and quoted lines of the game's text files.
#include "rules/lines.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <stdexcept>

// Cuts text into lines, judges whether a word list is usable, and reads whole numbers with
// messages that show the offending text. NextLine advances the caller's position, and both list
// checks loop on it until the text runs out. Those checks return a fault as text, empty for none,
// whereas ParseDecimal throws and quotes its input through QuoteLine.
std::string_view NextLine(std::string_view text, size_t& pos) {
  if (pos >= text.size()) return {};
  const size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
  std::string_view line = text.substr(pos, end - pos);
  // Takes \r\n as one ending. After a last line without an ending, pos lands one past the size,
  // which the callers' pos < size test also stops at.
  pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  return line;
}

std::string WordListFault(std::string_view text) {
  // A byte-order mark of either order, or a zero byte among the first characters of ASCII words.
  if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF" ||
      text.substr(0, 64).find('\0') != std::string_view::npos)
    return "it is UTF-16 text, which the game does not read: save it as UTF-8, one word a line";
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  for (size_t pos = 0; pos < text.size();) {
    const std::string_view line = NextLine(text, pos);
    // A single line wholly of A to Z is enough to accept the list.
    if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) return {};
  }
  return "no words in capitals of the language's alphabet";
}

// Unlike WordListFault, accepts text that holds only blank lines or nothing. The first line with
// content passes the whole text on, byte-order mark included.
std::string WideListFault(std::string_view text) {
  std::string_view words = text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
  for (size_t pos = 0; pos < words.size();)
    if (!NextLine(words, pos).empty()) return WordListFault(text);
  return {};
}

std::string QuoteLine(const std::string& text) {
  constexpr size_t kShown = 40;
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    // As a signed char, a byte such as 0xE9 would be negative and print as more than two hex
    // digits.
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 32 || c >= 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  out += '"';
  if (text.size() > kShown) out += " (cut; the line is " + std::to_string(text.size()) + " bytes long)";
  return out;
}

int ParseDecimal(const std::string& text, int line) {
  std::string where = "line " + std::to_string(line);
  size_t i = 0;
  bool neg = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
  if (i >= text.size()) throw std::runtime_error(where + ": " + QuoteLine(text) + " is not a decimal number");
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9')
      throw std::runtime_error(where + ": " + QuoteLine(text) + " is not a decimal number");
    v = v * 10 + (text[i] - '0');
    // Checking at each digit keeps v from overflowing on long input. INT_MAX + 1 passes here
    // because -2147483648 needs it; without the minus, the last check refuses it.
    if (v > INT_MAX + 1LL) throw std::runtime_error(where + ": " + QuoteLine(text) + " is too large a number");
  }
  if (neg) v = -v;
  if (v > INT_MAX || v < INT_MIN) throw std::runtime_error(where + ": " + QuoteLine(text) + " is too large a number");
  return int(v);
}

int ParseDecimal(const std::string& text, const std::string& path, int line) {
  try {
    return ParseDecimal(text, line);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(path + ", " + e.what());
  }
}

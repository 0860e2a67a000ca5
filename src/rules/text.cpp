// The digits, banner cells and file names the window shows or loads.
#include "rules/text.h"

int BannerCell(char c) {
  if (c >= '0' && c <= '9') return c - 47;
  if (c >= 'A' && c <= 'Z') return c - 54;
  return 0;
}

std::vector<int> MessageCells(const std::string& text) {
  std::vector<int> cells;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i++]);
    // A character is its first byte and the continuation bytes after it.
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    cells.push_back(c >= 32 && c <= 127 ? c - 32 : 0);
  }
  return cells;
}

std::string ZeroPadded(std::string digits, int width) {
  if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), '0');
  return digits;
}

std::string ZeroPadded(int value, int width) { return ZeroPadded(std::to_string(value), width); }

std::string CounterDigits(int value) { return ZeroPadded(value, kCounterDigits).substr(0, kCounterDigits); }

std::string TuneFile(int k) {
  if (k == 0) return "music/qor.tune";
  return "music/qor.tune" + ZeroPadded(k, 2);
}

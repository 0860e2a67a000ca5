// The digits, banner cells and file names the window shows or loads.
#include "rules/text.h"

int BannerCell(char c) {
  if (c >= '0' && c <= '9') return c - 47;
  if (c >= 'A' && c <= 'Z') return c - 54;
  return 0;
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

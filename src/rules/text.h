#pragma once
// The digits, banner cells and file names the window shows or loads.
#include <string>

// A counter shows this many digits.
constexpr int kCounterDigits = 4;

int BannerCell(char c);  // cell of a character in the banner font
// At least `width` characters, zeros in front.
std::string ZeroPadded(std::string digits, int width);
std::string ZeroPadded(int value, int width);
std::string CounterDigits(int value);  // the four digits a counter shows
std::string TuneFile(int k);           // the k-th music module's name

#pragma once
// The digits, banner cells and file names the window shows or loads.
#include <string>
#include <vector>

// A counter shows this many digits.
constexpr int kCounterDigits = 4;

int BannerCell(char c);  // cell of a character in the banner font
// The message font's cell of each character of a UTF-8 line, in order: a character the font lacks (outside
// the codes 32 to 127) takes the blank cell, so a line never runs wider than its characters.
std::vector<int> MessageCells(const std::string& text);
// At least `width` characters, zeros in front.
std::string ZeroPadded(std::string digits, int width);
std::string ZeroPadded(int value, int width);
std::string CounterDigits(int value);  // the four digits a counter shows
std::string TuneFile(int k);           // the k-th music module's name

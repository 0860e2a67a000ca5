#pragma once
#include <string>

// Fixed letter values, A to Z; every character other than a capital letter is worth 0. The art generator
// draws them on the dice, so this header stands alone.
inline constexpr int kLetterValues[26] = {1, 3, 3, 2,  1, 4, 2, 4, 1, 8, 5, 1, 3,
                                          1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};
constexpr int LetterValue(char c) { return c >= 'A' && c <= 'Z' ? kLetterValues[c - 'A'] : 0; }
// The letter sum raised by the rule that favours long words.
int ScoreOf(const std::string& word);

#pragma once
#include <string>

// Fixed letter values; every character other than a capital letter is worth 0.
int LetterValue(char c);
// The letter sum raised by the rule that favours long words.
int ScoreOf(const std::string& word);

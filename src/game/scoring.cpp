// Word scores.
#include "game/scoring.h"

#include "app/form.h"

namespace {
constexpr int kValues[26] = {1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3, 1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};
}  // namespace

int LetterValue(char c) { return c >= 'A' && c <= 'Z' ? kValues[c - 'A'] : 0; }

int ScoreOf(const std::string& word) {
  int s = 0;
  for (char c : word) s += LetterValue(c);
  switch (word.size()) {
    case 4: return 3 * s;
    case 5: return 5 * s + 10;
    case 6: return 6 * s + 25;
    case 7: return 10 * s + 50;
    default: return s;
  }
}

void TForm1::ScoreWord(const std::string& word) {
  Busy = true;
  WordScore = ScoreOf(word);
  Busy = false;
}

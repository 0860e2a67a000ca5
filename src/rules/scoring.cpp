// Word scores.
#include "rules/scoring.h"

// CATS sums to 6 and scores 18; CAT keeps its plain sum of 5.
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

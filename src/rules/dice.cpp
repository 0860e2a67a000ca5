// The fixed face weights of the letter dice.
#include "rules/dice.h"

namespace {
// Number of outcomes of each rank, most frequent letter first.
constexpr int kWeights[26] = {101, 95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 46, 42,
                              38,  35, 32, 29, 26, 23, 21, 19, 18, 17, 16, 15, 14};
}  // namespace

int FaceWeight(int rank) { return rank >= 1 && rank <= 26 ? kWeights[rank - 1] : 0; }

int FaceRank(int r) {
  int upTo = 0;
  for (int rank = 1; rank <= 26; ++rank) {
    upTo += kWeights[rank - 1];
    if (r < upTo) return rank;
  }
  return 26;
}

std::string LiveLetterRanks(const std::string& table, const std::string& usedLetters) {
  std::string live;
  for (char c : table)
    if (usedLetters.find(c) != std::string::npos) live += c;
  if (live.empty()) return table;
  std::string ranks = table;
  std::size_t next = 0;
  for (char& c : ranks)
    if (usedLetters.find(c) == std::string::npos) c = live[next++ % live.size()];
  return ranks;
}

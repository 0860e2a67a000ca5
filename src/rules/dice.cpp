// The fixed face weights of the letter dice.
#include "rules/dice.h"

#include <utility>
#include <vector>

#include "rules/random.h"

namespace {
// Number of outcomes of each rank, most frequent letter first.
constexpr int kWeights[26] = {101, 95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 46, 42,
                              38,  35, 32, 29, 26, 23, 21, 19, 18, 17, 16, 15, 14};
}  // namespace

int FaceWeight(int rank) { return rank >= 1 && rank <= 26 ? kWeights[rank - 1] : 0; }

// Walks the running sum of the weights: r 0 to 100 gives rank 1, 101 to 195 rank 2, and 196 starts
// rank 3. The weights add up to 1217, so the last return is reached only by an r above 1216.
int FaceRank(int r) {
  int upTo = 0;
  for (int rank = 1; rank <= 26; ++rank) {
    upTo += kWeights[rank - 1];
    if (r < upTo) return rank;
  }
  return 26;
}

// Everything comes from one stream, so the order of draws is part of the result: six faces for
// each die, then the shuffle, then one shown face per cell. An added, dropped or moved draw
// changes the boards of existing seeds.
TDeal DealBoard(uint64_t seed, const TLetterTable& table) {
  TRandomStream draw(seed);
  TDeal deal;
  for (TLetterDie& die : deal.Dice) {
    die.clear();
    for (int face = 0; face < 6; ++face) die += table[size_t(FaceRank(draw.Below(kFaceOutcomes)) - 1)];
    die = die.substr(0, 6) + "1";
  }
  // The dice in a random order (Fisher-Yates), one to a cell in reading order.
  std::array<int, kBoardCells> order;
  for (int n = 0; n < kBoardCells; ++n) order[size_t(n)] = n;
  for (int n = kBoardCells - 1; n > 0; --n) std::swap(order[size_t(n)], order[size_t(draw.Below(n + 1))]);
  for (int cell = 0; cell < kBoardCells; ++cell) {
    deal.DieAt[size_t(cell)] = order[size_t(cell)];
    const TLetterDie& die = deal.Dice[size_t(order[size_t(cell)])];
    const char letter = die[size_t(draw.Below(6))];
    deal.Board.At(cell % kBoardSide, cell / kBoardSide) = letter;
  }
  return deal;
}

TLetterTable LiveLetterRanks(const TLetterTable& table, const std::string& usedLetters) {
  auto used = [&](const std::string& letter) {
    return letter.size() == 1 && usedLetters.find(letter[0]) != std::string::npos;
  };
  std::vector<std::string> live;
  for (const std::string& letter : table)
    if (used(letter)) live.push_back(letter);
  // Without this return, the modulo below would divide by zero.
  if (live.empty()) return table;
  TLetterTable ranks = table;
  std::size_t next = 0;
  for (std::string& letter : ranks)
    if (!used(letter)) letter = live[next++ % live.size()];
  return ranks;
}

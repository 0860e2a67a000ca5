#pragma once
// The letter dice: the fixed face weights, and the deal of a board from a game's seed.
#include <array>
#include <cstdint>
#include <string>

#include "rules/board.h"

// The fixed face weights: a draw r in 0..1216 picks the rank (1..26) whose range holds r.
constexpr int kFaceOutcomes = 1217;
int FaceRank(int r);
int FaceWeight(int rank);  // outcomes of that rank

// Six face letters and a taken flag ("0" free, "1" on the board): exactly 7 characters.
using TLetterDie = std::string;
// The language's 26 letters, most frequent first; entry k at index k - 1.
using TLetterTable = std::array<std::string, 26>;
using TDice = std::array<TLetterDie, kBoardCells>;  // die n at index n - 1

struct TDeal {
  TDice Dice;                            // every die taken ("1")
  TBoard Board;                          // the face each die shows, where it lies; no marks
  std::array<int, kBoardCells> DieAt{};  // the die on each cell, cells in reading order
};
// The board of a game: a pure function of its seed and the language's letter table, the same on every
// machine. The dice are made face by face by the weights, then laid in a random order, each showing one
// of its faces. Board codes name these rules: a change to the deal (or to LiveLetterRanks) must bump
// kBoardCodeVersion in rules/boardcode.h, so that older codes are refused rather than dealt otherwise.
TDeal DealBoard(uint64_t seed, const TLetterTable& table);

// The letters the deal draws from, rank by rank, for a letter table and the
// letters the language's words use (capitals, in any order). A
// letter no word uses would be a dead face: its rank goes to the live letters
// in rank order (the first dead rank to the most frequent live letter, the
// next to the second, and so on), so the freed faces add most to the letters
// most words need. A table whose letters are all used, or whose words use none
// of them, comes back as it is.
TLetterTable LiveLetterRanks(const TLetterTable& table, const std::string& usedLetters);

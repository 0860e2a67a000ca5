#pragma once
// Practice as values: the hints, which teach a board a step at a time; the time bar, which shows how much
// of the board is found instead of the seconds; and the tally by length at practice's end. The window
// solves the board (TWordSolver), keeps the hint state in its game, and draws what these give.
#include <string>
#include <vector>

#include "rules/solver.h"

// The steps of one word's hints, each giving away more than the one before.
constexpr int kHintSteps = 4;

// Where the hints stand: the word they aim at, and how many of its steps were given.
struct THintState {
  std::string Word;
  int Step = 0;
};

struct THint {
  int Step = 0;                    // 1 .. kHintSteps; 0: every word of the board is found
  std::string Word;                // the word hinted at (empty at 0)
  std::vector<TBoardCell> Path;    // its path
  std::vector<TBoardCell> Glow;    // the dice that glow, in path order
  bool Traced = false;             // the glow is traced die by die
  std::vector<std::string> Lines;  // the message panel's lines: a heading, then the hint
};

// The word hints aim at: the best of the board's words (the solver's order: highest score first, then
// alphabetical) that neither side holds; nullptr when every one is found.
const TBoardWord* HintTarget(const std::vector<TBoardWord>& words, const std::vector<std::string>& player,
                             const std::vector<std::string>& opponent);

// The next hint, and the state moved on. Each press gives the next step for the same word; once its path
// has been shown the last step repeats; once the word is found (by either side) the next press begins the
// next word at the first step.
//   1: how many words of each length are still to be found;
//   2: the word's length and first letter, its first die glowing;
//   3: its first two dice;
//   4: its whole path, traced die by die.
THint NextHint(const std::vector<TBoardWord>& words, const std::vector<std::string>& player,
               const std::vector<std::string>& opponent, THintState& state);

// The time bar in practice: as wide as the share of the board's words the player found, of `full` pixels.
int PracticeBarWidth(int found, int total, int full);

// The message panel's lines at practice's end, after the review's own two: each length the board holds,
// "3 LETTERS: 5 OF 20".
std::vector<std::string> PracticeTallyLines(const TReview& review);

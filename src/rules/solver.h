#pragma once
// Every word a board holds, for the review after a game: the words of the language's lists that a player
// could have traced on it, each with one path, and what the player and the opponent made of them.
// Values in, results out; the window loads the lists and draws.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/ownwords.h"

struct TBoardCell {
  int Col = 0, Row = 0;
  bool operator==(const TBoardCell&) const = default;
};

struct TBoardWord {
  std::string Word;
  std::vector<TBoardCell> Path;  // the dice in picking order
  int Score = 0;
};

// The word lists of one language, kept as one sorted table of words packed into 64-bit keys (the letters
// from the highest byte down, zero-padded), so the words sharing a prefix form one run of the table and
// a walk over the board narrows that run letter by letter.
class TWordSolver {
 public:
  static constexpr int kMinLength = 3, kMaxLength = 7;
  // lists[k] holds the lines of the list of length k + 3. A line that is not exactly that many capital
  // letters can never equal a word built on the board, so it is left out.
  explicit TWordSolver(const std::array<std::vector<std::string>, 5>& lists);
  size_t Size() const { return keys_.size(); }

  // Every word the board holds, each once, with the first path met when start cells are taken in reading
  // order and steps in the opponent's code order (right, then clockwise); highest score first, then by
  // word.
  std::vector<TBoardWord> Solve(const TBoard& letters) const;

 private:
  std::vector<uint64_t> keys_;
};

// Whether a path is one a player could pick: on the board, each die next to the one before, none twice,
// spelling the word.
bool PathSpells(const TBoard& letters, const std::vector<TBoardCell>& path, const std::string& word);

enum class TFinder { Player, Opponent, Nobody };

struct TReviewItem {
  TBoardWord Word;
  TFinder Finder = TFinder::Nobody;
  TWordList List = TWordList::Common;  // a word of the wide list or the player's own, found by the player
  bool Banned = false;                 // banned by the player: never among the missed words
};

// The review of one board: its words in the solver's order with who found each, and the tallies shown
// in the message panel.
struct TReview {
  std::vector<TReviewItem> Items;
  int Found = 0, Total = 0;              // the player's words, all the board's words
  int FoundPoints = 0, TotalPoints = 0;  // and their scores
};
TReview MakeReview(const std::vector<TBoardWord>& words, const std::vector<std::string>& playerWords,
                   const std::vector<std::string>& opponentWords);
// One line of the review list: the word, padded, a mark (* the wide list, + the player's own, - banned)
// and its score.
std::string ReviewLine(const TReviewItem& item);
// The two lines typed into the message panel.
std::string ReviewFoundLine(const TReview& review);
std::string ReviewPointsLine(const TReview& review);

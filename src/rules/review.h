#pragma once
// The review after a game as values: which of the board's words a view lists and in which order, the
// tallies it shows, every way a word can be traced, and where the list stands (the chosen word and the
// first one shown). No drawing, no events: the window reads these and draws.
#include <set>
#include <string>
#include <vector>

#include "rules/game.h"
#include "rules/solver.h"

enum class TReviewView { All, Missed, Found, Opponent };
enum class TReviewSort { Score, Length, Alphabet };
// What moves the list: the keys (as the window names them) and the mouse wheel.
enum class TReviewMove { Up, Down, PageUp, PageDown, Home, End };

constexpr int kReviewViews = 4, kReviewSorts = 3;
const char* ReviewViewName(TReviewView view);  // "ALL", "MISSED", "FOUND", "OPPONENT'S"
const char* ReviewSortName(TReviewSort sort);  // "SCORE", "LENGTH", "A-Z"

// A game as the review takes it: the board, the player's words with the list each was found in, the
// opponent's, and what the player's own words add to it (nothing in a game that left them out).
struct TReviewedGame {
  TBoard Board;
  std::vector<TFoundWord> Player;
  std::vector<std::string> Opponent;
  bool OwnWords = false;             // the player's own words counted: the review offers BAN and ADD
  std::set<std::string> Banned;      // the player's bans
  std::vector<std::string> Refused;  // the words the game refused as in no list
};
// The review of a game: the board's words of the common list (`words`, the solver's) and the player's
// words of the wide list or the player's own (each with its first path), in the solver's order. A banned
// word is marked; one nobody found is neither missed nor counted in the board's totals.
TReview MakeReview(const std::vector<TBoardWord>& words, const TReviewedGame& game);
// The refused words the review offers to add: those not added since, at most `count`.
std::vector<std::string> AddableWords(const TReviewedGame& game, const TOwnWords& own, size_t count);

// Every path on the board that spells the word, each die once: start cells in reading order and steps in
// the opponent's order, so the first is the one the solver keeps.
std::vector<std::vector<TBoardCell>> AllPaths(const TBoard& letters, const std::string& word);

// The indices into `review.Items` a view lists, in the sort's order. Ties: higher score, then longer,
// then alphabetical, so no two orders depend on how the solver happened to list the words.
std::vector<int> ReviewOrder(const TReview& review, TReviewView view, TReviewSort sort);

// The heading of a view: "MISSED 87 WORDS, 970 POINTS" (one word: "1 WORD").
std::string ReviewViewLine(const TReview& review, TReviewView view);
// The player's finds against the board by length: "3: 12 OF 40 · 4: 8 OF 51 ...", lengths the board
// lacks left out. The separator is the panel font's middle dot.
std::string ReviewLengthLine(const TReview& review);

// Where a list of `count` items stands, laid out column-wise in `columns` columns of `rows` rows and
// scrolled a column at a time. Top is always a column's first item.
class TReviewScroll {
 public:
  TReviewScroll(int count, int rows, int columns);
  int Count() const { return count_; }
  int Top() const { return top_; }
  int Selected() const { return selected_; }  // -1: none
  int Page() const { return rows_ * columns_; }
  int Unit() const { return rows_; }
  int MaxTop() const;
  bool MoreAbove() const { return top_ > 0; }
  bool MoreBelow() const { return top_ + Page() < count_; }

  // The wheel as SDL counts it: positive steps scroll up (towards the first item), a column a step. The
  // chosen word stays chosen, even out of sight.
  void Wheel(int steps);
  // A key: the arrows move the choice by one, the page keys by a page, Home and End to either end; the
  // list scrolls to keep it in sight.
  void Move(TReviewMove move);
  void Select(int index);  // a click; -1 or out of range chooses nothing
  // The thumb of a scroll bar of `track` pixels: its first pixel and its length (the whole track when
  // everything fits).
  struct TThumb {
    int Start = 0, Length = 0;
  };
  TThumb Thumb(int track) const;

 private:
  void SetTop(int top);
  void ShowSelected();
  int count_, rows_, columns_;
  int top_ = 0, selected_ = -1;
};

#pragma once
// The review after a game as values: which of the board's words a view lists and in which order, the
// tallies it shows, every way a word can be traced, and where the list stands (the chosen word and the
// first one shown). No drawing, no events: the window reads these and draws.
#include <string>
#include <vector>

#include "rules/solver.h"

enum class TReviewView { All, Missed, Found, Opponent };
enum class TReviewSort { Score, Length, Alphabet };
// What moves the list: the keys (as the window names them) and the mouse wheel.
enum class TReviewMove { Up, Down, PageUp, PageDown, Home, End };

constexpr int kReviewViews = 4, kReviewSorts = 3;
const char* ReviewViewName(TReviewView view);  // "ALL", "MISSED", "FOUND", "OPPONENT'S"
const char* ReviewSortName(TReviewSort sort);  // "SCORE", "LENGTH", "A-Z"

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

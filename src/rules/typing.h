#pragma once
// Typing a word onto the board: which dice spell the letters typed, and which of several ways is shown.
// Cells are numbered 0 .. kBoardCells - 1 in reading order (row by row), cell = kBoardSide * row + column.
#include <optional>
#include <string>
#include <vector>

#include "rules/board.h"

// A word holds at most this many dice, typed or clicked.
constexpr int kMaxWordDice = 7;

inline int CellOf(int col, int row) { return kBoardSide * row + col; }
inline int CellCol(int cell) { return cell % kBoardSide; }
inline int CellRow(int cell) { return cell / kBoardSide; }

// The word being built as dice: the first `Clicked` cells were clicked and stay where they are; the rest
// were typed, and a later letter may trace them another way.
struct TTypedWord {
  std::vector<int> Cells;
  int Clicked = 0;
  bool operator==(const TTypedWord&) const = default;
};

// The letters the dice of a path show.
std::string PathLetters(const TBoard& board, const std::vector<int>& cells);

// The path that spells the clicked dice of `shown` followed by `typed`: touching dice, none twice, at most
// kMaxWordDice. Of several, the one that keeps the most of `shown` from its start; of those, the first in
// reading order. None: no path spells it.
std::optional<std::vector<int>> TraceTyped(const TBoard& board, const std::vector<int>& shown, int clicked,
                                           const std::string& typed);

// `letters` typed after the word: the word traced anew, or none when no path takes them (the word stays).
std::optional<TTypedWord> TypeLetters(const TBoard& board, const TTypedWord& word, const std::string& letters);

// Backspace: the last die goes, clicked or typed.
TTypedWord TakeBackLetter(TTypedWord word);

// A die clicked after the word (the caller has judged that it may be picked): it and every die before it
// are the player's own from now on.
TTypedWord ClickedDie(TTypedWord word, int cell);

// What one typed character spells on the dice of a language: a letter A-Z itself, in capitals; a letter of
// the language's own (UTF-8) as its word lists spell it, Danish and Norwegian Ø as OE, German Ü as UE, other
// accented letters without their accent; empty for anything else.
std::string TypedSpelling(const std::string& language, const std::string& utf8Char);

#pragma once
// The 5 x 5 board as plain values, and the one rule of which dice touch.

#include <array>

// 5 x 5 letters indexed [column][row], column 0 at the left, row 0 at the top, with marks "0"/"1".
struct TBoard {
  std::array<std::array<char, 5>, 5> Cell{};
  char& At(int col, int row) { return Cell[col][row]; }
  char At(int col, int row) const { return Cell[col][row]; }
};

// One of the eight cells around the last pick.
bool IsNeighbour(int c, int r, int lastCol, int lastRow);

#pragma once
// The board as plain values, and the one rule of which dice touch.

#include <array>
#include <cstdint>

// The board is kBoardSide dice square. Only layout and art know more about its size.
constexpr int kBoardSide = 5;
constexpr int kBoardCells = kBoardSide * kBoardSide;
// A set of cells, bit col + row * kBoardSide; wide enough for a board of up to 8 x 8.
using TCellMask = uint64_t;
static_assert(kBoardCells <= 64, "a cell mask holds 64 cells");
constexpr TCellMask CellBit(int col, int row) { return TCellMask(1) << (col + row * kBoardSide); }
constexpr bool OnBoard(int col, int row) { return col >= 0 && col < kBoardSide && row >= 0 && row < kBoardSide; }

// The letters indexed [column][row], column 0 at the left, row 0 at the top, with marks "0"/"1".
struct TBoard {
  std::array<std::array<char, kBoardSide>, kBoardSide> Cell{};
  char& At(int col, int row) { return Cell[col][row]; }
  char At(int col, int row) const { return Cell[col][row]; }
  bool operator==(const TBoard&) const = default;
};

// One of the eight cells around the last pick.
bool IsNeighbour(int c, int r, int lastCol, int lastRow);

#pragma once
// Boards laid by hand as rows of letters, and the known board with the paths of its words. No window.
#include <string>
#include <utility>
#include <vector>

#include "rules/board.h"

// Rows top to bottom. CAT, STARTED and TREATS can be traced on it; STA can too but is no word.
inline constexpr const char* kKnownRows[5] = {"STAXQ", "ZCRTZ", "ZZZEZ", "ZZDZA", "ZZZST"};

using TCellPath = std::vector<std::pair<int, int>>;  // (column, row) in picking order
inline const TCellPath kCat = {{1, 1}, {2, 0}, {1, 0}};
inline const TCellPath kSta = {{0, 0}, {1, 0}, {2, 0}};
inline const TCellPath kTreats = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {4, 4}, {3, 4}};
inline const TCellPath kStarted = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {2, 3}};

namespace steps {
// Fills a board with the letters of `rows` (five texts of five letters, top row first).
inline void SetBoard(TBoard& b, const std::vector<std::string>& rows) {
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) b.At(c, r) = rows[size_t(r)][size_t(c)];
}

}  // namespace steps

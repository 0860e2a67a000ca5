// Tracing typed letters on the board.
#include "rules/typing.h"

#include <cstdint>
#include <utility>

#include "rules/letters.h"

namespace {

// Searches for the path that spells Word and shares the longest beginning with Shown, so that
// typing disturbs the dice already shown as little as possible. Path and Used start with the
// clicked dice, which the search never takes back.
struct TSearch {
  const TBoard& Board;
  const std::vector<int>& Shown;
  std::string Word;  // the whole word: the clicked dice's letters and the typed ones
  std::vector<int> Path;
  TCellMask Used = 0;
  std::optional<std::vector<int>> Best;
  size_t BestKept = 0;

  char Letter(int cell) const { return Board.At(CellCol(cell), CellRow(cell)); }

  size_t Kept(const std::vector<int>& path) const {
    size_t n = 0;
    while (n < path.size() && n < Shown.size() && path[n] == Shown[n]) ++n;
    return n;
  }

  // Depth first in reading order, so the first path found of a given keep is the first in reading order.
  // True once no later path can keep more.
  bool Extend() {
    if (Path.size() == Word.size()) {
      size_t kept = Kept(Path);
      // Strictly more, so among paths that keep equally many dice the first one found stays.
      if (!Best || kept > BestKept) {
        Best = Path;
        BestKept = kept;
      }
      // No path can keep more dice than are shown or than the word has letters, so reaching the
      // smaller number ends the search.
      return BestKept == std::min(Shown.size(), Word.size());
    }
    const int last = Path.empty() ? -1 : Path.back();
    for (int cell = 0; cell < kBoardCells; ++cell) {
      if (Used & (TCellMask(1) << cell)) continue;
      if (last >= 0 && !IsNeighbour(CellCol(cell), CellRow(cell), CellCol(last), CellRow(last))) continue;
      if (Letter(cell) != Word[Path.size()]) continue;
      Path.push_back(cell);
      Used |= TCellMask(1) << cell;
      bool done = Extend();
      // Undone before `done` is looked at, so Path and Used are restored on success as well.
      Used &= ~(TCellMask(1) << cell);
      Path.pop_back();
      if (done) return true;
    }
    return false;
  }
};

}  // namespace

std::string PathLetters(const TBoard& board, const std::vector<int>& cells) {
  std::string s;
  for (int cell : cells) s += board.At(CellCol(cell), CellRow(cell));
  return s;
}

std::optional<std::vector<int>> TraceTyped(const TBoard& board, const std::vector<int>& shown, int clicked,
                                           const std::string& typed) {
  if (clicked < 0 || size_t(clicked) > shown.size()) return std::nullopt;
  if (size_t(clicked) + typed.size() > size_t(kMaxWordDice)) return std::nullopt;
  TSearch s{board, shown, {}, {}, 0, std::nullopt, 0};
  // The clicked dice are taken as given: their cells must be on the board, and whether they touch
  // each other is not checked.
  for (int i = 0; i < clicked; ++i) {
    s.Path.push_back(shown[size_t(i)]);
    s.Used |= TCellMask(1) << shown[size_t(i)];
  }
  s.Word = PathLetters(board, s.Path) + typed;
  if (s.Path.size() == s.Word.size()) return s.Path;
  s.Extend();
  return s.Best;
}

// Traces the whole word again instead of only adding to it, so dice picked for earlier typed
// letters may change when the new letter cannot be reached from them. The first Clicked dice stay
// fixed, and Clicked must lie between 0 and the number of cells.
std::optional<TTypedWord> TypeLetters(const TBoard& board, const TTypedWord& word, const std::string& letters) {
  std::vector<int> typedCells(word.Cells.begin() + word.Clicked, word.Cells.end());
  std::optional<std::vector<int>> path =
      TraceTyped(board, word.Cells, word.Clicked, PathLetters(board, typedCells) + letters);
  if (!path) return std::nullopt;
  return TTypedWord{std::move(*path), word.Clicked};
}

TTypedWord TakeBackLetter(TTypedWord word) {
  if (word.Cells.empty()) return word;
  word.Cells.pop_back();
  // Matters only when the die removed was a clicked one: three clicked dice become two, and
  // Clicked follows from 3 to 2.
  if (word.Clicked > int(word.Cells.size())) word.Clicked = int(word.Cells.size());
  return word;
}

TTypedWord ClickedDie(TTypedWord word, int cell) {
  word.Cells.push_back(cell);
  // Fixes the typed dice before this one too, so later typing can no longer move them.
  word.Clicked = int(word.Cells.size());
  return word;
}

namespace {

// One UTF-8 character's code point, or 0 when the text is not exactly one well-formed character.
char32_t OneCodePoint(const std::string& s) {
  if (s.empty()) return 0;
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  size_t n = b(0) < 0x80 ? 1 : (b(0) >> 5) == 6 ? 2 : (b(0) >> 4) == 14 ? 3 : (b(0) >> 3) == 30 ? 4 : 0;
  if (n == 0 || s.size() != n) return 0;
  if (n == 1) return b(0);
  // The mask drops the length bits of the first byte. For the bytes C3 86, n is 2, C3 & 1F leaves
  // 3, and 3 * 64 + 6 gives C6, the code of Æ.
  char32_t c = b(0) & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b(i) & 0x3F);
  }
  return c;
}

}  // namespace

std::string TypedSpelling(const std::string& language, const std::string& utf8Char) {
  const char32_t c = OneCodePoint(utf8Char);
  if (c >= 'A' && c <= 'Z') return std::string(1, char(c));
  if (c >= 'a' && c <= 'z') return std::string(1, char(c - 'a' + 'A'));
  // The language's own two-dice spelling goes before the general Latin one, which serves only
  // characters the language has no rule for.
  if (const char* two = TwoDiceSpelling(LetterRuleFor(language), c)) return two;
  const char* one = LatinSpelling(c);
  return one ? one : "";
}

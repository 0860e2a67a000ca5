/*
 * Turns a finished game into a list of reviewed words and answers questions about it. The
 * two-argument MakeReview lets the three-argument overload match the solver's words to their
 * finders, then applies the bans and adds the player's extra words. The ordering and text
 * functions only read the resulting TReview, and InView alone decides what belongs to a view, so a
 * heading counts the same words that ReviewOrder lists. TReviewScroll knows nothing of words, just
 * a count and a layout, and its top changes only through SetTop.
 */
#include "rules/review.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "rules/opponent.h"

const char* ReviewViewName(TReviewView view) {
  switch (view) {
    case TReviewView::All: return "ALL";
    case TReviewView::Missed: return "MISSED";
    case TReviewView::Found: return "FOUND";
    case TReviewView::Opponent: return "OPPONENT'S";
  }
  return "";
}

const char* ReviewSortName(TReviewSort sort) {
  switch (sort) {
    case TReviewSort::Score: return "SCORE";
    case TReviewSort::Length: return "LENGTH";
    case TReviewSort::Alphabet: return "A-Z";
  }
  return "";
}

namespace {
// A depth-first search that collects each path spelling the word. `path` and `used` hold the same
// dice at every call: a die enters both on the way in and leaves both on the way out, so it is
// free again for the next branch.
struct TTrace {
  const TBoard& letters;
  const std::string& word;
  std::vector<std::vector<TBoardCell>> paths;
  std::vector<TBoardCell> path;
  TCellMask used = 0;

  void Visit(int c, int r) {
    // The index stays inside the word because a path as long as the word is recorded and not
    // extended.
    if (letters.At(c, r) != word[path.size()]) return;
    path.push_back({c, r});
    used |= CellBit(c, r);
    if (path.size() == word.size()) paths.push_back(path);
    else
      for (int code = 1; code <= 8; ++code) {
        const int nc = c + StepColumn(code), nr = r + StepRow(code);
        if (OnBoard(nc, nr) && !(used & CellBit(nc, nr))) Visit(nc, nr);
      }
    used &= ~CellBit(c, r);
    path.pop_back();
  }
};

// Missed takes in the opponent's finds, so one word can stand in both Missed and Opponent. All
// keeps even a banned word nobody found, although the review's totals leave it out.
bool InView(const TReviewItem& item, TReviewView view) {
  const TFinder finder = item.Finder;
  switch (view) {
    case TReviewView::All: return true;
    case TReviewView::Missed: return finder != TFinder::Player && !item.Banned;
    case TReviewView::Found: return finder == TFinder::Player;
    case TReviewView::Opponent: return finder == TFinder::Opponent;
  }
  return false;
}
}  // namespace

TReview MakeReview(const std::vector<TBoardWord>& words, const TReviewedGame& game) {
  std::vector<std::string> player;
  for (const TFoundWord& w : game.Player) player.push_back(w.Word);
  TReview review = MakeReview(words, player, game.Opponent);
  std::set<std::string> listed;
  for (TReviewItem& item : review.Items) {
    // Noted before the ban test, so the loop over the player's words sees banned words as listed
    // too.
    listed.insert(item.Word.Word);
    if (!game.Banned.count(item.Word.Word)) continue;
    item.Banned = true;
    if (item.Finder != TFinder::Nobody) continue;
    // Only words nobody found get this far, so Found and FoundPoints need no correction.
    --review.Total;
    review.TotalPoints -= item.Word.Score;
  }
  // The player's words the common list lacks: the wide list's and the player's own.
  for (const TFoundWord& w : game.Player) {
    if (listed.count(w.Word)) continue;
    // Keeps a word that stands twice in game.Player from being counted twice.
    listed.insert(w.Word);
    const auto paths = AllPaths(game.Board, w.Word);
    // A word with no path on the board is still listed and scored, with an empty path.
    TReviewItem item{{w.Word, paths.empty() ? std::vector<TBoardCell>() : paths.front(), w.Score},
                     TFinder::Player,
                     w.List,
                     game.Banned.count(w.Word) > 0};
    ++review.Total;
    ++review.Found;
    review.TotalPoints += w.Score;
    review.FoundPoints += w.Score;
    review.Items.push_back(std::move(item));
  }
  std::stable_sort(review.Items.begin(), review.Items.end(),
                   [](const TReviewItem& a, const TReviewItem& b) { return a.Word.Score > b.Word.Score; });
  return review;
}

std::vector<std::string> AddableWords(const TReviewedGame& game, const TOwnWords& own, size_t count) {
  std::vector<std::string> words;
  if (!game.OwnWords) return words;
  for (const std::string& w : game.Refused)
    if (words.size() < count && !own.Added(w)) words.push_back(w);
  return words;
}

std::vector<std::vector<TBoardCell>> AllPaths(const TBoard& letters, const std::string& word) {
  TTrace trace{letters, word, {}, {}};
  // An empty word must stop here: Visit compares lengths only after adding a die, so it would
  // never see the path as complete.
  if (word.empty() || word.size() > 25) return {};
  for (int r = 0; r < kBoardSide; ++r)
    for (int c = 0; c < kBoardSide; ++c) trace.Visit(c, r);
  return trace.paths;
}

std::vector<int> ReviewOrder(const TReview& review, TReviewView view, TReviewSort sort) {
  std::vector<int> order;
  for (size_t i = 0; i < review.Items.size(); ++i)
    if (InView(review.Items[i], view)) order.push_back(int(i));
  // Score and length are negated so that one ascending comparison gives high scores and long words
  // first yet words from A to Z: 5 points becomes -5 and sorts before -3.
  auto key = [&](int i) {
    const TBoardWord& w = review.Items[size_t(i)].Word;
    return std::tuple(-w.Score, -int(w.Word.size()), std::string_view(w.Word));
  };
  auto lengthKey = [&](int i) {
    const TBoardWord& w = review.Items[size_t(i)].Word;
    return std::tuple(-int(w.Word.size()), -w.Score, std::string_view(w.Word));
  };
  auto wordOf = [&](int i) -> const std::string& { return review.Items[size_t(i)].Word.Word; };
  switch (sort) {
    case TReviewSort::Score:
      std::sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
      break;
    case TReviewSort::Length:
      std::sort(order.begin(), order.end(), [&](int a, int b) { return lengthKey(a) < lengthKey(b); });
      break;
    case TReviewSort::Alphabet:
      std::sort(order.begin(), order.end(), [&](int a, int b) { return wordOf(a) < wordOf(b); });
      break;
  }
  return order;
}

std::string ReviewViewLine(const TReview& review, TReviewView view) {
  int words = 0, points = 0;
  for (const TReviewItem& item : review.Items)
    if (InView(item, view)) {
      ++words;
      points += item.Word.Score;
    }
  return std::string(ReviewViewName(view)) + " " + std::to_string(words) + (words == 1 ? " WORD, " : " WORDS, ") +
         std::to_string(points) + (points == 1 ? " POINT" : " POINTS");
}

std::string ReviewLengthLine(const TReview& review) {
  std::array<int, TWordSolver::kMaxLength + 1> found{}, all{};
  for (const TReviewItem& item : review.Items) {
    const size_t n = item.Word.Word.size();
    // The length indexes arrays that end at kMaxLength, so longer words are skipped; a banned word
    // nobody found is left out to agree with review.Total.
    if (n >= found.size() || (item.Banned && item.Finder == TFinder::Nobody)) continue;
    ++all[n];
    if (item.Finder == TFinder::Player) ++found[n];
  }
  std::string line;
  for (size_t n = TWordSolver::kMinLength; n < all.size(); ++n) {
    if (!all[n]) continue;
    if (!line.empty()) line += " \u00b7 ";
    line += std::to_string(n) + ": " + std::to_string(found[n]) + " OF " + std::to_string(all[n]);
  }
  return line;
}

TReviewScroll::TReviewScroll(int count, int rows, int columns)
    : count_(std::max(0, count)), rows_(std::max(1, rows)), columns_(std::max(1, columns)) {}

int TReviewScroll::MaxTop() const {
  // The first top, a column's first item, from which the last item is in sight.
  if (count_ <= Page()) return 0;
  // With 50 items in 3 columns of 10 rows, the last item is in column 4, so the largest top is (4
  // - 3 + 1) * 10 = 20, which shows items 20 to 49.
  const int lastColumn = (count_ - 1) / rows_;
  return (lastColumn - columns_ + 1) * rows_;
}

// Rounds down to a column's first item. Both limits are multiples of rows_ as well, so clamping
// cannot leave the top inside a column.
void TReviewScroll::SetTop(int top) { top_ = std::clamp(top - top % rows_, 0, MaxTop()); }

// Scrolls no further than needed. With 10 rows and 3 columns, choosing item 35 from top 0 asks for
// 35 - 30 + 10 = 15, rounded to 10, and items 10 to 39 show; without the added rows_ the top would
// stay at 0.
void TReviewScroll::ShowSelected() {
  if (selected_ < 0) return;
  if (selected_ < top_) SetTop(selected_);
  else if (selected_ >= top_ + Page()) SetTop(selected_ - Page() + rows_);
}

void TReviewScroll::Wheel(int steps) { SetTop(top_ - steps * Unit()); }

void TReviewScroll::Move(TReviewMove move) {
  if (count_ == 0) return;
  const int last = count_ - 1;
  // With nothing chosen, the first move chooses the first word in sight.
  const int from = selected_ < 0 ? top_ : selected_;
  const bool fresh = selected_ < 0;
  switch (move) {
    case TReviewMove::Up: selected_ = fresh ? from : std::max(0, from - 1); break;
    case TReviewMove::Down: selected_ = fresh ? from : std::min(last, from + 1); break;
    case TReviewMove::PageUp:
      // The list moves a page along with the choice, which so keeps its place on the screen away
      // from the ends; ShowSelected alone would scroll just far enough to reveal it.
      selected_ = std::max(0, from - Page());
      SetTop(top_ - Page());
      break;
    case TReviewMove::PageDown:
      selected_ = std::min(last, from + Page());
      SetTop(top_ + Page());
      break;
    case TReviewMove::Home: selected_ = 0; break;
    case TReviewMove::End: selected_ = last; break;
  }
  ShowSelected();
}

void TReviewScroll::Select(int index) {
  selected_ = index >= 0 && index < count_ ? index : -1;
  ShowSelected();
}

TReviewScroll::TThumb TReviewScroll::Thumb(int track) const {
  if (count_ <= Page() || track <= 0) return {0, std::max(0, track)};
  const int length = std::max(4, int(int64_t(track) * Page() / count_));
  // The start is scaled over the track left free by the thumb, so at MaxTop the thumb ends at the
  // track's end. A track of 100 with 30 of 50 items in sight gives length 60, and top 10 of 20
  // gives start 20.
  const int start = MaxTop() == 0 ? 0 : int(int64_t(track - length) * top_ / MaxTop());
  return {start, length};
}

// The words of a board: a walk over the dice that follows the sorted word table, and the review made of
// the words found.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_set>

#include "rules/opponent.h"
#include "rules/scoring.h"
#include "rules/solver.h"

namespace {
constexpr int kKeyBytes = 8;

// The byte of letter `index` in a key: the first letter in the highest byte.
constexpr int Shift(int index) { return 8 * (kKeyBytes - 1 - index); }

bool IsWordOfLength(const std::string& line, size_t length) {
  return line.size() == length && std::all_of(line.begin(), line.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

uint64_t Pack(const std::string& word) {
  uint64_t key = 0;
  for (size_t i = 0; i < word.size(); ++i) key |= uint64_t(static_cast<unsigned char>(word[i])) << Shift(int(i));
  return key;
}

std::string Unpack(uint64_t key) {
  std::string word;
  for (int i = 0; i < kKeyBytes; ++i) {
    char c = char((key >> Shift(i)) & 0xFF);
    if (!c) break;
    word += c;
  }
  return word;
}

struct TWalk {
  const TBoard& letters;
  const std::vector<uint64_t>& keys;
  // A word met: the index of its key and its path (as long as the word). Kept without allocating: a rich
  // board meets its words along thousands of paths.
  struct THit {
    size_t Key;
    std::array<TBoardCell, TWordSolver::kMaxLength> Path;
  };
  std::vector<THit> hits;
  std::array<TBoardCell, TWordSolver::kMaxLength> path{};
  TCellMask used = 0;

  TWalk(const TBoard& l, const std::vector<uint64_t>& k) : letters(l), keys(k) { hits.reserve(1024); }

  // The die at (c, r) becomes letter number `depth` of words whose first `depth` letters were `prefix`,
  // which occupy keys [lo, hi).
  void Visit(int c, int r, int depth, uint64_t prefix, size_t lo, size_t hi) {
    const char letter = letters.At(c, r);
    if (letter < 'A' || letter > 'Z') return;
    const uint64_t key = prefix | uint64_t(static_cast<unsigned char>(letter)) << Shift(depth);
    // The words that go on with this letter lie from `key` up to, not including, the next letter's run.
    const auto first = keys.begin() + long(lo), last = keys.begin() + long(hi);
    const auto from = std::lower_bound(first, last, key);
    const auto to = std::lower_bound(from, last, key + (uint64_t(1) << Shift(depth)));
    if (from == to) return;
    path[depth] = {c, r};
    const int length = depth + 1;
    // A word of exactly these letters sorts before every longer one.
    if (length >= TWordSolver::kMinLength && *from == key) hits.push_back({size_t(from - keys.begin()), path});
    if (length == TWordSolver::kMaxLength) return;
    used |= CellBit(c, r);
    for (int code = 1; code <= 8; ++code) {
      const int nc = c + StepColumn(code), nr = r + StepRow(code);
      if (!OnBoard(nc, nr) || (used & CellBit(nc, nr))) continue;
      Visit(nc, nr, length, key, size_t(from - keys.begin()), size_t(to - keys.begin()));
    }
    used &= ~CellBit(c, r);
  }
};
}  // namespace

TWordSolver::TWordSolver(const std::array<std::vector<std::string>, 5>& lists) {
  for (size_t k = 0; k < lists.size(); ++k)
    for (const std::string& line : lists[k])
      if (IsWordOfLength(line, k + kMinLength)) keys_.push_back(Pack(line));
  std::sort(keys_.begin(), keys_.end());
  keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
}

std::vector<TBoardWord> TWordSolver::Solve(const TBoard& letters) const {
  TWalk walk{letters, keys_};
  for (int r = 0; r < kBoardSide; ++r)
    for (int c = 0; c < kBoardSide; ++c) walk.Visit(c, r, 0, 0, 0, keys_.size());
  // The walk meets paths in the opponent's order; the first path of each word is kept.
  std::stable_sort(walk.hits.begin(), walk.hits.end(), [](const auto& a, const auto& b) { return a.Key < b.Key; });
  std::vector<TBoardWord> words;
  for (size_t i = 0; i < walk.hits.size(); ++i) {
    if (i > 0 && walk.hits[i].Key == walk.hits[i - 1].Key) continue;
    TBoardWord w;
    w.Word = Unpack(keys_[walk.hits[i].Key]);
    w.Path.assign(walk.hits[i].Path.begin(), walk.hits[i].Path.begin() + long(w.Word.size()));
    w.Score = ScoreOf(w.Word);
    words.push_back(std::move(w));
  }
  std::stable_sort(words.begin(), words.end(),
                   [](const TBoardWord& a, const TBoardWord& b) { return a.Score > b.Score; });
  return words;
}

bool PathSpells(const TBoard& letters, const std::vector<TBoardCell>& path, const std::string& word) {
  if (path.size() != word.size()) return false;
  TCellMask used = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const TBoardCell p = path[i];
    if (!OnBoard(p.Col, p.Row)) return false;
    if (used & CellBit(p.Col, p.Row)) return false;
    used |= CellBit(p.Col, p.Row);
    if (letters.At(p.Col, p.Row) != word[i]) return false;
    if (i > 0 && (std::abs(p.Col - path[i - 1].Col) > 1 || std::abs(p.Row - path[i - 1].Row) > 1)) return false;
  }
  return true;
}

TReview MakeReview(const std::vector<TBoardWord>& words, const std::vector<std::string>& playerWords,
                   const std::vector<std::string>& opponentWords) {
  const std::unordered_set<std::string> player(playerWords.begin(), playerWords.end());
  const std::unordered_set<std::string> opponent(opponentWords.begin(), opponentWords.end());
  TReview review;
  for (const TBoardWord& w : words) {
    TReviewItem item{w, player.count(w.Word)     ? TFinder::Player
                        : opponent.count(w.Word) ? TFinder::Opponent
                                                 : TFinder::Nobody};
    ++review.Total;
    review.TotalPoints += w.Score;
    if (item.Finder == TFinder::Player) {
      ++review.Found;
      review.FoundPoints += w.Score;
    }
    review.Items.push_back(std::move(item));
  }
  return review;
}

std::string ReviewLine(const TReviewItem& item) {
  std::string score = std::to_string(item.Word.Score);
  std::string line = item.Word.Word;
  // Seven letters, a gap, and the score right-aligned in four places.
  line.resize(size_t(TWordSolver::kMaxLength) + 1 + (score.size() < 4 ? 4 - score.size() : 0), ' ');
  if (item.Banned) line[TWordSolver::kMaxLength] = '-';
  else if (item.List == TWordList::Wide) line[TWordSolver::kMaxLength] = '*';
  else if (item.List == TWordList::Own) line[TWordSolver::kMaxLength] = '+';
  return line + score;
}

std::string ReviewFoundLine(const TReview& review) {
  return "FOUND " + std::to_string(review.Found) + " OF " + std::to_string(review.Total);
}

std::string ReviewPointsLine(const TReview& review) {
  return std::to_string(review.FoundPoints) + " OF " + std::to_string(review.TotalPoints) + " POINTS";
}

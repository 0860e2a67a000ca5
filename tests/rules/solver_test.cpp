// The words of a board: the solver against the opponent's exhaustive search, the paths it gives, the
// lines it leaves out, and the review made of its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "board_rows.h"
#include "rules/opponent.h"
#include "rules/scoring.h"
#include "rules/solver.h"
#include "word_search.h"

namespace {

namespace fs = std::filesystem;

TBoard BoardOf(const std::vector<std::string>& rows) {
  TBoard b;
  steps::SetBoard(b, rows);
  return b;
}

// The marks of a path, as the opponent's search leaves them.
TBoard MarksOf(const std::vector<TBoardCell>& path) {
  TBoard marks;
  for (auto& column : marks.Cell) column.fill('0');
  for (auto p : path) marks.At(p.Col, p.Row) = '1';
  return marks;
}

bool SameMarks(const TBoard& a, const TBoard& b) { return a.Cell == b.Cell; }

std::vector<std::string> PairsOf(const TLists& lists) {
  std::set<std::string> pairs;
  for (auto& list : lists)
    for (auto& w : list) pairs.insert(w.substr(0, 2));
  return {pairs.begin(), pairs.end()};
}

// Checks the solver's words against the exhaustive search: the same words, each path one a player could
// pick and the first one the search meets, each score the game's.
void ExpectSameAsSearch(const TBoard& letters, const TLists& lists, const std::vector<std::string>& pairs) {
  const auto expected = ExhaustiveSearch(letters, lists, pairs);
  const auto solved = TWordSolver(lists).Solve(letters);
  std::set<std::string> words;
  for (const TBoardWord& w : solved) {
    EXPECT_TRUE(words.insert(w.Word).second) << w.Word << " listed twice";
    EXPECT_TRUE(PathSpells(letters, w.Path, w.Word)) << w.Word;
    EXPECT_EQ(w.Score, ScoreOf(w.Word)) << w.Word;
    auto it = expected.find(w.Word);
    if (it == expected.end()) {
      ADD_FAILURE() << w.Word << " is not found by the search";
      continue;
    }
    EXPECT_TRUE(SameMarks(MarksOf(w.Path), it->second)) << w.Word << ": not the search's first path";
  }
  for (auto& [word, marks] : expected) EXPECT_TRUE(words.count(word)) << word << " missing";
  EXPECT_FALSE(expected.empty()) << "a check without words proves little";
}

TEST(Solver, FindsWhatTheExhaustiveSearchFindsOnTheKnownBoard) {
  const fs::path fixture = fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/game/english";
  const TLists lists = ReadLists(fixture);
  const TBoard letters = BoardOf({kKnownRows[0], kKnownRows[1], kKnownRows[2], kKnownRows[3], kKnownRows[4]});
  ExpectSameAsSearch(letters, lists, FixtureLines(fixture / "valid.dic"));
  // The board's longest words, as a player traces them.
  std::map<std::string, std::vector<TBoardCell>> paths;
  for (auto& w : TWordSolver(lists).Solve(letters)) paths[w.Word] = w.Path;
  ASSERT_TRUE(paths.count("STARTED") && paths.count("TREATS") && paths.count("CAT"));
  // Of its two paths, the one whose last step comes first in the opponent's code order (down and right).
  EXPECT_EQ(paths["CAT"], (std::vector<TBoardCell>{{1, 1}, {2, 0}, {3, 1}}));
}

// Boards of random letters and of few letters (many paths to one word), with lists made of words walked
// on the board and of random words, every length filled.
TEST(Solver, FindsWhatTheExhaustiveSearchFindsOnRandomBoards) {
  std::mt19937 rng(13);
  for (const char* alphabet : {"ABCDEFGHIJKLMNOPRSTUVWY", "AEST"}) {
    const std::string letters(alphabet);
    auto letter = [&] { return letters[std::uniform_int_distribution<size_t>(0, letters.size() - 1)(rng)]; };
    TBoard board;
    for (auto& column : board.Cell)
      for (auto& cell : column) cell = letter();
    std::array<std::set<std::string>, 5> words;
    // Walks on the board, some of them crossing themselves (no words a player could pick).
    for (int k = 0; k < 400; ++k) {
      int c = int(rng() % 5), r = int(rng() % 5);
      const int length = 3 + int(rng() % 5);
      std::string w(1, board.At(c, r));
      while (int(w.size()) < length) {
        int code = 1 + int(rng() % 8);
        int nc = c + StepColumn(code), nr = r + StepRow(code);
        if (nc < 0 || nc > 4 || nr < 0 || nr > 4) continue;
        c = nc;
        r = nr;
        w += board.At(c, r);
      }
      words[size_t(length - 3)].insert(w);
    }
    for (int k = 0; k < 3000; ++k) {
      const int length = 3 + int(rng() % 5);
      std::string w;
      while (int(w.size()) < length) w += letter();
      words[size_t(length - 3)].insert(w);
    }
    TLists lists;
    for (size_t n = 0; n < 5; ++n) lists[n].assign(words[n].begin(), words[n].end());
    SCOPED_TRACE(alphabet);
    ExpectSameAsSearch(board, lists, PairsOf(lists));
  }
}

TEST(Solver, LeavesOutLinesNoPlayerCouldBuild) {
  const TBoard letters = BoardOf({"CATSX", "XXXXX", "XXXXX", "XXXXX", "XXXXX"});
  TLists lists;
  lists[0] = {"cat", "CAT ", " CAT", "CA", "CATS", "ACT", "C@T", "TAC"};  // ACT is no path here
  lists[1] = {"CAT", "CATS"};
  const auto solved = TWordSolver(lists).Solve(letters);
  std::vector<std::string> words;
  for (auto& w : solved) words.push_back(w.Word);
  EXPECT_EQ(words, (std::vector<std::string>{"CATS", "TAC"}));
}

TEST(Solver, ABoardWithoutWordsAndEmptyListsGiveNothing) {
  const fs::path fixture = fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/game/english";
  const TBoard q = BoardOf({"QQQQQ", "QQQQQ", "QQQQQ", "QQQQQ", "QQQQQ"});
  EXPECT_TRUE(TWordSolver(ReadLists(fixture)).Solve(q).empty());
  const TBoard known = BoardOf({kKnownRows[0], kKnownRows[1], kKnownRows[2], kKnownRows[3], kKnownRows[4]});
  EXPECT_TRUE(TWordSolver(TLists{}).Solve(known).empty());
  EXPECT_TRUE(TWordSolver(TLists{{{""}, {""}, {""}, {""}, {""}}}).Solve(known).empty());
}

TEST(Solver, OrdersByScoreThenByWord) {
  const TBoard letters = BoardOf({"CATXX", "STBRA", "XXXXT", "XXXXX", "XXXXX"});
  TLists lists;
  lists[0] = {"ACT", "CAT", "SAT", "TAC"};  // all score 5 .. 6
  lists[1] = {"BRAT"};
  const auto solved = TWordSolver(lists).Solve(letters);
  std::vector<std::pair<int, std::string>> got;
  for (auto& w : solved) got.emplace_back(w.Score, w.Word);
  EXPECT_EQ(got,
            (std::vector<std::pair<int, std::string>>{{18, "BRAT"}, {5, "ACT"}, {5, "CAT"}, {5, "TAC"}, {3, "SAT"}}));
}

TEST(PathSpells, AcceptsOnlyWhatAPlayerCouldPick) {
  const TBoard letters = BoardOf({"CATSX", "XXXXX", "XXXXX", "XXXXX", "XXXXA"});
  struct Case {
    std::vector<TBoardCell> path;
    const char* word;
    bool ok;
  } cases[] = {
      {{{0, 0}, {1, 0}, {2, 0}}, "CAT", true},
      {{{0, 0}, {4, 4}, {2, 0}}, "CAT", false},  // the A is far from the C
      {{{0, 0}, {1, 0}, {1, 0}}, "CAA", false},  // one die twice
      {{{0, 0}, {1, 0}, {2, 0}}, "CAR", false},  // the letters differ
      {{{0, 0}, {1, 0}}, "CAT", false},          // too short a path
      {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, "CATS", true},
      {{{1, 1}, {0, 0}, {1, 0}}, "XCA", true},    // diagonal steps count
      {{{-1, 0}, {0, 0}, {1, 0}}, "XCA", false},  // off the board
  };
  for (const Case& c : cases) EXPECT_EQ(PathSpells(letters, c.path, c.word), c.ok) << c.word;
}

// ---- The review ----

TBoardWord Word(const std::string& w) { return {w, {}, ScoreOf(w)}; }

TEST(Review, TellsWhoFoundEachWordAndTheTalliesAddUp) {
  const std::vector<TBoardWord> words{Word("STARTED"), Word("TREATS"), Word("CAT"), Word("TEA"), Word("ACE")};
  const TReview review = MakeReview(words, {"CAT", "STARTED", "DOG"}, {"TEA", "CAT"});
  std::vector<TFinder> finders;
  for (auto& item : review.Items) finders.push_back(item.Finder);
  // The order stays the solver's; a word in both lists counts for the player; DOG is not on the board.
  EXPECT_EQ(finders, (std::vector<TFinder>{TFinder::Player, TFinder::Nobody, TFinder::Player, TFinder::Opponent,
                                           TFinder::Nobody}));
  EXPECT_EQ(review.Found, 2);
  EXPECT_EQ(review.Total, 5);
  EXPECT_EQ(review.FoundPoints, ScoreOf("STARTED") + ScoreOf("CAT"));
  int all = 0;
  for (auto& w : words) all += w.Score;
  EXPECT_EQ(review.TotalPoints, all);
  EXPECT_EQ(ReviewFoundLine(review), "FOUND 2 OF 5");
  EXPECT_EQ(ReviewPointsLine(review),
            std::to_string(ScoreOf("STARTED") + ScoreOf("CAT")) + " OF " + std::to_string(all) + " POINTS");

  const TReview none = MakeReview({}, {"CAT"}, {});
  EXPECT_EQ(ReviewFoundLine(none), "FOUND 0 OF 0");
  EXPECT_EQ(ReviewPointsLine(none), "0 OF 0 POINTS");
}

TEST(Review, LinesAlignTheScores) {
  struct Case {
    TBoardWord word;
    const char* line;
  } cases[] = {
      {{"CAT", {}, 5}, "CAT        5"},
      {{"STARTED", {}, 170}, "STARTED  170"},
      {{"QUIZZED", {}, 1234}, "QUIZZED 1234"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReviewLine({c.word, TFinder::Nobody}), c.line);
}

}  // namespace

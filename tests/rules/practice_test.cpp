// Practice's rules: the hints' steps on the known board for the word they aim at, moving on once it is
// found; the bar of words found; the tally by length at practice's end.
#include "rules/practice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "board_rows.h"
#include "word_search.h"

namespace {

namespace fs = std::filesystem;

// The known board and the fixture's lists: 7 words of three letters, 3 of four, 3 of five, STATER and
// TREATS, and STARTED (see board_rows.h).
std::vector<TBoardWord> KnownWords() {
  // Solving the board afresh from the fixture's lists ties every count below to them: a word added
  // there changes the expected hint lines, the 16 words and the tally.
  TBoard b;
  steps::SetBoard(b, {kKnownRows[0], kKnownRows[1], kKnownRows[2], kKnownRows[3], kKnownRows[4]});
  return TWordSolver(ReadLists(fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/game/english")).Solve(b);
}

// Cells are column first, then row, in spelling order. STARTED takes the R at 2,1 before the T at
// 3,1; STATER goes from the A straight to that T and ends on the R.
const std::vector<TBoardCell> kStartedPath = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {2, 3}};
const std::vector<TBoardCell> kStaterPath = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {3, 2}, {2, 1}};

// One press of the hint button: the words found by then, and what the press must return. The rows
// form a sequence, so a row's expected step depends on the rows before it.
struct THintCase {
  const char* what;
  std::vector<std::string> player, opponent;  // found before this press
  int step;
  std::string word;
  // Grows with the step: no cell at step 1, the first at 2, the first two at 3, the whole path at
  // 4.
  std::vector<TBoardCell> glow;
  bool traced;
  std::vector<std::string> lines;
};

TEST(Hints, EachStepGivesMoreOfTheBestWordLeftThenMovesOnWhenItIsFound) {
  const std::vector<TBoardWord> words = KnownWords();
  const std::vector<std::string> started = {"STARTED"};
  const THintCase kCases[] = {
      {"the lengths still to find",
       {},
       {},
       1,
       "STARTED",
       {},
       false,
       {"HINT 1 OF 4", "STILL TO FIND:", "3 LETTERS: 7", "4 LETTERS: 3", "5 LETTERS: 3", "6 LETTERS: 2",
        "7 LETTERS: 1"}},
      {"length and first letter",
       {},
       {},
       2,
       "STARTED",
       {{0, 0}},
       false,
       {"HINT 2 OF 4", "A WORD OF 7 LETTERS", "STARTING WITH S"}},
      {"its first two dice",
       {},
       {},
       3,
       "STARTED",
       {{0, 0}, {1, 0}},
       false,
       {"HINT 3 OF 4", "ITS FIRST TWO DICE:", "ST....."}},
      {"the whole path", {}, {}, 4, "STARTED", kStartedPath, true, {"HINT 4 OF 4", "ITS WHOLE PATH,", "DIE BY DIE"}},
      {"the path again: nothing more to give",
       {},
       {},
       4,
       "STARTED",
       kStartedPath,
       true,
       {"HINT 4 OF 4", "ITS WHOLE PATH,", "DIE BY DIE"}},
      {"found by the player: the next word, from the first step",
       started,
       {},
       1,
       "STATER",
       {},
       false,
       {"HINT 1 OF 4", "STILL TO FIND:", "3 LETTERS: 7", "4 LETTERS: 3", "5 LETTERS: 3", "6 LETTERS: 2"}},
      {"the next word's first letter",
       started,
       {},
       2,
       "STATER",
       {{0, 0}},
       false,
       {"HINT 2 OF 4", "A WORD OF 6 LETTERS", "STARTING WITH S"}},
      {"found by the opponent: neither side's words are hinted",
       started,
       {"STATER"},
       1,
       "TREATS",
       {},
       false,
       {"HINT 1 OF 4", "STILL TO FIND:", "3 LETTERS: 7", "4 LETTERS: 3", "5 LETTERS: 3", "6 LETTERS: 1"}},
  };
  // Shared by all the rows, since the step advances only through it. With a new state for each
  // row, every press would give step 1 again.
  THintState state;
  for (const THintCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const THint h = NextHint(words, c.player, c.opponent, state);
    EXPECT_EQ(h.Step, c.step);
    EXPECT_EQ(h.Word, c.word);
    EXPECT_EQ(h.Glow, c.glow);
    EXPECT_EQ(h.Traced, c.traced);
    EXPECT_EQ(h.Lines, c.lines);
    // The state must name the word just hinted, as the next press compares against it: the same
    // word moves a step on, up to 4, and another starts at 1.
    EXPECT_EQ(state.Word, c.word);
    EXPECT_EQ(state.Step, c.step);
  }
  // Even a first press, which lights no dice yet, already carries the word's full path.
  THintState fresh;
  EXPECT_EQ(NextHint(words, started, {}, fresh).Path, kStaterPath);
}

TEST(Hints, AimAtTheBestWordNeitherSideHasAndEndWhenAllAreFound) {
  const std::vector<TBoardWord> words = KnownWords();
  // 7 + 3 + 3 + 2 + 1 words by length; the split into halves of eight below relies on it.
  ASSERT_EQ(words.size(), 16u);
  ASSERT_NE(HintTarget(words, {}, {}), nullptr);
  EXPECT_EQ(HintTarget(words, {}, {})->Word, "STARTED");  // the highest score
  std::vector<std::string> all;
  for (const TBoardWord& w : words) all.push_back(w.Word);
  // Neither side holds every word alone, so a null target shows that both lists count together.
  const std::vector<std::string> half(all.begin(), all.begin() + 8), rest(all.begin() + 8, all.end());
  EXPECT_EQ(HintTarget(words, half, rest), nullptr);
  // Begun in the middle of a word, to show that running out of words sets the step back to 0.
  THintState state{"STARTED", 3};
  const THint none = NextHint(words, rest, half, state);
  EXPECT_EQ(none.Step, 0);
  EXPECT_TRUE(none.Word.empty() && none.Glow.empty());
  EXPECT_EQ(none.Lines, (std::vector<std::string>{"NO HINT LEFT", "EVERY WORD IS FOUND"}));
  EXPECT_EQ(state.Step, 0);
  // A board without words has nothing to hint either.
  EXPECT_EQ(NextHint({}, {}, {}, state).Step, 0);
}

TEST(PracticeBar, IsTheShareOfTheBoardsWordsFound) {
  const struct {
    // The width is found * 180 / total, so 4 of 16 gives 45. It is held between 0 and 180 for
    // counts out of range, and a total of 0 gives an empty bar.
    int found, total, width;
  } kCases[] = {{0, 16, 0}, {4, 16, 45}, {16, 16, 180}, {1, 3, 60}, {20, 16, 180}, {-1, 16, 0}, {3, 0, 0}};
  for (const auto& c : kCases) EXPECT_EQ(PracticeBarWidth(c.found, c.total, 180), c.width) << c.found << "/" << c.total;
}

TEST(PracticeTally, CountsThePlayersWordsByLengthAgainstTheBoard) {
  // TREATS is the opponent's, so the six-letter line stays at 0 of 2, while CAT and RAT make 2 of
  // 7.
  const TReview review = MakeReview(KnownWords(), {"CAT", "RAT", "STARTED", "STARE"}, {"TREATS"});
  EXPECT_EQ(PracticeTallyLines(review),
            (std::vector<std::string>{"3 LETTERS: 2 OF 7", "4 LETTERS: 0 OF 3", "5 LETTERS: 1 OF 3",
                                      "6 LETTERS: 0 OF 2", "7 LETTERS: 1 OF 1"}));
}

}  // namespace

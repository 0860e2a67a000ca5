// The review's core without a window: which words a view lists and in which order, its tallies, every
// path of a word, where the list stands as the wheel and the keys move it, and the meanings table.
#include <gtest/gtest.h>

#include <stdexcept>

#include "rules/meanings.h"
#include "rules/review.h"

namespace {

// Builds a 5 by 5 board from text, one string per row. At takes the column first, so rows[1][0]
// lands at At(0, 1). Five strings of at least five letters are required, because the indexing
// checks no bounds.
TBoard Rows(std::vector<std::string> rows) {
  TBoard b;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) b.At(c, r) = rows[size_t(r)][size_t(c)];
  return b;
}

// Seven words with scores that do not follow their lengths, found by either side or nobody.
TReview Fixture() {
  // Scores are set by hand so that score and length disagree: RATES is longer than RATE but scores
  // 3 against 4, which lets a wrong sort key show up in the expected lists.
  struct W {
    const char* Word;
    int Score;
    TFinder Finder;
  };
  const W words[] = {{"TREATS", 12, TFinder::Player}, {"CAT", 2, TFinder::Nobody},  {"STARTED", 20, TFinder::Nobody},
                     {"ACT", 2, TFinder::Opponent},   {"RATE", 4, TFinder::Player}, {"TEAR", 4, TFinder::Nobody},
                     {"RATES", 3, TFinder::Nobody}};
  TReview review;
  // The empty braces leave the path of each word empty; the ordering and tally tests need only
  // word, score and finder.
  for (const W& w : words) review.Items.push_back({{w.Word, {}, w.Score}, w.Finder});
  return review;
}

// ReviewOrder gives indices into review.Items, not words, so they are turned into words here to
// make a failed comparison readable.
std::vector<std::string> Listed(const TReview& review, TReviewView view, TReviewSort sort) {
  std::vector<std::string> out;
  for (int i : ReviewOrder(review, view, sort)) out.push_back(review.Items[size_t(i)].Word.Word);
  return out;
}

using Words = std::vector<std::string>;

TEST(ReviewRules, EachViewListsItsWordsInEachOrder) {
  const TReview review = Fixture();
  struct Case {
    TReviewView View;
    TReviewSort Sort;
    Words Expected;
  };
  // The found and missed views split the seven words into 2 and 5. ACT, the opponent's find,
  // appears in Missed as well as in Opponent.
  const Case cases[] = {
      // Score: ties go to the longer word, then the alphabet.
      {TReviewView::All, TReviewSort::Score, {"STARTED", "TREATS", "RATE", "TEAR", "RATES", "ACT", "CAT"}},
      {TReviewView::All, TReviewSort::Length, {"STARTED", "TREATS", "RATES", "RATE", "TEAR", "ACT", "CAT"}},
      {TReviewView::All, TReviewSort::Alphabet, {"ACT", "CAT", "RATE", "RATES", "STARTED", "TEAR", "TREATS"}},
      // Missed: every word the player did not find, the opponent's included.
      {TReviewView::Missed, TReviewSort::Score, {"STARTED", "TEAR", "RATES", "ACT", "CAT"}},
      {TReviewView::Found, TReviewSort::Alphabet, {"RATE", "TREATS"}},
      {TReviewView::Opponent, TReviewSort::Length, {"ACT"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Listed(review, c.View, c.Sort), c.Expected) << ReviewViewName(c.View) << " by " << ReviewSortName(c.Sort);
}

// Within a length the higher score comes first, then the alphabet; and within a score, the longer word.
TEST(ReviewRules, TiesWithinALengthGoByScoreAndWithinAScoreByLength) {
  TReview review;
  // ZEST and TEA share score 7 but differ in length, while ARTS and RATE share both score and
  // length, so only the alphabet can separate them.
  for (auto [word, score] : std::vector<std::pair<const char*, int>>{{"ZEST", 7}, {"ARTS", 4}, {"RATE", 4}, {"TEA", 7}})
    review.Items.push_back({{word, {}, score}, TFinder::Nobody});
  EXPECT_EQ(Listed(review, TReviewView::All, TReviewSort::Length), (Words{"ZEST", "ARTS", "RATE", "TEA"}));
  EXPECT_EQ(Listed(review, TReviewView::All, TReviewSort::Score), (Words{"ZEST", "TEA", "ARTS", "RATE"}));
}

TEST(ReviewRules, TalliesCountWordsAndPointsOfTheViewAndTheFindsByLength) {
  const TReview review = Fixture();
  // The total is 12 + 2 + 20 + 2 + 4 + 4 + 3 = 47; the player's 12 + 4 = 16 and the missed 31 add
  // up to it.
  EXPECT_EQ(ReviewViewLine(review, TReviewView::All), "ALL 7 WORDS, 47 POINTS");
  EXPECT_EQ(ReviewViewLine(review, TReviewView::Missed), "MISSED 5 WORDS, 31 POINTS");
  EXPECT_EQ(ReviewViewLine(review, TReviewView::Found), "FOUND 2 WORDS, 16 POINTS");
  // A count of one takes the singular WORD, whereas zero takes the plural, as the empty review
  // below shows.
  EXPECT_EQ(ReviewViewLine(review, TReviewView::Opponent), "OPPONENT'S 1 WORD, 2 POINTS");
  // Only the player's finds count before OF: the three-letter words are CAT and ACT, and ACT stays
  // at 0 OF 2 although the opponent found it.
  EXPECT_EQ(ReviewLengthLine(review), "3: 0 OF 2 \u00b7 4: 1 OF 2 \u00b7 5: 0 OF 1 \u00b7 6: 1 OF 1 \u00b7 7: 0 OF 1");
  EXPECT_EQ(ReviewViewLine(TReview{}, TReviewView::Found), "FOUND 0 WORDS, 0 POINTS");
  EXPECT_EQ(ReviewLengthLine(TReview{}), "") << "a board without words has no lengths to show";
}

TEST(ReviewRules, AWordWithTwoPathsHasBothTheSolversFirst) {
  // C A T along the top row, or through the A below it.
  const TBoard board = Rows({"CATZZ", "ZAZZZ", "ZZZZZ", "ZZZZZ", "ZZZZZ"});
  const auto paths = AllPaths(board, "CAT");
  // ASSERT rather than EXPECT, since the lines after it index paths[0] and paths[1] and must not
  // run on a shorter result.
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0], (std::vector<TBoardCell>{{0, 0}, {1, 0}, {2, 0}}));
  // Cells are column then row, so {1, 1} is the A in the second row, reached from C and left for T
  // diagonally.
  EXPECT_EQ(paths[1], (std::vector<TBoardCell>{{0, 0}, {1, 1}, {2, 0}}));
  const TWordSolver solver({std::vector<std::string>{"CAT"}, {}, {}, {}, {}});
  // The solver reports a word once however many paths it has, so CAT gives one entry here against
  // two from AllPaths.
  const auto words = solver.Solve(board);
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].Path, paths[0]) << "the path shown first is the one the solver keeps";
  for (const auto& p : paths) EXPECT_TRUE(PathSpells(board, p, "CAT"));
}

TEST(ReviewRules, PathsOfAWordWithTwoDiceOfOneLetterKeepTheirOrder) {
  struct Case {
    std::vector<std::string> Rows;
    std::string Word;
    std::vector<std::vector<TBoardCell>> Expected;
  };
  const Case cases[] = {
      // Two S dice: the first S is place 1, the far one place 4.
      {{"SETSZ", "ZZZZZ", "ZZZZZ", "ZZZZZ", "ZZZZZ"}, "SETS", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}},
      // TOOT reads both ways along the row: two paths, each T first once.
      {{"TOOTZ", "ZZZZZ", "ZZZZZ", "ZZZZZ", "ZZZZZ"},
       "TOOT",
       {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}}},
      // No die twice: ABA needs two A dice.
      {{"ABZZZ", "ZZZZZ", "ZZZZZ", "ZZZZZ", "ZZZZZ"}, "ABA", {}},
  };
  // Whole vectors are compared, so the order of the paths counts as well as their cells.
  for (const Case& c : cases) EXPECT_EQ(AllPaths(Rows(c.Rows), c.Word), c.Expected) << c.Word;
}

// The top is the index of the first word in sight and moves by whole columns of ten. Of 100 words
// the last 30 start at 70, which is the furthest the list can scroll.
TEST(ReviewRules, TheWheelAndTheKeysMoveAListLongerThanTheScreen) {
  // 100 words in three columns of ten: a page of 30, the last column's top at 70.
  enum Op { WheelUp, WheelDown, WheelFar, Up, Down, PageUp, PageDown, Home, End };
  struct Case {
    const char* Name;
    int Count;
    std::vector<Op> Ops;
    // Selected is an index into the list, and -1 means that no word is chosen yet.
    int Top, Selected;
  };
  const Case cases[] = {
      {"a wheel step down scrolls a column", 100, {WheelDown}, 10, -1},
      {"the wheel stops at the last page", 100, {WheelFar}, 70, -1},
      {"the wheel stops at the top", 100, {WheelDown, WheelUp, WheelUp}, 0, -1},
      {"the wheel leaves the choice where it is", 100, {Down, WheelDown, WheelDown, WheelDown}, 30, 0},
      {"the first arrow chooses the first word in sight", 100, {WheelDown, Down}, 10, 10},
      {"up at the top stays", 100, {Down, Up, Up}, 0, 0},
      {"page down moves choice and list a page", 100, {PageDown}, 30, 30},
      {"page down stops at the end", 100, {PageDown, PageDown, PageDown, PageDown, PageDown}, 70, 99},
      {"page up comes back", 100, {PageDown, PageDown, PageUp}, 30, 30},
      {"end", 100, {End}, 70, 99},
      {"home after end", 100, {End, Home}, 0, 0},
      {"a list that fits never scrolls", 5, {WheelFar, End}, 0, 4},
      {"an empty list chooses nothing", 0, {Down, End, PageDown, WheelDown}, 0, -1},
  };
  for (const Case& c : cases) {
    // Each case starts with a fresh scroll at the top with nothing chosen, so its operations are
    // the whole history behind the expected state.
    TReviewScroll s(c.Count, 10, 3);
    for (Op op : c.Ops) switch (op) {
        case WheelUp: s.Wheel(1); break;
        case WheelDown: s.Wheel(-1); break;
        // A hundred steps at once overshoot either list, which tests that the wheel is clamped and
        // not merely stopped step by step.
        case WheelFar: s.Wheel(-100); break;
        case Up: s.Move(TReviewMove::Up); break;
        case Down: s.Move(TReviewMove::Down); break;
        case PageUp: s.Move(TReviewMove::PageUp); break;
        case PageDown: s.Move(TReviewMove::PageDown); break;
        case Home: s.Move(TReviewMove::Home); break;
        case End: s.Move(TReviewMove::End); break;
      }
    EXPECT_EQ(s.Top(), c.Top) << c.Name;
    EXPECT_EQ(s.Selected(), c.Selected) << c.Name;
    EXPECT_EQ(s.Top() % 10, 0) << c.Name << ": the list starts at a column's top";
  }
}

TEST(ReviewRules, ArrowsKeepTheChoiceInSightAndTheThumbShowsWhereTheListStands) {
  TReviewScroll s(100, 10, 3);
  // This makes 31 moves, not 30: the first one only chooses word 0, and the other 30 bring the
  // choice to word 30.
  for (int i = 0; i <= 30; ++i) s.Move(TReviewMove::Down);
  EXPECT_EQ(s.Selected(), 30);
  EXPECT_EQ(s.Top(), 10) << "word 30 is the first of the fourth column: the list moves one column";
  EXPECT_TRUE(s.MoreAbove());
  EXPECT_TRUE(s.MoreBelow());
  // The thumb's length is the page's share of the track, 300 * 30 / 100 = 90, and its start is the
  // top's share, 300 * 10 / 100 = 30.
  EXPECT_EQ(s.Thumb(300).Length, 90) << "a page of 30 in 100";
  EXPECT_EQ(s.Thumb(300).Start, 30);
  s.Move(TReviewMove::End);
  // With the top at 70 the start is 210, and 210 + 90 = 300.
  EXPECT_EQ(s.Thumb(300).Start + s.Thumb(300).Length, 300) << "at the end the thumb reaches the track's end";
  EXPECT_FALSE(s.MoreBelow());
  TReviewScroll fits(20, 10, 3);
  // Twenty words fit in a page of 30, so the thumb is capped at the full track.
  EXPECT_EQ(fits.Thumb(300).Length, 300);
  EXPECT_FALSE(fits.MoreBelow());
}

TEST(ReviewRules, AWordTableReadsGoodLinesAndNamesTheFileAndLineOfABadOne) {
  const TWordTable t =
      TWordTable::Parse("BOX\ta container\r\nGEESE\t(goose) web-footed bird\n\nCAFE\tcaf\xc3\xa9\n", "m.txt");
  // The blank line between GEESE and CAFE is skipped and not reported as a bad line.
  EXPECT_EQ(t.Size(), 3u);
  ASSERT_TRUE(t.Find("GEESE"));
  EXPECT_EQ(*t.Find("GEESE"), "(goose) web-footed bird");
  EXPECT_EQ(*t.Find("BOX"), "a container") << "CR LF lines are read too";
  // Lookups match whole words only: neither a longer word that begins with an entry nor a prefix
  // of one is found.
  EXPECT_FALSE(t.Find("BOXES"));
  EXPECT_FALSE(t.Find("BO"));
  EXPECT_FALSE(t.Find("CAFES"));
  EXPECT_EQ(*t.Find("CAFE"), "caf\xc3\xa9") << "the last line, UTF-8 kept";

  struct Bad {
    const char* Text;
    const char* Problem;
  };
  // Line numbers start at 1, and a tab with nothing after it gets the same message as a missing
  // tab.
  const Bad bad[] = {
      {"BOX\ta box\nDUX no tab\n", "line 2: not a word, a tab and its text"},
      {"box\ta box\n", "line 1: the word is not in capitals"},
      {"BOX\t\n", "line 1: not a word, a tab and its text"},
      {"BOX\ta \xff box\n", "line 1: not UTF-8"},
      {"BOX\ta\nBOX\tb\n", "the word BOX comes twice"},
  };
  for (const Bad& b : bad) {
    try {
      TWordTable::Parse(b.Text, "data/english/meanings.txt");
      // ADD_FAILURE records the failure without throwing, so the remaining bad texts are still
      // tried.
      ADD_FAILURE() << b.Text << ": accepted";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("data/english/meanings.txt"), std::string::npos) << what;
      // The problem is searched for within the message, so the wording around it may change
      // without breaking the test.
      EXPECT_NE(what.find(b.Problem), std::string::npos) << what;
    }
  }
}

TEST(ReviewRules, WiktionaryAddressesEncodeTheSpellingForTheLanguagesWiktionary) {
  struct Case {
    const char* Language;
    const char* Spelling;
    std::optional<std::string> Expected;
  };
  // Each UTF-8 byte outside the plain letters is escaped on its own, so the two bytes of the
  // German umlaut become %C3%BC. An unknown language or an empty spelling gives no address at all.
  const Case cases[] = {
      {"english", "box", "https://en.wiktionary.org/wiki/box"},
      {"german", "K\xc3\xbcste", "https://de.wiktionary.org/wiki/K%C3%BCste"},
      {"greek", "\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82",
       "https://el.wiktionary.org/wiki/%CE%BB%CF%8C%CE%B3%CE%BF%CF%82"},
      // Nothing of the spelling can leave the path or start a query.
      {"english", "a/b?c&d#e f", "https://en.wiktionary.org/wiki/a%2Fb%3Fc%26d%23e%20f"},
      {"klingon", "box", std::nullopt},
      {"english", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(WiktionaryAddress(c.Language, c.Spelling), c.Expected) << c.Spelling;
}

}  // namespace

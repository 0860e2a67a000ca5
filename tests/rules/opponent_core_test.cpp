// The computer opponent without the window: its levels, the paths and lists of its search, its pace
// and the results' outcome line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <vector>

#include "board_rows.h"
#include "case_name.h"
#include "rules/opponent.h"
#include "rules/opponent_pace.h"

namespace {

// ---- Levels ----

struct LevelCase {
  int level, words;
  const char* name;
  int min, max;
  std::vector<int> odds;  // lengths 3, 4, ... as the level sets them
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level << " of " << c.words << " words"; }

class Levels : public testing::TestWithParam<LevelCase> {};

TEST_P(Levels, GiveLengthsOddsAndName) {
  const LevelCase& c = GetParam();
  TLevelRow row;
  ASSERT_TRUE(LevelRow(c.level, c.words, row));
  EXPECT_EQ(row.Name, c.name);
  EXPECT_EQ(row.MinLength, c.min);
  EXPECT_EQ(row.MaxLength, c.max);
  for (int n = 3; n <= 7; ++n) {
    size_t k = size_t(n - 3);
    EXPECT_EQ(row.OddsSet[n], k < c.odds.size()) << "length " << n;
    if (k < c.odds.size()) {
      EXPECT_EQ(row.Odds[n], c.odds[k]) << "length " << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Levels,
    testing::Values(LevelCase{0, 60000, "", 0, 0, {}}, LevelCase{1, 60000, "ZOBBO", 3, 4, {1200, 1500}},
                    LevelCase{2, 60000, "KWIMP", 3, 5, {171, 162, 206}},
                    LevelCase{3, 60000, "TOLV", 3, 6, {31, 20, 18, 30}},
                    LevelCase{4, 60000, "MURGE", 3, 6, {19, 12, 14, 14}}, LevelCase{5, 60000, "GENIUS", 3, 7, {0}},
                    // Small lists: the guards of level 4, and quotients that fall to 0.
                    LevelCase{4, 4000, "MURGE", 3, 6, {1, 2, 20, 30}}, LevelCase{3, 1899, "TOLV", 3, 6, {0, 0, 0, 0}},
                    LevelCase{1, 29, "ZOBBO", 3, 4, {0, 0}}),
    CaseName());

TEST(Levels, OutsideTheTableChangeNothing) {
  TLevelRow row;
  EXPECT_FALSE(LevelRow(-1, 60000, row));
  EXPECT_FALSE(LevelRow(6, 60000, row));
}

// Each length draws its skip with its own odds, and only while the level sets odds for three letters.
TEST(SkipOdds, EachLengthHasItsOwnOddsBehindTheThreeLetterGate) {
  const struct {
    const char* what;
    std::array<int, 8> odds;      // slots 3 .. 7
    std::array<int, 5> expected;  // lengths 3 .. 7
  } cases[] = {
      {"each length its own", {0, 0, 0, 30, 40, 50, 60, 70}, {30, 40, 50, 60, 70}},
      {"no three-letter odds: nothing drawn, leftovers ignored", {0, 0, 0, 0, 40, 50, 60, 70}, {0, 0, 0, 0, 0}},
      {"a length without odds draws nothing", {0, 0, 0, 30, 0, 50, 0, 70}, {30, 0, 50, 0, 70}},
      {"only three letters set", {0, 0, 0, 30, 0, 0, 0, 0}, {30, 0, 0, 0, 0}},
      {"the slots below three are no gate", {9, 9, 9, 0, 40, 50, 60, 70}, {0, 0, 0, 0, 0}},
  };
  for (auto& c : cases)
    for (int length = 3; length <= 7; ++length)
      EXPECT_EQ(CpuSkipOdds(c.odds, length), c.expected[size_t(length - 3)]) << c.what << ", length " << length;
}

// ---- Paths ----

TEST(Odometer, LastCodeTurnsFastestAndEveryRowComesOnce) {
  std::vector<int> codes{1, 1};
  std::vector<std::pair<int, int>> seen{{1, 1}};
  while (AdvanceCodes(codes)) seen.emplace_back(codes[0], codes[1]);
  std::vector<std::pair<int, int>> expected;
  for (int a = 1; a <= 8; ++a)
    for (int b = 1; b <= 8; ++b) expected.emplace_back(a, b);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(codes, (std::vector<int>{1, 1})) << "after the last row the codes have rolled over";

  codes.assign(6, 1);
  int rows = 1;
  while (AdvanceCodes(codes)) ++rows;
  EXPECT_EQ(rows, 262144);  // 8^6 rows of a seven-letter path
}

TEST(Paths, FollowStepCodesAndRefuseRevisitsAndTheEdge) {
  TBoard letters;
  steps::SetBoard(letters, {"CATSA", "ZZZZZ", "ZZZZZ", "ZZZZZ", "ZZZZZ"});
  struct Case {
    int col, row;
    std::vector<int> codes;
    bool valid;
    std::string word;
  } cases[] = {
      {0, 0, {1, 1}, true, "CAT"},     {0, 0, {1, 1, 1, 1}, true, "CATSA"},  // the second A is another die
      {1, 0, {1, 5}, false, "AT"},                                           // back onto the first cell
      {0, 0, {5}, false, "C"},                                               // off the left edge
      {4, 0, {3, 7, 7}, false, "AZ"},                                        // back to the start
      {0, 1, {8, 1, 3}, true, "ZATZ"},
  };
  for (const Case& c : cases) {
    TCpuPath p = BuildPath(letters, c.col, c.row, c.codes);
    EXPECT_EQ(p.Valid, c.valid) << c.word;
    EXPECT_EQ(p.Word, c.word);
    // The marks hold exactly the cells gathered.
    int marked = 0;
    for (auto& column : p.Marks.Cell) marked += int(std::count(column.begin(), column.end(), '1'));
    EXPECT_EQ(marked, int(c.word.size())) << c.word;
  }
}

// ---- The scans ----

TEST(ScanList, FindsWhatAScanFromTheTopFinds) {
  struct Case {
    std::vector<std::string> list;
    std::vector<std::string> found, missed;
  } cases[] = {
      {{"ACT", "ARE", "CAT", "TEA"}, {"ACT", "CAT", "TEA"}, {"AAA", "BAT", "ZZZ", ""}},
      // Unsorted: the scan stops at DOG before reaching CAT; TEA still follows greater-or-equal entries.
      {{"ACT", "DOG", "CAT", "TEA", "EAR"}, {"ACT", "DOG", "TEA"}, {"CAT", "EAR"}},
      {{""}, {""}, {"CAT"}},  // an empty file's one empty line
      {{}, {}, {"CAT", ""}},
  };
  for (const Case& c : cases) {
    TScanList scan(c.list, c.list.size());
    for (auto& w : c.found) EXPECT_TRUE(scan.Contains(w)) << w;
    for (auto& w : c.missed) EXPECT_FALSE(scan.Contains(w)) << w;
  }
}

TEST(ScanList, ReadsEveryEntryLoadedNotJustTheFirst316) {
  // Pairs of a language with more starts than a fixed table of 316 held.
  std::vector<std::string> pairs;
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'P'; ++b) pairs.push_back(std::string{a, b});
  ASSERT_GT(pairs.size(), 316u);
  TScanList scan(pairs, pairs.size());
  EXPECT_TRUE(scan.Contains("ZP"));
  EXPECT_TRUE(scan.Contains(pairs[400]));
  EXPECT_FALSE(scan.Contains("ZQ"));
}

// ---- The search core ----

TEST(SearchCore, WalksEveryRowOfEveryCellOfEveryLengthInOrder) {
  TBoard letters;
  steps::SetBoard(letters, {kKnownRows[0], kKnownRows[1], kKnownRows[2], kKnownRows[3], kKnownRows[4]});
  std::vector<std::string> pairs{"CA", "ST", "TR"};
  TCpuSearchCore core(letters, 3, 4, TScanList(pairs, pairs.size()));
  std::vector<std::string> events;
  std::map<int, int> rows;
  std::set<std::string> candidates;
  std::string firstRow;
  for (;;) {
    auto e = core.Next(true, true);
    if (e == TCpuSearchCore::TEvent::Row) {
      if (firstRow.empty()) firstRow = core.Row().Word;
      ++rows[core.Row().Length];
      if (core.Row().Candidate) candidates.insert(core.Row().Word);
      continue;
    }
    events.push_back(e == TCpuSearchCore::TEvent::LoadWords    ? "load" + std::to_string(core.Length())
                     : e == TCpuSearchCore::TEvent::LengthDone ? "done"
                                                               : "pass");
    if (e == TCpuSearchCore::TEvent::PassDone) break;
  }
  EXPECT_EQ(events, (std::vector<std::string>{"load3", "done", "load4", "done", "pass"}));
  EXPECT_EQ(rows[3], 1600);
  EXPECT_EQ(rows[4], 12800);
  EXPECT_EQ(firstRow, "STA");  // the top-left cell, two steps right
  // Candidates start with one of the pairs; CAT and STAR among them.
  for (auto& w : candidates) EXPECT_TRUE(w.rfind("CA", 0) == 0 || w.rfind("ST", 0) == 0 || w.rfind("TR", 0) == 0) << w;
  EXPECT_TRUE(candidates.count("CAT"));
  EXPECT_TRUE(candidates.count("STAR"));
  EXPECT_FALSE(candidates.count("TAX")) << "TA starts no word";
  EXPECT_TRUE(candidates.count("TREA"));
  // The next pass starts again at the shortest length.
  EXPECT_EQ(core.Next(true, true), TCpuSearchCore::TEvent::LoadWords);
  EXPECT_EQ(core.Length(), 3);
}

TEST(SearchCore, StoppedClockSkipsLengthsAndCellsAndAStoppedGameEndsTheCell) {
  TBoard letters;
  steps::SetBoard(letters, {kKnownRows[0], kKnownRows[1], kKnownRows[2], kKnownRows[3], kKnownRows[4]});
  TCpuSearchCore core(letters, 3, 5, TScanList({"ST"}, 1));
  ASSERT_EQ(core.Next(true, true), TCpuSearchCore::TEvent::LoadWords);
  ASSERT_EQ(core.Next(true, true), TCpuSearchCore::TEvent::Row);
  // The game stops: the cell ends after its row, the other cells and lengths are skipped unread.
  EXPECT_EQ(core.Next(false, false), TCpuSearchCore::TEvent::LengthDone);
  EXPECT_EQ(core.Next(false, false), TCpuSearchCore::TEvent::PassDone);
  // Resumed mid-cell with the clock running but the game stopped: the cell ends, the next begins.
  ASSERT_EQ(core.Next(true, true), TCpuSearchCore::TEvent::LoadWords);
  ASSERT_EQ(core.Next(true, true), TCpuSearchCore::TEvent::Row);
  ASSERT_EQ(core.Next(true, false), TCpuSearchCore::TEvent::Row);
  EXPECT_EQ(core.Row().Word, "TAX") << "the second cell's first row";
}

// ---- Pace ----

TLevelRow RowOf(int level) {
  TLevelRow row;
  LevelRow(level, 60000, row);
  return row;
}

TEST(Pace, EachLengthsShareOfAPassGivesEachRowItsDueTime) {
  struct Case {
    int level, length;
    uint64_t row, dueMs;
  } cases[] = {
      // The weak levels at the even rate, 8000 rows a second.
      {1, 3, 0, 0},
      {1, 3, 1600, 200},
      {1, 4, 8000, 1200},
      {2, 5, 8000, 2800},
      {2, 5, 1, 1800},  // 1/8 ms, rounded down
      // Level 3: 20 s of three-letter rows, 40 s of four, 15 s of five, 20 s of six.
      {3, 3, 0, 0},
      {3, 3, 1, 12},  // 12.5 ms, rounded down
      {3, 3, 800, 10000},
      {3, 4, 0, 20000},
      {3, 4, 6400, 40000},
      {3, 5, 0, 60000},
      {3, 6, 0, 75000},
      {3, 6, 819199, 94999},
      {4, 6, 409600, 85000},  // level 4 goes as level 3
      // Level 5: one pass over three to six letters in 160 s, then seven letters at the even rate.
      {5, 3, 800, 15000},
      {5, 4, 0, 30000},
      {5, 6, 409600, 130000},
      {5, 7, 0, 160000},
      {5, 7, 8000, 161000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RowDueInPass(PaceRow(c.level), RowOf(c.level).MinLength, c.length, c.row), c.dueMs)
        << "level " << c.level << ", length " << c.length << ", row " << c.row;
}

TEST(Pace, APassLastsItsLengthsSharesAndNoLengthGoesUnpaced) {
  struct Case {
    int level;
    uint64_t passMs;
  } cases[] = {{1, 1800}, {2, 14600}, {3, 95000}, {4, 95000}, {5, 160000 + 819200}};
  for (const Case& c : cases)
    EXPECT_EQ(PassMs(PaceRow(c.level), RowOf(c.level).MinLength, RowOf(c.level).MaxLength), c.passMs)
        << "level " << c.level;
  // A row without shares (the solo level, a level outside the table) goes at the even rate.
  for (int level : {0, 6})
    for (int n = 3; n <= 7; ++n) EXPECT_EQ(LengthMs(PaceRow(level), n), PassRows(n) * 1000 / kCpuRowsPerSecond);
  EXPECT_EQ(LengthMs(PaceRow(3), 7), 819200u) << "a length a level never tries still has a pace";
  EXPECT_EQ(LengthMs(PaceRow(3), 8), 0u);
}

// Drives a pace the way the window does: each row at the time the last call said it was due, the lengths
// and passes in the search's order.
struct PacedSearch {
  TLevelRow level;
  TCpuPace pace;
  uint64_t now;
  int pass = 0, length;
  uint64_t row = 0, rows = 0;
  PacedSearch(int levelNumber, uint64_t start)
      : level(RowOf(levelNumber)),
        pace(PaceRow(levelNumber), level.MinLength, level.MaxLength, start),
        now(start),
        length(level.MinLength) {}
  // Examines a row; returns the wait before the next.
  uint64_t Step() {
    const uint64_t wait = pace.RowDone(pass, length, now);
    now += wait;
    ++rows;
    if (++row == PassRows(length)) {
      row = 0;
      if (++length > level.MaxLength) length = level.MinLength, ++pass;
    }
    return wait;
  }
  void RunUntil(uint64_t ms) {
    while (now < ms) Step();
  }
};

TEST(Pace, ASearchKeepsToItsDueTimesFromItsStartPassAfterPass) {
  // A search begun at 50 s (a resume) starts its own first pass there; the second follows 95 s later and
  // the third goes on past 180 s, as bonus seconds or extra time may let it.
  PacedSearch search(3, 50000);
  const TPaceRow pace = PaceRow(3);
  for (int pass = 0; pass < 3; ++pass)
    for (int n = 3; n <= 6; ++n) {
      const uint64_t passStart = 50000 + 95000 * uint64_t(pass);
      // The first row of each length, then a row a quarter through it.
      EXPECT_EQ(search.now, passStart + RowDueInPass(pace, 3, n, 0)) << "pass " << pass << ", length " << n;
      const uint64_t quarter = PassRows(n) / 4;
      while (search.row != quarter) search.Step();
      EXPECT_EQ(search.now, passStart + RowDueInPass(pace, 3, n, quarter)) << "pass " << pass << ", length " << n;
      while (search.length == n) search.Step();
    }
}

TEST(Pace, TheEvenRateHoldsWithinOneMillisecondsBatch) {
  for (uint64_t seconds : {1, 7, 180}) {
    PacedSearch search(1, 5000);
    search.RunUntil(5000 + seconds * 1000);
    const int64_t target = int64_t(seconds * kCpuRowsPerSecond);
    EXPECT_LE(std::llabs(int64_t(search.rows) - target), int64_t(kCpuRowsPerSecond / 1000)) << seconds << " s";
  }
}

TEST(Pace, CatchesUpAtMostItsLimitAfterAStallAndThenKeepsItsRhythm) {
  struct Case {
    int level;
    uint64_t stallAt;
    int minBurst, maxBurst;       // rows due in the 100 ms caught up
    std::vector<uint64_t> waits;  // then the waits between rows
  } cases[] = {
      {5, 1000, 4, 6, {18, 19}},    // three letters at 30 s for 1600 rows: 18.75 ms a row
      {1, 1000, 792, 808, {0, 1}},  // the even rate: eight rows a millisecond
  };
  for (const Case& c : cases) {
    PacedSearch search(c.level, 0);
    search.RunUntil(c.stallAt);
    search.now += 3000;  // a stall: an effect played to its end
    int burst = 0;
    uint64_t wait;
    while ((wait = search.Step()) == 0) ++burst;
    EXPECT_GE(burst, c.minBurst) << "level " << c.level;
    EXPECT_LE(burst, c.maxBurst) << "level " << c.level;
    // The rest of the stall moved the search later: it goes on at its pace, not faster.
    for (int k = 0; k < 10; ++k) {
      wait = search.Step();
      EXPECT_TRUE(std::count(c.waits.begin(), c.waits.end(), wait)) << "level " << c.level << ": " << wait;
    }
  }
}

// ---- Results ----

TEST(Results, OutcomeLine) {
  struct Case {
    int level, cpu, player;
    const char* line;
  } cases[] = {
      {0, 900, 10, "SOLO GAME"},
      {1, 11, 10, "ZOBBO BEAT YOUR SCORE"},
      {1, 10, 10, "YOU BEAT ZOBBOS SCORE"},
      {1, 0, 10, "YOU BEAT ZOBBOS SCORE"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResultOutcome(c.level, "ZOBBO", c.cpu, c.player), c.line);
}

}  // namespace

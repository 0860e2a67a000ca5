// The computer opponent without the window: its levels, the paths and lists of its search, its pace and
// the results' outcome line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "board_rows.h"
#include "rules/opponent.h"

namespace {

// ---- Levels ----

struct LevelCase {
  int level, words;
  const char* name;
  int min, max;
  std::vector<int> odds;  // lengths 3, 4, ... as the level sets them
};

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
                    LevelCase{4, 60000, "MURGE", 3, 6, {19, 12, 14, 14}},
                    LevelCase{5, 60000, "GENIUS", 3, 7, {0}},
                    // Small lists: the guards of level 4, and quotients that fall to 0.
                    LevelCase{4, 4000, "MURGE", 3, 6, {1, 2, 20, 30}}, LevelCase{3, 1899, "TOLV", 3, 6, {0, 0, 0, 0}},
                    LevelCase{1, 29, "ZOBBO", 3, 4, {0, 0}}));

TEST(Levels, OutsideTheTableChangeNothing) {
  TLevelRow row;
  EXPECT_FALSE(LevelRow(-1, 60000, row));
  EXPECT_FALSE(LevelRow(6, 60000, row));
}

// Each length draws its skip with its own odds, and only while the level sets odds for three letters.
TEST(SkipOdds, EachLengthHasItsOwnOddsBehindTheThreeLetterGate) {
  const struct {
    const char* what;
    std::array<int, 8> odds;     // slots 3 .. 7
    std::array<int, 5> expected; // lengths 3 .. 7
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
      {0, 0, {1, 1}, true, "CAT"},
      {0, 0, {1, 1, 1, 1}, true, "CATSA"},  // the second A is another die
      {1, 0, {1, 5}, false, "AT"},          // back onto the first cell
      {0, 0, {5}, false, "C"},              // off the left edge
      {4, 0, {3, 7, 7}, false, "AZ"},       // back to the start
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

// Rows examined by a search that waits whenever it is told to, over `ms` of time.
uint64_t RowsIn(TCpuPace& pace, uint64_t& now, uint64_t until) {
  while (now < until) now += uint64_t(pace.RowDone(now));
  return pace.Rows();
}

TEST(Pace, HoldsTheRateWithinOneMillisecondsBatch) {
  for (uint64_t seconds : {1, 7, 180}) {
    uint64_t now = 5000;
    TCpuPace pace(now);
    uint64_t rows = RowsIn(pace, now, 5000 + seconds * 1000);
    const int64_t target = int64_t(seconds) * kCpuRowsPerSecond;
    EXPECT_LE(std::llabs(int64_t(rows) - target), kCpuRowsPerSecond / 1000) << seconds << " s";
  }
}

TEST(Pace, CatchesUpAtMostAHundredMillisecondsAfterAStall) {
  uint64_t now = 0;
  TCpuPace pace(now);
  RowsIn(pace, now, 1000);
  const uint64_t before = pace.Rows();
  now += 3000;  // a stall: an effect played to its end
  uint64_t burst = 0;
  while (pace.RowDone(now) == 0) ++burst;
  EXPECT_GE(burst, uint64_t(kCpuRowsPerSecond) * kCpuCatchUpMs / 1000 - 8);
  EXPECT_LE(burst, uint64_t(kCpuRowsPerSecond) * kCpuCatchUpMs / 1000 + 8);
  // Then the pace holds again from there.
  uint64_t rows = RowsIn(pace, now, now + 1000);
  EXPECT_NEAR(double(rows - before - burst - 1), double(kCpuRowsPerSecond), 16.0);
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

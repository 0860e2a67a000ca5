// The high-score table, the best word ever, the games-played count, the player's name and quitting.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "case_name.h"
#include "game_fixture.h"
#include "game_steps.h"
#include "read_only.h"
#include "rules/records.h"

namespace {

// ---- Files ----

using TRows = std::vector<std::pair<std::string, std::string>>;  // name, score per place

std::string TableFile(const TRows& rows) {
  std::vector<std::string> lines;
  for (auto& [name, score] : rows) {
    lines.push_back(name);
    lines.push_back(score);
  }
  return Crlf(lines);
}

TRows Factory() {
  return {{"NONAME", "1000"}, {"NONAME", "975"}, {"NONAME", "950"}, {"NONAME", "900"}, {"NONAME", "800"},
          {"NONAME", "700"},  {"NONAME", "600"}, {"NONAME", "500"}, {"NONAME", "400"}, {"NONAME", "300"}};
}

// The factory table with `row` entered at place `place` and the tenth row dropped.
TRows FactoryWith(int place, std::pair<std::string, std::string> row) {
  TRows t = Factory();
  t.insert(t.begin() + (place - 1), std::move(row));
  t.pop_back();
  return t;
}

// Puts a folder where a file is to be written, so that writing it fails for root too.
void FolderInThePlaceOf(const fs::path& file) {
  fs::remove(file);
  fs::create_directories(file / "in_the_way");
}

// ---- The log ----

using steps::Banner;
using steps::Effect;
using steps::ErrorIn;
using steps::Quoted;
const std::string kCheer = Effect("wavs/cheer.wav", true);
const std::string kHighScore = Banner("    HIGH SCORE");

// ---- Pixels ----

// The 16 x 16 cell at x, y of the surface is the cell at column col, row row of the sheet.
testing::AssertionResult IsCell(const TPicture& surface, int x, int y, const TPicture& sheet, int col, int row) {
  for (int dy = 0; dy < 16; ++dy)
    for (int dx = 0; dx < 16; ++dx)
      if (surface.Pixel(x + dx, y + dy) != sheet.Pixel(16 * col + dx, 16 * row + dy))
        return testing::AssertionFailure() << "cell at " << x << "," << y << " differs at " << x + dx << "," << y + dy
                                           << " from sheet cell " << col << "," << row;
  return testing::AssertionSuccess();
}

testing::AssertionResult IsBlack(const TPicture& surface, int x, int y) {
  for (int dy = 0; dy < 16; ++dy)
    for (int dx = 0; dx < 16; ++dx)
      if (surface.Pixel(x + dx, y + dy) != 0)
        return testing::AssertionFailure()
               << "cell at " << x << "," << y << " is not black at " << x + dx << "," << y + dy;
  return testing::AssertionSuccess();
}

// The high-score box shows `rows`: place 1 white at y 560, places 2..10 grey/green 16 apart from y 586;
// six name cells from x 35 (black past the name), four zero-filled digits from x 149.
testing::AssertionResult ShowsTable(const TForm1& f, const TRows& rows) {
  for (int p = 1; p <= 10; ++p) {
    const auto& [name, score] = rows[size_t(p - 1)];
    int y = p == 1 ? 560 : 570 + 16 * (p - 1);
    int row = p == 1 ? 0 : 1;
    for (int k = 0; k < 6; ++k) {
      int x = 35 + 16 * k;
      auto r = size_t(k) < name.size() ? IsCell(f.Surface, x, y, f.cpufound, name[size_t(k)] - 'A', row)
                                       : IsBlack(f.Surface, x, y);
      if (!r) return r << " (place " << p << ", name cell " << k + 1 << ")";
    }
    // Nothing of a long name shows between the sixth cell and the score.
    for (int x = 131; x < 149; ++x)
      for (int dy = 0; dy < 16; ++dy)
        if (f.Surface.Pixel(x, y + dy) != 0)
          return testing::AssertionFailure() << "pixel " << x << "," << y + dy << " right of the name is not black"
                                             << " (place " << p << ")";
    std::string digits = std::string(score.size() < 4 ? 4 - score.size() : 0, '0') + score;
    for (int k = 0; k < 4; ++k) {
      auto r = IsCell(f.Surface, 149 + 16 * k, y, f.littlenos, digits[size_t(k)] - '0', row);
      if (!r) return r << " (place " << p << ", digit " << k + 1 << ")";
    }
  }
  return testing::AssertionSuccess();
}

// The best-word box shows `word` in gold with its three-digit score, and below it "BY " and the finder
// in white tiles with a black cell for every other character, black to x 211 after the text.
testing::AssertionResult ShowsBestWord(const TForm1& f, const std::string& word, const std::string& score,
                                       const std::string& finder) {
  for (int k = 0; k < 11; ++k) {
    int x = 35 + 16 * k;
    if (x >= 163) break;
    auto r = size_t(k) < word.size() ? IsCell(f.Surface, x, 485, f.cpufound, word[size_t(k)] - 'A', 2)
                                     : IsBlack(f.Surface, x, 485);
    if (!r) return r << " (word cell " << k + 1 << ")";
  }
  for (int k = 0; k < 3; ++k) {
    auto r = IsCell(f.Surface, 163 + 16 * k, 485, f.littlenos, score[size_t(k)] - '0', 0);
    if (!r) return r << " (score digit " << k + 1 << ")";
  }
  std::string by = "BY " + finder;
  for (int k = 0; k < 11; ++k) {
    int x = 35 + 16 * k;
    char c = size_t(k) < by.size() ? by[size_t(k)] : ' ';
    auto r = c >= 'A' && c <= 'Z' ? IsCell(f.Surface, x, 504, f.cpufound, c - 'A', 0) : IsBlack(f.Surface, x, 504);
    if (!r) return r << " (finder cell " << k + 1 << ")";
  }
  return testing::AssertionSuccess();
}

std::vector<uint32_t> Grab(const TPicture& p, const TRect& r) {
  std::vector<uint32_t> out;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) out.push_back(p.Pixel(x, y));
  return out;
}
const TRect kTableBox{35, 560, 213, 730};

// ---- Input ----

const char* kPlay = "click 184 424\n";
const char* kStop = "click 70 424\n";
const char* kConfig = "click 184 280\n";
const char* kReset = "click 300 548\n";  // RESET SCORES on the open panel

using steps::PressQuitArea;

// ---- The high-score table ----

// A started game window with the shipped records, between games.
class HiScores : public testing::Test {
 protected:
  void SetUp() override {
    f = &rig.Start();
    ASSERT_TRUE(f->b_go->Visible()) << "start-up did not finish";
    // The checks below tell rows and letters apart only if the sheets do.
    ASSERT_FALSE(IsCell(f->cpufound, 0, 0, f->cpufound, 1, 1));
    ASSERT_FALSE(IsCell(f->littlenos, 0, 0, f->littlenos, 0, 1));
    rig.Log();
  }
  fs::path HiFile() { return rig.dir / "data/hiscores.dat"; }
  // Enters the score as the end of a game does, under the player's name in the name box.
  std::vector<std::string> Enter(const std::string& name, int score) {
    f->Edit1->SetText(name);
    f->Game.PlayerScore = score;
    rig.app.Guard([&] { f->EnterHiScore(); });
    return rig.Log();
  }
  GameRig rig;
  TForm1* f = nullptr;
};

TEST_F(HiScores, StartUpDrawsTheShippedTable) { EXPECT_TRUE(ShowsTable(*f, Factory())); }

TEST_F(HiScores, ScoreEqualToTheTenthPlaceLeavesTableFileAndSoundAlone) {
  // Whole seconds: Windows' runtime sets a file's time to the second.
  const fs::file_time_type old =
      std::chrono::floor<std::chrono::seconds>(fs::file_time_type::clock::now() - std::chrono::hours(24 * 30));
  fs::last_write_time(HiFile(), old);
  std::string before = Slurp(HiFile());
  auto screen = Grab(f->Surface, kTableBox);

  auto log = Enter("ANNA", 300);
  EXPECT_FALSE(GameRig::Has(log, kCheer));
  EXPECT_FALSE(GameRig::Has(log, kHighScore));
  EXPECT_EQ(ErrorIn(log), "");
  EXPECT_EQ(Slurp(HiFile()), before);
  EXPECT_EQ(fs::last_write_time(HiFile()), old);
  EXPECT_EQ(Grab(f->Surface, kTableBox), screen);
}

struct EntryCase {
  int score;
  int place;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.score << " at place " << c.place; }

class HiScoreEntry : public HiScores, public testing::WithParamInterface<EntryCase> {};

TEST_P(HiScoreEntry, CheersShowsTheBannerAndTakesItsPlaceDroppingTheTenth) {
  auto [score, place] = GetParam();
  auto log = Enter("ANNA", score);
  TRows expected = FactoryWith(place, {"ANNA", std::to_string(score)});
  EXPECT_EQ(Slurp(HiFile()), TableFile(expected));
  EXPECT_TRUE(ShowsTable(*f, expected));
  EXPECT_EQ(GameRig::Count(log, kCheer), 1);
  EXPECT_EQ(GameRig::Count(log, kHighScore), 1);
  EXPECT_TRUE(f->Timer2->Enabled());
  EXPECT_EQ(ErrorIn(log), "");
}

INSTANTIATE_TEST_SUITE_P(HiScores, HiScoreEntry,
                         testing::Values(EntryCase{301, 10}, EntryCase{1001, 1}, EntryCase{9999, 1},
                                         EntryCase{975, 3},  // below the 975 already there
                                         EntryCase{1000, 2}, EntryCase{450, 9}, EntryCase{799, 6}),
                         CaseName());

// A new score entered into a table on file: the table written back and, where `shown`, on screen.
struct OrderCase {
  std::string name;
  TRows table;
  int score;
  TRows expected;
  bool shown;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class HiScoreOrder : public HiScores, public testing::WithParamInterface<OrderCase> {};

TEST_P(HiScoreOrder, EntryTakesItsPlaceAndTheLowestRowGoes) {
  const OrderCase& c = GetParam();
  Put(HiFile(), TableFile(c.table));
  Enter("NEW", c.score);
  EXPECT_EQ(Slurp(HiFile()), TableFile(c.expected));
  if (c.shown) {
    EXPECT_TRUE(ShowsTable(*f, c.expected));
  }
}

INSTANTIATE_TEST_SUITE_P(HiScores, HiScoreOrder,
                         testing::Values(OrderCase{"NewEntryGoesBelowEveryEntryWithTheSameScore",
                                                   {{"A", "900"},
                                                    {"B", "500"},
                                                    {"C", "500"},
                                                    {"D", "500"},
                                                    {"E", "400"},
                                                    {"F", "300"},
                                                    {"G", "200"},
                                                    {"H", "100"},
                                                    {"I", "50"},
                                                    {"J", "10"}},
                                                   500,
                                                   {{"A", "900"},
                                                    {"B", "500"},
                                                    {"C", "500"},
                                                    {"D", "500"},
                                                    {"NEW", "500"},
                                                    {"E", "400"},
                                                    {"F", "300"},
                                                    {"G", "200"},
                                                    {"H", "100"},
                                                    {"I", "50"}},
                                                   true},
                                         OrderCase{"TableOutOfOrderIsSortedByTheEntryAndItsLowestRowDropped",
                                                   {{"A", "10"},
                                                    {"B", "20"},
                                                    {"C", "30"},
                                                    {"D", "40"},
                                                    {"E", "50"},
                                                    {"F", "60"},
                                                    {"G", "70"},
                                                    {"H", "80"},
                                                    {"I", "90"},
                                                    {"J", "5"}},
                                                   6,
                                                   {{"I", "90"},
                                                    {"H", "80"},
                                                    {"G", "70"},
                                                    {"F", "60"},
                                                    {"E", "50"},
                                                    {"D", "40"},
                                                    {"C", "30"},
                                                    {"B", "20"},
                                                    {"A", "10"},
                                                    {"NEW", "6"}},
                                                   false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(HiScores, DrawsSixNameCellsAndFourZeroFilledDigitsPerPlace) {
  // Names longer than six are cut on screen but kept whole in the file; shorter ones leave black cells.
  TRows table = {{"KINGARTHUR", "9999"}, {"AB", "975"},      {"Z", "0"},    {"QWERTY", "42"}, {"NONAME", "7"},
                 {"", "1000"},           {"XYZXYZX", "300"}, {"MAY", "12"}, {"JO", "3001"},   {"LEE", "88"}};
  Put(HiFile(), TableFile(table));
  rig.app.Guard([&] { f->ShowHiScores(); });
  EXPECT_TRUE(ShowsTable(*f, table));
  EXPECT_EQ(ErrorIn(rig.Log()), "");
}

TEST_F(HiScores, ShortFileDrawsTheMissingLinesAsEmptyNamesAndZeros) {
  Put(HiFile(), Crlf({"ANNA", "5000", "BOB"}));
  rig.app.Guard([&] { f->ShowHiScores(); });
  EXPECT_EQ(ErrorIn(rig.Log()), "");
  TRows expected(10, {"", "0"});
  expected[0] = {"ANNA", "5000"};
  expected[1] = {"BOB", "0"};
  EXPECT_TRUE(ShowsTable(*f, expected));
}

TEST_F(HiScores, LongNameIsStoredWholeAndDrawnCut) {
  Enter("WILHELMINA", 2000);
  TRows expected = FactoryWith(1, {"WILHELMINA", "2000"});
  EXPECT_EQ(Slurp(HiFile()), TableFile(expected));
  EXPECT_TRUE(ShowsTable(*f, expected));
}

TEST_F(HiScores, SoundOffEntersWithoutTheCheer) {
  f->SoundOff = true;
  auto log = Enter("ANNA", 301);
  EXPECT_FALSE(GameRig::Has(log, kCheer));
  EXPECT_TRUE(GameRig::Has(log, kHighScore));
  EXPECT_EQ(Slurp(HiFile()), TableFile(FactoryWith(10, {"ANNA", "301"})));
}

struct BadLineCase {
  int place;          // whose score line is spoiled
  std::string score;  // what it holds
  int playerScore;
  bool cheers;  // the qualification passed before the bad line was met
};
void PrintTo(const BadLineCase& c, std::ostream* os) { *os << "place " << c.place << " " << Quoted(c.score); }

class BadScoreLine : public HiScores, public testing::WithParamInterface<BadLineCase> {};

TEST_P(BadScoreLine, FailsNamingFileAndLineAndWritesNothing) {
  auto c = GetParam();
  TRows table = Factory();
  table[size_t(c.place - 1)].second = c.score;
  Put(HiFile(), TableFile(table));
  std::string before = Slurp(HiFile());
  auto screen = Grab(f->Surface, kTableBox);

  auto log = Enter("ANNA", c.playerScore);
  std::string error = ErrorIn(log);
  EXPECT_NE(error.find("data/hiscores.dat, line " + std::to_string(2 * c.place)), std::string::npos) << error;
  EXPECT_EQ(Slurp(HiFile()), before);
  EXPECT_EQ(Grab(f->Surface, kTableBox), screen);
  EXPECT_EQ(GameRig::Has(log, kCheer), c.cheers);
}

INSTANTIATE_TEST_SUITE_P(HiScores, BadScoreLine,
                         testing::Values(BadLineCase{10, "abc", 5000, false}, BadLineCase{10, "", 5000, false},
                                         BadLineCase{4, "", 5000, true}, BadLineCase{1, "1O00", 310, true},
                                         BadLineCase{7, "6 00", 310, true}),
                         CaseName());

TEST_F(HiScores, MissingFileFailsNamingIt) {
  fs::remove(HiFile());
  auto log = Enter("ANNA", 5000);
  EXPECT_NE(ErrorIn(log).find("data/hiscores.dat"), std::string::npos) << ErrorIn(log);
  EXPECT_FALSE(GameRig::Has(log, kCheer));
  EXPECT_FALSE(fs::exists(HiFile()));
}

TEST_F(HiScores, UnwritableFileKeepsItsContentsAndTheScreen) {
  TReadOnlyFolder readOnly(rig.dir / "data");
  if (!readOnly.Why().empty()) GTEST_SKIP() << readOnly.Why();
  auto screen = Grab(f->Surface, kTableBox);
  auto log = Enter("ANNA", 5000);
  readOnly.Release();
  EXPECT_NE(ErrorIn(log).find("data/hiscores.dat: cannot be written"), std::string::npos) << ErrorIn(log);
  EXPECT_TRUE(GameRig::Has(log, kHighScore));
  EXPECT_EQ(Slurp(HiFile()), TableFile(Factory()));
  EXPECT_EQ(Grab(f->Surface, kTableBox), screen);
}

TEST_F(HiScores, ResetScoresRewritesBothFilesAndRedrawsBothBoxes) {
  TRows table = FactoryWith(1, {"ANNA", "5000"});
  Put(HiFile(), TableFile(table));
  rig.app.Guard([&] { f->ShowHiScores(); });
  f->BestWordEver = "QUIZ";
  rig.app.Guard([&] { f->ShowBestWord("ANNA"); });
  ASSERT_TRUE(ShowsBestWord(*f, "QUIZ", "066", "ANNA"));

  rig.Run(std::string(kConfig) + kReset + "wait 0\n");
  auto log = rig.Log();
  EXPECT_EQ(ErrorIn(log), "");
  EXPECT_EQ(Slurp(HiFile()), TableFile(Factory()));
  EXPECT_EQ(Slurp(rig.dir / "data/bestword.dat"), "PIRATE\r\nNONAME\r\n");
  EXPECT_TRUE(ShowsTable(*f, Factory()));
  EXPECT_TRUE(ShowsBestWord(*f, "PIRATE", "073", "NONAME"));
  EXPECT_EQ(f->BestWordEver, "PIRATE");
  EXPECT_EQ(f->BestWordEverBy, "NONAME");
  EXPECT_TRUE(f->Button2->Enabled());
  EXPECT_TRUE(f->Panel1->Visible());
}

class ResetBlocked : public HiScores, public testing::WithParamInterface<std::string> {};

TEST_P(ResetBlocked, FailsNamingTheFileAndLeavesTheButtonUsable) {
  // The button is disabled while the files are written; a failed write must not leave it so for ever.
  const std::string blocked = GetParam();
  std::string bestBefore = Slurp(rig.dir / "data/bestword.dat");
  Put(HiFile(), TableFile(FactoryWith(1, {"ANNA", "5000"})));
  rig.app.Guard([&] { f->ShowHiScores(); });
  FolderInThePlaceOf(rig.dir / blocked);
  auto screen = Grab(f->Surface, kTableBox);

  rig.Run(std::string(kConfig) + kReset + "wait 0\n");
  auto log = rig.Log();
  EXPECT_NE(ErrorIn(log).find(blocked + ": cannot be written"), std::string::npos) << ErrorIn(log);
  EXPECT_TRUE(f->Button2->Enabled());
  EXPECT_EQ(Grab(f->Surface, kTableBox), screen);
  if (blocked == "data/bestword.dat") {
    EXPECT_EQ(Slurp(HiFile()), TableFile(Factory()));  // written before the failure
  } else {
    EXPECT_EQ(Slurp(rig.dir / "data/bestword.dat"), bestBefore);
  }
  // Once the way is clear the same button resets.
  fs::remove_all(rig.dir / blocked);
  rig.Run(std::string("wait 1000\n") + kReset + "wait 0\n");
  EXPECT_EQ(ErrorIn(rig.Log()), "");
  EXPECT_EQ(Slurp(HiFile()), TableFile(Factory()));
  EXPECT_EQ(Slurp(rig.dir / "data/bestword.dat"), "PIRATE\r\nNONAME\r\n");
}

INSTANTIATE_TEST_SUITE_P(HiScores, ResetBlocked, testing::Values("data/hiscores.dat", "data/bestword.dat"), CaseName());

TEST_F(HiScores, QualifyingScoreAtTheTimeOutEntersUnderTheCleanedName) {
  f->Edit1->SetText("AN4NA");
  rig.Run(std::string(kPlay) + "wait 1000\n");
  ASSERT_TRUE(f->GameRunning);
  EXPECT_EQ(f->Edit1->Text(), "ANNA");
  f->Game.PlayerScore = 450;
  rig.Run("wait 200000\n");
  ASSERT_FALSE(f->GameRunning);
  auto log = rig.Log();
  TRows expected = FactoryWith(9, {"ANNA", "450"});
  EXPECT_EQ(Slurp(HiFile()), TableFile(expected));
  EXPECT_TRUE(ShowsTable(*f, expected));
  EXPECT_EQ(GameRig::Count(log, kCheer), 1);
  EXPECT_EQ(GameRig::Count(log, kHighScore), 1);
  // The cheer follows the time-out sound.
  auto effects = GameRig::Only(log, "wavs/");
  auto timeout = std::find(effects.begin(), effects.end(), Effect("wavs/timeout.wav", true));
  EXPECT_NE(std::find(timeout, effects.end(), kCheer), effects.end());
}

TEST_F(HiScores, QualifyingScoreWhenStoppedEntersAtTheTop) {
  f->Edit1->SetText("ZOE");
  rig.Run(std::string(kPlay) + "wait 1000\n");
  ASSERT_TRUE(f->GameRunning);
  f->Game.PlayerScore = 1001;
  rig.Run(std::string(kStop) + "wait 0\n");
  ASSERT_FALSE(f->GameRunning);
  auto log = rig.Log();
  TRows expected = FactoryWith(1, {"ZOE", "1001"});
  EXPECT_EQ(Slurp(HiFile()), TableFile(expected));
  EXPECT_TRUE(ShowsTable(*f, expected));
  EXPECT_EQ(GameRig::Count(log, kCheer), 1);
  EXPECT_EQ(GameRig::Count(log, kHighScore), 1);
}

TEST_F(HiScores, GameBelowTheTableEntersNothing) {
  rig.Run(std::string(kPlay) + "wait 1000\n");
  f->Game.PlayerScore = 120;
  rig.Run(std::string(kStop) + "wait 0\n");
  auto log = rig.Log();
  EXPECT_FALSE(GameRig::Has(log, kCheer));
  EXPECT_FALSE(GameRig::Has(log, kHighScore));
  EXPECT_EQ(Slurp(HiFile()), TableFile(Factory()));
}

// ---- The best word ----

struct BestCase {
  std::string word, finder, score;
};
void PrintTo(const BestCase& c, std::ostream* os) { *os << c.word << " by " << Quoted(c.finder); }

class BestWordBox : public testing::TestWithParam<BestCase> {};

TEST_P(BestWordBox, StartUpShowsTheStoredWordItsScoreAndFinder) {
  auto c = GetParam();
  GameRig rig;
  Put(rig.dir / "data/bestword.dat", Crlf({c.word, c.finder}));
  TForm1& f = rig.Start();
  ASSERT_TRUE(f.b_go->Visible());
  EXPECT_EQ(f.BestWordEver, c.word);
  EXPECT_EQ(f.BestWordEverBy, c.finder);
  EXPECT_EQ(f.BestWordEverScore, std::stoi(c.score));
  EXPECT_TRUE(ShowsBestWord(f, c.word, c.score, c.finder));
}

INSTANTIATE_TEST_SUITE_P(BestWord, BestWordBox,
                         testing::Values(BestCase{"PIRATE", "NONAME", "073"}, BestCase{"DOG", "ANNA", "005"},
                                         BestCase{"CRATERS", "ZOE", "140"}, BestCase{"QUIZ", "AB", "066"},
                                         // Blanks and digits in the finder are black cells.
                                         BestCase{"ACT", "J 2D", "005"}),
                         CaseName());

TEST(BestWord, LongFinderRunsPastTheBoxAndIsNotClearedLater) {
  GameRig rig;
  TForm1& f = rig.Start();
  f.BestWordEver = "DOG";
  f.ShowBestWord("ABCDEFGHIJ");  // "BY ABCDEFGHIJ": cells 12 and 13 lie right of the box
  EXPECT_TRUE(IsCell(f.Surface, 35 + 16 * 11, 504, f.cpufound, 'I' - 'A', 0));
  EXPECT_TRUE(IsCell(f.Surface, 35 + 16 * 12, 504, f.cpufound, 'J' - 'A', 0));
  f.ShowBestWord("ANNA");
  EXPECT_TRUE(ShowsBestWord(f, "DOG", "005", "ANNA"));
  EXPECT_TRUE(IsCell(f.Surface, 35 + 16 * 11, 504, f.cpufound, 'I' - 'A', 0));
  EXPECT_EQ(f.BestWordEverBy, "ANNA");
}

TEST(BestWord, MissingFileStopsStartUpNamingIt) {
  GameRig rig;
  fs::remove(rig.dir / "data/bestword.dat");
  TForm1& f = rig.Start();
  EXPECT_NE(ErrorIn(rig.Log()).find("data/bestword.dat"), std::string::npos);
  EXPECT_FALSE(f.b_go->Visible());
  EXPECT_TRUE(f.go_d->Visible());
}

TEST(BestWord, WordFoundInPlayIsShownAtOnceAndSavedOnlyAtQuit) {
  GameRig rig;
  Put(rig.dir / "data/bestword.dat", Crlf({"DOG", "OLD"}));
  TForm1& f = rig.Start();
  f.Edit1->SetText("ZOE");
  rig.Run(std::string(kPlay) + "wait 0\n");
  ASSERT_TRUE(f.GameRunning);
  for (int c = 0; c < 5; ++c) {
    f.BoardShown.At(c, 0) = "CRATE"[c];
    f.BoardCpu.At(c, 0) = "CRATE"[c];
  }
  // C R A T E along the top row, submitted with a double click on the E.
  rig.Run(
      "click 282 288\nwait 100\nclick 346 288\nwait 100\nclick 410 288\nwait 100\nclick 474 288\n"
      "wait 100\ndblclick 538 288\nwait 3000\n");
  ASSERT_EQ(f.BestWordEver, "CRATE");
  EXPECT_EQ(f.BestWordEverScore, 45);
  EXPECT_EQ(f.BestWordEverBy, "ZOE");
  EXPECT_TRUE(ShowsBestWord(f, "CRATE", "045", "ZOE"));
  EXPECT_EQ(Slurp(rig.dir / "data/bestword.dat"), "DOG\r\nOLD\r\n");

  rig.Run(std::string(kStop) + "wait 0\n");
  PressQuitArea(rig);
  EXPECT_TRUE(rig.app.Terminated());
  EXPECT_EQ(Slurp(rig.dir / "data/bestword.dat"), "CRATE\r\nZOE\r\n");
}

// ---- Games played, quitting ----

TEST(History, FirstStartCreatesItWithZeroAndEachGameWritesItsCount) {
  GameRig rig;
  ASSERT_FALSE(fs::exists(rig.dir / "data/history.dat"));
  TForm1& f = rig.Start();
  ASSERT_TRUE(f.b_go->Visible());
  EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), "0\r\n");
  EXPECT_TRUE(GameRig::Has(rig.Log(), "{\"message\":\"Games Played : 0\",\"row\":0}"));

  for (int game = 1; game <= 3; ++game) {
    rig.Run(std::string(kPlay) + "wait 200000\n");
    ASSERT_FALSE(f.GameRunning);
    EXPECT_EQ(f.GamesPlayed, game);
    EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), std::to_string(game) + "\r\n");
  }

  PressQuitArea(rig);
  EXPECT_TRUE(rig.app.Terminated());
  EXPECT_TRUE(f.ShuttingDown);
  EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), "3\r\n");
  EXPECT_EQ(Slurp(rig.dir / "data/bestword.dat"), "PIRATE\r\nNONAME\r\n");
  EXPECT_EQ(Slurp(rig.dir / "data/glimmo.ini"), Crlf({"window", "english", "0", "0", "NONAME", "no", "yes"}));
}

TEST(History, StoredCountIsGreetedAndCountedOn) {
  GameRig rig;
  Put(rig.dir / "data/history.dat", "12\r\n");
  TForm1& f = rig.Start();
  EXPECT_TRUE(GameRig::Has(rig.Log(), "{\"message\":\"Games Played : 12\",\"row\":0}"));
  rig.Run(std::string(kPlay) + "wait 3000\n" + kStop + "wait 0\n");
  EXPECT_EQ(f.GamesPlayed, 13);
  PressQuitArea(rig);
  EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), "13\r\n");
}

class BadHistory : public testing::TestWithParam<std::string> {};

TEST_P(BadHistory, StopsStartUpNamingTheFileAndPlayStaysInactive) {
  GameRig rig;
  Put(rig.dir / "data/history.dat", GetParam());
  TForm1& f = rig.Start();
  EXPECT_NE(ErrorIn(rig.Log()).find("data/history.dat"), std::string::npos) << ErrorIn(rig.Log());
  EXPECT_FALSE(f.b_go->Visible());
  EXPECT_TRUE(f.go_d->Visible());
  rig.Run(std::string(kPlay) + "wait 1000\n");
  EXPECT_FALSE(f.GameRunning);
  EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(History, BadHistory, testing::Values("", "abc\r\n", "\r\n7\r\n", "3 games\r\n", "1O\r\n"),
                         CaseName());

TEST(Quitting, QuitAreaDoesNothingWhileAGameRuns) {
  GameRig rig;
  TForm1& f = rig.Start();
  rig.Run(std::string(kPlay) + "wait 1000\n");
  ASSERT_TRUE(f.GameRunning);
  EXPECT_FALSE(f.Image2->Visible());
  EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), "1\r\n");  // saved at the end of the roll
  f.GamesPlayed = 5;                                        // unlike the file, so a save by the quit area would show
  PressQuitArea(rig);
  EXPECT_FALSE(rig.app.Terminated());
  EXPECT_FALSE(f.ShuttingDown);
  EXPECT_TRUE(f.GameRunning);
  EXPECT_TRUE(f.Timer1->Enabled());
  EXPECT_FALSE(fs::exists(rig.dir / "data/glimmo.ini"));
  EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), "1\r\n");

  rig.Run("wait 200000\n");
  ASSERT_FALSE(f.GameRunning);
  EXPECT_TRUE(f.Image2->Visible());
  PressQuitArea(rig);
  EXPECT_TRUE(rig.app.Terminated());
  EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), "5\r\n");
}

TEST(Quitting, StopsTimersAndMusicBeforeSaving) {
  GameRig rig;
  TForm1& f = rig.Start();
  rig.Log();
  PressQuitArea(rig);
  ASSERT_TRUE(rig.app.Terminated());
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_FALSE(f.Timer2->Enabled());
  EXPECT_FALSE(f.animface->Enabled());
  EXPECT_FALSE(f.GameRunning);
  EXPECT_FALSE(f.Paused);
  EXPECT_TRUE(GameRig::Has(rig.Log(), "{\"music\":\"stop\"}"));
}

// The window manager's close saves what the quit mark saves, and ends the program even when a file could
// not be written, once the box has said which.
TEST(Quitting, TheWindowManagersCloseSavesLikeTheQuitMarkAndEndsEvenWhenASaveFails) {
  for (bool blocked : {false, true}) {
    SCOPED_TRACE(blocked ? "the best-word file cannot be written" : "every file can be written");
    GameRig rig;
    Put(rig.dir / "data/history.dat", "5\r\n");
    TForm1& f = rig.Start();
    rig.Run(std::string(kPlay) + "wait 200000\n");
    ASSERT_EQ(f.GamesPlayed, 6);
    f.BestWordEver = "CRATERS";
    f.BestWordEverBy = "ZOE";
    f.GamesPlayed = 9;  // unlike what the end of the roll wrote
    if (blocked) FolderInThePlaceOf(rig.dir / "data/bestword.dat");
    rig.Log();
    TInputEvent close;
    close.Type = TInputEvent::Close;
    rig.app.Post(close);
    rig.app.PumpEvents();
    EXPECT_TRUE(rig.app.Terminated());
    f.FormDestroy();
    const std::string error = ErrorIn(rig.Log());
    if (blocked) {
      EXPECT_NE(error.find("data/bestword.dat: cannot be written"), std::string::npos) << error;
    } else {
      EXPECT_EQ(error, "");
    }
    EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), "9\r\n");
    if (!blocked) {
      EXPECT_EQ(Slurp(rig.dir / "data/bestword.dat"), "CRATERS\r\nZOE\r\n");
    }
    EXPECT_EQ(Slurp(rig.dir / "data/glimmo.ini"), Crlf({"window", "english", "0", "0", "NONAME", "no", "yes"}));
  }
}

// The window manager's close (SIGTERM and SIGINT reach the game the same way) while the "ROLLING" banner
// scrolls in: no wait runs on, no effect is played, nothing new is handled, the records are saved as at
// the quit mark, and the roll that unwinds after it writes nothing more.
TEST(Quitting, ACloseDuringTheRollingBannerSavesAndEndsTheProgramAtOnce) {
  GameRig rig;
  Put(rig.dir / "data/history.dat", "5\r\n");
  TScript script = ParseScript("start\nwait 5000\n" + std::string(kPlay) + "wait 300\nclose\nwait 20000\n", "quit");
  const uint64_t closeAt = 5300;
  rig.backend.SetTimeline(std::vector<TScriptLine>(script.Lines.begin() + 1, script.Lines.end()), script.EndTime);
  rig.backend.OnScriptEnd = [&] { rig.app.Terminate(); };  // should the close be missed
  RunProgram(rig.app);

  EXPECT_TRUE(rig.app.QuitRequested());
  EXPECT_EQ(rig.backend.Ticks(), closeAt) << "the program went on after the close";
  auto log = rig.Log();
  ASSERT_TRUE(GameRig::Has(log, "{\"banner\":\"     ROLLING\"}")) << testing::PrintToString(log);
  EXPECT_TRUE(GameRig::Only(log, "\"effect\"").empty()) << testing::PrintToString(log);
  // FormDestroy closed the music library, and the program ended.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "{\"music\":\"free\"}");
  EXPECT_EQ(log.back(), "{\"end\":1}");
  EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), "5\r\n");
  EXPECT_EQ(Slurp(rig.dir / "data/bestword.dat"), "PIRATE\r\nNONAME\r\n");
  EXPECT_EQ(Slurp(rig.dir / "data/glimmo.ini"), Crlf({"window", "english", "0", "0", "NONAME", "no", "yes"}));
}

// ---- Records written as they change ----

struct GameEnd {
  const char* name;
  std::function<void(GameRig&, TForm1&)> end;
};
void PrintTo(const GameEnd& c, std::ostream* os) { *os << c.name; }

const GameEnd kGameEnds[] = {
    {"Stop", [](GameRig& rig, TForm1&) { rig.Run(std::string(kStop) + "wait 3000\n"); }},
    {"TimeOut",
     [](GameRig& rig, TForm1& f) {
       f.Game.SecondsLeft = 2;
       rig.Run("wait 10000\n");
     }},
};

class RecordsInPlay : public testing::TestWithParam<GameEnd> {};

// The count is on disk once the roll is over, and a new best word once its game ends: a crash or a kill
// afterwards loses neither. A failed write is shown once, and the game goes on.
TEST_P(RecordsInPlay, CountAfterTheRollAndANewBestWordAtTheEndReachTheDisk) {
  GameRig rig;
  Put(rig.dir / "data/history.dat", "5\r\n");
  TForm1& f = rig.Start();
  ASSERT_TRUE(f.b_go->Visible());
  // An unchanged best word is never written: a read-only file would otherwise give an error.
  fs::permissions(rig.dir / "data/bestword.dat",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  rig.Run(std::string(kPlay) + "wait 3000\n");
  ASSERT_TRUE(f.GameRunning);
  EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), "6\r\n");
  GetParam().end(rig, f);
  ASSERT_FALSE(f.GameRunning);
  EXPECT_EQ(ErrorIn(rig.Log()), "");

  fs::permissions(rig.dir / "data/bestword.dat",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  rig.Run(std::string(kPlay) + "wait 3000\n");
  f.BestWordEver = "CRATERS";  // as a word that scored more than the best word ever leaves it
  f.BestWordEverBy = "ZOE";
  GetParam().end(rig, f);
  EXPECT_EQ(Slurp(rig.dir / "data/bestword.dat"), "CRATERS\r\nZOE\r\n");
  EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), "7\r\n");

  // Both files in the way: each failure is shown the first time only, and the games go on to their end.
  FolderInThePlaceOf(rig.dir / "data/history.dat");
  FolderInThePlaceOf(rig.dir / "data/bestword.dat");
  rig.Log();
  for (int game = 0; game < 2; ++game) {
    rig.Run(std::string(kPlay) + "wait 3000\n");
    EXPECT_TRUE(f.GameRunning);
    EXPECT_TRUE(f.Timer1->Enabled());
    f.BestWordEver = game ? "QUARTZ" : "QUIZ";
    GetParam().end(rig, f);
    EXPECT_TRUE(f.b_go->Visible());
    EXPECT_TRUE(f.Image2->Visible());
  }
  auto errors = GameRig::Only(rig.Log(), "{\"error\":");
  ASSERT_EQ(errors.size(), 2u) << testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("data/history.dat: cannot be written (it is a folder)"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("data/bestword.dat: cannot be written (it is a folder)"), std::string::npos) << errors[1];
  EXPECT_EQ(f.GamesPlayed, 9);
}

INSTANTIATE_TEST_SUITE_P(Records, RecordsInPlay, testing::ValuesIn(kGameEnds),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Records, TheGamesPlayedCountStopsAtItsLargestValue) {
  EXPECT_EQ(AddOneGame(0), 1);
  EXPECT_EQ(AddOneGame(INT_MAX - 1), INT_MAX);
  EXPECT_EQ(AddOneGame(INT_MAX), INT_MAX);
  GameRig rig;
  Put(rig.dir / "data/history.dat", "2147483647\r\n");
  TForm1& f = rig.Start();
  rig.Run(std::string(kPlay) + "wait 3000\n");
  EXPECT_EQ(f.GamesPlayed, INT_MAX);
  EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), "2147483647\r\n");
}

// Once the program is to end, waits return at once and waited effects are not played.
TEST(Quitting, AfterACloseWaitsAndWaitedEffectsTakeNoTime) {
  GameRig rig;
  TForm1& f = rig.Start();
  rig.Log();
  TInputEvent close;
  close.Type = TInputEvent::Close;
  rig.app.Post(close);
  const uint64_t before = rig.backend.Ticks();
  rig.app.WaitMs(1000);
  f.PlayEffect("wavs/cheer.wav", true);
  f.ShowBanner("    HIGH SCORE");
  EXPECT_EQ(rig.backend.Ticks(), before);
  EXPECT_TRUE(rig.app.QuitRequested());
  EXPECT_TRUE(rig.app.Terminated());
  EXPECT_TRUE(GameRig::Only(rig.Log(), "\"effect\"").empty());
}

// Every record is tried and every failure listed in one box; the program stays open so the player can
// read it, and the next click on the quit mark ends the program without trying again.
TEST(Quitting, ReadOnlyDataFolderListsEveryFailureAndTheSecondClickQuits) {
  GameRig rig;
  TForm1& f = rig.Start();
  ASSERT_TRUE(f.b_go->Visible());
  steps::Play(rig);
  steps::Press(rig, steps::kStop);
  ASSERT_EQ(Slurp(rig.dir / "data/history.dat"), "1\r\n");
  f.BestWordEver = "QUIZ";  // something new for the best-word file
  rig.Log();
  TReadOnlyFolder readOnly(rig.dir / "data");
  if (!readOnly.Why().empty()) GTEST_SKIP() << readOnly.Why();
  PressQuitArea(rig);
  EXPECT_FALSE(rig.app.Terminated());
  EXPECT_FALSE(f.GameRunning);
  const auto log = rig.Log();
  const std::string error = ErrorIn(log);
#ifdef _WIN32
  const std::string reason = "Permission denied";
#else
  const std::string reason = ::geteuid() == 0 ? "Read-only file system" : "Permission denied";
#endif
  for (const char* file : {"data/glimmo.ini", "data/bestword.dat"})
    EXPECT_NE(error.find(std::string(file) + ": cannot be written"), std::string::npos) << file << " in " << error;
  EXPECT_NE(error.find(reason), std::string::npos) << error;
  // The games-played count on disk is already the one to save: no write, no failure.
  EXPECT_EQ(error.find("data/history.dat"), std::string::npos) << error;

  readOnly.Release();
  PressQuitArea(rig);
  EXPECT_TRUE(rig.app.Terminated());
  EXPECT_TRUE(GameRig::Only(rig.Log(), "{\"error\":").empty());
  // Ended without writing again, though the folder is writable by now.
  EXPECT_FALSE(fs::exists(rig.dir / "data/glimmo.ini"));
  EXPECT_EQ(Slurp(rig.dir / "data/bestword.dat"), Slurp(fs::path(GLIMMO_SOURCE_DIR) / "data/bestword.dat"));
}

// ---- Saves that would change nothing ----

// A save writes a record only where its bytes differ from the disk's: a record or folder made read-only
// that keeps its content is no error, and a quit needs one click.
struct UnchangedSave {
  const char* name;
  bool folder;  // the whole data folder is read-only, else each record file is
  bool quits;   // the save is the quit mark's, else the panel's OK
};
void PrintTo(const UnchangedSave& c, std::ostream* os) { *os << c.name; }

const UnchangedSave kUnchangedSaves[] = {
    {"QuitMarkReadOnlyFiles", false, true},
    {"QuitMarkReadOnlyFolder", true, true},
    {"OkReadOnlyFiles", false, false},
    {"OkReadOnlyFolder", true, false},
};

class SaveUnchanged : public testing::TestWithParam<UnchangedSave> {};

TEST_P(SaveUnchanged, WritesNothingAndIsNoError) {
  const UnchangedSave& c = GetParam();
  GameRig rig;
  const fs::path data = rig.dir / "data";
  // Every record as the game itself writes it.
  Put(data / "history.dat", "4\r\n");
  Put(data / "glimmo.ini", Crlf({"window", "english", "0", "0", "ANNA", "no", "yes"}));
  Put(data / "bestword.dat", Crlf({"QUIZ", "ANNA"}));
  TForm1& f = rig.Start();
  ASSERT_TRUE(f.b_go->Visible());
  const char* const records[] = {"history.dat", "glimmo.ini", "bestword.dat", "hiscores.dat"};
  std::map<std::string, std::pair<std::string, fs::file_time_type>> before;
  for (const char* r : records) before[r] = {Slurp(data / r), fs::last_write_time(data / r)};
  std::optional<TReadOnlyFolder> readOnly;
  if (c.folder) {
    readOnly.emplace(data);
    if (!readOnly->Why().empty()) GTEST_SKIP() << readOnly->Why();
  } else {
    for (const char* r : records) fs::permissions(data / r, fs::perms::owner_read | fs::perms::group_read);
  }
  rig.Log();
  if (c.quits) {
    PressQuitArea(rig);
    EXPECT_TRUE(rig.app.Terminated()) << "a second click was needed";
  } else {
    f.Image5Click();
    f.Button1Click();
    EXPECT_FALSE(f.Panel1->Visible());
  }
  EXPECT_EQ(ErrorIn(rig.Log()), "");
  readOnly.reset();
  for (const char* r : records) {
    EXPECT_EQ(Slurp(data / r), before[r].first) << r;
    EXPECT_EQ(fs::last_write_time(data / r), before[r].second) << r << " was written again";
  }
}

INSTANTIATE_TEST_SUITE_P(Records, SaveUnchanged, testing::ValuesIn(kUnchangedSaves),
                         [](const auto& i) { return std::string(i.param.name); });

class QuitBlocked : public testing::TestWithParam<bool> {};

TEST_P(QuitBlocked, AtTheBestWordWritesTheOthersAndTheSecondClickQuits) {
  const bool fullScreen = GetParam();
  GameRig rig;
  if (fullScreen) Put(rig.dir / "data/glimmo.ini", Crlf({"fullscreen"}));
  rig.backend.SetDisplayMode({1920, 1080, 32, 75});
  TForm1& f = rig.Start();
  ASSERT_TRUE(f.b_go->Visible());
  rig.Run(std::string(kPlay) + "wait 3000\n" + kStop + "wait 0\n");
  rig.Log();
  FolderInThePlaceOf(rig.dir / "data/bestword.dat");
  f.GamesPlayed = 7;  // unlike the file's 1, so a write shows
  PressQuitArea(rig);
  EXPECT_FALSE(rig.app.Terminated());
  const std::string error = ErrorIn(rig.Log());
  EXPECT_NE(error.find("data/bestword.dat: cannot be written (it is a folder)"), std::string::npos) << error;
  EXPECT_EQ(error.find("glimmo.ini"), std::string::npos) << error;
  EXPECT_TRUE(fs::exists(rig.dir / "data/glimmo.ini"));                         // the file before was written
  EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), "7\r\n");                      // and so was the file after
  EXPECT_EQ(rig.backend.CurrentDisplayMode().Width, fullScreen ? 1024 : 1920);  // still the game's display
  EXPECT_FALSE(f.Timer1->Enabled());

  f.GamesPlayed = 8;
  PressQuitArea(rig);
  EXPECT_TRUE(rig.app.Terminated());
  EXPECT_EQ(Slurp(rig.dir / "data/history.dat"), "7\r\n");  // nothing written the second time
  EXPECT_EQ(rig.backend.CurrentDisplayMode().Width, 1920);  // the display is given back
}

INSTANTIATE_TEST_SUITE_P(Quitting, QuitBlocked, testing::Bool(),
                         [](const auto& info) { return info.param ? "FullScreen" : "Window"; });

TEST(DisplayMode, FullScreenQuitRestoresTheModeFoundAtStart) {
  GameRig rig;
  Put(rig.dir / "data/glimmo.ini", Crlf({"fullscreen", "english", "0", "0", "NONAME", "no", "yes"}));
  rig.backend.SetDisplayMode({1920, 1080, 32, 75});
  TForm1& f = rig.Start();
  ASSERT_TRUE(f.b_go->Visible());
  auto during = rig.backend.CurrentDisplayMode();
  EXPECT_EQ(std::vector<int>({during.Width, during.Height, during.Bits, during.Rate}),
            std::vector<int>({1024, 768, 16, 60}));
  PressQuitArea(rig);
  ASSERT_TRUE(rig.app.Terminated());
  auto after = rig.backend.CurrentDisplayMode();
  EXPECT_EQ(std::vector<int>({after.Width, after.Height, after.Bits, after.Rate}),
            std::vector<int>({f.SavedDisplay.Width, f.SavedDisplay.Height, f.SavedDisplay.BitsPerPixel,
                              f.SavedDisplay.RefreshRate}));
  EXPECT_EQ(std::vector<int>({after.Width, after.Height, after.Bits, after.Rate}),
            std::vector<int>({1920, 1080, 32, 75}));
}

TEST(DisplayMode, WindowQuitNeverTouchesTheMode) {
  GameRig rig;
  rig.backend.SetDisplayMode({1920, 1080, 32, 75});
  TForm1& f = rig.Start();
  ASSERT_TRUE(f.b_go->Visible());
  auto during = rig.backend.CurrentDisplayMode();
  EXPECT_EQ(during.Width, 1920);
  // Someone changes the display while the game runs; a quit in window mode must leave that alone.
  rig.backend.SetDisplayMode({1280, 1024, 24, 50});
  PressQuitArea(rig);
  ASSERT_TRUE(rig.app.Terminated());
  auto after = rig.backend.CurrentDisplayMode();
  EXPECT_EQ(std::vector<int>({after.Width, after.Height, after.Bits, after.Rate}),
            std::vector<int>({1280, 1024, 24, 50}));
}

}  // namespace

// Each language's note on its letters fits the message panel's 21 characters
// and holds only what its font draws; a language without one shows none.
TEST(LetterNote, FitsTheMessagePanelInCharactersItsFontDraws) {
  int notes = 0;
  for (const char* language : kLanguageNames) {
    const std::string note = LetterNote(language);
    if (note.empty()) continue;
    ++notes;
    EXPECT_LE(note.size(), 21u) << note;
    for (char c : note) EXPECT_TRUE(c >= ' ' && c <= 'Z') << note;
  }
  EXPECT_GE(notes, 4);
  EXPECT_EQ(LetterNote("english"), "");
  EXPECT_EQ(LetterNote("klingon"), "");
}

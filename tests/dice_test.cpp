// Letter dice: the face weights, the letter table file, making and dealing the dice, and the roll.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "game_fixture.h"
#include "game_steps.h"
#include "rules/dice.h"

namespace {

// ---- Making and dealing ----

// A perfect matching of the 25 cells to the 25 dice, each cell showing one face of its own die.
bool EachDieShowsOneFace(const TForm1& f) {
  // Both arrays use -1 for unmatched. cellOfDie is what the search consults: it tells which cell a
  // die would have to be taken from.
  std::vector<int> dieOfCell(25, -1), cellOfDie(25, -1);
  auto letterAt = [&](int cell) { return f.BoardShown.At(cell % 5, cell / 5); };
  // Finds a die for one cell by augmenting paths: a fitting die that is free is taken, and one in
  // use is taken if its present cell can move to another die. Say die 0 has A and B, die 1 only A,
  // and cell 0 (A) holds die 0. Cell 1 (B) then asks for die 0, cell 0 moves to die 1, and both
  // are served.
  std::function<bool(int, std::vector<bool>&)> place = [&](int cell, std::vector<bool>& seen) {
    for (int d = 0; d < 25; ++d) {
      // `seen` keeps one search from trying a die twice, which also ends the recursion. The substr
      // drops the seventh character, the on-the-board flag, so that only faces are compared.
      if (seen[size_t(d)] || f.Dice[size_t(d)].substr(0, 6).find(letterAt(cell)) == std::string::npos) continue;
      seen[size_t(d)] = true;
      if (cellOfDie[size_t(d)] < 0 || place(cellOfDie[size_t(d)], seen)) {
        cellOfDie[size_t(d)] = cell;
        dieOfCell[size_t(cell)] = d;
        return true;
      }
    }
    return false;
  };
  for (int cell = 0; cell < 25; ++cell) {
    // Each cell's search starts with no die tried. If it fails, no rearrangement of the earlier
    // cells would help, so the answer is false at once.
    std::vector<bool> seen(25, false);
    if (!place(cell, seen)) return false;
  }
  return true;
}

// Checks the state a deal must leave behind. The ASSERT inside leaves only this function, so a
// caller that loops has to look at HasFailure itself.
void ExpectDealt(const TForm1& f) {
  std::string letters;
  for (auto& l : f.LetterTable) letters += l;
  for (size_t n = 0; n < 25; ++n) {
    const std::string& die = f.Dice[n];
    ASSERT_EQ(die.size(), 7u) << "die " << n + 1;
    EXPECT_EQ(die[6], '1') << "die " << n + 1 << " is not on the board";
    for (int face = 0; face < 6; ++face)
      EXPECT_NE(letters.find(die[size_t(face)]), std::string::npos) << "die " << n + 1 << ": " << die;
  }
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) {
      // A fresh deal has no cell marked on either board, and both boards carry the same letters.
      EXPECT_EQ(f.BoardShownMarks.At(c, r), '0');
      EXPECT_EQ(f.BoardCpuMarks.At(c, r), '0');
      EXPECT_EQ(f.BoardShown.At(c, r), f.BoardCpu.At(c, r)) << c << "," << r;
    }
  EXPECT_TRUE(EachDieShowsOneFace(f)) << "the board's letters are not one face of each die";
}

TEST(Dice, StartUpDealsEveryDieOnceOntoBothBoards) {
  GameRig rig;
  TForm1& f = rig.Start();
  ExpectDealt(f);
}

TEST(Dice, EveryDealPutsEachDieOnTheBoardExactlyOnce) {
  GameRig rig(7);
  TForm1& f = rig.Start();
  // MakeDice must clear the flag of each die and DealFrame must set it again, so both states are
  // checked in every round.
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("deal " + std::to_string(round));
    f.MakeDice();
    for (size_t n = 0; n < 25; ++n) {
      ASSERT_EQ(f.Dice[n].size(), 7u);
      ASSERT_EQ(f.Dice[n][6], '0') << "a new die is free";
    }
    f.DealFrame();
    ExpectDealt(f);
    // Stops at the first bad deal instead of repeating its failures for the remaining rounds.
    if (testing::Test::HasFailure()) return;
  }
}

TEST(Dice, DealLaysEachDieOnceWithAnyOfItsSixFacesUp) {
  GameRig rig(5);
  TForm1& f = rig.Start();
  // Die n shows its own letter on every face: the board must hold each of those letters once.
  for (int round = 0; round < 20; ++round) {
    // Die 0 becomes "AAAAAA0" and die 24 "YYYYYY0": whichever face is up, the letter names the
    // die. A die laid twice would double its letter and push another out of the sorted text.
    for (size_t n = 0; n < 25; ++n) f.Dice[n] = std::string(6, char('A' + n)) + "0";
    f.DealFrame();
    std::string letters;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) letters += f.BoardShown.At(c, r);
    std::sort(letters.begin(), letters.end());
    ASSERT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXY") << "deal " << round;
  }
  // Every die has the faces A to F: each face comes up about one time in six.
  std::map<char, int> up;
  const int rounds = 240;
  for (int round = 0; round < rounds; ++round) {
    for (auto& die : f.Dice) die = "ABCDEF0";
    f.DealFrame();
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) ++up[f.BoardShown.At(c, r)];
  }
  // A face that never came up would have no entry in the map, and the loop below would pass over
  // it unnoticed.
  ASSERT_EQ(up.size(), 6u);
  // 240 deals of 25 cells make 6000 faces, so 1000 are expected for each letter. Sigma is about
  // 28.9, which allows roughly 144 either way.
  const double cells = rounds * 25, expected = cells / 6, sigma = std::sqrt(cells * (1.0 / 6) * (5.0 / 6));
  for (auto [letter, n] : up) EXPECT_NEAR(n, expected, 5 * sigma) << "face " << letter;
}

TEST(Dice, ABoardOfOneLetterIsDealtLikeAnyOther) {
  GameRig rig;
  TForm1& f = rig.Start();
  // With Q at all ranks the dice are identical, so letters alone cannot tell them apart. The
  // matching in ExpectDealt must still find a die for each cell.
  f.LetterTable.fill("Q");
  f.MakeDice();
  f.DealFrame();
  ExpectDealt(f);
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) EXPECT_EQ(f.BoardShown.At(c, r), 'Q');
}

TEST(Dice, FacesFollowTheLetterTableRanks) {
  GameRig rig(3);
  TForm1& f = rig.Start();
  // Rank k gets the k-th letter of the alphabet, so a face's letter tells its rank.
  for (int k = 0; k < 26; ++k) f.LetterTable[size_t(k)] = std::string(1, char('A' + k));
  // Indexed by letter, which is rank less one: a C on a face adds to seen[2], the count for rank
  // 3.
  std::array<int, 26> seen{};
  const int rounds = 400;
  for (int i = 0; i < rounds; ++i) {
    f.MakeDice();
    for (auto& die : f.Dice)
      for (int face = 0; face < 6; ++face) ++seen[size_t(die[size_t(face)] - 'A')];
  }
  const double draws = rounds * 25 * 6;
  // The weights themselves are pinned by the rules' own tests.
  for (int rank = 1; rank <= 26; ++rank) {
    double p = double(FaceWeight(rank)) / kFaceOutcomes;
    // Each face is treated as an independent draw with chance p, so a count has the binomial
    // spread. 400 rounds give 60000 draws.
    double expected = draws * p, sigma = std::sqrt(draws * p * (1 - p));
    EXPECT_NEAR(seen[size_t(rank - 1)], expected, 5 * sigma) << "rank " << rank;
  }
}

TEST(Dice, EveryRollCountsAGameAlsoWhenItIsStopped) {
  GameRig rig;
  TForm1& f = rig.Start();
  int played = f.GamesPlayed;
  for (int game = 1; game <= 3; ++game) {
    steps::Play(rig);
    // The count rises when the roll is done, and the same value is expected after Stop: stopping
    // neither takes the game back nor counts it twice.
    EXPECT_EQ(f.GamesPlayed, played + game);
    ExpectDealt(f);
    EXPECT_TRUE(f.FirstPick);
    EXPECT_EQ(f.Game.BonusSeconds, 0);
    steps::Press(rig, steps::kStop);
    EXPECT_EQ(f.GamesPlayed, played + game);
  }
}

// After the roll the big board shows the normal dice; the small one is dark in a solo game.
class RollEnd : public testing::TestWithParam<int> {};

TEST_P(RollEnd, DrawsTheBoardsInTheirGameLook) {
  const int level = GetParam();
  GameRig rig;
  TForm1& f = rig.Start(level);
  // Takes the start-up's entries out of the log, so that the checks below see only what this roll
  // wrote.
  rig.Log();
  steps::Play(rig);
  auto log = rig.Log();
  const int smallRow = level == 0 ? 4 : 1;  // dark, or grey by the marks (all "0")
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      // The letter picks the column of the dice picture: C gives k = 2, so its big die starts at x
      // = 128 and its small one at x = 32.
      int k = f.BoardShown.At(c, r) - 'A';
      EXPECT_TRUE(steps::SameCell(f.Surface, 250 + 64 * c, 256 + 64 * r, f.Image1, 64 * k, 64, 64, 64))
          << c << "," << r;
      // The back board holds the same dice without the window offset of 250, 256.
      EXPECT_TRUE(steps::SameCell(f.backboard, 64 * c, 64 * r, f.Image1, 64 * k, 64, 64, 64)) << c << "," << r;
      EXPECT_TRUE(steps::SameCell(f.Surface, 250 + 16 * c, 656 + 16 * r, f.cpufound, 16 * k, 16 * smallRow, 16, 16))
          << c << "," << r;
    }
  // Tested both ways: the message must appear in a solo game and must be absent against an
  // opponent.
  EXPECT_EQ(GameRig::Has(log, steps::Message("SOLO GAME", 1)), level == 0);
  EXPECT_TRUE(GameRig::Has(log, steps::Effect("wavs/dieroll.wav", false)));
}

INSTANTIATE_TEST_SUITE_P(Dice, RollEnd, testing::Values(0, 1), [](const testing::TestParamInfo<int>& i) {
  return i.param == 0 ? "Solo" : "AgainstOpponent";
});

// A letter no word of the language uses is never dealt: with the fixture's
// lists cut to words of eleven letters, every board of several seeds shows
// only those.
TEST(Dice, ALetterNoWordUsesIsNeverDealt) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    GameRig rig(seed);
    // Written before Start, which reads the lists. These two words supply only A, C, D, E, R, S
    // and T; the other expected letters come from elsewhere in the fixture.
    std::ofstream(rig.dir / "data/english/7.dic", std::ios::binary) << "CRATERS\r\nSTARTED\r\n";
    TForm1& f = rig.Start(0);
    EXPECT_EQ(f.UsedLetters, "ACDEGHNORST");
    steps::Play(rig);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        EXPECT_NE(f.UsedLetters.find(f.BoardShown.At(c, r)), std::string::npos)
            << "seed " << seed << ": " << f.BoardShown.At(c, r) << " at " << c << "," << r;
    steps::Press(rig, steps::kStop);
  }
}

// ---- The letter table file ----

std::string Lines(const std::string& letters, const std::string& ending = "\r\n") {
  // The last letter gets an ending too, so "ES" becomes two complete lines and the cases can
  // append a further line directly.
  std::string out;
  for (char c : letters) out += std::string(1, c) + ending;
  return out;
}

const std::string kTable = "ESARIOTLNDUCPGMHBYFKWVZXJQ";

struct TableFileCase {
  std::string name;
  std::optional<std::string> content;  // none: no file at all
  std::vector<std::string> mentions;   // what the error says, besides the file
};

// Must stay in the namespace of its struct, since GoogleTest finds it through the argument's type.
void PrintTo(const TableFileCase& c, std::ostream* os) { *os << c.name; }

class BadLetterTable : public testing::TestWithParam<TableFileCase> {};

TEST_P(BadLetterTable, StopsTheStartUpWithAnErrorNamingFileAndProblem) {
  const TableFileCase& c = GetParam();
  GameRig rig;
  // Removed first, so that a case without content really starts with no file; an empty string
  // instead creates a file of no lines.
  fs::remove(rig.dir / "data/english/frequency.dat");
  if (c.content) std::ofstream(rig.dir / "data/english/frequency.dat", std::ios::binary) << *c.content;
  TForm1& f = rig.Start();
  auto errors = GameRig::Only(rig.Log(), "{\"error\"");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("data/english/frequency.dat"), std::string::npos) << errors[0];
  for (auto& m : c.mentions) EXPECT_NE(errors[0].find(m), std::string::npos) << errors[0] << " lacks " << m;
  // The start-up ended there: no greeting, no idle glitter, and Play stays inactive.
  EXPECT_FALSE(f.b_go->Visible());
  EXPECT_TRUE(f.go_d->Visible());
  EXPECT_FALSE(f.Timer3->Enabled());
  int played = f.GamesPlayed;
  // Pressing Play must do nothing here: no game runs and the count stays put.
  steps::Play(rig);
  EXPECT_FALSE(f.GameRunning);
  EXPECT_EQ(f.GamesPlayed, played);
}

// The cases with a bad line keep 26 lines in all, so the line count cannot be what is reported.
// LowerCase, for example, has 4 good lines, the bad one, then the 21 from index 5.
INSTANTIATE_TEST_SUITE_P(
    LetterTable, BadLetterTable,
    testing::Values(
        TableFileCase{"Missing", std::nullopt, {"cannot be opened"}}, TableFileCase{"Empty", "", {"0 lines"}},
        TableFileCase{"TenLines", Lines(kTable.substr(0, 10)), {"10 lines"}},
        TableFileCase{"TwentyFiveLines", Lines(kTable.substr(0, 25)), {"25 lines"}},
        TableFileCase{"LowerCase", Lines("ESAR") + "i\r\n" + Lines(kTable.substr(5)), {"line 5", "capital"}},
        TableFileCase{"TwoLetters", Lines(kTable.substr(0, 25)) + "QX\r\n", {"line 26", "capital"}},
        TableFileCase{"BlankLine", Lines("ES") + "\r\n" + Lines(kTable.substr(3)), {"line 3", "capital"}},
        TableFileCase{"Digit", "1\r\n" + Lines(kTable.substr(1)), {"line 1", "capital"}},
        TableFileCase{
            "TrailingSpace", Lines(kTable.substr(0, 7)) + "L \r\n" + Lines(kTable.substr(8)), {"line 8", "capital"}}),
    [](const testing::TestParamInfo<TableFileCase>& i) { return i.param.name; });

struct GoodTableCase {
  std::string name, content;
};

void PrintTo(const GoodTableCase& c, std::ostream* os) { *os << c.name; }

class GoodLetterTable : public testing::TestWithParam<GoodTableCase> {};

TEST_P(GoodLetterTable, IsReadInFrequencyOrder) {
  GameRig rig;
  std::ofstream(rig.dir / "data/english/frequency.dat", std::ios::binary | std::ios::trunc) << GetParam().content;
  TForm1& f = rig.Start();
  // Comparing with an empty list, rather than testing its size, makes a failure print the
  // unexpected errors.
  EXPECT_EQ(GameRig::Only(rig.Log(), "{\"error\""), std::vector<std::string>{});
  for (int k = 0; k < 26; ++k)
    EXPECT_EQ(f.LetterTable[size_t(k)], std::string(1, kTable[size_t(k)])) << "entry " << k + 1;
  EXPECT_TRUE(f.b_go->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    LetterTable, GoodLetterTable,
    testing::Values(GoodTableCase{"CrLf", Lines(kTable)}, GoodTableCase{"LfOnly", Lines(kTable, "\n")},
                    GoodTableCase{"NoFinalLineEnd", Lines(kTable.substr(0, 25)) + "Q"},
                    GoodTableCase{"LinesAfterTheTwentySixthAreNotRead", Lines(kTable) + "this is not read\r\n\r\n"}),
    [](const testing::TestParamInfo<GoodTableCase>& i) { return i.param.name; });

}  // namespace

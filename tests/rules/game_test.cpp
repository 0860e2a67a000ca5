// The game model without a window: the deal a seed gives, the random stream under it, and what a word, a
// steal, a tick and the end of a game do to the game's values.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/dice.h"
#include "rules/game.h"
#include "rules/random.h"
#include "rules/scoring.h"

namespace {

// The loop runs by the table's size and reads letters[k] without a check, so the string must hold
// at least one letter for each entry. Position in the string becomes the letter's rank: index 0 of
// kEnglish is E, index 25 is Q.
TLetterTable Table(const std::string& letters) {
  TLetterTable t;
  for (size_t k = 0; k < t.size(); ++k) t[k] = std::string(1, letters[k]);
  return t;
}

// The board row by row, as the player reads it.
std::string Rows(const TBoard& b) {
  std::string s;
  for (int r = 0; r < kBoardSide; ++r) {
    // The slash goes before each row but the first, so a board of five rows of five reads as 25
    // letters and 4 slashes.
    if (r) s += '/';
    for (int c = 0; c < kBoardSide; ++c) s += b.At(c, r);
  }
  return s;
}

// The letters stand from the most frequent rank to the least. The two orders share ranks but not
// letters: rank 10 is U here and L in kGerman. Moving one letter changes the expected boards
// below.
const std::string kEnglish = "ESARIOTLNDUCPGMHBYFKWVZXJQ";
const std::string kGerman = "ENISRATDHULGCMOBWFKZPVJYXQ";

// ---- The deal ----

// A board is fixed by its seed and letter table alone: these are the boards players get for these seeds
// on every machine and system, so a change here changes every shared game.
TEST(Deal, ASeedDealsTheSameBoardEverywhere) {
  // The seed picks ranks and the table turns them into letters. Seed 0 starts with ranks 6, 10,
  // 13, 9, 4, which read TUGDI in English and TLMUR in German. 0xFFFFFFFFFF is the largest seed
  // that fits the forty bits a game keeps.
  const struct {
    const std::string* table;
    uint64_t seed;
    const char* board;
  } cases[] = {
      {&kEnglish, 0, "TUGDI/MIXES/TERLQ/AADNU/BARNM"},
      {&kEnglish, 1, "PAABD/RAESK/IGTNL/TAKND/SRATZ"},
      {&kEnglish, 0xFFFFFFFFFFull, "CPOES/LIQAA/RHPIR/NTDAE/ENAIL"},
      {&kEnglish, 20270103, "SLNJN/IJKTR/OYOOT/DROPP/HPUDS"},
      {&kGerman, 0, "TLMUR/ORYEN/TESDQ/IIUHL/WISHO"},
      {&kGerman, 1, "CIIWU/SIENZ/RMTHD/TIZHU/NSITJ"},
      {&kGerman, 20270103, "NDHXH/RXZTS/AFAAT/USACC/BCLUN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    // The whole board is compared as text, so a failure prints both boards in the form used in the
    // table above.
    EXPECT_EQ(Rows(DealBoard(c.seed, Table(*c.table)).Board), c.board);
  }
}

TEST(Deal, EveryDieLiesOnceAndShowsOneOfItsFaces) {
  for (uint64_t seed : {0ull, 7ull, 123456789ull}) {
    const TDeal deal = DealBoard(seed, Table(kEnglish));
    for (const TLetterDie& die : deal.Dice) {
      // A die is six faces followed by one mark. The ASSERT ends the test on a wrong length, so
      // die[6] is not read from a shorter string.
      ASSERT_EQ(die.size(), 7u);
      EXPECT_EQ(die[6], '1') << "every die is on the board";
    }
    // A set drops duplicates, so it holds kBoardCells numbers only if no die number occurs twice
    // in DieAt.
    std::set<int> dice(deal.DieAt.begin(), deal.DieAt.end());
    EXPECT_EQ(dice.size(), size_t(kBoardCells)) << "no die twice";
    for (int cell = 0; cell < kBoardCells; ++cell) {
      // Cells are numbered row by row while At takes the column first: with a side of five, cell 7
      // is column 2, row 1.
      const char letter = deal.Board.At(cell % kBoardSide, cell / kBoardSide);
      const TLetterDie& die = deal.Dice[size_t(deal.DieAt[size_t(cell)])];
      // The search covers the six faces and leaves out the mark at index 6. It ties the three
      // parts of a deal together: the letter on the board must be a face of the die that DieAt
      // names for that cell.
      EXPECT_NE(die.substr(0, 6).find(letter), std::string::npos) << "cell " << cell << " shows " << letter;
    }
  }
}

TEST(Deal, SeedsGiveDifferentBoardsAndFacesFollowTheWeights) {
  std::set<std::string> boards;
  std::map<char, int> count;
  // 400 boards of 25 cells give the 10 000 letters counted below. The seeds are fixed, so the
  // counts are the same on each run and the bounds cannot fail by chance.
  for (uint64_t seed = 0; seed < 400; ++seed) {
    const TBoard b = DealBoard(seed, Table(kEnglish)).Board;
    boards.insert(Rows(b));
    for (int c = 0; c < kBoardSide; ++c)
      for (int r = 0; r < kBoardSide; ++r) ++count[b.At(c, r)];
  }
  EXPECT_EQ(boards.size(), 400u);
  // 10 000 letters: the most frequent rank (101 of 1217) against the least (14 of 1217).
  EXPECT_GT(count['E'], 650);
  // By weight about 830 E and 115 Q are expected (10 000 * 101 / 1217 and 10 000 * 14 / 1217). The
  // bounds lie well inside that gap, so they catch lost weights, not small shifts.
  EXPECT_LT(count['Q'], 250);
  EXPECT_GT(count['E'], 3 * count['Q']);
}

// ---- The random stream ----

TEST(RandomStream, IsFixedByItsSeedAndStaysInRange) {
  // a and b share a seed and must agree draw for draw, which also shows that two streams keep no
  // common state although their calls alternate. c has the neighbouring seed and must differ.
  TRandomStream a(42), b(42), c(43);
  std::vector<int> fromA, fromB, fromC;
  for (int i = 0; i < 50; ++i) {
    fromA.push_back(a.Below(1000));
    fromB.push_back(b.Below(1000));
    fromC.push_back(c.Below(1000));
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_NE(fromA, fromC);
  // The first numbers of seed 0, as every machine computes them.
  TRandomStream zero(0);
  // Next is compared as full 64-bit values because Below brings a number into a small range, where
  // a change in the generator could go unseen.
  EXPECT_EQ(zero.Next(), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(zero.Next(), 0x6E789E6AA1B965F4ull);
  TRandomStream r(9);
  std::vector<int> seen(7);
  for (int i = 0; i < 7000; ++i) {
    const int x = r.Below(7);
    // These two checks come before the count because x is used as an index into seven counters.
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 7);
    ++seen[size_t(x)];
  }
  // 7000 draws over seven values make about 1000 each. The bound of 850 allows for ordinary spread
  // but not for a value that is clearly drawn too seldom.
  for (int n : seen) EXPECT_GT(n, 850);
  // A range of 0 has no valid number, and the answer is still 0 rather than a division by zero.
  // Callers with an empty list must check that themselves before using the result as an index.
  EXPECT_EQ(r.Below(0), 0);
  EXPECT_EQ(r.Below(1), 0);
}

// ---- Words ----

TGame Started(int level = 1, bool records = true) {
  // The setup is filled by position: seed, level, records. Practice is not given and keeps its
  // default, which makes this a timed game.
  TGame g;
  g.Start({12345, level, records});
  return g;
}

TEST(GameWords, ASubmittedWordGetsItsVerdict) {
  // TooShort covers more than its name says: it is also the verdict for eight letters and for a
  // word sent when no seconds are left. Rejected words bring neither score nor bonus seconds.
  const struct {
    const char* what;
    std::string word;
    bool inList;
    int secondsLeft;
    TVerdict verdict;
    int score, bonus;
  } cases[] = {
      {"accepted", "CAT", true, 100, TVerdict::Accepted, ScoreOf("CAT"), 0},
      {"six letters: five seconds", "TREATS", true, 100, TVerdict::Accepted, ScoreOf("TREATS"), 5},
      {"seven letters: ten seconds", "TREATED", true, 100, TVerdict::Accepted, ScoreOf("TREATED"), 10},
      {"not in the list", "CXT", false, 100, TVerdict::NotInList, 0, 0},
      {"two letters", "AT", true, 100, TVerdict::TooShort, 0, 0},
      {"eight letters", "TREATING", true, 100, TVerdict::TooShort, 0, 0},
      {"the clock has run out", "CAT", true, 0, TVerdict::TooShort, 0, 0},
      {"the player's already", "ANT", true, 100, TVerdict::FoundByYou, 0, 0},
      {"still being accepted", "BEE", true, 100, TVerdict::FoundByYou, 0, 0},
      {"the opponent's", "TEA", true, 100, TVerdict::FoundByOpponent, 0, 0},
      {"the opponent's, and not in the list: the list is asked first", "TEA", false, 100, TVerdict::NotInList, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TGame g = Started();
    // The three lists are filled directly, one word each, so a case meets exactly one reason for
    // refusal. A new game per case keeps an accepted word from turning up as a duplicate in the
    // next.
    g.PlayerWords.push_back({"ANT", 3});
    g.Pending.push_back({"BEE", 5});
    g.CpuWords.push_back({"TEA", 3});
    g.SecondsLeft = c.secondsLeft;
    const TSubmitOutcome out = g.Submit(c.word, c.inList, 1000);
    EXPECT_EQ(out.Verdict, c.verdict);
    EXPECT_EQ(out.Score, c.score);
    EXPECT_EQ(out.BonusSeconds, c.bonus);
    // An accepted word waits in Pending until it is filed. BEE is there from the setup, so it is
    // still held although its second submission is refused.
    EXPECT_EQ(g.PendingHolds(c.word), c.verdict == TVerdict::Accepted || c.word == "BEE");
    EXPECT_EQ(g.PlayerScore, 0) << "nothing counts until it is filed";
  }
}

TEST(GameWords, OnlyAWordAboveTheBestEverBeatsItAndAReplayNever) {
  // The limits are built from ScoreOf, so the cases stay one point below and exactly at the word's
  // score if letter values change.
  const int cat = ScoreOf("CAT");
  const struct {
    bool records;
    int bestEver;
    bool beats;
  } cases[] = {{true, cat - 1, true}, {true, cat, false}, {false, cat - 1, false}};
  for (const auto& c : cases) {
    TGame g = Started(1, c.records);
    EXPECT_EQ(g.Submit("CAT", true, c.bestEver).NewBestEver, c.beats) << c.records << " " << c.bestEver;
  }
}

TEST(GameWords, FilingAddsScoresCapsThemAndKeepsTheFirstOfEqualBestWords) {
  TGame g = Started();
  g.Submit("CAT", true, 0);
  g.Submit("ACT", true, 0);  // the same score as CAT
  g.Submit("TREATS", true, 0);
  // Filing moves the words out of Pending, adds up count and score, and returns what it moved.
  const std::vector<TFoundWord> filed = g.FilePending();
  ASSERT_EQ(filed.size(), 3u);
  EXPECT_TRUE(g.Pending.empty());
  EXPECT_EQ(g.PlayerWordCount, 3);
  EXPECT_EQ(g.PlayerScore, 2 * ScoreOf("CAT") + ScoreOf("TREATS"));
  // The expected word is worked out from the scores, so the check does not depend on the scoring
  // rules. With equal scores CAT stays, having been filed first.
  EXPECT_EQ(g.GameBestWord, ScoreOf("TREATS") > ScoreOf("CAT") ? "TREATS" : "CAT");

  TGame tie = Started();
  tie.Submit("CAT", true, 0);
  tie.Submit("ACT", true, 0);
  tie.FilePending();
  EXPECT_EQ(tie.GameBestWord, "CAT") << "a later word of the same score does not take over";

  TGame capped = Started();
  // The total starts close to the cap so that one short word is enough to reach it; the sum is
  // held at kScoreCap.
  capped.PlayerScore = 9998;
  capped.Submit("CAT", true, 0);
  capped.FilePending();
  EXPECT_EQ(capped.PlayerScore, kScoreCap);
}

TEST(GameWords, TheOpponentTakesOnlyWhatNeitherSideHas) {
  TGame g = Started();
  g.PlayerWords.push_back({"CAT", 5});
  EXPECT_FALSE(g.CpuMayTake("CAT"));
  EXPECT_TRUE(g.CpuMayTake("TEA"));
  // CpuTake answers with the opponent's new total, not the word's points: here 0 + 3. Below, 9998
  // + 3 would be 10001 and the answer is the cap, while the word count still rises to 2.
  EXPECT_EQ(g.CpuTake("TEA", 3), 3);
  EXPECT_FALSE(g.CpuMayTake("TEA"));
  g.CpuScore = 9998;
  EXPECT_EQ(g.CpuTake("EAT", 3), kScoreCap);
  EXPECT_EQ(g.CpuWordCount, 2);
}

// ---- Commands ----

TEST(GameCommands, TheTypedWordsAreKnownInEitherCase) {
  // The whole text must match: QUAR is only the start of a command and XWOFT has a letter in
  // front, so both give None, as does an empty text.
  const struct {
    const char* typed;
    TCommand command;
  } cases[] = {{"WOFT", TCommand::ExtraTime}, {"woft", TCommand::ExtraTime}, {"QuArL", TCommand::Steal},
               {"QUAR", TCommand::None},      {"XWOFT", TCommand::None},     {"", TCommand::None}};
  for (const auto& c : cases) EXPECT_EQ(TypedCommand(c.typed), c.command) << c.typed;
}

TEST(GameCommands, TheStealMovesEveryWordPointAndCount) {
  TGame g = Started();
  g.PlayerWords = {{"ANT", 3}};
  g.PlayerScore = 9000;
  g.PlayerWordCount = 1;
  g.CpuWords = {{"TEA", 3}, {"BEE", 5}};
  g.CpuScore = 1467;
  g.CpuWordCount = 2;
  const TStealOutcome out = g.Steal();
  EXPECT_EQ(out.Words, (std::vector<TFoundWord>{{"TEA", 3}, {"BEE", 5}}));
  // The outcome reports the full 1467 points moved, although the player's own total would be 10467
  // and is held at the cap. Points can therefore be more than the player gained.
  EXPECT_EQ(out.Points, 1467);
  EXPECT_EQ(out.Count, 2);
  EXPECT_EQ(g.PlayerWords.size(), 3u);
  EXPECT_TRUE(g.CpuWords.empty());
  EXPECT_EQ(g.PlayerScore, kScoreCap);
  EXPECT_EQ(g.PlayerWordCount, 3);
  EXPECT_EQ(g.CpuScore, 0);
  EXPECT_EQ(g.CpuWordCount, 0);
}

TEST(GameCommands, ExtraTimeAndBonusSecondsNeverRunTheClockPastItsLength) {
  TGame g = Started();
  g.SecondsLeft = 178;
  // 178 + 5 would be 183, so the clock is held at kGameSeconds. BonusSeconds still counts all
  // five, as it records what was given and not what the clock could take.
  g.AddBonus(5);
  EXPECT_EQ(g.SecondsLeft, kGameSeconds);
  EXPECT_EQ(g.BonusSeconds, 5);
  g.SecondsLeft = 3;
  g.ExtraTime();
  EXPECT_EQ(g.SecondsLeft, kGameSeconds);
}

// ---- Start and end ----

TEST(GameStart, ForgetsTheLastGameAndKeepsFortyBitsOfTheSeed) {
  TGame g = Started();
  g.Submit("CAT", true, 0);
  g.FilePending();
  g.CpuTake("TEA", 3);
  g.Tick();
  // Bit 45 lies above the forty bits kept, so it is dropped and 77 remains. The cast is needed
  // because shifting a plain int that far is undefined.
  g.Start({(uint64_t(1) << 45) | 77, 3, true});
  EXPECT_EQ(g.Setup().Seed, 77u);
  EXPECT_EQ(g.Setup().Level, 3);
  EXPECT_TRUE(g.PlayerWords.empty());
  EXPECT_TRUE(g.CpuWords.empty());
  EXPECT_EQ(g.PlayerScore + g.CpuScore + g.PlayerWordCount + g.CpuWordCount + g.BonusSeconds, 0);
  EXPECT_EQ(g.SecondsLeft, kGameSeconds);
  // SecondsLeft alone would not show that the earlier Tick was forgotten; a game finished right
  // after Start must report no seconds played.
  EXPECT_EQ(g.Finish(TEndReason::Stop).SecondsPlayed, 0);
}

TEST(GameStart, TheOpponentsDrawsFollowTheSeedAlone) {
  // Each call starts a new game, so the draws begin at the seed's first number. One game used
  // twice would go on in its stream and the two lists would differ.
  auto draws = [](uint64_t seed) {
    TGame g;
    g.Start({seed, 5, true});
    std::vector<int> d;
    for (int i = 0; i < 40; ++i) d.push_back(g.CpuRandom(1000));
    return d;
  };
  EXPECT_EQ(draws(99), draws(99));
  EXPECT_NE(draws(99), draws(100));
  // Not the deal's stream: the opponent's draws are no copy of the numbers that laid the dice.
  TRandomStream deal(99);
  std::vector<int> fromDeal;
  for (int i = 0; i < 40; ++i) fromDeal.push_back(deal.Below(1000));
  EXPECT_NE(draws(99), fromDeal);
}

TEST(GameEnd, FinishFilesWhatIsStillBeingAcceptedAndSumsUpTheGame) {
  for (TEndReason reason : {TEndReason::TimeOut, TEndReason::Stop}) {
    TGame g = Started(2);
    g.SetBoard(DealBoard(5, Table(kEnglish)).Board);
    g.Submit("TREATS", true, 0);
    g.FilePending();
    g.AddBonus(5);
    // This word is left in Pending on purpose. Finish has to file it before it sums up, or the
    // list, score, count and lengths below would lack CAT.
    g.Submit("CAT", true, 0);  // its banner still running when the game ends
    g.CpuTake("TEA", 3);
    // Ticks are called directly, so no real time passes. The bonus came while the clock was full
    // and could not raise it, yet the summary reports both the five bonus seconds and all 185
    // ticks.
    for (int i = 0; i < 185; ++i) g.Tick();
    const TGameSummary s = g.Finish(reason);
    EXPECT_EQ(s.Reason, reason);
    EXPECT_EQ(s.Setup.Seed, 12345u);
    EXPECT_EQ(s.Setup.Level, 2);
    EXPECT_EQ(s.Board, DealBoard(5, Table(kEnglish)).Board);
    EXPECT_EQ(s.PlayerWords, (std::vector<TFoundWord>{{"TREATS", ScoreOf("TREATS")}, {"CAT", ScoreOf("CAT")}}));
    EXPECT_EQ(s.PlayerScore, ScoreOf("TREATS") + ScoreOf("CAT"));
    EXPECT_EQ(s.PlayerWordCount, 2);
    EXPECT_EQ(s.CpuScore, 3);
    EXPECT_EQ(s.CpuWordCount, 1);
    EXPECT_EQ(s.BonusSeconds, 5);
    EXPECT_EQ(s.SecondsPlayed, 185) << "bonus seconds make a game longer";
    EXPECT_EQ(s.BestWord, "TREATS");
    // PlayerLengths is indexed by the length of the word itself: CAT counts at 3 and TREATS at 6,
    // with no offset.
    EXPECT_EQ(s.PlayerLengths[3], 1);
    EXPECT_EQ(s.PlayerLengths[6], 1);
    EXPECT_EQ(s.PlayerLengths[7], 0);
    EXPECT_TRUE(g.Pending.empty());
  }
}

// ---- Practice ----

TEST(GamePractice, TheClockRunsButNoSecondIsLostAndNothingAddsOrTakesTime) {
  TGame g;
  TGameSetup setup{12345, 2};
  setup.Practice = true;
  g.Start(setup);
  EXPECT_TRUE(g.Practice());
  EXPECT_FALSE(g.Setup().Records) << "practice never enters the records";
  // Tick returns the seconds left, which stay full in practice. The time that passes is counted
  // apart, in SecondsRun.
  for (int i = 0; i < 500; ++i) EXPECT_EQ(g.Tick(), kGameSeconds);
  EXPECT_EQ(g.SecondsRun(), 500);
  // A six-letter word adds no seconds, and no word beats the best word ever.
  const TSubmitOutcome six = g.Submit("TREATS", true, 0);
  EXPECT_EQ(six.Verdict, TVerdict::Accepted);
  EXPECT_EQ(six.BonusSeconds, 0);
  EXPECT_FALSE(six.NewBestEver);
  g.FilePending();
  g.AddBonus(10);
  EXPECT_EQ(g.BonusSeconds, 0);
  // The typed commands are nothing; called anyway, they change nothing.
  EXPECT_EQ(g.Command("woft"), TCommand::None);
  EXPECT_EQ(g.Command("QUARL"), TCommand::None);
  g.CpuTake("TEA", 3);
  // The practice clock does not fall by itself, so it is lowered by hand. On a full clock, an
  // ExtraTime that did nothing would look the same as one that refilled it.
  g.SecondsLeft = 40;
  g.ExtraTime();
  EXPECT_EQ(g.SecondsLeft, 40);
  EXPECT_TRUE(g.Steal().Words.empty());
  // The opponent's word must still be there after the refused steal, and the player's one word is
  // the filed TREATS.
  EXPECT_EQ(g.CpuWords.size(), 1u);
  EXPECT_EQ(g.PlayerWords.size(), 1u);
  g.CountHint();
  g.CountHint();
  const TGameSummary s = g.Finish(TEndReason::Stop);
  EXPECT_TRUE(s.Setup.Practice);
  EXPECT_EQ(s.HintsUsed, 2);
  // The time comes from the 500 ticks. Working it out from SecondsLeft, set to 40 above, would
  // give another number.
  EXPECT_EQ(s.SecondsPlayed, 500);
  // A timed game still has its commands.
  EXPECT_EQ(Started().Command("woft"), TCommand::ExtraTime);
}

TEST(GamePractice, TheOpponentPlaysTheSecondsOfAWholeGameOnly) {
  for (bool practice : {false, true}) {
    SCOPED_TRACE(practice);
    TGame g;
    TGameSetup setup{12345, 3};
    setup.Practice = practice;
    g.Start(setup);
    // The loop stops one tick short of a whole game, so the next Tick crosses the limit. In
    // practice SecondsLeft never gets there, so CpuPlays must go by the seconds run.
    for (int i = 0; i < kGameSeconds - 1; ++i) g.Tick();
    EXPECT_TRUE(g.CpuPlays());
    g.Tick();
    EXPECT_EQ(g.CpuPlays(), !practice);  // a timed game has run out by now anyway, or bonus seconds go on
  }
}

}  // namespace

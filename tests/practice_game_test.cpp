// Practice in the game: chosen between games or after one, it runs the clock without counting down (no
// warnings, beats, bonus seconds, commands or time-out), its bar shows the board's words found, Stop ends
// it quietly and opens the review with the finds by length, and it never touches the records. The hints
// on F7 and their link, step by step on the known board; the opponent stops after a game's seconds with
// what it had then. The rules of both are tested in rules/practice_test and rules/game_test.
#include <algorithm>

#include "file_bytes.h"
#include "known_board.h"
#include "platform/textfile.h"

namespace {

std::string CentreOf(const TControl* c) {
  return std::to_string(c->Left + c->Width / 2) + " " + std::to_string(c->Top + c->Height / 2);
}
void ClickOn(GameRig& rig, const TControl* c) {
  ASSERT_TRUE(c->Showing()) << c->Name;
  rig.Run("click " + CentreOf(c) + "\nwait 0\n");
}

// Start-up, PRACTICE (or not), Play and the roll; then the known board is laid, its words counted afresh
// for the bar and the hints, and the log emptied.
TForm1& PlayKnown(KnownBoardRig& rig, bool practice, int level = 0) {
  TForm1& f = rig.Start(level);
  if (practice) ClickOn(rig, f.PracticeLink);
  EXPECT_EQ(f.PracticeChosen(), practice);
  rig.Run("click 184 424\nwait 3000\n");
  EXPECT_TRUE(f.Timer1->Enabled());
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) f.BoardShown.At(c, r) = f.BoardCpu.At(c, r) = kKnownRows[r][c];
  f.Game.SetBoard(f.BoardShown);
  f.PreparePractice();
  f.DrawBoard(TBoardLook::Letters);
  rig.Log();
  return f;
}

std::vector<std::string> GameLogLines() { return ReadLines("data/games.csv", kGameLogBound); }

TEST(Practice, TheClockRunsWithoutCountingDownAndStopEndsItIntoTheReview) {
  for (bool practice : {false, true}) {
    SCOPED_TRACE(practice ? "practice" : "a timed game, for contrast");
    KnownBoardRig rig;
    TForm1& f = PlayKnown(rig, practice);
    EXPECT_EQ(f.Game.Practice(), practice);
    const std::string hiscores = Slurp("data/hiscores.dat"), bestword = Slurp("data/bestword.dat");
    const std::string bestEver = f.BestWordEver;
    f.BestWordEverScore = 0;  // any word would be the best ever in a game that counts
    EXPECT_EQ(f.time2->Width, practice ? 0 : kGameSeconds);

    rig.Run(Submit(kTreats) + "wait 3000\n");  // six letters: bonus seconds in a timed game
    ASSERT_EQ(f.ListBox1->Items(), std::vector<std::string>{"TREATS"});
    auto log = rig.Log();
    EXPECT_EQ(GameRig::Has(log, Message("5 BONUS SECONDS", 1)), !practice);
    EXPECT_EQ(GameRig::Has(log, Banner("    BEST WORD")), !practice);
    EXPECT_EQ(GameRig::Has(log, Effect("wavs/bestword.wav", true)), !practice);
    if (practice) {
      EXPECT_EQ(f.time2->Width, PracticeBarWidth(1, int(f.PracticeWords().size()), kGameSeconds));
    }
    EXPECT_EQ(f.PracticeWords().size(), practice ? 16u : 0u);

    // Far past a game's length: the seconds never fall in practice, and no warning or beat comes.
    for (int i = 0; i < 200 && f.GameRunning; ++i) steps::Tick(rig, f);
    log = rig.Log();
    EXPECT_EQ(f.GameRunning, practice);
    EXPECT_EQ(GameRig::Has(log, Banner("     TIME OUT")), !practice);
    for (const char* warning : {"  2 MINUTES LEFT", "  1 MINUTE LEFT", "    30 SECONDS", "      HURRY"})
      EXPECT_EQ(GameRig::Has(log, Banner(warning)), !practice) << warning;
    EXPECT_EQ(GameRig::Has(log, Effect("wavs/beat.wav", false)), !practice);
    if (!practice) continue;
    EXPECT_EQ(f.Game.SecondsLeft, kGameSeconds);
    EXPECT_GE(f.Game.SecondsRun(), 200);

    // The typed commands do nothing.
    rig.Run("type woft\nwait 500\ntype quarl\nwait 500\n");
    log = rig.Log();
    EXPECT_FALSE(GameRig::Has(log, Banner(" EXTRA TIME CHEAT")));
    EXPECT_FALSE(GameRig::Has(log, Banner("  STEALING WORDS")));

    f.Game.PlayerScore = 2000;  // would top the high-score table
    steps::Press(rig, steps::kStop);
    rig.Run("wait 3000\n");
    log = rig.Log();
    EXPECT_FALSE(f.GameRunning);
    EXPECT_TRUE(f.b_go->Showing());
    EXPECT_FALSE(GameRig::Has(log, Message("TIME OUT", 1)));
    EXPECT_FALSE(GameRig::Has(log, Effect("wavs/timeout.wav", true)));
    EXPECT_TRUE(GameRig::Has(log, Message("PRACTICE OVER", 1)));
    EXPECT_TRUE(f.ReviewOpen());
    EXPECT_FALSE(f.ResultsShown());
    // The finds by length against the board, after the review's own tally.
    for (const char* line : {"FOUND 1 OF 16", "3 LETTERS: 0 OF 7", "6 LETTERS: 1 OF 2", "7 LETTERS: 0 OF 1"})
      EXPECT_TRUE(GameRig::Has(log, Message(line, 0))) << line;
    // No record: the table, the best word ever, its file, and nothing to beat in the code.
    EXPECT_EQ(Slurp("data/hiscores.dat"), hiscores);
    EXPECT_EQ(Slurp("data/bestword.dat"), bestword);
    EXPECT_EQ(f.BestWordEver, bestEver);
    EXPECT_EQ(f.ShownCode().find('+'), std::string::npos) << f.ShownCode();
    // The log marks it.
    const TGameLog gameLog = ReadGameLogLines(GameLogLines());
    ASSERT_EQ(gameLog.Lines.size(), 1u);
    ASSERT_TRUE(gameLog.Lines[0].Game);
    EXPECT_EQ(gameLog.Lines[0].Game->Practice, 1);
    EXPECT_EQ(gameLog.Lines[0].Game->Ended, "stop");
  }
}

TEST(Practice, EachHintStepShowsWhatItShouldAndMovesOnOnceTheWordIsFound) {
  KnownBoardRig rig;
  TForm1& f = PlayKnown(rig, true);
  ASSERT_TRUE(f.HintLink->Showing());
  rig.Run("key f7\nwait 2000\n");
  auto log = rig.Log();
  for (const char* line : {"STILL TO FIND:", "3 LETTERS: 7", "7 LETTERS: 1"})
    EXPECT_TRUE(GameRig::Has(log, Message(line, 0))) << line;
  EXPECT_TRUE(GameRig::Has(log, Message("HINT 1 OF 4", 1)));
  EXPECT_EQ(rig.Looks(), (std::vector<std::string>{"11111", "11111", "11111", "11111", "11111"}));

  ClickOn(rig, f.HintLink);  // the link does what the key does
  rig.Run("wait 2000\n");
  log = rig.Log();
  EXPECT_TRUE(GameRig::Has(log, Message("A WORD OF 7 LETTERS", 0)));
  EXPECT_TRUE(GameRig::Has(log, Message("STARTING WITH S", 0)));
  EXPECT_EQ(rig.Looks(), (std::vector<std::string>{"01111", "11111", "11111", "11111", "11111"}));

  rig.Run("key f7\nwait 2000\n");
  EXPECT_TRUE(GameRig::Has(rig.Log(), Message("ST.....", 0)));
  EXPECT_EQ(rig.Looks(), (std::vector<std::string>{"00111", "11111", "11111", "11111", "11111"}));

  // The whole path, die by die: it lights in its order, one die after another.
  // A probe looks at the board while the hint's handler runs.
  const TCellPath path = kStarted;
  std::vector<size_t> litSeen;
  TTimer& probe = steps::Probe(rig, 50, [&] {
    size_t lit = 0;
    while (lit < path.size() && rig.Look(path[lit].first, path[lit].second) == 0) ++lit;
    for (size_t k = lit; k < path.size(); ++k) EXPECT_EQ(rig.Look(path[k].first, path[k].second), 1);
    if (litSeen.empty() || litSeen.back() != lit) litSeen.push_back(lit);
  });
  rig.Run("key f7\nwait 3000\n");
  probe.SetEnabled(false);
  EXPECT_EQ(f.LastHint().Step, 4);
  EXPECT_EQ(litSeen, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(rig.Looks(), (std::vector<std::string>{"00011", "11001", "11101", "11011", "11111"}));
  EXPECT_EQ(f.Game.HintsUsed, 4);

  // Found: the next hint aims at the next best word.
  rig.Run(Submit(kStarted) + "wait 3000\n");
  ASSERT_EQ(f.ListBox1->Items(), std::vector<std::string>{"STARTED"});
  rig.Run("key f7\nwait 2000\nkey f7\nwait 2000\n");
  EXPECT_EQ(f.LastHint().Word, "STATER");
  EXPECT_EQ(f.LastHint().Step, 2);
  EXPECT_TRUE(GameRig::Has(rig.Log(), Message("A WORD OF 6 LETTERS", 0)));

  // Hints are counted in the log.
  steps::Press(rig, steps::kStop);
  rig.Run("wait 3000\n");
  const TGameLog gameLog = ReadGameLogLines(GameLogLines());
  ASSERT_EQ(gameLog.Lines.size(), 1u);
  EXPECT_EQ(gameLog.Lines[0].Game->Hints, 6);
}

TEST(Practice, AWordThePlayerBannedIsNeverHintedNorCounted) {
  KnownBoardRig rig;
  Put(OwnWordsFile("english"), "BAN STARTED\r\n");
  TForm1& f = PlayKnown(rig, true);
  ASSERT_TRUE(f.OwnWordsRead());
  EXPECT_EQ(f.PracticeWords().size(), 15u);
  rig.Run("key f7\nwait 2000\nkey f7\nwait 2000\n");
  EXPECT_EQ(f.LastHint().Word, "STATER");
  EXPECT_FALSE(GameRig::Has(rig.Log(), Message("7 LETTERS: 1", 0)));
}

TEST(Practice, TheStatisticsCountPracticeAndItsHintsEvenWithNoTimedGame) {
  // Practice games alone: no score line to draw, yet the screen opens and counts them.
  KnownBoardRig rig;
  TForm1& f = PlayKnown(rig, true);
  rig.Run("key f7\nwait 2000\nkey f7\nwait 2000\n");
  steps::Press(rig, steps::kStop);
  rig.Run("wait 3000\nkey f2\nwait 0\n");
  ASSERT_TRUE(f.StatsOpen());
  EXPECT_EQ(f.StatsFigures().Games, 1);
  EXPECT_EQ(f.StatsFigures().PracticeGames, 1);
  EXPECT_EQ(f.StatsFigures().HintsUsed, 2);
  EXPECT_TRUE(f.StatsFigures().Scores.empty());
  bool shown = false;
  for (const TStatsText& t : f.StatsTexts()) shown = shown || t.Text == "PRACTICE 1, HINTS 2";
  EXPECT_TRUE(shown) << "the practice games and hints line";
}

TEST(Practice, ACodesScoreIsNothingToBeatInPractice) {
  GameRig rig(3);
  TForm1& f = rig.Start(0);
  rig.Run("paste " + EncodeBoardCode({"english", 0x1234567ull, 0, 300}) + "\nwait 0\n");
  ASSERT_TRUE(GameRig::Has(rig.Log(), Message("TO BEAT: 300", 1)));  // told when the code is given
  ClickOn(rig, f.PracticeLink);
  steps::Play(rig);
  ASSERT_TRUE(f.Game.Practice());
  steps::Press(rig, steps::kStop);
  rig.Run("wait 3000\n");
  const auto log = rig.Log();
  EXPECT_FALSE(GameRig::Has(log, Message("TO BEAT: 300", 1)));
  EXPECT_FALSE(GameRig::Has(log, Message("300 NOT BEATEN", 0)));
}

TEST(Practice, AGameAgainstTheClockHasNoHints) {
  KnownBoardRig rig;
  TForm1& f = PlayKnown(rig, false);
  EXPECT_FALSE(f.HintLink->Showing());
  rig.Run("key f7\nwait 2000\n");
  EXPECT_TRUE(GameRig::Only(rig.Log(), "HINT").empty());
  EXPECT_EQ(f.Game.HintsUsed, 0);
  EXPECT_EQ(rig.Looks(), (std::vector<std::string>{"11111", "11111", "11111", "11111", "11111"}));
}

TEST(Practice, PracticeThisBoardPlaysTheLastBoardAgainWithoutTheClock) {
  KnownBoardRig rig;
  TForm1& f = rig.Start(0);
  EXPECT_FALSE(f.PracticeBoardLink->Showing()) << "no board played yet";
  ClickOn(rig, f.PracticeLink);
  EXPECT_EQ(f.PracticeLink->Caption(), "PRACTICE: ON");
  rig.Run("wait 700\n");         // past a double click
  ClickOn(rig, f.PracticeLink);  // taken back
  EXPECT_FALSE(f.PracticeChosen());
  steps::Play(rig);
  const TBoard board = f.Game.Board;
  const uint64_t seed = f.Game.Setup().Seed;
  steps::Press(rig, steps::kStop);
  rig.Run("wait 3000\n");
  ASSERT_FALSE(f.Game.Practice());
  ClickOn(rig, f.PracticeBoardLink);
  rig.Run("wait 3000\n");
  EXPECT_TRUE(f.GameRunning);
  EXPECT_TRUE(f.Game.Practice());
  EXPECT_EQ(f.Game.Setup().Seed, seed);
  EXPECT_EQ(f.Game.Board, board);
  EXPECT_FALSE(f.PracticeBoardLink->Showing());
  EXPECT_TRUE(f.HintLink->Showing());
}

TEST(Practice, TheOpponentStopsAfterAGamesSecondsWithWhatItWouldHaveHad) {
  const std::string code = EncodeBoardCode({"english", 0x5A5A5A5A5Aull, 3});
  std::vector<std::string> words[2];
  for (int practice = 0; practice < 2; ++practice) {
    GameRig rig(7);
    TForm1& f = rig.Start(3);
    rig.Run("paste " + code + "\nwait 0\n");
    if (practice) ClickOn(rig, f.PracticeLink);
    steps::Play(rig);
    ASSERT_EQ(f.Game.Practice(), practice == 1);
    for (int i = 0; i < kGameSeconds + 60 && f.GameRunning; ++i) {
      steps::Tick(rig, f);
      // In practice the search is over once a game's seconds have run, and not before.
      if (practice && i == kGameSeconds - 10) {
        EXPECT_NE(f.CpuSearchDue(), ~uint64_t(0));
      }
    }
    if (practice) {
      ASSERT_TRUE(f.GameRunning);
      EXPECT_EQ(f.CpuSearchDue(), ~uint64_t(0));
      steps::Press(rig, steps::kStop);
    }
    rig.Run("wait 3000\n");
    for (const TFoundWord& w : f.LastGame().CpuWords) words[practice].push_back(w.Word);
  }
  EXPECT_FALSE(words[0].empty());
  EXPECT_EQ(words[1], words[0]);
}

}  // namespace

// The game log and the statistics screen in the game: every ended game leaves its line with the figures
// the game showed, the screen opens between games (link or F2) and closes with Escape, F2 or a click, its
// numbers are the core's, and clearing the history asks first and leaves the high scores alone.
#include <gtest/gtest.h>

#include <set>

#include "known_board.h"
#include "rules/gamelog.h"
#include "rules/solver.h"
#include "word_search.h"

namespace {

using steps::kPause;
using steps::kPlay;
using steps::kStop;

const std::string kStatsLinkAt = steps::Centre(kStatsLink);

class LogRig : public KnownBoardRig {
 public:
  using KnownBoardRig::KnownBoardRig;
  // One game on the known board: `play` is run, then the clock runs out, or Stop is pressed `stopAfter`
  // milliseconds after the words (0: the time-out).
  void Game(const std::string& play, uint64_t stopAfter) {
    TForm1& f = *form;
    Run(std::string("click ") + kPlay + "\nwait 2500\nclick " + kPause + "\nwait 700\n");
    ASSERT_TRUE(f.Paused);
    steps::SetBoard(f.BoardShown, {kKnownRows, kKnownRows + 5});
    f.BoardCpu = f.Game.Board = f.BoardShown;
    if (stopAfter == 0) {
      Run(std::string("click ") + kPause + "\nwait 700\n" + play + "wait 190000\n");
      ASSERT_EQ(f.Game.SecondsLeft, 0);
    } else {
      Run(std::string("click ") + kPause + "\nwait 700\n" + play + "wait " + std::to_string(stopAfter) + "\nclick " +
          kStop + "\nwait 3000\n");
    }
    ASSERT_FALSE(f.GameRunning);
  }
  std::vector<std::string> LogLines() { return FixtureLines(dir / "data/games.csv"); }
  TGameLog ReadLog() { return ReadGameLogLines(LogLines()); }
};

struct ScriptedGame {
  const char* name;
  int level;
  std::vector<TCellPath> words;
  uint64_t stopAfter;  // 0: the time-out
};
void PrintTo(const ScriptedGame& c, std::ostream* os) { *os << c.name; }

class GameLogLine : public testing::TestWithParam<ScriptedGame> {};

TEST_P(GameLogLine, OneLinePerGameWithTheFiguresTheGameShowed) {
  const ScriptedGame& c = GetParam();
  LogRig rig;
  TForm1& f = rig.Start(c.level);
  std::string play;
  for (const TCellPath& w : c.words) play += Submit(w) + "wait 700\n";
  rig.Game(play, c.stopAfter);

  const TGameLog log = rig.ReadLog();
  ASSERT_EQ(log.Lines.size(), 1u);
  ASSERT_TRUE(log.Lines[0].Game) << log.Lines[0].Error;
  EXPECT_EQ(log.BadLines, 0);
  const TGameRecord& g = *log.Lines[0].Game;
  EXPECT_EQ(g.Ended, c.stopAfter ? "stop" : "timeout");
  EXPECT_EQ(g.Level, c.level);
  EXPECT_EQ(g.Opponent, c.level ? f.OpponentName : "");
  if (c.level == 5) {
    EXPECT_EQ(g.Opponent, "GENIUS");
  }
  EXPECT_EQ(g.Language, "english");
  // The figures the game's dump shows.
  const std::string dump = f.DumpJson();
  auto field = [&](const std::string& name) {
    const size_t at = dump.find("\"" + name + "\":");
    EXPECT_NE(at, std::string::npos) << name;
    return std::atoi(dump.c_str() + at + name.size() + 3);
  };
  EXPECT_EQ(g.Score, field("PlayerScore"));
  EXPECT_EQ(g.Words, field("PlayerWordCount"));
  EXPECT_EQ(g.Words, int(c.words.size()));
  EXPECT_EQ(g.OpponentScore, c.level ? field("CpuScore") : 0);
  EXPECT_EQ(g.OpponentWords, c.level ? field("CpuWordCount") : 0);
  EXPECT_EQ(g.BonusSeconds, field("BonusSeconds"));
  EXPECT_EQ(g.BestScore, field("GameBestScore"));
  EXPECT_NE(dump.find("\"GameBestWord\":\"" + g.BestWord + "\""), std::string::npos) << g.BestWord;
  EXPECT_EQ(g.Seconds, f.LastGame().SecondsPlayed);
  // The clock ran from 180 to the end, bonus seconds added; no more than the bonus won.
  const int ran = kGameSeconds - f.Game.SecondsLeft;
  EXPECT_GE(g.Seconds, c.stopAfter ? ran : kGameSeconds);
  EXPECT_LE(g.Seconds, (c.stopAfter ? ran : kGameSeconds) + f.Game.BonusSeconds);
  EXPECT_EQ(g.When.rfind("2027-01-03T09:0", 0), 0u) << g.When;
  // The board's code as the game shows it, without the score a friend would have to beat.
  const std::string shown = f.ShownCode();
  EXPECT_EQ(g.BoardCode, shown.substr(0, shown.find('+')));
  EXPECT_FALSE(g.BoardCode.empty());
  EXPECT_EQ(g.Daily, 0);
  EXPECT_EQ(g.Replay, 0);
  // The player's words by length, and the board's, counted in the lists by the review's solver.
  std::array<int, 5> found{}, board{};
  for (const std::string& w : f.ListBox1->Items()) ++found[w.size() - 3];
  for (const TBoardWord& w : TWordSolver(ReadLists(rig.dir / "data/english")).Solve(f.BoardShown))
    ++board[w.Word.size() - 3];
  EXPECT_EQ(g.FoundWords, found);
  EXPECT_EQ(g.BoardWords, board);
  EXPECT_GT(board[0], 0);
  // A second game adds its line after the first.
  rig.Game("", 2000);
  const TGameLog two = rig.ReadLog();
  ASSERT_EQ(two.Lines.size(), 2u);
  EXPECT_EQ(two.Lines[0].Text, log.Lines[0].Text);
  EXPECT_EQ(two.Lines[1].Game->Words, 0);
}

INSTANTIATE_TEST_SUITE_P(GameLog, GameLogLine,
                         testing::Values(ScriptedGame{"TimeOut", 1, {kTreats}, 0},
                                         ScriptedGame{"Stop", 1, {kTreats}, 5000},
                                         ScriptedGame{"Solo", 0, {kTreats, kCat}, 0},
                                         ScriptedGame{"Genius", 5, {kStarted}, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- The screen ----

bool Shown(TForm1& f) { return f.StatsOpen() && f.StatsImage->Visible(); }

TEST(StatsScreen, OpensBetweenGamesByLinkOrF2AndClosesWithEscapeF2OrAClick) {
  LogRig rig;
  TForm1& f = rig.Start(1);
  ASSERT_TRUE(f.StatsLink->Visible());
  EXPECT_EQ(f.ControlAt(kStatsLink.Left + 80, kStatsLink.Top + 8), f.StatsLink);
  rig.Run("click " + kStatsLinkAt + "\nwait 0\n");
  EXPECT_TRUE(Shown(f));
  rig.Run("key escape\nwait 0\n");
  EXPECT_FALSE(Shown(f));
  EXPECT_FALSE(f.StatsImage->Visible());
  rig.Run("key f2\nwait 0\n");
  EXPECT_TRUE(Shown(f));
  rig.Run("key f2\nwait 0\n");
  EXPECT_FALSE(Shown(f));

  // In a game the link is gone and F2 does nothing; typing goes on as before.
  rig.Run(std::string("click ") + kPlay + "\nwait 2500\n");
  ASSERT_TRUE(f.GameRunning);
  EXPECT_FALSE(f.StatsLink->Visible());
  rig.Run("key f2\nwait 0\n");
  EXPECT_FALSE(Shown(f));
  rig.Run(std::string("click ") + kStop + "\nwait 3000\n");
  EXPECT_TRUE(f.StatsLink->Visible());

  // Over the game's results, a click where the maker's site link lies closes the screen and opens nothing.
  f.Game.PlayerWordCount = 1;  // the results show only after a game with words
  f.ShowResults();
  ASSERT_TRUE(f.mess13->Visible());
  const TRect site = f.mess13->ScreenRect();
  rig.Run("key f2\nwait 0\n");
  ASSERT_TRUE(Shown(f));
  EXPECT_EQ(f.ControlAt(site.Left + site.Width() / 2, site.Top + 5), f.StatsImage);
  rig.Run("click " + std::to_string(site.Left + site.Width() / 2) + " " + std::to_string(site.Top + 5) + "\nwait 0\n");
  EXPECT_FALSE(Shown(f));
  EXPECT_TRUE(rig.backend.OpenedUrls.empty());
  EXPECT_FALSE(rig.app.Terminated());
  // The link itself lies nowhere near it, nor the row under the board.
  EXPECT_FALSE(kStatsLink.Contains(site.Left, site.Top));
  EXPECT_GT(kStatsLink.Top, kReviewLinkUnderBoard.Bottom);
  EXPECT_LT(kStatsLink.Right, kBoardLeft);

  // Typing while it is open reaches no name box; Play closes it.
  const std::string name = f.Edit1->Text();
  rig.Run("key f2\nwait 0\ntype QQ\nwait 0\n");
  EXPECT_EQ(f.Edit1->Text(), name);
  rig.Run(std::string("click ") + kPlay + "\nwait 2500\n");
  EXPECT_FALSE(Shown(f));
}

// The texts the screen shows, each once.
std::set<std::string> TextsOf(const TForm1& f) {
  std::set<std::string> out;
  for (const TStatsText& t : f.StatsTexts()) out.insert(t.Text);
  return out;
}

TEST(StatsScreen, OverAFixtureLogItDrawsThePlotsAndTheCoresNumbers) {
  const fs::path fixture = fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/games/hundred.csv";
  const TGameFigures core = GameFigures(ReadGameLogLines(FixtureLines(fixture)));
  ASSERT_EQ(core.Games, 100);

  LogRig empty;
  TForm1& e = empty.Start();
  empty.Run("key f2\nwait 0\n");
  ASSERT_TRUE(Shown(e));
  EXPECT_TRUE(TextsOf(e).count("NO GAME YET"));
  EXPECT_FALSE(e.StatsClear->Visible()) << "nothing to clear";
  TPicture emptyShot(kStatsArea.Width(), kStatsArea.Height());
  e.Compose(emptyShot, kStatsArea);

  LogRig rig;
  fs::copy_file(fixture, rig.dir / "data/games.csv");
  // The daily board played yesterday and today (the rig's date): a streak of two days.
  Put(rig.dir / "data/daily.dat", Crlf({"2027-01-02 english 100 5 80 1", "2027-01-03 english 120 6 90 1"}));
  TForm1& f = rig.Start();
  rig.Run("key f2\nwait 0\n");
  ASSERT_TRUE(Shown(f));
  EXPECT_EQ(f.StatsFigures().Games, core.Games);
  EXPECT_FALSE(TextsOf(f).count("NO GAME YET"));
  EXPECT_TRUE(f.StatsClear->Visible());
  TPicture window(kWindowWidth, kWindowHeight);
  f.Compose(window);
  TPicture emptyWindow(kWindowWidth, kWindowHeight);
  e.Compose(emptyWindow);

  // Each plot differs from the empty screen where it lies.
  auto differs = [&](const TRect& part) {
    int n = 0;
    const TRect r = Moved(part, kStatsArea.Left, kStatsArea.Top);
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) n += window.Pixel(x, y) != emptyWindow.Pixel(x, y);
    return n;
  };
  for (const TRect& part : {kStatsScoreChart, kStatsShareBars, kStatsLevelBars, kStatsBests})
    EXPECT_GT(differs(part), part.Width() * part.Height() / 50) << part.Left << "," << part.Top;
  // Outside the screen the window is the same.
  EXPECT_EQ(window.Pixel(100, 100), emptyWindow.Pixel(100, 100));

  // The numbers are the core's, each in its part.
  // A text lies in a part when it starts inside it, or in the part's heading or label column beside it.
  auto in = [&](const std::string& text, const TRect& part) {
    const TRect around{part.Left - 120, part.Top - 30, part.Right + 10, part.Bottom + 20};
    for (const TStatsText& t : f.StatsTexts())
      if (t.Text == text && around.Contains(t.X, t.Y)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no text " << text << " in its part";
  };
  EXPECT_TRUE(in("BEST " + std::to_string(core.Scores[size_t(core.BestAt)]), kStatsScoreChart));
  EXPECT_TRUE(in("SCORES, LAST 100 GAMES", kStatsScoreChart));
  for (int k = 0; k < 5; ++k)
    EXPECT_TRUE(
        in(std::to_string(core.Found[size_t(k)]) + " OF " + std::to_string(core.OnBoard[size_t(k)]), kStatsShareBars));
  for (const TLevelTally& t : core.Levels)
    EXPECT_TRUE(in(std::to_string(t.Wins) + " WON  " + std::to_string(t.Losses) + " LOST", kStatsLevelBars));
  EXPECT_TRUE(in("SOLO GAMES: " + std::to_string(core.SoloGames), kStatsLevelBars));
  EXPECT_TRUE(in(std::to_string(core.BestGame.Value), kStatsBests));
  EXPECT_TRUE(in(core.LongestWord.Word, kStatsBests));
  EXPECT_TRUE(in(core.BestWord.Word + " " + std::to_string(core.BestWord.Value), kStatsBests));
  EXPECT_TRUE(in("100", kStatsBests));
  EXPECT_TRUE(in(PlayedTime(core.SecondsPlayed), kStatsBests));
  EXPECT_TRUE(in("2 DAYS", kStatsBests));
  EXPECT_TRUE(TextsOf(f).count("1 LINE OF DATA/GAMES.CSV DOES NOT READ: KEPT, LEFT OUT"));

  // Saved for a look, when asked.
  if (const char* shots = std::getenv("GLIMMO_SHOTS")) {
    emptyWindow.SavePng(std::string(shots) + "/stats-empty.png");
    window.SavePng(std::string(shots) + "/stats-hundred.png");
  }
}

TEST(StatsScreen, ClearingTheHistoryAsksFirstAndLeavesTheHighScores) {
  LogRig rig;
  TForm1& f = rig.Start(1);
  rig.Game(Submit(kCat), 3000);
  rig.Game("", 3000);
  const std::string hiscores = Slurp(rig.dir / "data/hiscores.dat");
  rig.Run("key f2\nwait 0\n");
  ASSERT_TRUE(Shown(f));
  EXPECT_EQ(f.StatsFigures().Games, 2);
  ASSERT_TRUE(f.StatsClear->Visible());
  const std::string clear = steps::Centre(f.StatsClear->ScreenRect());
  rig.Run("click " + clear + "\nwait 0\n");
  EXPECT_TRUE(Shown(f)) << "the control's click is no click on the screen";
  ASSERT_TRUE(f.StatsAsk->Visible());
  EXPECT_EQ(f.StatsAsk->Caption(), "FORGET ALL 2 GAMES?");
  rig.Run("click " + steps::Centre(f.StatsNo->ScreenRect()) + "\nwait 0\n");
  EXPECT_FALSE(f.StatsAsk->Visible());
  EXPECT_EQ(rig.ReadLog().Lines.size(), 2u);
  rig.Run("click " + clear + "\nwait 0\nclick " + steps::Centre(f.StatsYes->ScreenRect()) + "\nwait 0\n");
  EXPECT_TRUE(Shown(f));
  EXPECT_EQ(rig.LogLines(), EmptyGameLogLines());
  EXPECT_TRUE(TextsOf(f).count("NO GAME YET"));
  EXPECT_FALSE(f.StatsClear->Visible());
  EXPECT_EQ(Slurp(rig.dir / "data/hiscores.dat"), hiscores);
  EXPECT_EQ(f.BestWordEver, "PIRATE");
  // The next game starts the history afresh.
  rig.Run("key escape\nwait 0\n");
  rig.Game("", 2000);
  EXPECT_EQ(rig.ReadLog().Lines.size(), 1u);
}

}  // namespace

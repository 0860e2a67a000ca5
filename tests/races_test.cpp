// Clicks that land inside another handler (banners, redraws and waited sounds pump events): each script
// ends in the state it names, and the game's invariants hold after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "invariants.h"
#include "known_board.h"
#include "rules/opponent.h"
#include "rules/records.h"
#include "rules/scoring.h"

namespace {

using steps::kLevelDown;
using steps::kLevelUp;
using steps::kPause;
using steps::kPlay;
using steps::kStop;

struct Race {
  const char* name;
  // The script after Play on the known board (CAT is C at 1,1, A at 2,0, T at 1,0).
  std::function<std::string(KnownBoardRig&)> script;
  std::function<void(KnownBoardRig&, TForm1&)> expect;
};

void PrintTo(const Race& r, std::ostream* os) { *os << r.name; }

std::string Line(const std::string& cmd, int c, int r) { return cmd + " " + At(c, r) + "\n"; }
using steps::Click;

// Pause a second time soon after the first: 8 pixels aside, so that the two clicks make no double click.
const std::string kPauseAside = std::to_string((kPauseButton.Left + kPauseButton.Right) / 2 + 8) + " " +
                                std::to_string((kPauseButton.Top + kPauseButton.Bottom) / 2);

// Before the two picks of C and A, then the double click on T that submits CAT.
const std::string kCatSubmitted =
    Line("click", 1, 1) + "wait 100\n" + Line("click", 2, 0) + "wait 100\n" + Line("dblclick", 1, 0);

void ExpectBetweenGames(KnownBoardRig&, TForm1& f) {
  EXPECT_FALSE(f.Paused);
  EXPECT_FALSE(f.GameRunning);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_FALSE(f.animface->Enabled());
  EXPECT_TRUE(f.b_go->Visible());
}

// The clock of a running game ticks: it is not overdue (a timer held back by an older handler would be).
void ExpectClockTicks(KnownBoardRig& rig, TForm1& f) {
  EXPECT_TRUE(f.Timer1->Enabled());
  EXPECT_GE(f.Timer1->Due(), rig.backend.Ticks()) << "the clock's ticks are held back";
  EXPECT_LT(f.Game.SecondsLeft, kGameSeconds);
}

bool Listed(const TListBox* list, const std::string& word) {
  for (auto& w : list->Items())
    if (w == word) return true;
  return false;
}

void ExpectPausedAndDark(KnownBoardRig&, TForm1& f) {
  EXPECT_TRUE(f.Paused);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_TRUE(BoardLooksDark(f));
}

const Race kRaces[] = {
    {"SecondDoubleClickDuringTheBannerCountsTheWordOnce",
     [](KnownBoardRig&) {
       return kCatSubmitted + "wait 200\n" + Line("dblclick", 1, 0) + "wait 450\n" + Line("click", 4, 4) +
              "wait 2000\n";
     },
     [](KnownBoardRig&, TForm1& f) {
       EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
       EXPECT_EQ(f.Game.PlayerScore, ScoreOf("CAT"));
       EXPECT_EQ(f.CurrentWord, "T") << "the pick made after the acceptance stays";
     }},
    {"WordCancelledDuringItsBannerStillCounts",
     [](KnownBoardRig&) {
       return kCatSubmitted + "wait 150\n" + Line("rclick", 3, 3) + "wait 50\n" + Line("click", 4, 4) + "wait 2000\n";
     },
     [](KnownBoardRig&, TForm1& f) {
       EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"}) << "WORD ACCEPTED showed: the word counts";
       EXPECT_EQ(f.Game.PlayerScore, ScoreOf("CAT"));
       EXPECT_EQ(f.CurrentWord, "T") << "the new word begun after the cancel stays";
     }},
    {"SameWordTracedAgainDuringItsBannerCountsOnce",
     [](KnownBoardRig&) {
       return kCatSubmitted + "wait 100\n" + Line("rclick", 3, 3) + "wait 50\n" + Line("click", 1, 1) + "wait 10\n" +
              Line("click", 2, 0) + "wait 10\n" + Line("dblclick", 1, 0) + "wait 3000\n";
     },
     [](KnownBoardRig&, TForm1& f) {
       EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
       EXPECT_EQ(f.Game.PlayerScore, ScoreOf("CAT"));
     }},
    {"PauseDuringTheRedrawOfACancel",
     [](KnownBoardRig&) {
       return Line("click", 1, 1) + "wait 100\n" + Line("click", 2, 0) + "wait 300\n" + Line("rclick", 3, 3) +
              "wait 20\n" + Click(kPause) + "wait 1000\n";
     },
     ExpectPausedAndDark},
    {"PauseDuringAPick",
     [](KnownBoardRig&) {
       return Line("click", 1, 1) + "wait 300\n" + Line("click", 2, 0) + Click(kPause) + "wait 1000\n";
     },
     [](KnownBoardRig& rig, TForm1& f) {
       ExpectPausedAndDark(rig, f);
       EXPECT_EQ(f.CurrentWord, "") << "a pause drops the word being built";
     }},
    {"PauseDuringTheAcceptanceBannerLetsTheFoundWordCount",
     [](KnownBoardRig&) { return kCatSubmitted + "wait 200\n" + Click(kPause) + "wait 2000\n"; },
     [](KnownBoardRig& rig, TForm1& f) {
       ExpectPausedAndDark(rig, f);
       EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
       // The pause leaves the accepted word to its acceptance: no cancel, and its message line comes.
       const std::vector<std::string> log = rig.PeekLog();
       EXPECT_FALSE(GameRig::Has(log, steps::Effect("wavs/cancel.wav", true)));
       EXPECT_TRUE(GameRig::Has(log, steps::Message("CAT [" + std::to_string(ScoreOf("CAT")) + "]", 0)));
     }},
    // Paused while a refused word's banner runs: the word being judged is not cancelled under it.
    {"PauseDuringTheRefusalOfAWord",
     [](KnownBoardRig&) {
       return Clicks(kSta) + "wait 100\n" + Line("dblclick", 2, 0) + "wait 30\n" + Click(kPause) + "wait 2000\n";
     },
     [](KnownBoardRig& rig, TForm1& f) {
       ExpectPausedAndDark(rig, f);
       const std::vector<std::string> log = rig.PeekLog();
       ASSERT_TRUE(GameRig::Has(log, steps::Banner("   UNKNOWN WORD")));
       EXPECT_FALSE(GameRig::Has(log, steps::Effect("wavs/cancel.wav", true)));
     }},
    {"PauseThenStopQuickly",
     [](KnownBoardRig&) {
       return Line("click", 1, 1) + "wait 300\n" + Click(kPause) + "wait 200\n" + Click(kStop) + "wait 1000\n";
     },
     ExpectBetweenGames},
    {"ResumeThenStopQuickly",
     [](KnownBoardRig&) { return Click(kPause) + "wait 700\n" + Click(kPause) + Click(kStop) + "wait 1000\n"; },
     ExpectBetweenGames},
    {"StopDuringTheHurryBanner",
     [](KnownBoardRig& rig) {
       TForm1& f = *rig.form;
       f.Game.SecondsLeft = 16;
       return "wait " + std::to_string(f.Timer1->Due() - rig.backend.Ticks() + 100) + "\n" + Click(kStop) +
              "wait 5000\n";
     },
     [](KnownBoardRig& rig, TForm1& f) {
       ExpectBetweenGames(rig, f);
       EXPECT_TRUE(BannerBlank(f)) << "HURRY stays on screen";
       EXPECT_EQ(f.time2->Width, 180);
     }},
    // A clock tick's banner meets Stop, and Play comes while the tick is still on the stack: the new
    // game's clock must run.
    {"StopDuringAClockBannerThenPlay",
     [](KnownBoardRig& rig) {
       TForm1& f = *rig.form;
       f.Game.SecondsLeft = 121;
       return "wait " + std::to_string(f.Timer1->Due() - rig.backend.Ticks() + 40) + "\n" + Click(kStop) +
              "wait 1400\n" + Click(kPlay) + "wait 6000\n";
     },
     [](KnownBoardRig& rig, TForm1& f) {
       ASSERT_TRUE(f.GameRunning);
       ExpectClockTicks(rig, f);
       EXPECT_LE(f.Game.SecondsLeft, kGameSeconds - 3);
     }},
    // Paused and resumed while a clock tick's banner runs: the resumed game's clock must run.
    {"PauseAndResumeDuringAClockBanner",
     [](KnownBoardRig& rig) {
       TForm1& f = *rig.form;
       f.Game.SecondsLeft = 121;
       return "wait " + std::to_string(f.Timer1->Due() - rig.backend.Ticks() + 40) + "\n" + Click(kPause) +
              "wait 150\n" + Click(kPauseAside) + "wait 4000\n";
     },
     [](KnownBoardRig& rig, TForm1& f) {
       ASSERT_TRUE(f.GameRunning);
       ExpectClockTicks(rig, f);
       EXPECT_LE(f.Game.SecondsLeft, 117);
     }},
    // The search resumed during the fanfare of a new best word must not take the word before it is filed.
    {"ResumeDuringTheFanfareOfANewBestWord",
     [](KnownBoardRig& rig) {
       TForm1& f = *rig.form;
       f.BestWordEverScore = 0;
       f.CpuOdds[3] = 0;  // the opponent takes every word it finds
       return kCatSubmitted + "wait 150\n" + Click(kPause) + "wait 600\n" + Click(kPauseAside) + "wait 3000\n";
     },
     [](KnownBoardRig&, TForm1& f) {
       EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
       EXPECT_FALSE(Listed(f.ListBox2, "CAT"));
     }},
    // Accepted in the last quarter second: announced, so counted, before the records and the results.
    {"WordAcceptedAsTheClockRunsOut",
     [](KnownBoardRig& rig) {
       rig.form->Game.SecondsLeft = 1;
       return "wait 500\n" + kCatSubmitted + "wait 6000\n";
     },
     [](KnownBoardRig& rig, TForm1& f) {
       ExpectBetweenGames(rig, f);
       EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
       EXPECT_EQ(f.Game.PlayerScore, ScoreOf("CAT"));
       EXPECT_EQ(f.Game.GameBestWord, "CAT");
       EXPECT_TRUE(f.mess05->Visible()) << "the results show";
       EXPECT_EQ(f.mess05->Caption(), "YOUR BEST WORD WAS : CAT");
       EXPECT_TRUE(IsBlack(f.Surface, kResultsArea)) << "dice were drawn under the results";
       EXPECT_TRUE(BannerBlank(f));
     }},
    // The steal typed as the clock runs out: its words and points count in the records and the results.
    {"StealAsTheClockRunsOut",
     [](KnownBoardRig& rig) {
       TForm1& f = *rig.form;
       f.CpuOdds[3] = f.CpuOdds[4] = 1000000000;  // the opponent takes nothing more
       for (const char* w : {"QUIZZES", "JAZZMEN", "BUZZARD"}) {
         GiveCpu(f, w);
         f.Game.CpuScore += ScoreOf(w);
         ++f.Game.CpuWordCount;
       }
       f.Game.SecondsLeft = 1;
       const uint64_t timeOut = f.Timer1->Due() - rig.backend.Ticks();
       // kCatSubmitted lasts 200 ms: the steal comes 300 ms before the time-out.
       return kCatSubmitted + "wait " + std::to_string(timeOut - 500) + "\ntype QUARL\nwait 8000\n";
     },
     [](KnownBoardRig& rig, TForm1& f) {
       ExpectBetweenGames(rig, f);
       for (const char* w : {"CAT", "QUIZZES", "JAZZMEN", "BUZZARD"}) EXPECT_TRUE(Listed(f.ListBox1, w)) << w;
       EXPECT_TRUE(f.ListBox2->Items().empty());
       const int total = f.Game.PlayerScore;
       EXPECT_GT(total, 1000);
       EXPECT_EQ(f.Game.CpuScore, 0);
       EXPECT_EQ(f.LastGame().PlayerScore, total) << "the records' score";
       EXPECT_EQ(f.mess03->Caption(), ResultOutcome(1, f.OpponentName, 0, total));
       EXPECT_EQ(f.HiScoreRows[0].Score, std::to_string(total)) << "the steal's points entered the table";
     }},
    // Keys typed while the high-score entry cheers change nothing, and the table gets a cleaned name.
    {"NameTypedDuringTheHighScoreEntry",
     [](KnownBoardRig& rig) {
       TForm1& f = *rig.form;
       f.Game.SecondsLeft = 1;
       GivePlayer(f, "QUIZZES");
       f.Game.PlayerScore = ScoreOf("QUIZZES");
       f.Game.PlayerWordCount = 1;
       f.DrawPlayerScore(f.Game.PlayerScore);
       f.DrawPlayerWords(1);
       f.Edit1->SetText("Anna 7");
       std::string typing = "wait 900\n";
       for (int i = 0; i < 30; ++i) typing += "type 1 7\nwait 200\n";
       return typing + "wait 4000\n";
     },
     [](KnownBoardRig& rig, TForm1& f) {
       ExpectBetweenGames(rig, f);
       const THiScoreRow* entered = nullptr;
       for (const THiScoreRow& row : f.HiScoreRows)
         if (row.Score == std::to_string(ScoreOf("QUIZZES"))) entered = &row;
       ASSERT_TRUE(entered) << "the score entered the table";
       EXPECT_EQ(entered->Name, "A");
       EXPECT_EQ(f.Edit1->Text(), "Anna 7") << "keys typed while the game ended went into the name box";
     }},
    // A cancel just before the time-out: its sound carries the clock past zero, and the redraw after it
    // must not paint the dice over the results.
    {"CancelJustBeforeTheTimeOut",
     [](KnownBoardRig& rig) {
       TForm1& f = *rig.form;
       f.Game.SecondsLeft = 5;
       const uint64_t timeOut = f.Timer1->Due() + 4000 - rig.backend.Ticks();
       // kCatSubmitted lasts 200 ms, its acceptance 2.5 s; the cancel comes 200 ms before the time-out.
       return kCatSubmitted + "wait 2500\n" + Line("click", 3, 3) + "wait " + std::to_string(timeOut - 2700 - 200) +
              "\n" + Line("rclick", 3, 3) + "wait 6000\n";
     },
     [](KnownBoardRig& rig, TForm1& f) {
       ExpectBetweenGames(rig, f);
       EXPECT_TRUE(f.mess05->Visible()) << "the results show";
       EXPECT_TRUE(IsBlack(f.Surface, kResultsArea)) << "dice were drawn over the results";
     }},
    // Dice clicked during the fanfare of a new best word do not light and do not join the word; once the
    // acceptance is over a click picks again.
    {"DiceClickedDuringANewBestWordsFanfare",
     [](KnownBoardRig& rig) {
       rig.form->BestWordEverScore = 0;
       // 0,0 lies next to T, the word's last die.
       return kCatSubmitted + "wait 100\n" + Line("click", 0, 0) + "wait 4000\n" + Line("click", 0, 0) + "wait 100\n";
     },
     [](KnownBoardRig& rig, TForm1& f) {
       EXPECT_EQ(f.CurrentWord, std::string(1, kKnownRows[0][0]));
       std::vector<std::string> log = rig.PeekLog();
       auto banner = std::find(log.begin(), log.end(), "{\"banner\":\"    BEST WORD\"}");
       ASSERT_NE(banner, log.end());
       EXPECT_EQ(std::count(banner, log.end(), "{\"effect\":\"wavs/sellet.wav\",\"wait\":0}"), 1)
           << "a die was picked during the fanfare";
       EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
     }},
    {"StopJustAfterAWord", [](KnownBoardRig&) { return kCatSubmitted + "wait 100\n" + Click(kStop) + "wait 5000\n"; },
     [](KnownBoardRig& rig, TForm1& f) {
       ExpectBetweenGames(rig, f);
       EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"}) << "Stop met the word's acceptance";
       EXPECT_TRUE(BannerBlank(f)) << "WORD ACCEPTED stays";
     }},
    {"StopJustAfterATypedCommand",
     [](KnownBoardRig&) { return std::string("type WOFT\nwait 100\n") + Click(kStop) + "wait 5000\n"; },
     [](KnownBoardRig& rig, TForm1& f) {
       ExpectBetweenGames(rig, f);
       EXPECT_TRUE(BannerBlank(f)) << "EXTRA TIME CHEAT stays";
     }},
    {"LevelArrowDuringTheTimeOut",
     [](KnownBoardRig& rig) {
       TForm1& f = *rig.form;
       f.Game.SecondsLeft = 3;
       const uint64_t timeOut = f.Timer1->Due() + 2000 - rig.backend.Ticks();
       return kCatSubmitted + "wait " + std::to_string(timeOut + 300 - 250) + "\n" + Click(kLevelUp) + "wait 5000\n";
     },
     [](KnownBoardRig& rig, TForm1& f) {
       ExpectBetweenGames(rig, f);
       EXPECT_EQ(f.OpponentLevel, 1) << "an arrow during the time-out does nothing";
       EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
       EXPECT_EQ(f.mess03->Caption(), ResultOutcome(1, f.OpponentName, f.Game.CpuScore, f.Game.PlayerScore));
     }},
    // A paused game may change its opponent; the player's words stay found.
    {"PauseLevelArrowResumeAndTheSameWordAgain",
     [](KnownBoardRig&) {
       return kCatSubmitted + "wait 2000\n" + Click(kPause) + "wait 300\n" + Click(kLevelUp) + "wait 300\n" +
              Click(kPause) + "wait 300\n" + kCatSubmitted + "wait 2000\n";
     },
     [](KnownBoardRig&, TForm1& f) {
       EXPECT_EQ(f.OpponentLevel, 2);
       EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
       EXPECT_EQ(f.Game.PlayerScore, ScoreOf("CAT"));
     }},
    {"PauseAndResumeJustAfterASubmission",
     [](KnownBoardRig&) {
       return kCatSubmitted + "wait 50\n" + Click(kPause) + "wait 200\n" + Click(kPauseAside) + "wait 2000\n" +
              Submit(kTreats) + "wait 3000\n";
     },
     [](KnownBoardRig&, TForm1& f) {
       EXPECT_EQ(f.ListBox1->Items(), (std::vector<std::string>{"CAT", "TREATS"}));
     }},
    // The opponent's count of the last game must not come back in a solo game's steal.
    {"StealInASoloGameAfterAnOpponentsGame",
     [](KnownBoardRig& rig) {
       rig.form->CpuOdds[3] = 0;
       return Click(kPause) + "wait 300\n" + Click(kPause) + "wait 2000\n" + Click(kStop) + "wait 3000\n" +
              Click(kLevelDown) + "wait 700\n" + Click(kPlay) + "wait 3000\ntype QUARL\nwait 3000\n";
     },
     [](KnownBoardRig&, TForm1& f) {
       ASSERT_EQ(f.OpponentLevel, 0);
       EXPECT_EQ(f.Game.PlayerWordCount, int(f.ListBox1->Items().size()));
     }},
};

class Races : public testing::TestWithParam<Race> {};

TEST_P(Races, EndInTheirStateWithTheInvariantsKept) {
  const Race& race = GetParam();
  KnownBoardRig rig(1, true);
  TForm1& f = rig.Start(1);  // against the first opponent: its search runs through every race
  TWatch watch;
  auto invariantsHold = [&] { EXPECT_EQ(CheckInvariants(f, watch, rig.Log()), std::vector<std::string>{}); };
  rig.Run(Click(kPlay) + "wait 3000\n");
  ASSERT_TRUE(f.Timer1->Enabled());
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) f.BoardShown.At(c, r) = f.BoardCpu.At(c, r) = kKnownRows[r][c];
  f.DrawBoard(TBoardLook::Letters);
  rig.AfterTick();  // no tick in the next second, so the races below meet only each other
  invariantsHold();

  rig.Run(race.script(rig));
  race.expect(rig, f);
  invariantsHold();

  // The game goes on (or the next one starts) and still works: a pause after the race pauses.
  if (!f.GameRunning && !f.Paused) rig.Run(Click(kPlay) + "wait 3000\n");
  else if (f.Paused) rig.Run("wait 600\n" + Click(kPause) + "wait 100\n");
  ASSERT_TRUE(f.GameRunning);
  rig.Run("wait 600\n" + Click(kPause) + "wait 100\n");
  EXPECT_TRUE(f.Paused);
  EXPECT_TRUE(BoardLooksDark(f));
  invariantsHold();
}

INSTANTIATE_TEST_SUITE_P(NestedHandlers, Races, testing::ValuesIn(kRaces),
                         [](const testing::TestParamInfo<Race>& i) { return std::string(i.param.name); });

// The configuration panel opened while start-up still runs keeps Play inactive, and so does its OK
// before start-up has finished; after start-up the OK makes Play active.
TEST(NestedHandlers, PanelOpenedDuringStartUpKeepsPlayInactive) {
  KnownBoardRig rig;
  TTimer* opener = nullptr;
  bool opened = false;
  rig.form = std::make_unique<TForm1>(rig.app);
  TForm1& f = *rig.form;
  rig.app.MainWindow = &f;
  opener = &rig.app.AddTimer("opener", 50);
  opener->OnTimer = [&] {
    if (!opened && f.Image5->Showing()) {
      opened = true;
      f.Image5Click();
    }
  };
  opener->SetEnabled(true);
  rig.app.Guard([&] { f.FormCreate(); });
  rig.app.Guard([&] { f.FormActivate(); });
  opener->SetEnabled(false);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(f.Panel1->Visible());
  EXPECT_FALSE(f.b_go->Visible());
  EXPECT_TRUE(f.go_d->Visible());
  EXPECT_FALSE(f.Timer3->Enabled());
  f.Button1Click();
  EXPECT_TRUE(f.b_go->Visible());
  EXPECT_FALSE(f.go_d->Visible());
}

}  // namespace

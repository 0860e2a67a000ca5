// The monkey's invariant check is a safety net only if it reports what it guards against: each row plants
// one fault in a running game (or just after one) and the check must name it.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "game_steps.h"
#include "invariants.h"
#include "rules/opponent.h"
#include "rules/scoring.h"

namespace {

using steps::kPause;
using steps::kStop;
using steps::Press;
using steps::Wait;

struct Planted {
  const char* name;
  std::function<void(GameRig&, TForm1&, TWatch&)> plant;
  const char* reported;  // a part of the line the check must give
};

void PrintTo(const Planted& p, std::ostream* os) { *os << p.name; }

// Stop, and the game's end has run.
void Stopped(GameRig& rig) {
  Press(rig, kStop);
  Wait(rig, 3000);
}

const Planted kPlanted[] = {
    {"BrokenScore", [](GameRig&, TForm1& f, TWatch&) { f.Game.PlayerScore += 7; }, "PlayerScore 7 is not"},
    {"ClockRunningWhilePaused",
     [](GameRig& rig, TForm1& f, TWatch&) {
       Press(rig, kPause);
       f.Timer1->SetEnabled(true);
     },
     "the clock runs while paused"},
    {"BannerWithoutItsTimer",
     [](GameRig&, TForm1& f, TWatch&) {
       f.DrawBannerText(kBannerLeft, kBannerTop, kBannerGap, "   STUCK BANNER   ", 0);
       f.Timer2->SetEnabled(false);
     },
     "no banner timer"},
    {"WordInBothLists",
     [](GameRig&, TForm1& f, TWatch&) {
       GivePlayer(f, "CAT");
       GiveCpu(f, "CAT");
     },
     "CAT is in both lists"},
    // A tick whose handler pumps for 2.5 s holds back the ticks of its own count longer than one word's
    // acceptance nested in it would.
    {"ClockHeldBack",
     [](GameRig& rig, TForm1& f, TWatch& w) {
       bool first = true;
       auto tick = f.Timer1->OnTimer;
       f.Timer1->OnTimer = [&f, &w, tick, first]() mutable {
         ClockTicked(f, w);
         const uint64_t began = f.App.Now();
         if (std::exchange(first, false)) f.WaitMs(2500);
         tick();
         ClockTickReturned(f, w, began);
       };
       Wait(rig, 4000);
       f.Timer1->OnTimer = tick;
     },
     "the clock did not tick for"},
    {"BannerUpLongBetweenGames",
     [](GameRig& rig, TForm1& f, TWatch& w) {
       Stopped(rig);
       f.Timer2->Interval = 10000;  // a banner timer that came far too late
       f.ShowBanner("  STUCK");
       CheckInvariants(f, w, rig.Log());
       Wait(rig, 3500);
     },
     "a banner stays up"},
    {"WordOffItsDice",
     [](GameRig&, TForm1& f, TWatch&) {
       // Two corners picked as one word, though they do not touch.
       f.TypedWord = {{CellOf(0, 0), CellOf(4, 4)}, 2};
       f.CurrentWord = PathLetters(f.BoardShown, f.TypedWord.Cells);
       f.WordLength = 2;
       f.BoardShownMarks.At(0, 0) = f.BoardShownMarks.At(4, 4) = '1';
     },
     "jumps between dice that do not touch"},
    {"MessageLineOfAWordNotCounted", [](GameRig&, TForm1& f, TWatch&) { f.AddMessageLine("CAT [5]", 0); },
     "CAT was announced but is not in ListBox1"},
    {"AcceptBannerOfAWordNotCounted", [](GameRig&, TForm1& f, TWatch&) { f.ShowBanner("  WORD ACCEPTED"); },
     "1 words were announced accepted, ListBox1 holds 0"},
    {"ResultsNamingAnotherOpponent",
     [](GameRig& rig, TForm1& f, TWatch&) {
       Stopped(rig);
       TLevelRow other;
       ASSERT_TRUE(LevelRow(2, f.WordCount, other));
       f.mess03->SetCaption(ResultOutcome(2, other.Name, 10, 0));
       f.mess03->Show();
     },
     "the results say"},
    {"PlayActiveDuringAGame",
     [](GameRig&, TForm1& f, TWatch&) {
       f.b_go->Show();
       f.go_d->Hide();
     },
     "buttons during a game: Play active"},
    {"StopActiveBetweenGames",
     [](GameRig& rig, TForm1& f, TWatch&) {
       Stopped(rig);
       f.b_stop->Show();
       f.stop_d->Hide();
     },
     "buttons between games"},
    {"PausedAndRunning",
     [](GameRig& rig, TForm1& f, TWatch&) {
       Press(rig, kPause);
       f.GameRunning = true;
     },
     "Paused and GameRunning both set"},
    {"WordTwiceInThePlayersList",
     [](GameRig&, TForm1& f, TWatch&) {
       for (int i = 0; i < 2; ++i) {
         GivePlayer(f, "CAT");
         f.Game.PlayerScore += ScoreOf("CAT");
         ++f.Game.PlayerWordCount;
       }
     },
     "the player holds CAT twice"},
    {"PortraitTimerBetweenGames",
     [](GameRig& rig, TForm1& f, TWatch&) {
       Stopped(rig);
       f.animface->SetEnabled(true);
     },
     "the portrait timer runs between games"},
    // Words worth more than the counters hold: the score must stop at 9999.
    {"ScorePastTheCap",
     [](GameRig&, TForm1& f, TWatch&) {
       for (int i = 0; i < 40; ++i) {
         const std::string word = std::string("QZXJQZ") + char('A' + i % 26) + (i < 26 ? "" : "Z");
         GivePlayer(f, word);
         f.Game.PlayerScore += ScoreOf(word);
         ++f.Game.PlayerWordCount;
       }
     },
     "is not the capped sum"},
    {"BothPicturesOfAButton", [](GameRig&, TForm1& f, TWatch&) { f.pause_d->Show(); }, "Pause shows both or neither"},
};

class PlantedFaults : public testing::TestWithParam<Planted> {};

TEST_P(PlantedFaults, AreReportedByTheInvariantCheck) {
  GameRig rig(1);
  TForm1& f = rig.Start(1);
  TWatch watch;
  steps::Play(rig);
  Wait(rig, 1500);
  ASSERT_TRUE(f.GameRunning);
  ASSERT_EQ(CheckInvariants(f, watch, rig.Log()), std::vector<std::string>{}) << "the game before the fault";

  GetParam().plant(rig, f, watch);
  const std::vector<std::string> faults = CheckInvariants(f, watch, rig.Log());
  bool named = false;
  for (const std::string& line : faults) named = named || line.find(GetParam().reported) != std::string::npos;
  EXPECT_TRUE(named) << "expected a line with \"" << GetParam().reported << "\", got "
                     << testing::PrintToString(faults);
}

// Not a fault: a tick's handler begins by pumping, and a word submitted just then is accepted inside it;
// the next tick waits for that acceptance (about 1.1 s), since a handler is never entered twice.
TEST(ClockWatch, ATickHeldBackByOneAcceptanceInsideItIsNoFault) {
  GameRig rig(1);
  TForm1& f = rig.Start(1);
  TWatch watch;
  int ticks = 0;
  auto tick = f.Timer1->OnTimer;
  f.Timer1->OnTimer = [&f, &watch, &ticks, tick] {
    ClockTicked(f, watch);
    const uint64_t began = f.App.Now();
    if (++ticks == 2) f.WaitMs(1150);
    tick();
    ClockTickReturned(f, watch, began);
  };
  steps::Play(rig);
  Wait(rig, 5000);
  f.Timer1->OnTimer = tick;
  ASSERT_TRUE(f.GameRunning);
  ASSERT_GE(ticks, 4);
  EXPECT_EQ(CheckInvariants(f, watch, rig.Log()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Monkey, PlantedFaults, testing::ValuesIn(kPlanted),
                         [](const testing::TestParamInfo<Planted>& i) { return std::string(i.param.name); });

}  // namespace

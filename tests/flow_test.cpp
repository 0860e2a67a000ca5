// The flow of a game on the headless backend in virtual time: Play, the clock, pause and resume, Stop,
// the time-out, and the start-up that leads to the first game.
#include <fstream>
#include <map>
#include <optional>

#include "game_fixture.h"
#include "game_steps.h"

namespace {

using steps::Banner;
using steps::Effect;
using steps::Message;
using steps::Music;

TEST(GameFlow, PlayRollsTheBoardRunsTheClockAndTimesOut) {
  GameRig rig;
  TForm1& f = rig.Start();
  EXPECT_TRUE(f.b_go->Visible());
  EXPECT_FALSE(f.go_d->Visible());
  EXPECT_TRUE(f.Timer3->Enabled());
  // Reading the log empties it, so the start-up's own banners and messages are gone before the
  // game and the counts below cover just this one game.
  rig.Log();
  int played = f.GamesPlayed;

  // The clock needs 180 ticks of one second, 180000 ms in all, which leaves 20000 ms of the wait
  // for the roll before them and the time-out's banner and sound after them. It is virtual time,
  // driven by the script.
  rig.Run("click 184 424\nwait 200000\n");
  auto log = rig.Log();
  EXPECT_EQ(f.GamesPlayed, played + 1);
  auto banners = GameRig::Only(log, "\"banner\"");
  // Comparing the whole list fixes the order and also rules out a banner too many, which a search
  // for single entries would miss.
  EXPECT_EQ(banners, (std::vector<std::string>{"{\"banner\":\"     ROLLING\"}", "{\"banner\":\"        GO\"}",
                                               "{\"banner\":\"  2 MINUTES LEFT\"}", "{\"banner\":\"  1 MINUTE LEFT\"}",
                                               "{\"banner\":\"    30 SECONDS\"}", "{\"banner\":\"      HURRY\"}",
                                               "{\"banner\":\"     TIME OUT\"}"}));
  // Twelve beats are the ticks that reach 12 down to 1. The tick to 0 ends the game and sounds the
  // time-out instead.
  EXPECT_EQ(GameRig::Count(log, "{\"effect\":\"wavs/beat.wav\",\"wait\":0}"), 12);
  EXPECT_EQ(GameRig::Count(log, "{\"effect\":\"wavs/onemin.wav\",\"wait\":0}"), 1);
  EXPECT_TRUE(GameRig::Has(log, "{\"effect\":\"wavs/timeout.wav\",\"wait\":1}"));
  EXPECT_TRUE(GameRig::Has(log, "{\"message\":\"TIME OUT\",\"row\":1}"));
  EXPECT_EQ(f.Game.SecondsLeft, 0);
  EXPECT_FALSE(f.GameRunning);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_TRUE(f.b_go->Visible());
  EXPECT_FALSE(f.b_stop->Visible());
  EXPECT_TRUE(f.Image2->Visible());
  // The bar is full although no second is left: the ending refills it for the time between games,
  // so its width tells the time left only while a game runs.
  EXPECT_EQ(f.time2->Width, 180);
}

// ---- The game states and what the window shows in each ----

enum class State { Idle, Rolling, Running, Paused };

// The rows of kStates fill these fields by position, so a new or moved field has to be matched in
// every row. Stop and Pause share one column because they are shown and hidden together, and so do
// the two pictures of the configuration button.
struct StateRow {
  bool clock, running, paused, play, stopPause, quit, configuration, nameBox;
};

// No two rows are alike. Rolling is the one state with the running flag set and the clock off, and
// a paused game has its running flag cleared, so GameRunning alone does not tell a paused game
// from none at all.
const std::map<State, StateRow> kStates = {
    //                 clock  running paused play   stop/p quit   config name
    {State::Idle, {false, false, false, true, false, true, true, true}},
    {State::Rolling, {false, true, false, false, false, false, false, false}},
    {State::Running, {true, true, false, false, true, false, false, false}},
    {State::Paused, {false, false, true, false, true, false, false, false}},
};

// The switch has no default, which lets a compiler that checks enum switches point out a state
// added without a name. The return after it serves a value outside the enum.
const char* Name(State s) {
  switch (s) {
    case State::Idle: return "Idle";
    case State::Rolling: return "Rolling";
    case State::Running: return "Running";
    case State::Paused: return "Paused";
  }
  return "?";
}

// Every column of the state table, with both pictures of each button pair.
void ExpectState(TForm1& f, State s) {
  // A state without a row makes at() throw std::out_of_range, which fails the test instead of
  // comparing against a row of default values.
  const StateRow& row = kStates.at(s);
  // The checks below report their own line in this helper, whichever call they came from; the
  // trace adds the state that was expected.
  SCOPED_TRACE(Name(s));
  EXPECT_EQ(f.Timer1->Enabled(), row.clock);
  EXPECT_EQ(f.GameRunning, row.running);
  EXPECT_EQ(f.Paused, row.paused);
  EXPECT_EQ(f.b_go->Visible(), row.play);
  // Both pictures are checked because a button with both showing, or neither, would pass a check
  // of just one of them.
  EXPECT_EQ(f.go_d->Visible(), !row.play);
  EXPECT_EQ(f.b_stop->Visible(), row.stopPause);
  EXPECT_EQ(f.stop_d->Visible(), !row.stopPause);
  EXPECT_EQ(f.b_pause->Visible(), row.stopPause);
  EXPECT_EQ(f.pause_d->Visible(), !row.stopPause);
  EXPECT_EQ(f.Image2->Visible(), row.quit);
  EXPECT_EQ(f.Image5->Visible(), row.configuration);
  EXPECT_EQ(f.Image6->Visible(), !row.configuration);
  EXPECT_EQ(f.Edit1->Enabled(), row.nameBox);
}

// The path is idle, rolling, running, paused, running, idle, so each row is compared at least
// once, and idle and running are also compared after being returned to.
TEST(GameFlow, EachStateShowsItsButtonsClockAndFlags) {
  GameRig rig;
  TForm1& f = rig.Start();
  ExpectState(f, State::Idle);

  // The roll is seen from inside: a probe ticking while it runs.
  bool sawRoll = false;
  // Play returns when the roll is already over, so the rolling row can be compared only by a timer
  // that fires every 100 ms while the roll handles events.
  TTimer& probe = steps::Probe(rig, 100, [&] {
    // This pair of flags is what sets the roll apart in the table. sawRoll limits the full
    // comparison to the first tick that finds it.
    if (f.GameRunning && !f.Timer1->Enabled() && !sawRoll) {
      sawRoll = true;
      ExpectState(f, State::Rolling);
    }
  });
  steps::Play(rig);
  probe.SetEnabled(false);
  // Without this check a probe that never met the roll would leave the rolling row untested and
  // the test would still pass.
  EXPECT_TRUE(sawRoll);
  ExpectState(f, State::Running);
  steps::Press(rig, steps::kPause);
  ExpectState(f, State::Paused);
  // The next press lands on the same button, and the pause between them keeps the two from
  // counting as a double click.
  steps::Wait(rig, steps::kPastDoubleClick);
  steps::Press(rig, steps::kPause);
  ExpectState(f, State::Running);
  steps::Press(rig, steps::kStop);
  ExpectState(f, State::Idle);
}

// The inactive pictures lie over the buttons: a click on them reaches nothing.
TEST(GameFlow, InactiveButtonsIgnoreClicksDuringTheRollAndTheGame) {
  GameRig rig;
  TForm1& f = rig.Start();
  int played = f.GamesPlayed;
  rig.Log();
  // Stop and Pause during the roll, Play twice while the game runs.
  rig.Run(steps::Click(steps::kPlay) + "wait 400\n" + steps::Click(steps::kStop) + "wait 400\n" +
          steps::Click(steps::kPause) + "wait 3000\n" + steps::Click(steps::kPlay) + "wait 700\n" +
          steps::Click(steps::kPlay) + "wait 10\n");
  auto log = rig.Log();
  // A Play click that got through during the game would roll again and log a second banner, as
  // well as raise GamesPlayed once more.
  EXPECT_EQ(GameRig::Count(log, Banner("     ROLLING")), 1);
  // Stop's ending plays this sound, so its absence shows that the click on Stop during the roll
  // ended nothing.
  EXPECT_FALSE(GameRig::Has(log, Effect("wavs/timeout.wav", true)));
  EXPECT_EQ(f.GamesPlayed, played + 1);
  ExpectState(f, State::Running);
  // Pausing hides the lists, so a visible list is a further sign that the Pause click had no
  // effect.
  EXPECT_TRUE(f.ListBox1->Visible());
}

// ---- The clock ----

TEST(GameClock, EveryTickWarnsBeatsAndSetsTheBarAtItsOwnSecond) {
  GameRig rig;
  TForm1& f = rig.Start();
  steps::Play(rig);
  rig.Log();
  ASSERT_EQ(f.Game.SecondsLeft, 180);
  ASSERT_TRUE(f.Timer1->Enabled());

  const std::map<int, std::string> warnings = {
      {120, "  2 MINUTES LEFT"}, {60, "  1 MINUTE LEFT"}, {30, "    30 SECONDS"}, {15, "      HURRY"}};
  // The loop ends at 1 because the tick to 0 ends the game and has a test of its own. The tick to
  // 60 expects a banner and a sound, the one to 15 a banner alone, the one to 12 a beat alone, and
  // the one to 100 nothing.
  for (int left = 179; left >= 1; --left) {
    SCOPED_TRACE("tick to " + std::to_string(left));
    steps::Tick(rig, f);
    auto log = rig.Log();
    // This is an assertion because one lost or doubled tick would shift each later second and bury
    // the cause under failures.
    ASSERT_EQ(f.Game.SecondsLeft, left);
    std::vector<std::string> banners, effects;
    if (auto w = warnings.find(left); w != warnings.end()) banners.push_back(Banner(w->second));
    if (left == 60) effects.push_back(Effect("wavs/onemin.wav", false));
    if (left <= 12) effects.push_back(Effect("wavs/beat.wav", false));
    // On a quiet second both expected lists are empty, so these comparisons also prove that
    // nothing was shown or played.
    EXPECT_EQ(GameRig::Only(log, "\"banner\""), banners);
    EXPECT_EQ(GameRig::Only(log, "\"effect\""), effects);
    // The bar is one pixel wide for each second left, 179 after the first tick.
    EXPECT_EQ(f.time2->Width, left);
    EXPECT_TRUE(f.GameRunning);
    EXPECT_TRUE(f.Timer1->Enabled());
  }
}

struct RepeatCase {
  int mark;
  std::vector<std::string> signals;  // what the tick that reaches the mark logs
};

// GoogleTest finds this overload by the argument's type and prints the mark in a failure instead
// of the raw bytes of the struct.
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << "mark " << c.mark; }

class WarningRepeats : public testing::TestWithParam<RepeatCase> {};

// Bonus seconds that lift the clock back over a mark bring its warning again when it is passed again.
TEST_P(WarningRepeats, WhenBonusSecondsLiftTheClockOverTheMark) {
  const RepeatCase& c = GetParam();
  GameRig rig;
  TForm1& f = rig.Start();
  steps::Play(rig);
  // Banners and effects stay in one list in the order logged, so for the mark 60 the comparison
  // also holds the banner to come before the sound.
  auto signalsOf = [&](const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (auto& e : log)
      if (e.find("\"banner\"") != std::string::npos || e.find("\"effect\"") != std::string::npos) out.push_back(e);
    return out;
  };

  // Starting one second above the mark lets a single tick reach it. For the mark 60 the clock goes
  // 61, 60 with the signals, 59, 58, is lifted to 63, then goes 62 and 61 in silence and 60 with
  // the signals again.
  f.Game.SecondsLeft = c.mark + 1;
  rig.Log();
  steps::Tick(rig, f);
  ASSERT_EQ(f.Game.SecondsLeft, c.mark);
  EXPECT_EQ(signalsOf(rig.Log()), c.signals) << "first pass";
  // The signals of these two ticks are not compared: below the mark 12 each second has its own
  // beat, at 11 and at 10.
  steps::Tick(rig, f);
  steps::Tick(rig, f);
  ASSERT_EQ(f.Game.SecondsLeft, c.mark - 2);

  // The value is assigned and not reached by a tick. That matters for the mark 12, where it is 15,
  // a mark itself: no HURRY banner comes, and the ticks to 14 and 13 are silent as expected.
  f.Game.SecondsLeft = c.mark + 3;  // a bonus of five seconds
  for (int left = c.mark + 2; left >= c.mark; --left) {
    // Clearing the log before each tick ties what is found to that one second, and drops the beats
    // left from the ticks below the mark.
    rig.Log();
    steps::Tick(rig, f);
    ASSERT_EQ(f.Game.SecondsLeft, left);
    auto got = signalsOf(rig.Log());
    if (left == c.mark) EXPECT_EQ(got, c.signals) << "second pass";
    else EXPECT_EQ(got, std::vector<std::string>{}) << "at " << left;
  }
}

INSTANTIATE_TEST_SUITE_P(GameClock, WarningRepeats,
                         testing::Values(RepeatCase{120, {Banner("  2 MINUTES LEFT")}},
                                         RepeatCase{60, {Banner("  1 MINUTE LEFT"), Effect("wavs/onemin.wav", false)}},
                                         RepeatCase{30, {Banner("    30 SECONDS")}},
                                         RepeatCase{15, {Banner("      HURRY")}},
                                         RepeatCase{12, {Effect("wavs/beat.wav", false)}}),
                         [](const testing::TestParamInfo<RepeatCase>& i) {
                           // GoogleTest needs names that are unique and made of letters, digits
                           // and underscores; this gives At120, At60 and so on.
                           return "At" + std::to_string(i.param.mark);
                         });

TEST(GameClock, TimeOutEndsTheGameAndRestoresTheButtons) {
  GameRig rig;
  TForm1& f = rig.Start();
  steps::Play(rig);
  // Setting the clock to 2 skips 178 ticks. The first tick goes to 1 and shows the bar at its
  // narrowest during play, the next one runs the time-out.
  f.Game.SecondsLeft = 2;
  steps::Tick(rig, f);
  ASSERT_EQ(f.Game.SecondsLeft, 1);
  ASSERT_EQ(f.time2->Width, 1);
  // Particles still flying when the clock runs out.
  for (int i : {0, 7, 500, 1999}) f.Particles[size_t(i)] = {f.BoardLeft + 100, f.BoardTop + 10, 255, 1, 0, 1};
  rig.Log();

  // Samples of the time bar while the time-out's long steps run.
  std::vector<int> barDuringTimeOut;
  steps::Probe(rig, 5, [&] {
    // Clock at zero, timer off and the inactive Play picture showing hold together only during the
    // ending, so samples stop once Play is active again and none come from the game before.
    if (f.Game.SecondsLeft == 0 && !f.Timer1->Enabled() && f.go_d->Visible())
      barDuringTimeOut.push_back(f.time2->Width);
  });
  steps::Tick(rig, f);
  auto log = rig.Log();

  EXPECT_EQ(f.Game.SecondsLeft, 0);
  // Empty through the banner and the sound, then full again.
  ASSERT_FALSE(barDuringTimeOut.empty());
  // This counts the samples at the front with an empty bar and so finds where the refill happens.
  size_t empty = 0;
  while (empty < barDuringTimeOut.size() && barDuringTimeOut[empty] == 0) ++empty;
  // Nineteen steps of 20 ms are 380 ms. Even one sample per step would give 19, so the bound of 10
  // leaves room and still fails if the bar fills as the banner begins.
  EXPECT_GE(empty, 10u) << "the banner alone takes 19 steps of 20 ms";
  // From the first sample that is not empty each one must be 180, so the bar refills in one go and
  // does not grow.
  for (size_t i = empty; i < barDuringTimeOut.size(); ++i) EXPECT_EQ(barDuringTimeOut[i], 180) << "sample " << i;
  EXPECT_EQ(f.time2->Width, 180);

  // The music stops, the banner shows, the sound is waited for, then the message line.
  std::vector<std::string> sequence;
  // Only the music entry for stop is kept, by equality; banners, effects and messages are kept
  // whatever their text, so an unexpected one breaks the comparison.
  for (auto& e : log)
    if (e == Music("stop") || e.find("\"banner\"") != std::string::npos || e.find("\"effect\"") != std::string::npos ||
        e.find("\"message\"") != std::string::npos)
      sequence.push_back(e);
  EXPECT_EQ(sequence, (std::vector<std::string>{Music("stop"), Banner("     TIME OUT"),
                                                Effect("wavs/timeout.wav", true), Message("TIME OUT", 1)}));
  // "TIME OUT" in yellow on the panel's bottom line.
  const std::string text = "TIME OUT";
  for (size_t i = 0; i < text.size(); ++i)
    EXPECT_TRUE(steps::SameCell(f.Surface, 365 + 8 * int(i), 133, f.font, (text[i] - 32) * 8, 8, 8, 8)) << i;

  ExpectState(f, State::Idle);
  EXPECT_EQ(f.Focused(), f.Edit1);
  EXPECT_FALSE(f.animface->Enabled());
  // The two endings differ here: after a time-out FirstPick is false, while the Stop test expects
  // it to be true.
  EXPECT_FALSE(f.FirstPick);
  EXPECT_EQ(f.WordLength, 0);
  EXPECT_EQ(f.CurrentWord, "");
  for (size_t i = 0; i < f.Particles.size(); ++i) EXPECT_EQ(f.Particles[i].Active, 0) << "particle " << i;
  // The banner strip is blank at the end.
  for (int cell = 0; cell < 18; ++cell)
    EXPECT_TRUE(steps::SameCell(f.Surface, 258 + 17 * cell, 202, f.fontbmp, 0, 0, 16, 16));
}

// The Stop and Pause buttons are still showing while the time-out plays its banner and sound; a click on
// either then must not pause or end the game a second time.
class ClickDuringTimeOut : public testing::TestWithParam<std::string> {};

TEST_P(ClickDuringTimeOut, LeavesTheWindowIdleWithOneEnding) {
  GameRig rig;
  TForm1& f = rig.Start();
  steps::Play(rig);
  f.Game.SecondsLeft = 1;
  rig.Log();
  // Due() is a point on the backend's clock, while a script counts from the moment it is run, so
  // the current ticks are taken off. With 1000 ms to go the script waits 1100 ms, well inside the
  // banner's 380 ms.
  uint64_t due = f.Timer1->Due() - rig.backend.Ticks();
  // 100 ms into the time-out's banner.
  rig.Run("wait " + std::to_string(due + 100) + "\n" + steps::Click(GetParam()) + "wait 5000\n");
  auto log = rig.Log();
  // A click on Stop that got through would run the ending again and log the sound and the message
  // twice.
  EXPECT_EQ(GameRig::Count(log, Effect("wavs/timeout.wav", true)), 1);
  EXPECT_EQ(GameRig::Count(log, Message("TIME OUT", 1)), 1);
  // A click on Pause that got through would have hidden both lists.
  EXPECT_TRUE(f.ListBox1->Visible());
  EXPECT_TRUE(f.ListBox2->Visible());
  ExpectState(f, State::Idle);

  // The next game runs normally.
  steps::Play(rig);
  // A pause or an ending left half done by the click might not show while idle, so a second game
  // has to reach the full running state.
  ExpectState(f, State::Running);
  EXPECT_TRUE(f.ListBox1->Visible());
  EXPECT_TRUE(f.ListBox2->Visible());
}

INSTANTIATE_TEST_SUITE_P(GameFlow, ClickDuringTimeOut, testing::Values(steps::kPause, steps::kStop),
                         [](const testing::TestParamInfo<std::string>& i) {
                           // The parameter itself is not fit for a test name, so it is turned into
                           // a word.
                           return i.param == steps::kPause ? "Pause" : "Stop";
                         });

// A warning's banner handles events while it scrolls, so Stop can end the game inside that tick; what is
// left of the tick must not undo the Stop.
class StopDuringWarning : public testing::TestWithParam<int> {};

TEST_P(StopDuringWarning, LeavesTheBarFullAndPlaysNothingAfterTheEnd) {
  const int mark = GetParam();
  GameRig rig;
  TForm1& f = rig.Start();
  steps::Play(rig);
  // The next tick brings the clock to the mark and starts the banner; the Stop click then arrives
  // while that tick is still at work.
  f.Game.SecondsLeft = mark + 1;
  uint64_t due = f.Timer1->Due() - rig.backend.Ticks();
  rig.Log();
  // 100 ms into the warning's banner.
  rig.Run("wait " + std::to_string(due + 100) + "\n" + steps::Click(steps::kStop) + "wait 5000\n");
  auto log = rig.Log();
  // This proves that the click did end the game. Had it missed, the checks below would say nothing
  // about what follows a Stop.
  ASSERT_TRUE(GameRig::Has(log, Message("TIME OUT", 1)));
  EXPECT_EQ(f.Game.SecondsLeft, mark);
  ExpectState(f, State::Idle);
  // During play a tick sets the bar to the seconds left. Done after the Stop, that would leave it
  // at 60 pixels, for example, instead of 180.
  EXPECT_EQ(f.time2->Width, 180) << "the bar between games is full";
  // Nothing sounds after the game has ended.
  auto effects = GameRig::Only(log, "\"effect\"");
  ASSERT_FALSE(effects.empty());
  // The mark 60 is the telling case: its sound follows the banner, so if the tick went on as usual
  // onemin.wav would be logged after timeout.wav and be the last effect.
  EXPECT_EQ(effects.back(), Effect("wavs/timeout.wav", true));
}

// These are the marks with a banner. A second that only beats has no scrolling during which a
// click could be handled.
INSTANTIATE_TEST_SUITE_P(GameFlow, StopDuringWarning, testing::Values(120, 60, 30, 15),
                         [](const testing::TestParamInfo<int>& i) { return "At" + std::to_string(i.param); });

// ---- Pause and resume ----

TEST(PauseResume, PauseLosesTheTickInProgress) {
  GameRig rig;
  TForm1& f = rig.Start();
  steps::Play(rig);
  uint64_t toTick = f.Timer1->Due() - rig.backend.Ticks();
  // The clock starts afresh when the roll is over, so a whole second lies ahead and the 700 ms
  // below end inside it.
  ASSERT_EQ(toTick, 1000u);
  // 0.7 s into the first second.
  rig.Run("wait 700\n" + steps::Click(steps::kPause) + "wait 0\n");
  ASSERT_TRUE(f.Paused);
  steps::Wait(rig, 10000);
  EXPECT_EQ(f.Game.SecondsLeft, 180) << "the clock runs while paused";

  steps::Press(rig, steps::kPause);
  ASSERT_FALSE(f.Paused);
  // A resumed clock that remembered the 700 ms would tick after 300 ms. At 999 ms it must still
  // read 180, and one more millisecond must bring the tick, so resuming starts a full second.
  steps::Wait(rig, 999);
  EXPECT_EQ(f.Game.SecondsLeft, 180) << "the interrupted second was carried over";
  steps::Wait(rig, 1);
  EXPECT_EQ(f.Game.SecondsLeft, 179);
  steps::Wait(rig, 1000);
  EXPECT_EQ(f.Game.SecondsLeft, 178);
}

TEST(PauseResume, HidesTheListsDarkensTheBoardsAndFreezesEverything) {
  GameRig rig;
  TForm1& f = rig.Start();
  steps::Play(rig);
  // The test needs the face animation on before the pause, so that finding it off afterwards means
  // something; the assertion below makes sure of it.
  steps::Tick(rig, f);
  ASSERT_TRUE(f.animface->Enabled());
  rig.Log();

  steps::Press(rig, steps::kPause);
  EXPECT_FALSE(f.ListBox1->Visible());
  EXPECT_FALSE(f.ListBox2->Visible());
  EXPECT_FALSE(f.animface->Enabled());
  ExpectState(f, State::Paused);
  EXPECT_EQ(GameRig::Only(rig.Log(), "\"music\""), std::vector<std::string>{Music("pause")});
  // Both boards in the dark look.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      // The letter picks the column in the tile pictures: C gives 2, so the large tile starts at x
      // 128 and the small one, 16 pixels wide, at x 32.
      int k = f.BoardShown.At(c, r) - 'A';
      EXPECT_TRUE(steps::SameCell(f.Surface, 250 + 64 * c, 256 + 64 * r, f.dark, 64 * k, 64, 64, 64)) << c << "," << r;
      EXPECT_TRUE(steps::SameCell(f.Surface, 250 + 16 * c, 656 + 16 * r, f.cpufound, 16 * k, 64, 16, 16))
          << c << "," << r;
    }

  steps::Wait(rig, steps::kPastDoubleClick);
  steps::Press(rig, steps::kPause);
  EXPECT_TRUE(f.ListBox1->Visible());
  EXPECT_TRUE(f.ListBox2->Visible());
  EXPECT_TRUE(f.animface->Enabled());
  ExpectState(f, State::Running);
  EXPECT_EQ(GameRig::Only(rig.Log(), "\"music\""), std::vector<std::string>{Music("play")});
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      int k = f.BoardShown.At(c, r) - 'A';
      // The same cells must now match Image1 and not the dark picture, which shows that resuming
      // redraws the board and does not just clear the flag.
      EXPECT_TRUE(steps::SameCell(f.Surface, 250 + 64 * c, 256 + 64 * r, f.Image1, 64 * k, 64, 64, 64))
          << c << "," << r;
    }
}

TEST(PauseResume, ResumeLeavesTheMusicAloneWhileItIsSwitchedOff) {
  GameRig rig;
  TForm1& f = rig.Start();
  steps::Play(rig);
  steps::Press(rig, steps::kNote);  // music off
  ASSERT_TRUE(f.MusicOff);
  rig.Log();
  steps::Press(rig, steps::kPause);
  // Pausing logs its music entry even with the music switched off; only the resume depends on the
  // switch, so that it does not start music the player turned off.
  EXPECT_EQ(GameRig::Only(rig.Log(), "\"music\""), std::vector<std::string>{Music("pause")});
  steps::Wait(rig, steps::kPastDoubleClick);
  steps::Press(rig, steps::kPause);
  EXPECT_EQ(GameRig::Only(rig.Log(), "\"music\""), std::vector<std::string>{});
  ExpectState(f, State::Running);
}

// ---- Stop ----

class StopGame : public testing::TestWithParam<bool> {};

TEST_P(StopGame, EndsTheGameKeepsTheClockAndTheNextGameStartsAfresh) {
  const bool paused = GetParam();
  GameRig rig;
  TForm1& f = rig.Start();
  int played = f.GamesPlayed;
  steps::Play(rig);
  for (int i = 0; i < 3; ++i) steps::Tick(rig, f);
  // Three ticks from 180 give 177, a value that is neither a fresh clock nor a finished one, so
  // the checks after Stop can tell whether it was kept, reset or run down.
  ASSERT_EQ(f.Game.SecondsLeft, 177);
  // Stop is available in a paused game too, and from there it also has to bring back the lists and
  // clear the pause.
  if (paused) steps::Press(rig, steps::kPause);
  for (int i : {1, 1000}) f.Particles[size_t(i)] = {f.BoardLeft + 50, f.BoardTop + 50, 255, 1, 0, 1};
  rig.Log();

  steps::Press(rig, steps::kStop);
  auto log = rig.Log();
  ExpectState(f, State::Idle);
  EXPECT_EQ(f.Game.SecondsLeft, 177);
  EXPECT_TRUE(f.Timer3->Enabled());
  EXPECT_FALSE(f.animface->Enabled());
  EXPECT_TRUE(f.ListBox1->Visible());
  EXPECT_TRUE(f.ListBox2->Visible());
  // The bar is full between games although the clock keeps its 177 seconds.
  EXPECT_EQ(f.time2->Width, 180);
  EXPECT_EQ(f.Focused(), f.Edit1);
  EXPECT_TRUE(f.FirstPick);
  for (size_t i = 0; i < f.Particles.size(); ++i) EXPECT_EQ(f.Particles[i].Active, 0) << "particle " << i;
  EXPECT_TRUE(GameRig::Has(log, Music("stop")));
  EXPECT_TRUE(GameRig::Has(log, Effect("wavs/timeout.wav", true)));
  EXPECT_TRUE(GameRig::Has(log, Message("TIME OUT", 1)));
  EXPECT_FALSE(GameRig::Has(log, Banner("     TIME OUT"))) << "Stop shows no time-out banner";
  // The clock stays stopped.
  steps::Wait(rig, 5000);
  EXPECT_EQ(f.Game.SecondsLeft, 177);

  steps::Play(rig);
  EXPECT_EQ(f.Game.SecondsLeft, 180);
  // GamesPlayed goes up when a game starts, so the stopped game counts as well as the new one.
  EXPECT_EQ(f.GamesPlayed, played + 2);
  EXPECT_TRUE(f.ListBox1->Visible());
  EXPECT_TRUE(f.ListBox2->Visible());
  ExpectState(f, State::Running);
  steps::Tick(rig, f);
  EXPECT_EQ(f.Game.SecondsLeft, 179);
}

INSTANTIATE_TEST_SUITE_P(GameFlow, StopGame, testing::Bool(), [](const testing::TestParamInfo<bool>& i) {
  return i.param ? "WhilePaused" : "WhileRunning";
});

// ---- Play and the name box ----

TEST(PlayButton, DoesNothingWithAnEmptyNameBox) {
  GameRig rig;
  TForm1& f = rig.Start();
  ASSERT_EQ(f.Focused(), f.Edit1);
  int played = f.GamesPlayed;
  // A name has at most six letters, so seven backspaces empty the box whatever it held and whether
  // or not its text is selected.
  rig.Run(
      "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\n"
      "key backspace\nwait 10\n");
  ASSERT_EQ(f.Edit1->Text(), "");
  rig.Log();

  // Both ways to start a game are tried on the empty box, the button and then Enter.
  steps::Play(rig);
  rig.Run("key enter\nwait 3000\n");
  auto log = rig.Log();
  EXPECT_FALSE(GameRig::Has(log, Banner("     ROLLING")));
  EXPECT_EQ(GameRig::Only(log, "\"music\""), std::vector<std::string>{});
  EXPECT_EQ(f.GamesPlayed, played);
  EXPECT_TRUE(f.Timer3->Enabled()) << "the idle glitter goes on";
  ExpectState(f, State::Idle);
}

TEST(PlayButton, EnterInTheNameBoxStartsAGameOnlyWhilePlayIsActive) {
  GameRig rig;
  TForm1& f = rig.Start();
  int played = f.GamesPlayed;
  rig.Run(
      "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\n"
      "type ANNA\nwait 10\n");
  ASSERT_EQ(f.Edit1->Text(), "ANNA");
  rig.Log();

  rig.Run("key enter\nwait 0\n");
  // Run returns with the game already running although the script only waits 0 ms: the roll takes
  // place while the key is being handled.
  EXPECT_TRUE(GameRig::Has(rig.Log(), Banner("     ROLLING")));
  EXPECT_EQ(f.GamesPlayed, played + 1);
  EXPECT_EQ(f.Edit1->Text(), "ANNA");
  ExpectState(f, State::Running);

  // While the game runs, Enter starts nothing: not typed at the window, nor reaching the name box.
  rig.Run("key enter\nwait 2500\n");
  char enter = 13;
  // The box is disabled during a game and typed keys do not get to it, so the handler is called
  // directly to test its own check.
  f.Edit1KeyPress(enter);
  steps::Wait(rig, 10);
  EXPECT_FALSE(GameRig::Has(rig.Log(), Banner("     ROLLING")));
  EXPECT_EQ(f.GamesPlayed, played + 1);
  ExpectState(f, State::Running);
}

TEST(PlayButton, EnterInTheNameBoxDuringStartUpStartsNoGame) {
  GameRig rig;
  // The player clicks into the name box and presses Enter while the start-up still runs.
  TScript s = ParseScript("wait 500\nclick 100 240\nkey enter\n", "start-up keys");
  // The timeline goes to the backend directly because Run could only begin after start-up, when it
  // would be too late for these keys. OnScriptEnd is not set, so the end of the script does not
  // terminate the application.
  rig.backend.SetTimeline(s.Lines, s.EndTime);
  TForm1& f = rig.Start();
  // The script must have been used up inside Start; otherwise the keys were not delivered and the
  // test would pass without testing anything.
  ASSERT_TRUE(rig.backend.TimelineDone());
  auto log = rig.Log();
  EXPECT_FALSE(GameRig::Has(log, Banner("     ROLLING")));
  ExpectState(f, State::Idle);
}

// After a game the name box gets the focus back with its text selected, as at start-up, so that typing
// replaces the name (a six-letter name would otherwise take nothing more); what is typed then stays. Keys
// typed at the buzzer, in the end's banner or within a second of it, go nowhere.
TEST(NameBox, TextIsSelectedWhenTheFocusComesBackAfterAGame) {
  // Each ending gets a rig of its own, so the second round starts without the name, focus or clock
  // of the first.
  for (bool timeOut : {false, true}) {
    SCOPED_TRACE(timeOut ? "time-out" : "Stop");
    GameRig rig;
    TForm1& f = rig.Start();
    f.Edit1->SetText("ZOBBOS");
    steps::Play(rig);
    ASSERT_EQ(f.Edit1->Text(), "ZOBBOS");
    if (timeOut) {
      // Typed into the time-out's banner, once the box has the focus back.
      f.Game.SecondsLeft = 1;
      const uint64_t due = f.Timer1->Due();
      // Forty milliseconds after the tick is due the banner is still scrolling. The 6000 ms after
      // the typing outlast the ending and the time in which keys are dropped.
      rig.Run("wait " + std::to_string(due - rig.backend.Ticks() + 40) + "\ntype ANNA\nwait 6000\n");
      ASSERT_TRUE(GameRig::Has(rig.Log(), Banner("     TIME OUT")));
    } else {
      steps::Press(rig, steps::kStop);
      // The wait stops 100 ms short of the grace time, so the checks below look at the box while
      // keys are still ignored. The Enter would start another game if it counted.
      rig.Run("type ANNA\nkey enter\nwait " + std::to_string(kKeyGraceMs - 100) + "\n");
    }
    EXPECT_EQ(f.Edit1->Text(), "ZOBBOS");
    EXPECT_EQ(f.Focused(), f.Edit1);
    EXPECT_EQ(f.Edit1->SelStart(), 0);
    // The selection covers all six letters of ZOBBOS, so the next key replaces the whole name.
    EXPECT_EQ(f.Edit1->SelLength(), 6);
    steps::Wait(rig, kKeyGraceMs);
    rig.Run("type ANNA\nwait 10\n");
    ExpectState(f, State::Idle);
    EXPECT_EQ(f.Edit1->Text(), "ANNA");
    // A further letter is appended, which shows that typing cleared the selection and nothing
    // selects the text again.
    rig.Run("type B\nwait 10\n");
    EXPECT_EQ(f.Edit1->Text(), "ANNAB");
  }
}

// ---- Start-up ----

// Window creation and start-up with a chance to spoil the state before.
TForm1& StartAfter(GameRig& rig, const std::function<void(TForm1&)>& before) {
  // These are the steps of GameRig::Start without its change of opponent, so the level that
  // start-up itself chose can be checked.
  rig.form = std::make_unique<TForm1>(rig.app);
  rig.app.MainWindow = rig.form.get();
  before(*rig.form);
  rig.app.Guard([&] { rig.form->FormCreate(); });
  rig.app.Guard([&] { rig.form->FormActivate(); });
  return *rig.form;
}

TEST(StartUp, GreetsWithFiveLinesShowsTheLanguageAndMakesPlayActive) {
  GameRig rig;
  // The stream is a temporary, destroyed at the end of the statement, so the file is written and
  // closed before start-up reads it. The 12 comes back in the Games Played line.
  std::ofstream(rig.dir / "data/history.dat", std::ios::binary) << "12\r\n";
  TForm1& f = StartAfter(rig, [](TForm1& f) {
    // Each value differs from what start-up should leave, so the checks below prove that start-up
    // sets them and does not rely on the defaults of a new window.
    f.OpponentLevel = 4;
    f.MusicOff = f.SoundOff = true;
    f.Game.SecondsLeft = 3;
  });
  auto log = rig.Log();
  EXPECT_EQ(GameRig::Only(log, "\"error\""), std::vector<std::string>{});

  EXPECT_EQ(GameRig::Only(log, "\"message\""),
            (std::vector<std::string>{Message("GLIMMO Deluxe", 1), Message(" ", 0), Message("Games Played : 12", 0),
                                      Message(" ", 0), Message(" ", 0)}));
  std::string digits = std::to_string(f.WordCount);
  ASSERT_GT(f.WordCount, 0);
  // The line is 18 characters wide and ENGLISH takes 7 of them. A count of 350 has 3 digits and
  // gets 8 spaces before it.
  std::string line = "ENGLISH" + std::string(18 - 7 - digits.size(), ' ') + digits;
  auto banners = GameRig::Only(log, "\"banner\"");
  ASSERT_FALSE(banners.empty());
  EXPECT_EQ(banners.back(), Banner(line));

  EXPECT_EQ(f.OpponentLevel, 1);
  EXPECT_FALSE(f.MusicOff);
  EXPECT_FALSE(f.SoundOff);
  EXPECT_EQ(f.Game.SecondsLeft, 180);
  EXPECT_TRUE(f.Timer3->Enabled());
  EXPECT_FALSE(f.TypingBusy);
  EXPECT_FALSE(f.ScrollBusy);
  EXPECT_EQ(f.Focused(), f.Edit1);
  ExpectState(f, State::Idle);
  // The four counters read 0000.
  for (auto [x, y, row] : {std::tuple{592, 37, 0}, {592, 119, 0}, {808, 37, 1}, {808, 119, 1}})
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(steps::SameCell(f.Surface, x + 48 * i, y, f.Image4, 0, 48 * row, 48, 48))
          << x << "," << y << " digit " << i;
}

// The greeting tells once how the dice spell the language's own letters.
TEST(StartUp, GreetingTellsHowTheDiceSpellTheLanguagesOwnLetters) {
  GameRig rig;
  // The English fixture serves as the Danish word folder: the greeting depends on the language's
  // name and not on the words.
  fs::copy(fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/game/english", rig.dir / "data/danish",
           fs::copy_options::recursive);
  std::ofstream(rig.dir / "data/glimmo.ini", std::ios::binary) << "danish\r\n";
  StartAfter(rig, [](TForm1& f) { f.MusicOff = f.SoundOff = true; });
  // The line about the dice takes the place of the fourth, blank line of the English greeting, so
  // there are still five. Without a history file the count is 0.
  EXPECT_EQ(GameRig::Only(rig.Log(), "\"message\""),
            (std::vector<std::string>{Message("GLIMMO Deluxe", 1), Message(" ", 0), Message("Games Played : 0", 0),
                                      Message("DANSK: AE OE AA", 0), Message(" ", 0)}));
}

struct LanguageCase {
  std::string language;
  int words;
  std::string line;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.language << " " << c.words; }

class LanguageLineOf : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageLineOf, FillsEighteenCharactersWithSpacesBeforeTheCount) {
  GameRig rig;
  // The window is built but not started: the line depends on the two fields set here, and start-up
  // would overwrite them.
  TForm1 f(rig.app);
  f.Language = GetParam().language;
  f.WordCount = GetParam().words;
  EXPECT_EQ(f.LanguageLine(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, LanguageLineOf,
    testing::Values(LanguageCase{"english", 123456, "ENGLISH     123456"},  // 7 letters, 6 digits: 5 spaces
                    LanguageCase{"finnish", 7, "FINNISH          7"},
                    LanguageCase{"portuguese", 12345678, "PORTUGUESE12345678"},    // exactly 18: none
                    LanguageCase{"portuguese", 123456789, "PORTUGUESE123456789"},  // 19: none, nothing cut
                    LanguageCase{"swedish", 0, "SWEDISH          0"}),
    [](const testing::TestParamInfo<LanguageCase>& i) {
      // The length is part of the name because portuguese occurs twice; portuguese18 and
      // portuguese19 keep the names unique.
      return i.param.language + std::to_string(i.param.line.size());
    });

}  // namespace

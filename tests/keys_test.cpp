// Keys typed at the window: the buffer, its three-second timer and the two typed words.
#include "game_fixture.h"
#include "game_steps.h"

namespace {

using steps::Banner;
using steps::Effect;

const std::string kExtraTime = Banner(" EXTRA TIME CHEAT");
const std::string kStealing = Banner("  STEALING WORDS");

// A running game whose clock has ticked a few times, so that extra time shows.
TForm1& RunningGame(GameRig& rig) {
  TForm1& f = rig.Start();
  steps::Play(rig);
  for (int i = 0; i < 3; ++i) steps::Tick(rig, f);
  EXPECT_TRUE(f.GameRunning);
  EXPECT_LT(f.Game.SecondsLeft, 180);
  rig.Log();
  return f;
}

// The effects the log shows, less those of the command's letters tracing on the board (a pick, or the
// refusal of a letter no path takes): the typing tests look at those.
std::vector<std::string> Effects(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (const std::string& e : steps::Effects(log))
    if (e != Effect("wavs/sellet.wav", false) && e != Effect("wavs/invalid.wav", false)) out.push_back(e);
  return out;
}

TEST(TypedWords, ExtraTimeInAnyCaseSetsTheClockBackWithBannerAndEffects) {
  for (const char* typed : {"woft", "WOFT", "WoFt"}) {
    SCOPED_TRACE(typed);
    GameRig rig;
    TForm1& f = RunningGame(rig);
    int before = f.Game.SecondsLeft;
    rig.Run(std::string("type ") + typed + "\nwait 0\n");
    auto log = rig.Log();
    // Back to 180, less the tick that may fall within the three waited effects.
    EXPECT_GT(f.Game.SecondsLeft, before + 1);
    EXPECT_LE(f.Game.SecondsLeft, 180);
    EXPECT_TRUE(GameRig::Has(log, kExtraTime));
    EXPECT_EQ(Effects(log), (std::vector<std::string>{Effect("wavs/accept.wav", true), Effect("wavs/beat.wav", true),
                                                      Effect("wavs/accept.wav", true)}));
    EXPECT_EQ(f.CheatKeys, "");
    EXPECT_FALSE(f.Timer4->Enabled());
    EXPECT_TRUE(f.Timer2->Enabled());  // the banner is blanked 1.5 s later
  }
}

TEST(TypedWords, TheBufferEmptiesThreeSecondsAfterTheFirstKeyOfABurst) {
  struct Case {
    const char* name;
    std::string script;
    bool matched;
    std::string left;  // the buffer afterwards
  } cases[] = {
      // A stray key spoils the word until the buffer empties; then the word works.
      {"stray key", "type x\nwait 500\ntype woft\nwait 0\n", false, "xwoft"},
      // Later keys do not restart the count: the buffer empties 3 s after "x", and "woft" typed just after
      // that matches.
      {"stray key, then the word after the count", "type x\nwait 2900\ntype w\nwait 200\ntype woft\nwait 0\n", true,
       ""},
      // A word typed over more than three seconds is cut in two.
      {"word too slow", "type w\nwait 1000\ntype o\nwait 1000\ntype f\nwait 1100\ntype t\nwait 0\n", false, "t"},
      {"word just in time", "type w\nwait 1000\ntype o\nwait 1000\ntype f\nwait 900\ntype t\nwait 0\n", true, ""},
      // Enter, Backspace and Escape count like any other key.
      {"backspace does not erase", "type wox\nkey backspace\ntype ft\nwait 0\n", false, std::string("wox\bft")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRig rig;
    TForm1& f = RunningGame(rig);
    rig.Run(c.script);
    auto log = rig.Log();
    EXPECT_EQ(GameRig::Has(log, kExtraTime), c.matched);
    EXPECT_EQ(f.CheatKeys, c.left);
    EXPECT_EQ(f.Timer4->Enabled(), !c.left.empty());
    if (!c.left.empty()) {
      rig.Run("wait 3000\n");
      EXPECT_EQ(f.CheatKeys, "");
      EXPECT_FALSE(f.Timer4->Enabled());
    }
  }
}

TEST(TypedWords, KeysTypedIntoTheNameBoxNeverReachTheBuffer) {
  GameRig rig;
  TForm1& f = rig.Start();
  ASSERT_EQ(f.Focused(), f.Edit1);
  f.Edit1->SetText("");
  rig.Run("type woft\nwait 0\n");
  EXPECT_EQ(f.Edit1->Text(), "WOFT");
  EXPECT_EQ(f.CheatKeys, "");
  EXPECT_FALSE(f.Timer4->Enabled());
  EXPECT_FALSE(GameRig::Has(rig.Log(), kExtraTime));
}

// The counters' four digit cells against the digit sheet.
testing::AssertionResult ShowsCounter(TForm1& f, int left, int top, int row, int value) {
  std::string digits = CounterDigits(value);
  for (int i = 0; i < 4; ++i) {
    auto r = steps::SameCell(f.Surface, left + 48 * i, top, f.Image4, (digits[size_t(i)] - '0') * 48, row * 48, 48, 48);
    if (!r) return r << " (digit " << i << " of " << value << ")";
  }
  return testing::AssertionSuccess();
}

bool AllBlack(const TPicture& p, const TRect& r) {
  for (uint32_t px : steps::Grab(p, r))
    if (px != 0) return false;
  return true;
}

TEST(TypedWords, StealingMovesTheOpponentsWordsCountAndScore) {
  struct Case {
    const char* name;
    std::vector<std::string> cpuWords;
    int cpuScore, playerScore, playerAfter;
  } cases[] = {
      {"capped at 9999", {"CAT", "BEE"}, 9000, 2000, 9999},
      {"summed", {"ZOO"}, 120, 35, 155},
      {"empty opponent list", {}, 0, 150, 150},
  };
  const TRect playerStrip{592, 202, 784, 218}, cpuStrip{808, 202, 1000, 218};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRig rig;
    TForm1& f = RunningGame(rig);
    GivePlayer(f, "ANT");
    f.Game.PlayerWordCount = 1;
    f.Game.PlayerScore = c.playerScore;
    for (auto& w : c.cpuWords) GiveCpu(f, w);
    f.Game.CpuWordCount = int(c.cpuWords.size());
    f.Game.CpuScore = c.cpuScore;
    // Something in the last-word strips and the counters to be replaced.
    f.Surface.FillRect(playerStrip, 0xFFFFFF);
    f.Surface.FillRect(cpuStrip, 0xFFFFFF);
    f.Surface.FillRect({592, 37, 784, 85}, 0x00FF00);
    f.Surface.FillRect({808, 37, 1000, 85}, 0x00FF00);

    rig.Run("type quarl\nwait 0\n");
    auto log = rig.Log();
    EXPECT_TRUE(GameRig::Has(log, kStealing));
    std::vector<std::string> all = {"ANT"};
    all.insert(all.end(), c.cpuWords.begin(), c.cpuWords.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(f.ListBox1->Items(), all);
    EXPECT_EQ(f.ListBox2->Count(), 0);
    EXPECT_EQ(f.Game.PlayerWordCount, int(all.size()));
    EXPECT_EQ(f.Game.CpuWordCount, 0);
    EXPECT_EQ(f.Game.PlayerScore, c.playerAfter);
    EXPECT_EQ(f.Game.CpuScore, 0);
    EXPECT_TRUE(ShowsCounter(f, 592, 37, 0, c.playerAfter));
    EXPECT_TRUE(ShowsCounter(f, 808, 37, 1, 0));
    EXPECT_TRUE(ShowsCounter(f, 592, 119, 0, int(all.size())));
    EXPECT_TRUE(ShowsCounter(f, 808, 119, 1, 0));
    EXPECT_TRUE(AllBlack(f.Surface, playerStrip));
    EXPECT_TRUE(AllBlack(f.Surface, cpuStrip));
    EXPECT_EQ(Effects(log), std::vector<std::string>(3, Effect("wavs/accept.wav", true)));
    EXPECT_EQ(f.CheatKeys, "");
    EXPECT_FALSE(f.Timer4->Enabled());
  }
}

TEST(TypedWords, ExtraTimeWhilePausedShowsOnResume) {
  GameRig rig;
  TForm1& f = RunningGame(rig);
  steps::Press(rig, steps::kPause);
  ASSERT_TRUE(f.Paused);
  rig.Run("wait 5000\ntype WOFT\nwait 0\n");
  EXPECT_TRUE(GameRig::Has(rig.Log(), kExtraTime));
  EXPECT_EQ(f.Game.SecondsLeft, 180);
  rig.Run(steps::Click(steps::kPause) + "wait 0\n");
  ASSERT_FALSE(f.Paused);
  EXPECT_EQ(f.Game.SecondsLeft, 180);
  steps::Tick(rig, f);
  EXPECT_EQ(f.Game.SecondsLeft, 179);
}

TEST(TypedWords, WithEffectsOffBothWordsActSilently) {
  GameRig rig;
  TForm1& f = RunningGame(rig);
  steps::Press(rig, steps::kSpeaker);
  ASSERT_TRUE(f.SoundOff);
  GiveCpu(f, "CAT");
  f.Game.CpuWordCount = 1;
  f.Game.CpuScore = 40;
  rig.Log();
  rig.Run("type woft\nwait 100\ntype quarl\nwait 0\n");
  auto log = rig.Log();
  EXPECT_TRUE(GameRig::Has(log, kExtraTime));
  EXPECT_TRUE(GameRig::Has(log, kStealing));
  EXPECT_TRUE(Effects(log).empty());
  EXPECT_EQ(f.Game.SecondsLeft, 180);
  EXPECT_EQ(f.Game.CpuWordCount, 0);
}

}  // namespace

// A game from Play to the time-out, on the headless backend in virtual time.
#include "game_fixture.h"

namespace {

TEST(GameFlow, PlayRollsTheBoardRunsTheClockAndTimesOut) {
  GameRig rig;
  TForm1& f = rig.Start();
  EXPECT_TRUE(f.b_go->Visible());
  EXPECT_FALSE(f.go_d->Visible());
  EXPECT_TRUE(f.Timer3->Enabled());
  rig.Log();
  int played = f.GamesPlayed;

  rig.Run("click 184 424\nwait 200000\n");
  auto log = rig.Log();
  EXPECT_EQ(f.GamesPlayed, played + 1);
  auto banners = GameRig::Only(log, "\"banner\"");
  EXPECT_EQ(banners, (std::vector<std::string>{
                         "{\"banner\":\"     ROLLING\"}", "{\"banner\":\"        GO\"}",
                         "{\"banner\":\"  2 MINUTES LEFT\"}", "{\"banner\":\"  1 MINUTE LEFT\"}",
                         "{\"banner\":\"    30 SECONDS\"}", "{\"banner\":\"      HURRY\"}",
                         "{\"banner\":\"     TIME OUT\"}"}));
  EXPECT_EQ(GameRig::Count(log, "{\"effect\":\"wavs/beat.wav\",\"wait\":0}"), 12);
  EXPECT_EQ(GameRig::Count(log, "{\"effect\":\"wavs/onemin.wav\",\"wait\":0}"), 1);
  EXPECT_TRUE(GameRig::Has(log, "{\"effect\":\"wavs/timeout.wav\",\"wait\":1}"));
  EXPECT_TRUE(GameRig::Has(log, "{\"message\":\"TIME OUT\",\"row\":1}"));
  EXPECT_EQ(f.SecondsLeft, 0);
  EXPECT_FALSE(f.GameRunning);
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_TRUE(f.b_go->Visible());
  EXPECT_FALSE(f.b_stop->Visible());
  EXPECT_TRUE(f.Image2->Visible());
  EXPECT_EQ(f.time2->Width, 180);
}

}  // namespace

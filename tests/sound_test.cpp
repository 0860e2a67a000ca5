// Effects and music: the two switches, the random tune, and a game without any sound output.
#include <fstream>
#include <functional>
#include <set>

#include "game_fixture.h"
#include "game_steps.h"

namespace {

using steps::Effect;
using steps::Music;
using steps::MusicLoad;

// Only these music modules lie in the game folder, each a copy of a built module (the headless player
// loads them as the real one does).
void OnlyTunes(GameRig& rig, const std::vector<std::string>& names) {
  fs::remove_all(rig.dir / "music");
  fs::create_directories(rig.dir / "music");
  for (auto& n : names) fs::copy_file(fs::path(GLIMMO_GAME_DIR) / "music/qor.tune", rig.dir / "music" / n);
}

using steps::Effects;
std::vector<std::string> MusicOf(const std::vector<std::string>& log) { return GameRig::Only(log, "\"music\""); }

// Runs the clock of the running game out.
void RunOut(GameRig& rig, TForm1& f, int from) {
  f.Game.SecondsLeft = from;
  while (f.Timer1->Enabled()) steps::Tick(rig, f);
}

// ---- Effects ----

TEST(Effects, NoneIsPlayedWhileTheSpeakerIsOff) {
  GameRig rig;
  TForm1& f = rig.Start();
  steps::Press(rig, steps::kSpeaker);
  ASSERT_TRUE(f.SoundOff);
  EXPECT_FALSE(f.won->Visible());
  EXPECT_TRUE(f.woff->Visible());
  rig.Log();

  // A roll, a stopped game, a second roll and a game run out: the minute warning, the beats, the time-out.
  steps::Play(rig);
  steps::Press(rig, steps::kStop);
  steps::Play(rig);
  RunOut(rig, f, 62);
  auto log = rig.Log();
  ASSERT_TRUE(GameRig::Has(log, steps::Banner("     TIME OUT")));
  EXPECT_EQ(Effects(log), std::vector<std::string>{});

  steps::Press(rig, steps::kSpeaker);  // the grey speaker: effects on again
  EXPECT_FALSE(f.SoundOff);
  EXPECT_TRUE(f.won->Visible());
  EXPECT_FALSE(f.woff->Visible());
  steps::Play(rig);
  EXPECT_EQ(Effects(rig.Log()), std::vector<std::string>{Effect("wavs/dieroll.wav", false)});
}

TEST(Effects, TheSpeakerClickedDuringAGameSilencesTheVeryNextEffect) {
  GameRig rig;
  TForm1& f = rig.Start();
  steps::Play(rig);
  f.Game.SecondsLeft = 13;
  rig.Log();
  steps::Tick(rig, f);
  EXPECT_EQ(Effects(rig.Log()), std::vector<std::string>{Effect("wavs/beat.wav", false)});
  steps::Press(rig, steps::kSpeaker);
  steps::Tick(rig, f);
  ASSERT_EQ(f.Game.SecondsLeft, 11);
  EXPECT_EQ(Effects(rig.Log()), std::vector<std::string>{});
}

// ---- Music ----

TEST(Music, EachGameLoadsAndPlaysATuneThatPauseStopsAndResumes) {
  GameRig rig;
  OnlyTunes(rig, {"qor.tune07"});
  TForm1& f = rig.Start();
  rig.Log();
  steps::Play(rig);
  EXPECT_EQ(MusicOf(rig.Log()), (std::vector<std::string>{Music("freetune"), MusicLoad("music/qor.tune07"),
                                                          Music("position 0"), Music("play")}));
  steps::Press(rig, steps::kPause);
  EXPECT_EQ(MusicOf(rig.Log()), std::vector<std::string>{Music("pause")});
  steps::Wait(rig, steps::kPastDoubleClick);
  steps::Press(rig, steps::kPause);
  EXPECT_EQ(MusicOf(rig.Log()), std::vector<std::string>{Music("play")});
  steps::Press(rig, steps::kStop);
  EXPECT_EQ(MusicOf(rig.Log()), std::vector<std::string>{Music("stop")});
  steps::Play(rig);
  rig.Log();
  RunOut(rig, f, 3);
  EXPECT_EQ(MusicOf(rig.Log()), std::vector<std::string>{Music("stop")});
}

TEST(Music, ATuneLoadedWhileMusicIsOffIsNotPlayed) {
  GameRig rig;
  OnlyTunes(rig, {"qor.tune07"});
  TForm1& f = rig.Start();
  steps::Press(rig, steps::kNote);
  ASSERT_TRUE(f.MusicOff);
  EXPECT_FALSE(f.non->Visible());
  EXPECT_TRUE(f.noff->Visible());
  rig.Log();

  steps::Play(rig);
  EXPECT_EQ(MusicOf(rig.Log()),
            (std::vector<std::string>{Music("freetune"), MusicLoad("music/qor.tune07"), Music("position 0")}));
  steps::Tick(rig, f);
  EXPECT_EQ(MusicOf(rig.Log()), std::vector<std::string>{});
}

// The grey note clicked (music on again) in each state of a game that began with music off: what it plays
// at once, and what follows.
struct NoteCase {
  std::string name;
  std::function<void(GameRig&, TForm1&)> reach;  // from Play with music off to the state
  std::vector<std::string> onClick;              // music operations the click itself makes
  std::function<void(GameRig&, TForm1&)> then;   // what comes after, with its checks
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class NoteClicked : public testing::TestWithParam<NoteCase> {};

TEST_P(NoteClicked, TurnsTheMusicOnAndPlaysOnlyWhenTheGameRuns) {
  const NoteCase& c = GetParam();
  GameRig rig;
  OnlyTunes(rig, {"qor.tune07"});
  TForm1& f = rig.Start();
  steps::Press(rig, steps::kNote);
  steps::Play(rig);
  c.reach(rig, f);
  rig.Log();
  steps::Press(rig, steps::kNote);
  EXPECT_FALSE(f.MusicOff);
  EXPECT_EQ(MusicOf(rig.Log()), c.onClick);
  c.then(rig, f);
}

INSTANTIATE_TEST_SUITE_P(Music, NoteClicked,
                         testing::Values(
                             // During the game the loaded tune starts; off again, it is paused.
                             NoteCase{"DuringAGame",
                                      [](GameRig& rig, TForm1& f) { steps::Tick(rig, f); },
                                      {Music("play")},
                                      [](GameRig& rig, TForm1& f) {
                                        EXPECT_TRUE(f.non->Visible());
                                        EXPECT_FALSE(f.noff->Visible());
                                        rig.Run("wait 600\n");  // a second click sooner is a double click
                                        steps::Press(rig, steps::kNote);
                                        EXPECT_EQ(MusicOf(rig.Log()), std::vector<std::string>{Music("pause")});
                                      }},
                             // While paused it waits for the resume.
                             NoteCase{"WhilePaused",
                                      [](GameRig& rig, TForm1&) { steps::Press(rig, steps::kPause); },
                                      {},
                                      [](GameRig& rig, TForm1&) {
                                        steps::Press(rig, steps::kPause);
                                        EXPECT_EQ(MusicOf(rig.Log()), std::vector<std::string>{Music("play")});
                                      }},
                             // Between games it plays nothing; the next game plays its tune from the start.
                             NoteCase{"BetweenGames",
                                      [](GameRig& rig, TForm1&) { steps::Press(rig, steps::kStop); },
                                      {},
                                      [](GameRig& rig, TForm1&) {
                                        steps::Play(rig);
                                        EXPECT_TRUE(GameRig::Has(MusicOf(rig.Log()), Music("play")));
                                      }}),
                         [](const auto& info) { return info.param.name; });

struct TuneCase {
  std::string name;
  std::vector<std::string> files;  // in music/
  std::set<std::string> loads;     // what PlayRandomTune may load; empty: nothing at all
};

void PrintTo(const TuneCase& c, std::ostream* os) { *os << c.name; }

class RandomTune : public testing::TestWithParam<TuneCase> {};

TEST_P(RandomTune, LoadsOnlyModulesThatExistAndEachOfThem) {
  GameRig rig(11);
  OnlyTunes(rig, GetParam().files);
  TForm1& f = rig.Start();
  rig.Log();
  std::set<std::string> loaded;
  for (int i = 0; i < 60; ++i) {
    f.PlayRandomTune();
    for (auto& e : MusicOf(rig.Log()))
      if (e.find("\"load\"") != std::string::npos) loaded.insert(e);
  }
  std::set<std::string> expected;
  for (auto& file : GetParam().loads) expected.insert(MusicLoad(file));
  EXPECT_EQ(loaded, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Music, RandomTune,
    testing::Values(TuneCase{"OnlyOne", {"qor.tune07"}, {"music/qor.tune07"}},
                    TuneCase{"FirstAndLast", {"qor.tune", "qor.tune23"}, {"music/qor.tune", "music/qor.tune23"}},
                    TuneCase{"None", {}, {}},
                    TuneCase{"OnlyNamesOutsideTheList", {"qor.tune7", "qor.tune24", "qor.tune00", "tune01"}, {}}),
    [](const testing::TestParamInfo<TuneCase>& i) { return i.param.name; });

TEST(Music, AGameWithoutAnyModuleRunsSilently) {
  GameRig rig;
  OnlyTunes(rig, {});
  TForm1& f = rig.Start();
  rig.Log();
  steps::Play(rig);
  auto music = MusicOf(rig.Log());
  EXPECT_EQ(music, std::vector<std::string>{Music("freetune")});
  EXPECT_TRUE(f.GameRunning);
  EXPECT_TRUE(f.Timer1->Enabled());
  steps::Tick(rig, f);
  EXPECT_EQ(f.Game.SecondsLeft, 179);
}

// ---- Files the player refuses ----

std::vector<std::string> Refusals(const std::vector<std::string>& log) { return GameRig::Only(log, "\"sound\""); }

TEST(RefusedFiles, AGarbageModuleAndABrokenEffectAreLoggedWithTheirFileAndReason) {
  GameRig rig;
  OnlyTunes(rig, {});
  Put(rig.dir / "music/qor.tune05", std::string(4000, '\x5A'));   // no module at all
  Put(rig.dir / "wavs/dieroll.wav", "RIFF\x04\x00\x00\x00WAVE");  // a WAV header with nothing in it
  rig.Start();
  rig.Log();
  steps::Play(rig);
  steps::Press(rig, steps::kStop);
  steps::Play(rig);  // a second game: the module is tried again, the effect is not
  auto refusals = Refusals(rig.Log());
  ASSERT_EQ(refusals.size(), 3u) << testing::PrintToString(refusals);
  const std::string music = "{\"sound\":\"music: cannot load music/qor.tune05: ";
  const std::string effect = "{\"sound\":\"sound: cannot play wavs/dieroll.wav: ";
  EXPECT_EQ(refusals[0].rfind(music, 0), 0u) << refusals[0];
  EXPECT_GT(refusals[0].size(), music.size() + 2) << "no reason given";
  EXPECT_EQ(refusals[1].rfind(effect, 0), 0u) << refusals[1];
  EXPECT_GT(refusals[1].size(), effect.size() + 2) << "no reason given";
  EXPECT_EQ(refusals[2], refusals[0]);
}

TEST(RefusedFiles, AnEffectWithoutSoundIsToldOnceAndTakesNoTime) {
  GameRig rig;
  // A well-formed WAV whose data chunk is empty.
  const std::string head = std::string("fmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xAC\0\0\x02\0\x10\0", 24) +
                           std::string("data\0\0\0\0", 8);
  Put(rig.dir / "wavs/timeout.wav", "RIFF" + std::string("\x24\0\0\0", 4) + "WAVE" + head);
  TForm1& f = rig.Start();
  rig.Log();
  for (int i = 0; i < 3; ++i) {
    uint64_t before = rig.backend.Ticks();
    f.PlayEffect("wavs/timeout.wav", true);
    EXPECT_EQ(rig.backend.Ticks(), before);
  }
  EXPECT_EQ(Refusals(rig.Log()),
            std::vector<std::string>{"{\"sound\":\"sound: cannot play wavs/timeout.wav: holds no sound\"}"});
}

// ---- No sound output ----

TEST(SoundOutput, MissingOutputLetsTheGameStartAndPlaySilently) {
  GameRig rig;
  rig.audio.InitResult = false;
  testing::internal::CaptureStderr();
  TForm1& f = rig.Start();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("sound output"), std::string::npos) << "nothing tells the player: " << said;

  EXPECT_TRUE(f.b_go->Visible());
  EXPECT_FALSE(f.go_d->Visible());
  EXPECT_TRUE(f.Timer3->Enabled());
  steps::Play(rig);
  EXPECT_TRUE(f.GameRunning);
  EXPECT_TRUE(f.Timer1->Enabled());
  RunOut(rig, f, 3);
  EXPECT_EQ(f.Game.SecondsLeft, 0);
  EXPECT_TRUE(f.b_go->Visible());
}

}  // namespace

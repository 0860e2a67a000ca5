// Whatever lies where the game expects one of its files (a named pipe, a link to /dev/zero, a folder, a
// file far too large) the game neither hangs nor swallows the memory: a record or word list ends in a box
// naming the file and the reason, with the quit mark still working; an effect or a music module is
// logged and skipped, and the game plays on.
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "game_steps.h"

namespace {

using steps::PressQuitArea;

struct TPlant {
  const char* name;
  std::function<void(const fs::path&)> plant;
  const char* reason;  // what the error or the refusal says of it
};

const TPlant kPlants[] = {
#ifndef _WIN32  // Windows' own devices and pipes are refused by the same check (windows_platform_test)
    {"NamedPipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is a named pipe"},
    {"LinkToDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "it is a device"},
#endif
    {"Folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "it is a folder"},
    {"Sparse2GB",
     [](const fs::path& p) {
       Put(p, "");
       fs::resize_file(p, uint64_t(2) << 30);
     },
     "it is too large: 2147483648 bytes"},
};

// Plants `kind` in place of `file` (relative to the game folder).
void PlantAt(GameRig& rig, const std::string& file, const TPlant& kind) {
  const fs::path p = rig.dir / file;
  fs::remove_all(p);
  kind.plant(p);
}

// The whole case runs under an alarm: a read that blocks kills the test rather than hanging the suite.
struct TAlarm {
#ifdef _WIN32  // no alarm signal: a hang shows as the suite's own time-out
  explicit TAlarm(unsigned) {}
#else
  explicit TAlarm(unsigned s) { ::alarm(s); }
  ~TAlarm() { ::alarm(0); }
#endif
};

struct ReadCase {
  const char* file;
  bool atPlay;             // read when a game starts, not at start-up
  bool atGameEnd = false;  // read when a game ends (the game log)
};

class HostileRecord : public testing::TestWithParam<std::tuple<ReadCase, TPlant>> {};

TEST_P(HostileRecord, EndsInABoxNamingTheFileAndTheReasonAndTheQuitMarkStillWorks) {
  const auto& [c, kind] = GetParam();
  GameRig rig;
  PlantAt(rig, c.file, kind);
  TAlarm alarm(5);
  TForm1& f = rig.Start();
  if (c.atPlay || c.atGameEnd) {
    ASSERT_TRUE(f.b_go->Visible());
    steps::Play(rig);
  }
  // The log is read at the end of each game, and its fault shown once: the next game says nothing more.
  for (int game = 0; c.atGameEnd && game < 2; ++game) {
    if (game) rig.Run(steps::Click(steps::kPlay) + "wait 3000\n");
    ASSERT_TRUE(f.GameRunning);
    rig.Run(steps::Click(steps::kStop) + "wait 3000\n");
    EXPECT_TRUE(f.b_go->Visible());
  }
  auto errors = GameRig::Only(rig.Log(), "{\"error\":");
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_NE(errors[0].find(std::string(c.file) + ": cannot be"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(kind.reason), std::string::npos) << errors[0];
  if (!c.atPlay) {
    PressQuitArea(rig);
    EXPECT_TRUE(rig.app.Terminated());
  }
  // Whatever was planted is still there as it was: nothing was written over it.
  EXPECT_TRUE(fs::exists(fs::symlink_status(rig.dir / c.file)));
  if (std::string(kind.name) == "LinkToDevZero") {
    EXPECT_TRUE(fs::is_symlink(rig.dir / c.file));
  }
}

const ReadCase kRecords[] = {
    {"data/glimmo.ini", false},     {"data/history.dat", false},           {"data/hiscores.dat", false},
    {"data/bestword.dat", false},   {"data/english/frequency.dat", false}, {"data/english/3.dic", false},
    {"data/english/7.dic", false},  {"data/english/valid.dic", false},     {"data/games.csv", false, true},
    {"data/english/4.more", false}, {"data/ownwords-english.dat", false},
};

std::string CaseName(const std::string& file, const char* kind) {
  std::string name;
  for (char ch : file.substr(file.rfind('/') + 1))
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  return name + "_" + kind;
}

INSTANTIATE_TEST_SUITE_P(HostileFiles, HostileRecord,
                         testing::Combine(testing::ValuesIn(kRecords), testing::ValuesIn(kPlants)),
                         [](const auto& i) { return CaseName(std::get<0>(i.param).file, std::get<1>(i.param).name); });

struct SoundCase {
  const char* file;
  const char* refusal;  // the log's words before the reason
};

class HostileSound : public testing::TestWithParam<std::tuple<SoundCase, TPlant>> {};

TEST_P(HostileSound, IsLoggedAndSkippedWithoutABoxAndTheGamePlays) {
  const auto& [c, kind] = GetParam();
  GameRig rig(1, /*withMusic=*/true);
  // The planted module is the only one, so that the game's draw cannot miss it.
  if (std::string(c.file).rfind("music/", 0) == 0) {
    fs::remove_all(rig.dir / "music");
    fs::create_directories(rig.dir / "music");
  }
  PlantAt(rig, c.file, kind);
  TAlarm alarm(5);
  TForm1& f = rig.Start();
  ASSERT_TRUE(f.b_go->Visible());
  rig.Log();
  steps::Play(rig);
  EXPECT_TRUE(f.GameRunning);
  auto log = rig.Log();
  EXPECT_TRUE(GameRig::Only(log, "{\"error\":").empty()) << testing::PrintToString(GameRig::Only(log, "{\"error\":"));
  auto refusals = GameRig::Only(log, "\"sound\"");
  ASSERT_EQ(refusals.size(), 1u) << testing::PrintToString(refusals);
  EXPECT_NE(refusals[0].find(std::string(c.refusal) + c.file + ": "), std::string::npos) << refusals[0];
  EXPECT_NE(refusals[0].find(kind.reason), std::string::npos) << refusals[0];
}

const SoundCase kSounds[] = {{"wavs/dieroll.wav", "sound: cannot play "}, {"music/qor.tune", "music: cannot load "}};

INSTANTIATE_TEST_SUITE_P(HostileFiles, HostileSound,
                         testing::Combine(testing::ValuesIn(kSounds), testing::ValuesIn(kPlants)),
                         [](const auto& i) { return CaseName(std::get<0>(i.param).file, std::get<1>(i.param).name); });

}  // namespace

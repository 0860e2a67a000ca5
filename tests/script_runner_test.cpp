// The scenario runner itself: a script through glimmo-script gives one line of JSON per dump, with the
// game's fields in their order, and a dump sees the input scripted before it already handled.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>
#endif
#include <cstdio>
#include <stdexcept>

#include "app/program.h"
#include "game_fixture.h"
#include "screen/layout.h"

namespace {

struct RunResult {
  int status = -1;
  std::vector<std::string> lines;
};

RunResult RunScript(const fs::path& dir, const std::string& script, const std::string& options = "") {
  fs::path file = dir / "three.script";
  Put(file, script);
  std::string cmd = std::string(GLIMMO_BINARY_DIR) + "/glimmo-script --seed 1 " + options + " --dir '" + dir.string() +
                    "' '" + file.string() + "' 2>/dev/null";
  RunResult r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::string out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  r.status = ::pclose(p);
  for (size_t at = 0; at < out.size();) {
    size_t nl = out.find('\n', at);
    r.lines.push_back(out.substr(at, nl - at));
    at = nl == std::string::npos ? out.size() : nl + 1;
  }
  return r;
}

// The places an outside check clicks (the Windows window under Wine) come from the game itself.
TEST(ScriptRunner, TheLayoutNamesTheWindowsPartsInTheGamesOwnPixels) {
  FILE* p = ::popen((std::string(GLIMMO_BINARY_DIR) + "/glimmo-script --layout").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  EXPECT_EQ(::pclose(p), 0);
  auto line = [](const char* name, const TRect& r) {
    return std::string(name) + " " + std::to_string(r.Left) + " " + std::to_string(r.Top) + " " +
           std::to_string(r.Width()) + " " + std::to_string(r.Height()) + "\n";
  };
  EXPECT_EQ(out, "window 0 0 1024 768\n" + line("board", kBoardArea) + line("play", kPlayButton) +
                     line("stop", kStopButton) + line("quit", kQuitMark));
  EXPECT_EQ(line("board", kBoardArea), "board 250 256 320 320\n");  // five dice of 64 pixels a side
}

TEST(ScriptRunner, ThreeLinesGiveOneDumpOfTheStateAfterTheInput) {
  GameRig rig;  // a game folder of its own; the runner plays in it
  // The configuration button is clicked while start-up still runs, and dumped at the same moment.
  RunResult r = RunScript(rig.dir, "start\nclick 184 280\ndump\n");
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 1u);
  const std::string& d = r.lines[0];
  EXPECT_EQ(d.rfind("{\"SecondsLeft\":180,\"GameRunning\":0,\"Paused\":0,\"LetterTable\":[", 0), 0u)
      << d.substr(0, 120);
  EXPECT_EQ(d.substr(d.size() - 2), "]}");
  // The fields in their order, the timers, the controls and the log last.
  size_t last = 0;
  for (const char* key :
       {"\"BoardShown\":", "\"GamesPlayed\":", "\"CurrentWord\":", "\"PlayerScore\":", "\"HiScoreRows\":",
        "\"Language\":\"english\"", "\"Particles\":", "\"timers\":{\"Timer1\":0,", "\"controls\":{", "\"log\":["}) {
    size_t at = d.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GT(at, last) << key << " out of order";
    last = at;
  }
  // The click was handled before the dump: the panel is open over the board, Play under it inactive.
  EXPECT_NE(d.find("\"Panel1\":{\"visible\":1,"), std::string::npos);
  EXPECT_NE(d.find("\"b_go\":{\"visible\":0,"), std::string::npos);
  EXPECT_NE(d.find("\"log\":[{\"music\":\"init\"}"), std::string::npos);
  // Each control tells where it lies on the window: left, top, right, bottom.
  auto rect = [](const TRect& r) {
    return "\"rect\":[" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom) + "]";
  };
  EXPECT_NE(d.find("\"b_go\":{\"visible\":0,\"enabled\":1," + rect(kPlayButton)), std::string::npos);
  EXPECT_NE(d.find("\"Image2\":{\"visible\":1,\"enabled\":1," + rect(kQuitMark)), std::string::npos);
}

// F2 between games opens the statistics over the game log, and the dump shows the figures they drew.
TEST(ScriptRunner, F2OpensTheStatisticsAndTheDumpShowsTheirFigures) {
  GameRig rig;
  fs::copy_file(fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/games/hundred.csv", rig.dir / "data/games.csv");
  RunResult r = RunScript(rig.dir, "start\nwait 3000\ndump\nkey f2\nwait 0\ndump\nkey escape\nwait 0\ndump\n");
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_NE(r.lines[0].find("\"statistics\":{\"open\":0,\"games\":0,"), std::string::npos);
  EXPECT_NE(r.lines[1].find("\"statistics\":{\"open\":1,\"games\":100,\"badLines\":1,\"best\":259,"), std::string::npos)
      << r.lines[1].substr(r.lines[1].find("\"statistics\""), 100);
  EXPECT_NE(r.lines[1].find("\"StatsImage\":{\"visible\":1,"), std::string::npos);
  EXPECT_NE(r.lines[2].find("\"statistics\":{\"open\":0,"), std::string::npos);
}

// The script runs out in the middle of a handler (the "ROLLING" banner after Play): the program ends
// through its normal end. The waits still running return at once, FormDestroy frees the music player and
// the end is logged; the dump before "start" was given at once.
TEST(ScriptRunner, AScriptThatRunsOutEndsTheProgramThroughItsNormalEnd) {
  GameRig rig;
  TScript script = ParseScript("dump\nstart\nwait 5000\nclick 184 424\nwait 300\n", "ends");
  int dumps = 0;
  EXPECT_EQ(RunScript(rig.app, rig.backend, script, "ends", {}, [&] { ++dumps; }, {}), 0);
  EXPECT_EQ(dumps, 1);
  EXPECT_TRUE(rig.app.QuitRequested());
  EXPECT_EQ(rig.backend.Ticks(), 5300u) << "the program went on after the script";
  auto log = rig.Log();
  ASSERT_TRUE(GameRig::Has(log, "{\"banner\":\"     ROLLING\"}")) << testing::PrintToString(log);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "{\"music\":\"free\"}");
  EXPECT_EQ(log.back(), "{\"end\":1}");
}

// Before "start" only dumps may come; anything else is refused naming the line, after the dumps before it.
TEST(ScriptRunner, ALineBeforeStartThatIsNoDumpIsRefusedNamingIt) {
  GameRig rig;
  TScript script = ParseScript("dump\n\nclick 1 1\nstart\n", "early.script");
  int dumps = 0;
  try {
    RunScript(rig.app, rig.backend, script, "early.script", {}, [&] { ++dumps; }, {});
    ADD_FAILURE() << "the click before start was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "early.script:3: only dumps can come before \"start\"");
  }
  EXPECT_EQ(dumps, 1);
  EXPECT_EQ(rig.app.MainWindow, nullptr) << "no window was made";
}

// --date sets the day the game takes for today; "paste" fills the clipboard and presses Ctrl+V; the dump
// shows the clipboard, and what a copy put there.
TEST(ScriptRunner, TheDateAndTheClipboardAreTheScripts) {
  std::string daily;
  {
    GameRig where;  // the daily link's place, as the runner's game lays it out
    TForm1& f = where.Start();
    daily = std::to_string(f.DailyLink->Left + f.DailyLink->Width / 2) + " " +
            std::to_string(f.DailyLink->Top + f.DailyLink->Height / 2);
  }
  GameRig rig;
  const std::string code = EncodeBoardCode({"english", 77, 2});
  RunResult r = RunScript(rig.dir,
                          "start\nwait 6000\nclick " + daily + "\nwait 2000\ndump\npaste " + code +
                              "\nwait 2000\nkey ctrl+c\nwait 2000\ndump\n",
                          "--date 2030-06-15");
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_NE(r.lines[0].find("{\"message\":\"DAILY 2030-06-15\",\"row\":1}"), std::string::npos) << r.lines[0];
  EXPECT_NE(r.lines[0].find("\"Clipboard\":\"\""), std::string::npos);
  EXPECT_NE(r.lines[0].find("\"chosen\":\"" +
                            EncodeBoardCode({"english", DailySeed(*ParseDate("2030-06-15"), "english"), 1}) + "\""),
            std::string::npos);
  EXPECT_NE(r.lines[1].find("\"Clipboard\":\"" + code + "\""), std::string::npos) << r.lines[1];
  EXPECT_NE(r.lines[1].find("\"chosen\":\"" + code + "\""), std::string::npos);
  EXPECT_EQ(RunScript(rig.dir, "start\n", "--date 2030-02-30").status >> 8, 2);
}

#ifndef _WIN32
// ---- Ending on a signal ----

// SIGTERM and SIGINT end the tools as they end the game: at once, with what the run got through (a
// `timeout` around them works), the scenario runner's game saving its records as at the window's close.
struct SignalCase {
  const char* name;
  bool monkey;  // glimmo-monkey, else glimmo-script
  int signal;
  const char* said;  // in what the tool prints as it ends
};
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

const SignalCase kSignalCases[] = {
    {"MonkeyOnSigterm", true, SIGTERM, "ended by SIGTERM"},
    {"MonkeyOnSigint", true, SIGINT, "ended by SIGINT"},
    {"ScriptOnSigterm", false, SIGTERM, "glimmo-script: ended by SIGTERM"},
    {"ScriptOnSigint", false, SIGINT, "glimmo-script: ended by SIGINT"},
};

class ToolSignal : public testing::TestWithParam<SignalCase> {};

TEST_P(ToolSignal, EndsAtOnceWithItsTotals) {
  const SignalCase& c = GetParam();
  GameRig rig;
  fs::remove(rig.dir / "data/glimmo.ini");
  const fs::path out = rig.dir / "out.txt", script = rig.dir / "long.script";
  // Each runs far longer than the test waits: thousands of games, or days of game time with its timers.
  Put(script, "start\ndump\nwait 100000000\n");
  const std::string fixtureEnglish = std::string(GLIMMO_SOURCE_DIR) + "/tests/fixtures/game/english";
  const std::string exe = std::string(GLIMMO_BINARY_DIR) + (c.monkey ? "/glimmo-monkey" : "/glimmo-script");
  std::vector<std::string> args = c.monkey
                                      ? std::vector<std::string>{exe, "--games", "100000", "--language", fixtureEnglish}
                                      : std::vector<std::string>{exe, "--dir", rig.dir.string(), script.string()};
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // Signalled once it is under way: its first game played, or its first dump written.
  const char* ready = c.monkey ? "game 0 " : "{\"SecondsLeft\"";
  using Clock = std::chrono::steady_clock;
  for (auto until = Clock::now() + std::chrono::seconds(30);
       Slurp(out).find(ready) == std::string::npos && Clock::now() < until;)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_NE(Slurp(out).find(ready), std::string::npos) << Slurp(out);
  ::kill(pid, c.signal);
  int status = 0;
  pid_t ended = 0;
  for (auto until = Clock::now() + std::chrono::seconds(5); (ended = ::waitpid(pid, &status, WNOHANG)) == 0;) {
    if (Clock::now() > until) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      FAIL() << "still running 5 s after the signal";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of ending";
  EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
  const std::string said = Slurp(out);
  EXPECT_NE(said.find(c.said), std::string::npos) << said;
  if (c.monkey) {
    EXPECT_NE(said.find("glimmo-monkey: "), std::string::npos) << said;
    EXPECT_NE(said.find(" games ("), std::string::npos) << "no totals: " << said;
  } else {
    EXPECT_TRUE(fs::exists(rig.dir / "data/glimmo.ini")) << "the settings were not saved as at a close";
  }
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolSignal, testing::ValuesIn(kSignalCases),
                         [](const auto& i) { return std::string(i.param.name); });
#endif

}  // namespace

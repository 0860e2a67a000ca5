// The scenario runner itself: a script through glimmo-script gives one line of JSON per dump, with the
// game's fields in their order, and a dump sees the input scripted before it already handled.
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

}  // namespace

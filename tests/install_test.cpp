// The installed game: installed to a read-only prefix and played by unprivileged users, each with records
// of their own; its menu entry, metainfo and man page through their validators; its Debian package.
// Needs root (to play as other users) and the English word lists in the game folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "platform/folderlock.h"
#include "platform/textfile.h"
#include "screen/layout.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPlayer = 65534;  // nobody
constexpr int kOtherPlayer = 65533;

struct TRun {
  int status = -1;
  std::string out, err;
};

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

TRun Shell(const std::string& command, const fs::path& scratch) {
  TRun r;
  fs::path err = scratch / ("stderr." + std::to_string(::getpid()));
  FILE* p = ::popen((command + " 2>" + Quoted(err.string())).c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  int rc = ::pclose(p);
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.err = Slurp(err);
  fs::remove(err);
  return r;
}

std::string Center(const TRect& r) {
  return std::to_string((r.Left + r.Right) / 2) + " " + std::to_string((r.Top + r.Bottom) / 2);
}

// The value of "key":[...] in a dump, as the text between the brackets.
std::string JsonArray(const std::string& dump, const std::string& key) {
  size_t at = dump.find("\"" + key + "\":[");
  if (at == std::string::npos) return {};
  at = dump.find('[', at) + 1;
  int depth = 1;
  size_t end = at;
  for (; end < dump.size() && depth; ++end) depth += dump[end] == '[' ? 1 : dump[end] == ']' ? -1 : 0;
  return dump.substr(at, end - at - 1);
}

// The last of a run's dumps.
std::string LastDump(const std::string& out) {
  std::stringstream lines(out);
  std::string line, last;
  while (std::getline(lines, line))
    if (!line.empty()) last = line;
  return last;
}

std::string JsonNumber(const std::string& dump, const std::string& key) {
  size_t at = dump.find("\"" + key + "\":");
  if (at == std::string::npos) return {};
  at += key.size() + 3;
  return dump.substr(at, dump.find_first_not_of("0123456789", at) - at);
}

using TPath = std::vector<std::pair<int, int>>;

// A chain of neighbouring cells spelling `word` on the rows, or empty.
bool Trace(const std::array<std::string, 5>& rows, const std::string& word, TPath& path) {
  if (path.size() == word.size()) return true;
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) {
      if (rows[size_t(r)][size_t(c)] != word[path.size()]) continue;
      if (!path.empty() && (std::abs(path.back().first - c) > 1 || std::abs(path.back().second - r) > 1)) continue;
      if (std::find(path.begin(), path.end(), std::make_pair(c, r)) != path.end()) continue;
      path.emplace_back(c, r);
      if (Trace(rows, word, path)) return true;
      path.pop_back();
    }
  return false;
}

std::string Cell(int c, int r) {
  return std::to_string(kBoardLeft + 64 * c + 32) + " " + std::to_string(kBoardTop + 64 * r + 32);
}

class InstalledGame : public testing::Test {
 protected:
  fs::path tmp, prefix, runner;

  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "playing as other users needs root";
    if (!fs::exists(fs::path(GLIMMO_GAME_DIR) / "data/english/7.dic"))
      GTEST_SKIP() << "no English word lists in the game folder: build them with scripts/languages.sh";
    tmp = fs::path(testing::TempDir()) / ("glimmo_install_" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    fs::permissions(tmp, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    prefix = tmp / "prefix";
    TRun install = Shell(
        "cmake --install " + Quoted(GLIMMO_BINARY_DIR) + " --prefix " + Quoted(prefix.string()) + " >/dev/null", tmp);
    ASSERT_EQ(install.status, 0) << install.err;
    // Nobody may write in an installed game, not even its owner.
    ASSERT_EQ(Shell("chmod -R a-w " + Quoted(prefix.string()), tmp).status, 0);
    // The runner where the players can reach it, whatever folder the build is in.
    runner = tmp / "glimmo-script";
    fs::copy_file(fs::path(GLIMMO_BINARY_DIR) / "glimmo-script", runner);
  }

  void TearDown() override {
    if (tmp.empty()) return;
    Shell("chmod -R u+w " + Quoted(tmp.string()), tmp);
    std::error_code ec;
    fs::remove_all(tmp, ec);
  }

  fs::path Home(const std::string& name, int uid) {
    fs::path home = tmp / name;
    fs::create_directories(home);
    EXPECT_EQ(::chown(home.c_str(), uid_t(uid), gid_t(uid)), 0);
    return home;
  }

  // `command` run as `uid` with nothing of this process's environment but what is given, in the folder
  // `cwd` (this one when empty).
  TRun As(int uid, const fs::path& home, const std::string& command, const std::string& env = "",
          const fs::path& cwd = {}) {
    std::string u = std::to_string(uid);
    return Shell("setpriv --reuid=" + u + " --regid=" + u + " --clear-groups env -i " +
                     (cwd.empty() ? std::string() : "-C " + Quoted(cwd.string()) + " ") + "PATH=/usr/bin:/bin HOME=" +
                     Quoted(home.string()) + " SDL_AUDIODRIVER=dummy " + env + " " + command,
                 tmp);
  }

  // The installed game played through the scenario runner: the runner chooses its folder as the installed
  // executable would, so everything it reads and writes is the installed tree's or the player's.
  TRun Play(int uid, const fs::path& home, const std::string& script, const std::string& env = "",
            const std::string& login = "ALICE", const fs::path& cwd = {}) {
    fs::path file = tmp / ("play" + std::to_string(++scripts_) + ".script");
    Put(file, script);
    return As(uid, home,
              Quoted(runner.string()) + " --seed 7 --login " + login + " --exe " +
                  Quoted((prefix / "games/glimmo").string()) + " " + Quoted(file.string()),
              env, cwd);
  }

  fs::path Records(const fs::path& home) { return home / ".local/share/glimmo-deluxe/data"; }

 private:
  int scripts_ = 0;
};

const std::string kToGo = "start\nwait 3000\nclick " + Center(kPlayButton) + "\nwait 4000\n";
const std::string kQuit = "click " + Center(kQuitMark) + "\nwait 5000\n";  // quitting plays its sounds out

TEST_F(InstalledGame, PlayersKeepTheirOwnRecordsOnAReadOnlyInstall) {
  // The board the seed deals, seen by a throw-away player.
  TRun look = Play(kPlayer, Home("scratch", kPlayer), kToGo + "dump\n");
  ASSERT_EQ(look.status, 0) << look.err;
  std::array<std::string, 5> rows;
  {
    std::stringstream board(JsonArray(look.out, "BoardShown"));
    std::string cell;
    for (auto& row : rows) {
      std::getline(board, cell, ',');
      row = cell.substr(cell.find('"') + 1, 5);
    }
  }
  // Every word of the installed lists that lies on it, longest first.
  std::string script = kToGo;
  int words = 0;
  for (int n = 7; n >= 3; --n)
    for (const std::string& w :
         ReadLines((prefix / "share/games/glimmo-deluxe/data/english" / (std::to_string(n) + ".dic")).string(),
                   kWordListBound)) {
      TPath path;
      if (w.size() != size_t(n) || !Trace(rows, w, path) || ++words > 70) continue;
      // A word left over from a click that came during a banner is cancelled first.
      script += "rclick " + Cell(0, 0) + "\nwait 300\n";
      for (auto [c, r] : path) script += "click " + Cell(c, r) + "\nwait 100\n";
      script += "dblclick " + Cell(path.back().first, path.back().second) + "\nwait 1500\n";
    }
  ASSERT_GT(words, 10) << rows[0] << rows[1] << rows[2] << rows[3] << rows[4];
  // The game runs out, the score goes into the table, and the quit mark saves.
  script += "wait 200000\n" + kQuit + "dump\n";

  // The name box, which has the focus, takes the player's name.
  script.insert(script.find("wait 3000\n") + 10,
                "key backspace\nkey backspace\nkey backspace\nkey backspace\n"
                "key backspace\nkey backspace\ntype ALICE\n");
  fs::path alice = Home("alice", kPlayer);
  TRun game = Play(kPlayer, alice, script);
  ASSERT_EQ(game.status, 0) << game.err;
  std::string score = JsonNumber(game.out, "PlayerScore");
  ASSERT_GT(std::stoi("0" + score), 300) << "no high score to enter";
  EXPECT_NE(JsonArray(game.out, "HiScoreRows").find("[\"ALICE\",\"" + score + "\"]"), std::string::npos)
      << JsonArray(game.out, "HiScoreRows");
  // The records are the player's, in their own folder.
  EXPECT_NE(Slurp(Records(alice) / "hiscores.dat").find("ALICE\r\n" + score + "\r\n"), std::string::npos);
  EXPECT_EQ(Slurp(Records(alice) / "history.dat"), "1\r\n");
  EXPECT_TRUE(fs::is_regular_file(Records(alice) / "glimmo.ini"));
  struct stat st {};
  ASSERT_EQ(::stat((Records(alice) / "hiscores.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, uid_t(kPlayer));

  // A second start reads them back: the count at once, the table when a game ends.
  TRun again = Play(kPlayer, alice, "start\nwait 3000\ndump\n" + kToGo.substr(6) + "wait 200000\ndump\n");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(JsonNumber(again.out, "GamesPlayed"), "1");
  EXPECT_NE(JsonArray(LastDump(again.out), "HiScoreRows").find("[\"ALICE\",\"" + score + "\"]"), std::string::npos);

  // Another player on the same install starts from the shipped records, in a folder of their own chosen
  // by XDG_DATA_HOME, and leaves the first player's alone.
  fs::path bob = Home("bob", kOtherPlayer);
  TRun other = Play(kOtherPlayer, bob, "start\nwait 3000\n" + kQuit + "dump\n",
                    "XDG_DATA_HOME=" + (bob / "xdg").string(), "BOB");
  ASSERT_EQ(other.status, 0) << other.err;
  EXPECT_EQ(JsonNumber(other.out, "GamesPlayed"), "0");
  EXPECT_EQ(JsonArray(other.out, "HiScoreRows").find("ALICE"), std::string::npos);
  EXPECT_EQ(Slurp(bob / "xdg/glimmo-deluxe/data/hiscores.dat"),
            Slurp(prefix / "share/games/glimmo-deluxe/data/hiscores.dat"));
  EXPECT_TRUE(fs::is_regular_file(bob / "xdg/glimmo-deluxe/data/glimmo.ini"));
  EXPECT_NE(Slurp(Records(alice) / "hiscores.dat").find("ALICE"), std::string::npos);
}

// Started from its own shared folder (which holds the shipped records but is no player's to write), the
// installed game plays and keeps the records in the player's folder, as from anywhere else.
TEST_F(InstalledGame, StartedFromItsSharedFolderItPlaysInThePlayersFolder) {
  const fs::path home = Home("gina", kPlayer), shared = prefix / "share/games/glimmo-deluxe";
  ASSERT_TRUE(fs::exists(shared / "data/hiscores.dat"));
  TRun r = Play(kPlayer, home, kToGo + "dump\nwait 200000\n" + kQuit + "dump\n", "", "GINA", shared);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("history.dat"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("\"GameRunning\":1"), std::string::npos) << "Play did not start a game";
  EXPECT_NE(r.out.find("{\"end\":1}"), std::string::npos) << "the quit mark did not end the game";
  EXPECT_EQ(Slurp(Records(home) / "history.dat"), "1\r\n");
  EXPECT_EQ(Slurp(Records(home) / "hiscores.dat"), Slurp(shared / "data/hiscores.dat"));
  EXPECT_TRUE(fs::is_regular_file(Records(home) / "glimmo.ini"));
  EXPECT_FALSE(fs::exists(shared / "data/history.dat"));
}

// The lock that keeps two copies of the game off one folder is the player's folder's: while one player
// plays, another can, and the same player's second copy is refused.
TEST_F(InstalledGame, TwoPlayersCanPlayAtOnce) {
  fs::path alice = Home("alice", kPlayer), bob = Home("bob", kOtherPlayer);
  ASSERT_EQ(Play(kPlayer, alice, "start\n").status, 0);
  TFolderLock playing;  // Alice's game, still running
  ASSERT_EQ(playing.Acquire(Records(alice).string()), TFolderLock::Locked);
  TRun other = Play(kOtherPlayer, bob, "start\nwait 3000\ndump\n");
  EXPECT_EQ(other.status, 0) << other.err;
  EXPECT_NE(other.out.find("\"GameRunning\""), std::string::npos);
  TRun second = Play(kPlayer, alice, "start\nwait 3000\ndump\n");
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
}

TEST_F(InstalledGame, ARecordThatIsAFolderIsNamedAndTheGameStillCloses) {
  fs::path home = Home("carol", kPlayer);
  fs::create_directories(Records(home) / "bestword.dat");
  Shell("chown -R " + std::to_string(kPlayer) + ":" + std::to_string(kPlayer) + " " + Quoted(home.string()), tmp);
  TRun r = Play(kPlayer, home, "start\nwait 3000\n" + kQuit + "dump\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("data/bestword.dat"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("{\"end\":1}"), std::string::npos) << "the quit mark did not end the game";
  EXPECT_TRUE(fs::is_directory(Records(home) / "bestword.dat")) << "the player's folder was replaced";
}

TEST_F(InstalledGame, AFolderThatCannotBeCreatedIsNamedAndTheGameEnds) {
  // The root folder is no player's to write in.
  TRun r = Play(kPlayer, Home("dave", kPlayer), "start\nwait 3000\ndump\n", "XDG_DATA_HOME=/");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("/glimmo-deluxe/data"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "") << "the game went on";
  EXPECT_FALSE(fs::exists("/glimmo-deluxe"));
}

// The installed executable itself, not the runner: it answers its two options without a window, refuses
// others, and, started as a player on a display of its own, makes the player's folder from the installed
// files and writes its games-played count there.
TEST_F(InstalledGame, TheInstalledProgramAnswersAndStartsInThePlayersFolder) {
  fs::path home = Home("erin", kPlayer);
  const std::string glimmo = Quoted((prefix / "games/glimmo").string());
  TRun version = As(kPlayer, home, glimmo + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "glimmo (Glimmo Deluxe) " GLIMMO_VERSION "\n");
  TRun help = As(kPlayer, home, glimmo + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: glimmo [--help | --version | --board CODE]\n", 0), 0u) << help.out;
  for (const char* args : {"--fullscreen", "data", "--help --version", "-h", "--board", "--board EN3-2222-2222-22",
                           "--board EN3-K7QF-2M9X-4T extra"}) {
    TRun bad = As(kPlayer, home, glimmo + " " + args);
    EXPECT_EQ(bad.status, 2) << args;
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
    EXPECT_EQ(bad.out, "") << args;
    EXPECT_FALSE(fs::exists(home / ".local")) << args << " started the game";
  }
  // Ended by the system (a terminate signal) once start-up has written the games-played count, by when
  // the window is up and the signal is the window's close.
  TRun played = As(kPlayer, home,
                   "sh -c '" + glimmo +
                       " & pid=$!; n=0; while [ ! -e \"$HOME/.local/share/glimmo-deluxe/data/history.dat\" ] && "
                       "[ $n -lt 600 ]; do sleep 0.1; n=$((n+1)); done; sleep 0.5; kill -TERM $pid; wait $pid'",
                   "SDL_VIDEODRIVER=offscreen");
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_TRUE(fs::is_symlink(Records(home) / "english"));
  EXPECT_TRUE(fs::equivalent(Records(home) / "english", prefix / "share/games/glimmo-deluxe/data/english"));
  EXPECT_EQ(Slurp(Records(home) / "history.dat"), "0\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((Records(home) / "history.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, uid_t(kPlayer));
}

TEST_F(InstalledGame, MenuEntryMetainfoAndManPagePassTheirValidators) {
  const fs::path share = prefix / "share";
  for (const char* tool : {"desktop-file-validate", "appstreamcli", "man"})
    if (Shell(std::string("command -v ") + tool, tmp).status != 0)
      GTEST_SKIP() << tool << " is not installed (desktop-file-utils, appstream, man-db)";
  TRun desktop = Shell("desktop-file-validate " + Quoted((share / "applications/glimmo-deluxe.desktop").string()), tmp);
  EXPECT_EQ(desktop.status, 0) << desktop.out << desktop.err;
  EXPECT_EQ(desktop.out + desktop.err, "");
  EXPECT_NE(
      Slurp(share / "applications/glimmo-deluxe.desktop").find("Exec=" + (prefix / "games/glimmo").string() + "\n"),
      std::string::npos);
  TRun meta = Shell(
      "appstreamcli validate --no-net --pedantic " + Quoted((share / "metainfo/glimmo-deluxe.metainfo.xml").string()),
      tmp);
  EXPECT_EQ(meta.status, 0) << meta.out << meta.err;
  TRun man = Shell("MANWIDTH=80 man -l " + Quoted((share / "man/man6/glimmo.6.gz").string()) + " | col -b", tmp);
  EXPECT_EQ(man.status, 0);
  EXPECT_NE(man.out.find("glimmo - word game"), std::string::npos) << man.out;
  // One version everywhere: the program's, the man page's and the metainfo's latest release.
  EXPECT_NE(man.out.find("Glimmo Deluxe " GLIMMO_VERSION), std::string::npos) << man.out;
  const std::string metainfo = Slurp(share / "metainfo/glimmo-deluxe.metainfo.xml");
  EXPECT_NE(metainfo.find("<releases>\n    <release version=\"" GLIMMO_VERSION "\""), std::string::npos) << metainfo;
  EXPECT_NE(metainfo.find("<project_license>GPL-3.0-or-later</project_license>"), std::string::npos);
  EXPECT_EQ(man.err, "");
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    std::string px = std::to_string(size);
    EXPECT_TRUE(fs::is_regular_file(share / ("icons/hicolor/" + px + "x" + px + "/apps/glimmo-deluxe.png"))) << px;
  }
}

// The Debian package: what it holds and needs, lintian's verdict, and its program starting from an
// unpacked tree.
TEST_F(InstalledGame, TheDebianPackageHoldsTheGameAndPassesLintian) {
  for (const char* tool : {"cpack", "dpkg-deb", "lintian", "readelf"})
    if (Shell(std::string("command -v ") + tool, tmp).status != 0) GTEST_SKIP() << tool << " is not installed";
  TRun pack = Shell("cpack -G DEB -B " + Quoted((tmp / "pack").string()) + " --config " +
                        Quoted(std::string(GLIMMO_BINARY_DIR) + "/CPackConfig.cmake"),
                    tmp);
  ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
  fs::path deb;
  for (const auto& e : fs::directory_iterator(tmp / "pack"))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty()) << pack.out;

  TRun contents = Shell("dpkg-deb --contents " + Quoted(deb.string()) + " | awk '{print $6}'", tmp);
  std::set<std::string> files;
  std::stringstream lines(contents.out);
  for (std::string l; std::getline(lines, l);) files.insert(l.substr(0, l.find(" -> ")));
  const std::string data = "./usr/share/games/glimmo-deluxe/";
  for (const std::string& f : std::vector<std::string>{
           "./usr/games/glimmo", data + "data/hiscores.dat", data + "data/bestword.dat", data + "data/english/3.dic",
           data + "data/english/7.dic", data + "data/english/valid.dic", data + "data/english/frequency.dat",
           data + "wavs/accept.wav", data + "music/qor.tune", data + "music/qor.tune23",
           std::string("./usr/share/applications/glimmo-deluxe.desktop"),
           std::string("./usr/share/metainfo/glimmo-deluxe.metainfo.xml"),
           std::string("./usr/share/icons/hicolor/512x512/apps/glimmo-deluxe.png"),
           std::string("./usr/share/man/man6/glimmo.6.gz"), std::string("./usr/share/doc/glimmo-deluxe/copyright"),
           std::string("./usr/share/doc/glimmo-deluxe/changelog.Debian.gz")})
    EXPECT_TRUE(files.count(f)) << f << " is not in the package";
  // The review's tables and the wide lists go along wherever the language has them.
  for (const char* table : {"meanings.txt", "spellings.txt", "3.more", "7.more"})
    if (fs::exists(fs::path(GLIMMO_GAME_DIR) / "data/english" / table)) {
      EXPECT_TRUE(files.count(data + "data/english/" + table)) << table << " is not in the package";
    }
  for (const std::string& f : files) {
    // Records of the build folder's games and the build's tools stay out.
    EXPECT_EQ(f.find("glimmo.ini"), std::string::npos) << f;
    EXPECT_EQ(f.find("history.dat"), std::string::npos) << f;
    EXPECT_TRUE(f.rfind("./usr/games/", 0) != 0 || f == "./usr/games/" || f == "./usr/games/glimmo") << f;
  }

  // Every shipped file has its licence with it, and the meanings are WordNet's alone (the game folder's
  // own meanings.txt, made by the set-up, holds GCIDE's too).
  TRun licences = Shell("GLIMMO_MEANINGS=" + Quoted(std::string(GLIMMO_BINARY_DIR) + "/tools/dict/glimmo-meanings") +
                            " bash " + Quoted(std::string(GLIMMO_SOURCE_DIR) + "/scripts/check-shipped.sh") +
                            " --list " + Quoted(deb.string()),
                        tmp);
  EXPECT_EQ(licences.status, 0) << licences.out << licences.err;
  if (fs::exists(fs::path(GLIMMO_GAME_DIR) / "data/english/7.more")) {
    EXPECT_NE(licences.out.find("usr/share/games/glimmo-deluxe/data/english/7.more\tSCOWL\n"), std::string::npos)
        << licences.out;
  }
  for (const char* line : {"usr/games/glimmo\tGPL-3+\n", "usr/share/games/glimmo-deluxe/data/english/7.dic\tSCOWL\n",
                           "usr/share/games/glimmo-deluxe/data/english/meanings.txt\tWordNet-3.0\n"})
    EXPECT_NE(licences.out.find(line), std::string::npos) << line << "in:\n" << licences.out;

  std::string depends = Shell("dpkg-deb -f " + Quoted(deb.string()) + " Depends", tmp).out;
  EXPECT_EQ(Shell("dpkg-deb -f " + Quoted(deb.string()) + " Recommends", tmp).out, "xdg-utils\n");
  for (const char* needed : {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0", "libcurl4", "libgumbo",
                             "libx11-6", "libc6", "fonts-liberation", "fonts-dejavu-core"})
    EXPECT_NE(depends.find(needed), std::string::npos) << needed << " missing from: " << depends;
  for (const char* tool : {"gtest", "benchmark", "xvfb", "xdotool", "imagemagick", "-dev"})
    EXPECT_EQ(depends.find(tool), std::string::npos) << tool << " in: " << depends;

  // Warnings accepted, with the reason:
  //   initial-upload-closes-no-bugs: the package is not uploaded to Debian, so no bug asks for it.
  const std::set<std::string> accepted = {"initial-upload-closes-no-bugs"};
  TRun lint = Shell("lintian --tag-display-limit 0 " + Quoted(deb.string()), tmp);
  std::stringstream verdict(lint.out);
  for (std::string l; std::getline(verdict, l);) {
    EXPECT_NE(l.rfind("E: ", 0), 0u) << l;
    if (l.rfind("W: ", 0) == 0) {
      std::string tag = l.substr(l.find(": ", 3) + 2);
      tag = tag.substr(0, tag.find(' '));
      EXPECT_TRUE(accepted.count(tag)) << "a warning not accepted: " << l;
    }
  }

  // Unpacked into a throw-away root, its stripped program starts there and finds its word lists.
  fs::path root = tmp / "root";
  ASSERT_EQ(Shell("dpkg-deb -x " + Quoted(deb.string()) + " " + Quoted(root.string()), tmp).status, 0);
  EXPECT_EQ(Shell("readelf -S " + Quoted((root / "usr/games/glimmo").string()) + " | grep -c '\\.debug_'", tmp).out,
            "0\n")
      << "the program is not stripped";
  TRun version = As(kPlayer, Home("frank", kPlayer), Quoted((root / "usr/games/glimmo").string()) + " --version");
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, "glimmo (Glimmo Deluxe) " GLIMMO_VERSION "\n");
  prefix = root / "usr";
  TRun started = Play(kPlayer, Home("frank", kPlayer), "start\nwait 3000\ndump\n");
  ASSERT_EQ(started.status, 0) << started.err;
  EXPECT_NE(started.out.find("\"Language\":\"english\""), std::string::npos);
  EXPECT_GT(std::stoi("0" + JsonNumber(started.out, "WordCount")), 10000);
}

}  // namespace

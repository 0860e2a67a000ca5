// The real game in a real window on a private X server: the idle screen after start-up, then a press of
// Play, checked on screenshots against the pictures the game is built from. Needs Xvfb, xdotool and
// ImageMagick's import; without them the test is skipped and says why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "platform/picture.h"
#include "platform/sheets.h"
#include "platform/viewport.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kPollStep = 50ms;  // between looks at the X server; screenshots need no extra pause

std::optional<fs::path> FindTool(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    fs::path p = fs::path(dir.empty() ? "." : dir) / name;
    if (::access(p.c_str(), X_OK) == 0) return p;
  }
  return std::nullopt;
}

// A child process, ended when the object goes: asked to end first, then killed if it does not.
class TChild {
 public:
  TChild(const fs::path& program, const std::vector<std::string>& args, const fs::path& dir,
         const std::vector<std::string>& extraEnv, const fs::path& log) {
    // Everything the child needs is built before forking: after fork only exec-safe calls are made.
    std::vector<std::string> argStore{program.string()};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<std::string> envStore(extraEnv);
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      bool overridden = false;
      for (auto& x : extraEnv) overridden |= entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
      if (!overridden) envStore.push_back(entry);
    }
    std::vector<char*> argv, envp;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string dirText = dir.string(), logText = log.string();
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(dirText.c_str()) != 0) ::_exit(126);
      int out = ::open(logText.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int in = ::open("/dev/null", O_RDONLY);
      if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
      }
      if (in >= 0) ::dup2(in, STDIN_FILENO);
      ::setpgid(0, 0);  // its own group: a terminal's Ctrl-C on the test does not reach it twice
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
  }
  ~TChild() { Stop(); }
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;

  bool Started() const { return pid_ > 0; }
  bool Running() {
    if (pid_ <= 0) return false;
    if (::waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = -1;
    return pid_ > 0;
  }
  void Stop() {
    if (!Running()) return;
    ::kill(pid_, SIGTERM);
    for (auto end = Clock::now() + 3s; Clock::now() < end && Running();) std::this_thread::sleep_for(20ms);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status_, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
};

// What a screenshot shows, as the game's own pixels (red in the lowest byte).
struct TShot {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return 0xFF000000u;  // off screen: matches nothing
    return Pixels[size_t(y) * Width + x];
  }
};

// A binary PPM with 8-bit samples, as `import ... -depth 8 ppm:-` writes it.
std::optional<TShot> ParsePpm(const std::string& bytes) {
  size_t pos = 0;
  auto token = [&]() -> std::string {
    while (pos < bytes.size()) {
      if (bytes[pos] == '#') {
        while (pos < bytes.size() && bytes[pos] != '\n') ++pos;
      } else if (std::isspace(static_cast<unsigned char>(bytes[pos]))) {
        ++pos;
      } else {
        break;
      }
    }
    size_t start = pos;
    while (pos < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[pos]))) ++pos;
    return bytes.substr(start, pos - start);
  };
  if (token() != "P6") return std::nullopt;
  TShot s;
  s.Width = std::atoi(token().c_str());
  s.Height = std::atoi(token().c_str());
  if (std::atoi(token().c_str()) != 255 || s.Width <= 0 || s.Height <= 0) return std::nullopt;
  ++pos;  // the one blank after the header
  if (bytes.size() - pos < size_t(s.Width) * s.Height * 3) return std::nullopt;
  s.Pixels.resize(size_t(s.Width) * s.Height);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
  for (size_t i = 0; i < s.Pixels.size(); ++i) s.Pixels[i] = RGB(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
  return s;
}

// Pixels of a window rectangle on the screenshot that differ from a picture's rectangle of the same size.
// At a scale above 1 each picture pixel is a block of scale x scale screen pixels, and every one of them
// must have the picture pixel's colour (crisp, not smoothed).
int Mismatches(const TShot& shot, int originX, int originY, int x, int y, const TPicture& pic, const TRect& src,
               int scale = 1) {
  int bad = 0;
  for (int j = 0; j < src.Height(); ++j)
    for (int i = 0; i < src.Width(); ++i)
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          bad += shot.At(originX + (x + i) * scale + dx, originY + (y + j) * scale + dy) !=
                 pic.Pixel(src.Left + i, src.Top + j);
  return bad;
}

// The die pictures of the big board: two sheets of 26 letters in three looks (rows).
struct TDieLook {
  int Sheet = -1, Row = -1, Letter = -1;  // Sheet 0 the bright dice, 1 the dark ones
};

class RealWindowTest : public testing::Test {
 protected:
  static constexpr int kBoardLeft = 250, kBoardTop = 256;

  // The X server's screen; the game's window scales with it.
  virtual std::pair<int, int> ScreenSize() const { return {1280, 1024}; }
  virtual int Scale() const { return 1; }
  // The settings file the game starts with; none when empty.
  virtual std::string Settings() const { return ""; }

  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
      auto p = FindTool(tool);
      if (!p) GTEST_SKIP() << tool << " is not installed (packages xvfb, xdotool, imagemagick); no real window to test";
      tools_[tool] = *p;
    }
    const fs::path gameDir = GLIMMO_GAME_DIR;
    ASSERT_TRUE(fs::exists(gameDir / "glimmo")) << gameDir / "glimmo"
                                                << " is missing: build the target glimmo";
    std::vector<fs::path> languages;
    for (auto& e : fs::directory_iterator(gameDir / "data"))
      if (e.is_directory() && fs::exists(e.path() / "7.dic")) languages.push_back(e.path());
    if (languages.empty())
      GTEST_SKIP() << "no language in " << gameDir / "data"
                   << ": build one with scripts/languages.sh";

    // A game folder of our own, as freshly installed: the built game and its languages, the shipped
    // records, and none of the player's settings (which could ask for full screen).
    folder_ = fs::path(testing::TempDir()) / ("glimmo_realwindow_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "data");
    fs::copy_file(gameDir / "glimmo", folder_ / "glimmo");
    for (const char* sub : {"wavs", "music"})
      if (fs::exists(gameDir / sub)) fs::copy(gameDir / sub, folder_ / sub, fs::copy_options::recursive);
    for (auto& lang : languages) fs::copy(lang, folder_ / "data" / lang.filename(), fs::copy_options::recursive);
    for (const char* record : {"hiscores.dat", "bestword.dat"})
      fs::copy_file(fs::path(GLIMMO_SOURCE_DIR) / "data" / record, folder_ / "data" / record);
    if (!Settings().empty()) Put(folder_ / "data/glimmo.ini", Settings());

    StartXServer();
    if (IsSkipped() || HasFatalFailure()) return;
    game_ = std::make_unique<TChild>(folder_ / "glimmo", std::vector<std::string>{}, folder_,
                                     std::vector<std::string>{"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy"},
                                     folder_ / "game.log");
    ASSERT_TRUE(game_->Started()) << "cannot start " << folder_ / "glimmo";
  }

  void TearDown() override {
    if (HasFailure() && shot_.Width > 0) {
      // The last screenshot stays behind for whoever has to find out what the player saw.
      const fs::path kept = fs::path(testing::TempDir()) / "glimmo_realwindow_failure.ppm";
      std::ofstream out(kept, std::ios::binary);
      out << "P6\n" << shot_.Width << " " << shot_.Height << "\n255\n";
      for (uint32_t p : shot_.Pixels) out << char(RedOf(p)) << char(GreenOf(p)) << char(BlueOf(p));
      std::printf("the last screenshot is kept in %s\n", kept.c_str());
    }
    game_.reset();  // the game before its X server
    xserver_.reset();
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }

  void StartXServer() {
    const int base = 60 + ::getpid() % 30;
    std::string log;
    for (int n = base; n < base + 30; ++n) {
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      display_ = ":" + std::to_string(n);
      // -noreset: otherwise the server starts afresh whenever its last client leaves (our probe, say) and
      // turns away whoever connects meanwhile.
      const auto [w, h] = ScreenSize();
      const std::string size = std::to_string(w) + "x" + std::to_string(h);
      xserver_ = std::make_unique<TChild>(
          tools_["Xvfb"],
          std::vector<std::string>{display_, "-screen", "0", size + "x24", "-nolisten", "tcp", "-noreset"}, folder_,
          std::vector<std::string>{}, folder_ / "xvfb.log");
      for (auto end = Clock::now() + 5s; Clock::now() < end && xserver_->Running();
           std::this_thread::sleep_for(kPollStep))
        if (Command("xdotool getdisplaygeometry").find(std::to_string(w) + " " + std::to_string(h)) == 0) return;
      log = Slurp(folder_ / "xvfb.log");
      xserver_.reset();  // it lost a race for the display, or cannot start at all
    }
    GTEST_SKIP() << "Xvfb could not be started on any display from :" << base << "; its last words: " << log;
  }

  // Runs a tool against our display and returns what it printed.
  std::string Command(const std::string& command) {
    std::string line = "DISPLAY=" + display_ + " " + command + " 2>/dev/null";
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) return "";
    std::string out;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
    return out;
  }

  struct TGeometry {
    std::string Id;
    int X = 0, Y = 0, Width = 0, Height = 0;
  };
  std::optional<TGeometry> Window() {
    std::stringstream ids(Command("xdotool search --name 'Glimmo Deluxe'"));
    TGeometry g;
    if (!(ids >> g.Id)) return std::nullopt;
    std::stringstream shell(Command("xdotool getwindowgeometry --shell " + g.Id));
    std::string line;
    bool any = false;
    while (std::getline(shell, line)) {
      auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      std::string key = line.substr(0, eq);
      int v = std::atoi(line.c_str() + eq + 1);
      if (key == "X") g.X = v;
      if (key == "Y") g.Y = v;
      if (key == "WIDTH") g.Width = v, any = true;
      if (key == "HEIGHT") g.Height = v;
    }
    if (!any) return std::nullopt;
    return g;
  }

  std::optional<TShot> Screenshot() { return ParsePpm(Command("import -window root -depth 8 ppm:-")); }

  // Takes screenshots until `done` holds for one (with the window's geometry) or the time is up.
  bool WaitForScreen(std::chrono::seconds limit, const std::function<bool(const TShot&, const TGeometry&)>& done) {
    for (auto end = Clock::now() + limit; Clock::now() < end;) {
      if (!game_->Running()) return false;
      auto g = Window();
      if (!g) {
        std::this_thread::sleep_for(kPollStep);
        continue;
      }
      auto shot = Screenshot();
      if (!shot) continue;
      shot_ = std::move(*shot);  // the last look stays for the failure messages
      geometry_ = *g;
      if (done(shot_, geometry_)) return true;
    }
    return false;
  }

  int ButtonMismatches(const TShot& shot, const TGeometry& g, int x, const char* picture) const {
    const TPicture& pic = Sheet(picture);
    return Mismatches(shot, g.X, g.Y, x, 408, pic, Bounds(0, 0, 32, 32), Scale());
  }

  // Waits for the idle screen: start-up is over when the Play button shows its active picture.
  void WaitForIdle() {
    bool idle = WaitForScreen(
        15s, [&](const TShot& shot, const TGeometry& g) { return ButtonMismatches(shot, g, 168, "b_go") == 0; });
    ASSERT_TRUE(idle)
        << "the game did not reach its idle screen within 15 s: the Play button at 168,408 differs from its "
        << "active picture in " << ButtonMismatches(shot_, geometry_, 168, "b_go") << " of 1024 pixels; game "
        << (game_->Running() ? "running" : "ended") << ", its output: " << Slurp(folder_ / "game.log");
  }

  // Which die picture each of the 25 board cells shows, if any.
  std::vector<std::optional<TDieLook>> Dice(const TShot& shot, const TGeometry& g) const {
    const TPicture* sheets[] = {&Sheet("Image1"), &Sheet("dark")};
    std::vector<std::optional<TDieLook>> dice;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) {
        std::optional<TDieLook> found;
        const int n = Scale(), x = g.X + (kBoardLeft + 64 * c) * n, y = g.Y + (kBoardTop + 64 * r) * n;
        for (int s = 0; s < 2 && !found; ++s)
          for (int row = 0; row < 3 && !found; ++row)
            for (int k = 0; k < 26 && !found; ++k) {
              // The middle row of pixels tells most cells apart at once; then the whole die.
              bool maybe = true;
              for (int i = 0; i < 64 && maybe; i += 3)
                maybe = shot.At(x + i * n, y + 32 * n) == sheets[s]->Pixel(64 * k + i, 64 * row + 32);
              if (maybe && Mismatches(shot, x, y, 0, 0, *sheets[s], Bounds(64 * k, 64 * row, 64, 64), n) == 0)
                found = TDieLook{s, row, k};
            }
        dice.push_back(found);
      }
    return dice;
  }

  static std::string Describe(const std::vector<std::optional<TDieLook>>& dice) {
    std::string s;
    for (size_t i = 0; i < dice.size(); ++i) {
      if (i % 5 == 0) s += i ? " / " : "";
      s += dice[i] ? std::string(1, char('A' + dice[i]->Letter)) + (dice[i]->Sheet ? "d" : "") +
                         std::to_string(dice[i]->Row)
                   : "?";
      s += ' ';
    }
    return s;
  }

  std::map<std::string, fs::path> tools_;
  fs::path folder_;
  std::string display_;
  std::unique_ptr<TChild> xserver_, game_;
  TShot shot_;
  TGeometry geometry_;
};

TEST_F(RealWindowTest, IdleScreenShowsTheLayoutAndPlayRollsANewBoard) {
  ASSERT_NO_FATAL_FAILURE(WaitForIdle());
  const TShot idleShot = shot_;
  const TGeometry g = geometry_;

  EXPECT_EQ(g.Width, 1024);
  EXPECT_EQ(g.Height, 768);
  EXPECT_EQ(ButtonMismatches(idleShot, g, 54, "stop_d"), 0) << "Stop should look inactive between games";
  EXPECT_EQ(ButtonMismatches(idleShot, g, 112, "pause_d"), 0) << "Pause should look inactive between games";

  // Every die of the board is one of the die pictures (the idle animation mixes bright and dark looks).
  auto idleDice = Dice(idleShot, g);
  for (size_t i = 0; i < idleDice.size(); ++i) {
    if (idleDice[i]) continue;
    int x = g.X + kBoardLeft + 64 * int(i % 5) + 32, y = g.Y + kBoardTop + 64 * int(i / 5) + 32;
    uint32_t mid = idleShot.At(x, y);
    ADD_FAILURE() << "die " << i % 5 << "," << i / 5 << " shows no die picture; its middle pixel is " << RedOf(mid)
                  << "," << GreenOf(mid) << "," << BlueOf(mid);
  }

  // The player's score and words found read 0000 in the white counter digits.
  const TPicture& digits = Sheet("Image4");
  for (int top : {37, 119})
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Mismatches(idleShot, g.X, g.Y, 592 + 48 * i, top, digits, Bounds(0, 0, 48, 48)), 0)
          << "digit " << i << " of the counter at y " << top << " is not a white 0";

  // The close mark in the top-right corner: the background's own picture there, and red to the eye.
  const TPicture& background = Sheet("Image3");
  EXPECT_EQ(Mismatches(idleShot, g.X, g.Y, 992, 0, background, Bounds(992, 0, 32, 33)), 0);
  int redDominant = 0;
  long red = 0, green = 0, blue = 0;
  for (int y = 0; y < 33; ++y)
    for (int x = 992; x < 1024; ++x) {
      uint32_t p = idleShot.At(g.X + x, g.Y + y);
      red += RedOf(p), green += GreenOf(p), blue += BlueOf(p);
      redDominant += RedOf(p) > GreenOf(p) + 50 && RedOf(p) > BlueOf(p) + 50;
    }
  EXPECT_GE(redDominant, 32 * 33 * 4 / 10) << "the close mark should be mostly red";
  EXPECT_GT(red, green + 30L * 32 * 33);
  EXPECT_GT(red, blue + 30L * 32 * 33);

  // Play, then the pointer well away from the board (over the board it would leave sparkles).
  Command("xdotool mousemove --window " + g.Id + " 184 424 click 1 mousemove --window " + g.Id + " 120 750");

  // The roll is over when every die shows its plain bright look and Stop has become active.
  bool rolled = WaitForScreen(15s, [&](const TShot& shot, const TGeometry& now) {
    if (ButtonMismatches(shot, now, 54, "b_stop") != 0) return false;
    for (auto& d : Dice(shot, now))
      if (!d || d->Sheet != 0 || d->Row != 1) return false;
    return true;
  });
  ASSERT_TRUE(rolled) << "no finished roll within 15 s of pressing Play; the board last showed "
                      << Describe(Dice(shot_, geometry_)) << "(letter, d for dark, look row; ? no die picture), "
                      << "the Stop button differed from its active picture in "
                      << ButtonMismatches(shot_, geometry_, 54, "b_stop")
                      << " of 1024 pixels; game output: " << Slurp(folder_ / "game.log");
  EXPECT_EQ(ButtonMismatches(shot_, geometry_, 168, "go_d"), 0) << "Play should look inactive during a game";
  EXPECT_EQ(ButtonMismatches(shot_, geometry_, 112, "b_pause"), 0) << "Pause should be active during a game";

  // A new deal: the letters are not the ones of the idle board.
  auto newDice = Dice(shot_, geometry_);
  int changed = 0;
  for (size_t i = 0; i < newDice.size(); ++i) changed += !idleDice[i] || idleDice[i]->Letter != newDice[i]->Letter;
  EXPECT_GT(changed, 0) << "the board after the roll has the letters of the idle board: " << Describe(newDice);
}

// A word of the language that the board holds, the longest found, as its letters; empty when none.
std::string LongestWordOn(const std::vector<std::optional<TDieLook>>& dice, const fs::path& language) {
  std::set<std::string> words, prefixes;
  for (int n = 3; n <= 7; ++n) {
    std::ifstream in(language / (std::to_string(n) + ".dic"));
    for (std::string w; std::getline(in, w);) {
      if (!w.empty() && w.back() == '\r') w.pop_back();
      if (int(w.size()) != n) continue;
      words.insert(w);
      for (size_t k = 1; k < w.size(); ++k) prefixes.insert(w.substr(0, k));
    }
  }
  std::string best;
  std::function<void(int, std::string&, std::vector<bool>&)> grow = [&](int cell, std::string& word,
                                                                        std::vector<bool>& used) {
    if (word.size() > best.size() && words.count(word)) best = word;
    if (word.size() >= 7 || !prefixes.count(word)) return;
    for (int next = 0; next < 25; ++next) {
      const int dc = next % 5 - cell % 5, dr = next / 5 - cell / 5;
      if (used[size_t(next)] || dc < -1 || dc > 1 || dr < -1 || dr > 1 || !dice[size_t(next)]) continue;
      used[size_t(next)] = true;
      word += char('A' + dice[size_t(next)]->Letter);
      grow(next, word, used);
      word.pop_back();
      used[size_t(next)] = false;
    }
  };
  for (int cell = 0; cell < 25; ++cell) {
    if (!dice[size_t(cell)]) continue;
    std::vector<bool> used(25);
    used[size_t(cell)] = true;
    std::string word(1, char('A' + dice[size_t(cell)]->Letter));
    grow(cell, word, used);
  }
  return best;
}

// A word typed from the keyboard and sent with Enter is the player's: the last-word strip shows its
// letters and the words-found counter reads 0001, as they do once the word is in the player's list.
TEST_F(RealWindowTest, AWordTypedAndSentWithEnterIsInThePlayersList) {
  ASSERT_NO_FATAL_FAILURE(WaitForIdle());
  const TGeometry g = geometry_;
  // The level down to a solo game where the arrow leads there (the opponent could find the word first),
  // then Play from the name box with Enter, the pointer away from the board.
  Command("xdotool mousemove --window " + g.Id + " 120 750 key --window " + g.Id + " Left");
  std::this_thread::sleep_for(300ms);
  Command("xdotool key --window " + g.Id + " Return");
  bool rolled = WaitForScreen(15s, [&](const TShot& shot, const TGeometry& now) {
    if (ButtonMismatches(shot, now, 54, "b_stop") != 0) return false;
    for (auto& d : Dice(shot, now))
      if (!d || d->Sheet != 0 || d->Row != 1) return false;
    return true;
  });
  ASSERT_TRUE(rolled) << "Enter in the name box started no game within 15 s; game output: "
                      << Slurp(folder_ / "game.log");
  // The language a game without settings plays, whatever other languages the build folder holds.
  const fs::path language = folder_ / "data" / "english";
  const std::string word = LongestWordOn(Dice(shot_, geometry_), language);
  ASSERT_GE(word.size(), 3u) << "no word of " << language << " on the board " << Describe(Dice(shot_, geometry_));

  std::string lower;
  for (char c : word) lower += char(std::tolower(static_cast<unsigned char>(c)));
  Command("xdotool type --window " + g.Id + " --delay 60 " + lower);
  Command("xdotool key --window " + g.Id + " Return");

  const TPicture& tiles = Sheet("cpufound");
  const TPicture& digits = Sheet("Image4");
  auto stripShowsWord = [&](const TShot& shot, const TGeometry& now) {
    for (size_t i = 0; i < word.size(); ++i)
      if (Mismatches(shot, now.X, now.Y, 592 + 8 + 16 * int(i), 202, tiles, Bounds(16 * (word[i] - 'A'), 0, 16, 16)) !=
          0)
        return false;
    return Mismatches(shot, now.X, now.Y, 592 + 3 * 48, 119, digits, Bounds(48, 0, 48, 48)) == 0;
  };
  EXPECT_TRUE(WaitForScreen(10s, stripShowsWord))
      << "after typing " << word << " and Enter, the last-word strip and the words-found counter do not show it";
}

// Dragging the window by its background between games moves it with the pointer; near an edge of the
// screen it snaps to the edge.
TEST_F(RealWindowTest, DraggingTheBackgroundMovesTheWindowAndSnapsToTheEdges) {
  ASSERT_NO_FATAL_FAILURE(WaitForIdle());
  // A spot of the background with no control on it, below the high scores.
  const int grabX = 20, grabY = 750;
  struct TCase {
    const char* Name;
    int PointerX, PointerY;  // where the grabbed spot is let go, on the screen
    int X, Y;                // where the window should be then
  } cases[] = {
      {"into the open", 120 + grabX, 90 + grabY, 120, 90},
      {"close to the top-left corner", 12 + grabX, 15 + grabY, 0, 0},
      {"close to the right edge", 1280 - 1024 - 9 + grabX, 200 + grabY, 1280 - 1024, 200},
  };
  for (const auto& c : cases) {
    auto from = Window();
    ASSERT_TRUE(from);
    // The player's gesture: press, a pause, two moves, let go (xdotool's pauses are the hand's pace).
    auto point = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
    Command("xdotool mousemove " + point(from->X + grabX, from->Y + grabY) + " mousedown 1 sleep 0.2 mousemove " +
            point((from->X + grabX + c.PointerX) / 2, (from->Y + grabY + c.PointerY) / 2) + " sleep 0.1 mousemove " +
            point(c.PointerX, c.PointerY) + " sleep 0.1 mouseup 1");
    std::optional<TGeometry> now;
    for (auto end = Clock::now() + 5s; Clock::now() < end; std::this_thread::sleep_for(kPollStep)) {
      now = Window();
      if (now && now->X == c.X && now->Y == c.Y) break;
    }
    ASSERT_TRUE(now);
    EXPECT_EQ(now->X, c.X) << c.Name << "; game output: " << Slurp(folder_ / "game.log");
    EXPECT_EQ(now->Y, c.Y) << c.Name;
  }
}

// On a screen that holds the window twice over it opens at twice the size, every pixel a 2 x 2 block of
// one colour, and the pointer still lands where the player sees things.
class HiDpiWindowTest : public RealWindowTest {
 protected:
  std::pair<int, int> ScreenSize() const override { return {2560, 1600}; }
  int Scale() const override { return 2; }
};

TEST_F(HiDpiWindowTest, OpensAtTwiceTheSizeCrispAndClicksLandOnTheDice) {
  ASSERT_NO_FATAL_FAILURE(WaitForIdle());  // the Play button matched as 2 x 2 blocks: crisp
  const TGeometry g = geometry_;
  EXPECT_EQ(g.Width, 2048);
  EXPECT_EQ(g.Height, 1536);
  for (auto& d : Dice(shot_, g))
    EXPECT_TRUE(d) << "a die that is not its picture in crisp 2 x 2 blocks: " << Describe(Dice(shot_, g));

  // Play, pressed at twice its place, then the pointer off the board.
  auto at = [&](int x, int y) { return std::to_string(2 * x) + " " + std::to_string(2 * y); };
  Command("xdotool mousemove --window " + g.Id + " " + at(184, 424) + " click 1 mousemove --window " + g.Id + " " +
          at(120, 750));
  bool rolled = WaitForScreen(15s, [&](const TShot& shot, const TGeometry& now) {
    if (ButtonMismatches(shot, now, 54, "b_stop") != 0) return false;
    for (auto& d : Dice(shot, now))
      if (!d || d->Sheet != 0 || d->Row != 1) return false;
    return true;
  });
  ASSERT_TRUE(rolled) << "no finished roll after pressing Play at twice its place; the board showed "
                      << Describe(Dice(shot_, geometry_)) << "; game output: " << Slurp(folder_ / "game.log");

  // A click on the middle die picks it: it turns to its picked look (the third row of the die pictures).
  Command("xdotool mousemove --window " + g.Id + " " + at(kBoardLeft + 64 * 2 + 32, kBoardTop + 64 * 2 + 32) +
          " click 1");
  bool picked = WaitForScreen(10s, [&](const TShot& shot, const TGeometry& now) {
    auto dice = Dice(shot, now);
    return dice[12] && dice[12]->Sheet == 0 && dice[12]->Row == 2;
  });
  EXPECT_TRUE(picked) << "the middle die did not show as picked; the board showed " << Describe(Dice(shot_, geometry_));
}

// Full screen on an X server without a window manager: the game sizes its window to the screen itself and
// shows the same letterboxed, scaled picture as under a window manager, and a click lands where it shows.
class BareFullScreenTest : public RealWindowTest {
 protected:
  std::pair<int, int> ScreenSize() const override { return {1920, 1080}; }
  std::string Settings() const override { return "fullscreen\r\nenglish\r\n0\r\n0\r\nNONAME\r\nno\r\nno\r\n"; }

  // Window pixels of a picture rectangle that differ from the picture's, where the viewport puts them.
  static int ScaledMismatches(const TShot& shot, const TViewport& v, const TRect& at, const TPicture& pic,
                              const TRect& src) {
    const TRect out = v.ToWindow(at);
    int bad = 0;
    for (int y = out.Top; y < out.Bottom; ++y)
      for (int x = out.Left; x < out.Right; ++x) {
        int px = 0, py = 0;
        v.ToPicture(x, y, px, py);
        bad += shot.At(x, y) != pic.Pixel(src.Left + px - at.Left, src.Top + py - at.Top);
      }
    return bad;
  }
};

TEST_F(BareFullScreenTest, FillsTheScreenLetterboxedAndClicksLandWhereTheyShow) {
  const TViewport v = TViewport::Fit(1920, 1080, 1024, 768);
  ASSERT_EQ((std::vector<int>{v.Left, v.Top, v.Width, v.Height}), (std::vector<int>{240, 0, 1440, 1080}));
  const TRect play = Bounds(168, 408, 32, 32), stop = Bounds(54, 408, 32, 32);
  bool shown = WaitForScreen(15s, [&](const TShot& shot, const TGeometry& g) {
    return g.X == 0 && g.Y == 0 && g.Width == 1920 && g.Height == 1080 &&
           ScaledMismatches(shot, v, play, Sheet("b_go"), Bounds(0, 0, 32, 32)) == 0;
  });
  ASSERT_TRUE(shown) << "no full-screen window with the Play button scaled in place: window " << geometry_.X << ","
                     << geometry_.Y << " " << geometry_.Width << " x " << geometry_.Height
                     << "; game output: " << Slurp(folder_ / "game.log");
  // The bars either side are black, the picture between them is not.
  int lit = 0;
  for (int y = 0; y < 1080; y += 7)
    for (int x : {0, 100, 239, 1680, 1800, 1919}) EXPECT_EQ(shot_.At(x, y) & 0xFFFFFF, 0u) << x << "," << y;
  for (int y = 0; y < 1080; y += 7) lit += (shot_.At(960, y) & 0xFFFFFF) != 0;
  EXPECT_GT(lit, 100);
  // Play, clicked where it shows, starts a game: Stop turns active.
  const TRect on = v.ToWindow(play);
  Command("xdotool mousemove " + std::to_string((on.Left + on.Right) / 2) + " " +
          std::to_string((on.Top + on.Bottom) / 2) + " click 1");
  bool started = WaitForScreen(15s, [&](const TShot& shot, const TGeometry&) {
    return ScaledMismatches(shot, v, stop, Sheet("b_stop"), Bounds(0, 0, 32, 32)) == 0;
  });
  EXPECT_TRUE(started) << "Play clicked where it shows did not start a game";
}

}  // namespace

// glimmo-monkey: plays whole games headless with fast, hostile input and checks the game's invariants
// after every step. A failure prints the seed and the shortest script found that still fails, ready for
// glimmo-script.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/form.h"
#include "app/program.h"
#include "invariants.h"
#include "platform/headless_backend.h"
#include "platform/textfile.h"

namespace fs = std::filesystem;

namespace {

// Places on the window the monkey clicks.
struct TSpot {
  int X, Y;
};
constexpr TSpot kPlay{184, 424}, kStop{70, 424}, kPause{128, 424}, kSettings{184, 280}, kOk{515, 548},
    kSpeaker{184, 328}, kNote{184, 376}, kLess{70, 376}, kRight{128, 376}, kNameBox{100, 240};
constexpr int kBoardLeft = 250, kBoardTop = 256;

std::string At(int c, int r) {
  return std::to_string(kBoardLeft + 64 * c + 32) + " " + std::to_string(kBoardTop + 64 * r + 32);
}
std::string At(TSpot s) { return std::to_string(s.X) + " " + std::to_string(s.Y); }

// The words of the game's language, to trace real words on the board.
struct TLexicon {
  std::set<std::string> Words, Prefixes;
  void Load(const fs::path& folder) {
    for (int n = 3; n <= 7; ++n) {
      fs::path p = folder / (std::to_string(n) + ".dic");
      if (!fs::exists(p)) continue;
      for (auto& w : ReadLines(p.string(), kWordListBound)) {
        if (w.size() != size_t(n)) continue;
        Words.insert(w);
        for (size_t k = 1; k < w.size(); ++k) Prefixes.insert(w.substr(0, k));
      }
    }
  }
};

using TPath = std::vector<std::pair<int, int>>;

void Trace(const TBoard& b, const TLexicon& lex, TPath& path, std::string& word, bool used[5][5],
           std::vector<TPath>& found) {
  if (found.size() > 200) return;
  if (word.size() >= 3 && lex.Words.count(word)) found.push_back(path);
  if (word.size() >= 7 || !lex.Prefixes.count(word)) return;
  auto [c0, r0] = path.back();
  for (int dc = -1; dc <= 1; ++dc)
    for (int dr = -1; dr <= 1; ++dr) {
      int c = c0 + dc, r = r0 + dr;
      if ((dc == 0 && dr == 0) || c < 0 || c > 4 || r < 0 || r > 4 || used[c][r]) continue;
      used[c][r] = true;
      path.push_back({c, r});
      word += b.At(c, r);
      Trace(b, lex, path, word, used, found);
      word.pop_back();
      path.pop_back();
      used[c][r] = false;
    }
}

std::vector<TPath> WordsOn(const TBoard& b, const TLexicon& lex) {
  std::vector<TPath> found;
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) {
      bool used[5][5] = {};
      used[c][r] = true;
      TPath path{{c, r}};
      std::string word(1, b.At(c, r));
      Trace(b, lex, path, word, used, found);
    }
  return found;
}

// One game in a folder of its own: the language linked in, the shipped records copied.
class TGame {
 public:
  TGame(const fs::path& language, uint64_t seed, const std::string& name) {
    dir_ = fs::temp_directory_path() / ("glimmo_monkey_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    fs::create_directory_symlink(fs::absolute(language), dir_ / "data/english");
    for (const char* f : {"hiscores.dat", "bestword.dat"})
      fs::copy_file(fs::path(GLIMMO_SOURCE_DIR) / "data" / f, dir_ / "data" / f);
    fs::create_directory_symlink(fs::path(GLIMMO_GAME_DIR) / "wavs", dir_ / "wavs");
    fs::create_directory_symlink(fs::path(GLIMMO_GAME_DIR) / "music", dir_ / "music");
    previous_ = fs::current_path();
    fs::current_path(dir_);
    app_.Recording = true;
    app_.FixedSeed = seed;
    app_.SeedFromClock();
    form_ = std::make_unique<TForm1>(app_);
    app_.MainWindow = form_.get();
    app_.Guard([&] { form_->FormCreate(); });
    app_.Guard([&] { form_->FormActivate(); });
  }
  ~TGame() {
    app_.MainWindow = nullptr;
    form_.reset();
    fs::current_path(previous_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  TForm1& Form() { return *form_; }
  uint64_t Now() { return backend_.Ticks(); }

  // Runs one step (script lines relative to now) until it is over and every handler has returned; the
  // time the step really took (its own waits, or longer while nested handlers unwound) is returned.
  uint64_t Step(const std::string& text) {
    uint64_t before = backend_.Ticks();
    TScript s = ParseScript(text, "monkey step");
    for (auto& l : s.Lines) l.Time += before;
    backend_.SetTimeline(s.Lines, s.EndTime + before);
    backend_.OnScriptEnd = [&] { app_.Terminate(); };
    app_.Run();
    app_.Reset();
    return backend_.Ticks() - before;
  }
  std::vector<std::string> Log() { return LogJson(app_.TakeLog()); }

 private:
  fs::path dir_, previous_;
  THeadlessBackend backend_;
  THeadlessAudio audio_{backend_};
  TApplication app_{backend_, audio_};
  std::unique_ptr<TForm1> form_;
};

struct TStep {
  std::string Text;    // script lines of the step
  uint64_t Extra = 0;  // how much longer than its own waits the step ran (handlers unwinding)
};

uint64_t Length(const std::string& text) { return ParseScript(text, "monkey step").EndTime; }

// The hostile player: picks its next step from what the window shows.
class TPlayer {
 public:
  TPlayer(uint64_t seed, const TLexicon& lex) : rng_(seed), lex_(lex) {}

  TStep Next(TForm1& f) {
    int roll = Pick(100);
    TStep s;
    bool inGame = f.GameRunning || f.Paused;
    if (!inGame && roll < 40) s.Text = Click(kPlay);
    else if (inGame && roll < 45) s.Text = Word(f);
    else if (roll < 52) s.Text = Click(kPause);
    else if (roll < 56) s.Text = Click(kStop);
    else if (roll < 60) s.Text = Click(kPause) + Wait(Pick(300)) + Click(Pick(2) ? kStop : kPause);
    else if (roll < 64) s.Text = "rclick " + At(Pick(5), Pick(5)) + "\n";
    else if (roll < 70) s.Text = "click " + At(Pick(5), Pick(5)) + "\n";
    else if (roll < 73)
      s.Text = "dblclick " + At(Pick(5), Pick(5)) + "\n" + Wait(Pick(400)) + "dblclick " + At(Pick(5), Pick(5)) + "\n";
    else if (roll < 76) s.Text = Click(kSettings) + Wait(Pick(1500)) + Click(kOk);
    else if (roll < 79) s.Text = Click(Pick(2) ? kSpeaker : kNote);
    else if (roll < 83) s.Text = Click(Pick(2) ? kLess : kRight);
    else if (roll < 87)
      s.Text = "type " + std::string(1, char('A' + Pick(26))) + std::string(1, char('A' + Pick(26))) + "\n";
    else if (roll < 89) s.Text = Click(kNameBox) + "key " + (Pick(2) ? "enter" : "backspace") + "\n";
    else if (roll < 94)
      s.Text = "move " + std::to_string(kBoardLeft + Pick(320)) + " " + std::to_string(kBoardTop + Pick(320)) + "\n";
    else s.Text = Word(f);
    s.Text += Wait(Pick(3) == 0 ? 0 : Pick(2001));
    return s;
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  static std::string Click(TSpot s) { return "click " + At(s) + "\n"; }
  static std::string Wait(int ms) { return "wait " + std::to_string(ms) + "\n"; }

  // A real word traced on the board and submitted, sometimes with a second double click or a cancel
  // while its banner runs.
  std::string Word(TForm1& f) {
    std::vector<TPath> words = WordsOn(f.BoardShown, lex_);
    if (words.empty()) return "click " + At(Pick(5), Pick(5)) + "\n";
    const TPath& p = words[size_t(Pick(int(words.size())))];
    std::string s;
    for (auto [c, r] : p) s += "click " + At(c, r) + "\n" + Wait(Pick(2) ? 100 : Pick(600));
    s += "dblclick " + At(p.back().first, p.back().second) + "\n";
    switch (Pick(6)) {
      case 0: s += Wait(Pick(400)) + "dblclick " + At(p.back().first, p.back().second) + "\n"; break;
      case 1: s += Wait(Pick(400)) + "rclick " + At(Pick(5), Pick(5)) + "\n"; break;
      case 2: s += Wait(Pick(400)) + "click " + At(Pick(5), Pick(5)) + "\n"; break;
      default: break;
    }
    return s;
  }

  std::mt19937_64 rng_;
  const TLexicon& lex_;
};

struct TFailure {
  size_t Step = 0;
  std::vector<std::string> Faults;
};

// Runs steps on a fresh game; returns the first failing step, if any. Waits between steps that the
// original run took longer than asked (handlers unwinding) are kept by the step texts themselves.
bool Replay(const fs::path& language, uint64_t seed, std::vector<TStep>& steps, TFailure& failure) {
  TGame game(language, seed, "replay");
  TWatch watch;
  failure.Faults = CheckInvariants(game.Form(), watch, game.Log());
  if (!failure.Faults.empty()) return false;
  for (size_t i = 0; i < steps.size(); ++i) {
    int level = game.Form().OpponentLevel;
    steps[i].Extra = game.Step(steps[i].Text) - Length(steps[i].Text);
    if (game.Form().OpponentLevel != level) watch.LevelJustChanged = watch.LevelChanged = true;
    failure.Faults = CheckInvariants(game.Form(), watch, game.Log());
    if (!failure.Faults.empty()) {
      failure.Step = i;
      return false;
    }
  }
  return true;
}

// Drops steps while the run still fails: halves, then quarters, down to single steps.
std::vector<TStep> Shorten(const fs::path& language, uint64_t seed, std::vector<TStep> steps) {
  for (size_t chunk = std::max<size_t>(1, steps.size() / 2);; chunk = std::max<size_t>(1, chunk / 2)) {
    for (size_t at = 0; at < steps.size();) {
      std::vector<TStep> fewer = steps;
      fewer.erase(fewer.begin() + long(at), fewer.begin() + long(std::min(steps.size(), at + chunk)));
      TFailure f;
      if (!fewer.empty() && !Replay(language, seed, fewer, f)) {
        fewer.resize(f.Step + 1);
        steps = fewer;
      } else {
        at += chunk;
      }
    }
    if (chunk == 1) break;
  }
  return steps;
}

// The steps as one script for glimmo-script: start-up, then the steps in order, then a dump. Each step
// began when the one before had ended, which the runner reproduces by its virtual clock: a step's own
// waits are its length, and a step that took longer (nested handlers) pushed the next one on by the
// same amount in both runs.
std::string Script(const std::vector<TStep>& steps) {
  std::string s = "start\n";
  for (auto& st : steps) {
    s += st.Text;
    if (st.Extra > 0) s += "wait " + std::to_string(st.Extra) + "\n";
  }
  return s + "dump\n";
}

int Usage() {
  std::fprintf(stderr, "usage: glimmo-monkey [--games N] [--seed S] [--language FOLDER] [--quiet]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int games = 10;
  uint64_t seed = 1;
  bool quiet = false;
  fs::path language = fs::path(GLIMMO_GAME_DIR) / "data/english";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) std::exit(Usage());
      return argv[++i];
    };
    if (a == "--games") games = std::atoi(value().c_str());
    else if (a == "--seed") seed = std::strtoull(value().c_str(), nullptr, 10);
    else if (a == "--language") language = value();
    else if (a == "--quiet") quiet = true;
    else return Usage();
  }
  if (!fs::exists(language / "3.dic") &&
      fs::exists(fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/game/english/3.dic")) {
    std::fprintf(stderr, "glimmo-monkey: %s has no word lists yet; playing on the small test language\n",
                 language.c_str());
    language = fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/game/english";
  }
  if (!fs::exists(language / "3.dic")) {
    std::fprintf(stderr, "glimmo-monkey: %s: no word lists there (build the language first)\n", language.c_str());
    return 2;
  }
  language = fs::absolute(language);
  TLexicon lex;
  lex.Load(language);

  long steps = 0, words = 0, pauses = 0;
  for (int g = 0; g < games; ++g) {
    uint64_t gameSeed = seed + uint64_t(g);
    TPlayer player(gameSeed * 7919 + 17, lex);
    std::vector<TStep> played;
    TFailure failure;
    {
      TGame game(language, gameSeed, "run");
      TWatch watch;
      failure.Faults = CheckInvariants(game.Form(), watch, game.Log());
      bool started = false;
      // A whole game: until it has been played to its end (or stopped) after it began, within a bound.
      for (int n = 0; failure.Faults.empty() && n < 600; ++n) {
        TForm1& f = game.Form();
        if (started && !f.GameRunning && !f.Paused && n > 20) break;
        TStep st = player.Next(f);
        played.push_back(st);
        int level = f.OpponentLevel;
        played.back().Extra = game.Step(st.Text) - Length(st.Text);
        if (f.OpponentLevel != level) watch.LevelJustChanged = watch.LevelChanged = true;
        started = started || f.GameRunning || f.Paused;
        ++steps;
        auto log = game.Log();
        for (auto& e : log) {
          if (e.rfind("{\"message\":", 0) == 0 && e.find(" [") != std::string::npos) ++words;
          if (e == "{\"music\":\"pause\"}") ++pauses;
        }
        failure.Faults = CheckInvariants(f, watch, log);
        failure.Step = played.size() - 1;
      }
    }
    if (!failure.Faults.empty()) {
      std::fprintf(stderr, "glimmo-monkey: game %d (seed %llu) failed at step %zu:\n", g, (unsigned long long)gameSeed,
                   failure.Step + 1);
      for (auto& f : failure.Faults) std::fprintf(stderr, "  %s\n", f.c_str());
      played.resize(failure.Step + 1);
      std::vector<TStep> shortest = Shorten(language, gameSeed, played);
      TFailure again;
      Replay(language, gameSeed, shortest, again);
      std::fprintf(stderr, "shortest script (%zu steps), for glimmo-script --seed %llu:\n%s", shortest.size(),
                   (unsigned long long)gameSeed, Script(shortest).c_str());
      for (auto& f : again.Faults) std::fprintf(stderr, "  it fails with: %s\n", f.c_str());
      return 1;
    }
    if (!quiet)
      std::printf("game %d (seed %llu): %zu steps, invariants kept\n", g, (unsigned long long)gameSeed, played.size());
  }
  std::printf("glimmo-monkey: %d games, %ld steps, %ld accepted words, %ld pauses: no invariant broken\n", games, steps,
              words, pauses);
  return 0;
}

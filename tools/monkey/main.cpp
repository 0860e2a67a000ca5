// glimmo-monkey: plays whole games headless with fast, hostile input and checks the game's invariants
// after every step (and the clock at every tick). A failure prints the seed and the shortest script found
// that still fails, which --replay runs again step by step.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/form.h"
#include "app/program.h"
#include "invariants.h"
#include "platform/headless_backend.h"
#include "platform/textfile.h"
#include "rules/opponent.h"

namespace fs = std::filesystem;

namespace {

// Places on the window the monkey clicks: the centres of the game's named places.
struct TSpot {
  int X, Y;
};
constexpr TSpot Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
constexpr TSpot kPlay = Centre(kPlayButton), kStop = Centre(kStopButton), kPause = Centre(kPauseButton),
                kSettings = Centre(kSettingsButton), kSpeaker = Centre(kEffectsSwitch), kNote = Centre(kMusicSwitch),
                kLess = Centre(kLevelDownArrow), kRight = Centre(kLevelUpArrow), kNameBox = Centre(::kNameBox),
                kOk = Centre(Moved(kPanelOkButton, kBoardArea.Left, kBoardArea.Top));

std::string At(TSpot s) { return std::to_string(s.X) + " " + std::to_string(s.Y); }
std::string At(int c, int r) {
  return At(Centre(Bounds(kBoardLeft + kDieSize * c, kBoardTop + kDieSize * r, kDieSize, kDieSize)));
}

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

void Trace(const TBoard& b, const TLexicon& lex, TPath& path, std::string& word, bool used[kBoardSide][kBoardSide],
           std::vector<TPath>& found) {
  if (found.size() > 200) return;
  if (word.size() >= 3 && lex.Words.count(word)) found.push_back(path);
  if (word.size() >= 7 || !lex.Prefixes.count(word)) return;
  auto [c0, r0] = path.back();
  for (int dc = -1; dc <= 1; ++dc)
    for (int dr = -1; dr <= 1; ++dr) {
      int c = c0 + dc, r = r0 + dr;
      if ((dc == 0 && dr == 0) || !OnBoard(c, r) || used[c][r]) continue;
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
  for (int c = 0; c < kBoardSide; ++c)
    for (int r = 0; r < kBoardSide; ++r) {
      bool used[kBoardSide][kBoardSide] = {};
      used[c][r] = true;
      TPath path{{c, r}};
      std::string word(1, b.At(c, r));
      Trace(b, lex, path, word, used, found);
    }
  return found;
}

// The game's audio passed through, with its waited effects told to the watch: the clock may stand still
// while one plays.
class TWatchedAudio : public TAudio {
 public:
  explicit TWatchedAudio(TAudio& inner) : inner_(inner) {
    inner_.Report = [this](const std::string& m) { Report(m); };
  }
  TForm1* Form = nullptr;
  TWatch* Watch = nullptr;
  bool Init(int frequency) override { return inner_.Init(frequency); }
  void Free() override { inner_.Free(); }
  void SetVolume(int volume) override { inner_.SetVolume(volume); }
  void MusicFree() override { inner_.MusicFree(); }
  bool MusicLoad(const std::string& file) override { return inner_.MusicLoad(file); }
  void MusicSetPosition(int order) override { inner_.MusicSetPosition(order); }
  void MusicPlay() override { inner_.MusicPlay(); }
  void MusicPause() override { inner_.MusicPause(); }
  void MusicStop() override { inner_.MusicStop(); }
  void PlayWav(const std::string& file, bool wait) override {
    if (wait && Watch) WaitedSoundBegins(*Watch);
    inner_.PlayWav(file, wait);
    if (wait && Watch && Form) WaitedSoundEnds(*Form, *Watch);
  }

 private:
  TAudio& inner_;
};

// Every third game is practice, the levels taking turns in it too.
bool PracticeSeed(uint64_t seed) { return seed % 3 == 2; }

// One game in a folder of its own: the language linked in, the shipped records copied. The watch sees
// every tick of the clock and every waited sound. For a practice game the records are set as low as they
// go (a table of zeros, a best word ever of no points), so that any word would enter them if practice
// let it.
class TMonkeyGame {
 public:
  TMonkeyGame(const fs::path& language, uint64_t seed, const std::string& name) {
    dir_ = fs::temp_directory_path() / ("glimmo_monkey_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    fs::create_directory_symlink(fs::absolute(language), dir_ / "data/english");
    for (const char* f : {"hiscores.dat", "bestword.dat"})
      fs::copy_file(fs::path(GLIMMO_SOURCE_DIR) / "data" / f, dir_ / "data" / f);
    if (PracticeSeed(seed)) {
      std::string zeros;
      for (int i = 0; i < 10; ++i) zeros += "NONAME\r\n0\r\n";
      std::ofstream(dir_ / "data/hiscores.dat", std::ios::binary) << zeros;
    }
    fs::create_directory_symlink(fs::path(GLIMMO_GAME_DIR) / "wavs", dir_ / "wavs");
    fs::create_directory_symlink(fs::path(GLIMMO_GAME_DIR) / "music", dir_ / "music");
    previous_ = fs::current_path();
    fs::current_path(dir_);
    app_.Recording = true;
    app_.FixedSeed = seed;
    app_.SeedFromClock();
    form_ = std::make_unique<TForm1>(app_);
    app_.MainWindow = form_.get();
    audio_.Form = form_.get();
    audio_.Watch = &watch_;
    auto tick = form_->Timer1->OnTimer;
    form_->Timer1->OnTimer = [this, tick] {
      ClockTicked(*form_, watch_);
      const uint64_t began = form_->App.Now();
      tick();
      ClockTickReturned(*form_, watch_, began);
    };
    app_.Guard([&] { form_->FormCreate(); });
    app_.Guard([&] { form_->FormActivate(); });
    if (PracticeSeed(seed)) form_->BestWordEverScore = 0;
  }
  ~TMonkeyGame() {
    app_.MainWindow = nullptr;
    form_.reset();
    fs::current_path(previous_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  TForm1& Form() { return *form_; }
  TWatch& Watch() { return watch_; }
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
  // The step, then the invariants; a change of level in the step is told to the watch first.
  std::vector<std::string> StepAndCheck(const std::string& text, uint64_t& extra) {
    TForm1& f = *form_;
    const int level = f.OpponentLevel;
    const bool inGame = f.GameRunning || f.Paused;
    extra = Step(text) - ParseScript(text, "monkey step").EndTime;
    if (f.OpponentLevel != level) {
      watch_.LevelJustChanged = true;
      // Between games a change empties both lists and keeps the scores; a paused game keeps the player's
      // list and starts the opponent afresh, so its counts still follow the lists.
      if (!inGame || !(f.GameRunning || f.Paused)) watch_.LevelChanged = true;
    }
    auto log = Log();
    for (auto& e : log) {
      if (e.rfind("{\"message\":", 0) == 0 && e.find(" [") != std::string::npos) ++Words;
      if (e == "{\"music\":\"pause\"}") ++Pauses;
      if (e == "{\"banner\":\"     TIME OUT\"}") ++TimeOuts;
    }
    return CheckInvariants(f, watch_, log);
  }
  long Words = 0, Pauses = 0, TimeOuts = 0;  // accepted words, pauses and time-outs the steps showed
  std::vector<std::string> Check() { return CheckInvariants(*form_, watch_, Log()); }
  std::vector<std::string> Log() { return LogJson(app_.TakeLog()); }

 private:
  fs::path dir_, previous_;
  TWatch watch_;
  THeadlessBackend backend_;
  THeadlessAudio headlessAudio_{backend_};
  TWatchedAudio audio_{headlessAudio_};
  TApplication app_{backend_, audio_};
  std::unique_ptr<TForm1> form_;
};

struct TStep {
  std::string Text;    // script lines of the step
  uint64_t Extra = 0;  // how much longer than its own waits the step ran (handlers unwinding)
};

// The hostile player: picks its next step from what the window shows. Its timed steps land 0-50 ms into
// a banner, a waited sound or the time-out, where handlers nest.
class TPlayer {
 public:
  TPlayer(uint64_t seed, const TLexicon& lex, bool mayStop, bool practice = false)
      : rng_(seed), lex_(lex), mayStop_(mayStop || practice), practice_(practice) {}

  // A step towards the opponent of the given level: one click on an arrow.
  std::string TowardsLevel(TForm1& f, int level) {
    // Past the double-click time: a second click so soon on the same arrow would be a double click.
    return Click(level > f.OpponentLevel ? kRight : kLess) + Wait(600 + Pick(300));
  }

  TStep InGame(TForm1& f, uint64_t now) {
    int roll = Pick(100);
    TStep s;
    if (f.Paused) {
      if (roll < 45) s.Text = Click(kPause);
      else if (roll < 60) s.Text = Click(Pick(2) ? kLess : kRight);
      else if (roll < 65 && mayStop_) s.Text = Click(kStop) + Wait(Pick(51)) + Hostile();
      else if (roll < 75) s.Text = "click " + At(Pick(5), Pick(5)) + "\n";
      else if (roll < 80) s.Text = "type " + Letters(2) + "\n";
      else s.Text = Hostile();
      s.Text += Wait(Pick(3) == 0 ? 0 : Pick(1501));
      return s;
    }
    // Practice has no time-out: it asks for hints, and ends by Stop now and then.
    if (practice_ && Pick(100) < 25) {
      s.Text = Pick(2) ? "key f7\n" : Click(SpotOf(f.HintLink));
      if (Pick(3) == 0) s.Text += Wait(Pick(400)) + Hostile();
    } else if (practice_ && Pick(100) < 3) {
      s.Text = Click(kStop) + Wait(Pick(51)) + Hostile();
    } else if (roll < 15) s.Text = Word(f);
    else if (roll < 30) s.Text = TypedWord(f);
    else if (roll < 36) s.Text = Click(kPause);
    else if (roll < 38 && mayStop_) s.Text = Click(kStop) + Wait(Pick(51)) + Hostile();
    else if (roll < 42) s.Text = Click(kPause) + Wait(Pick(600)) + Click(mayStop_ && Pick(2) ? kStop : kPause);
    else if (roll < 45)
      s.Text = "rclick " + At(Pick(5), Pick(5)) + "\n" + Wait(Pick(51)) + "click " + At(Pick(5), Pick(5)) + "\n";
    else if (roll < 50) s.Text = "click " + At(Pick(5), Pick(5)) + "\n";
    else if (roll < 52)
      s.Text = "dblclick " + At(Pick(5), Pick(5)) + "\n" + Wait(Pick(400)) + "dblclick " + At(Pick(5), Pick(5)) + "\n";
    else if (roll < 60) s.Text = AtClockMoment(f, now);
    else if (roll < 63) s.Text = Click(Pick(2) ? kSpeaker : kNote);
    else if (roll < 66) s.Text = Click(Pick(2) ? kLess : kRight);
    else if (roll < 70) s.Text = "type " + Letters(2) + "\n";
    else if (roll < 71)
      s.Text = std::string("type ") + (Pick(4) ? "QUARL" : "WOFT") + "\n" + Wait(Pick(400)) + Hostile();
    else if (roll < 73) s.Text = Click(kNameBox) + "key " + (Pick(2) ? "enter" : "backspace") + "\n";
    else if (roll < 78)
      s.Text = "move " + std::to_string(kBoardLeft + Pick(kBoardSize)) + " " +
               std::to_string(kBoardTop + Pick(kBoardSize)) + "\n";
    else if (roll < 84) s.Text = Wait(3000 + Pick(9000));
    else if (roll < 86) s.Text = GameKey();
    else if (roll < 93) s.Text = TypedWord(f);
    else s.Text = Word(f);
    s.Text += Wait(Pick(3) == 0 ? 0 : Pick(2001));
    return s;
  }

  // After a game: what a player does while the results show, without starting another.
  TStep AfterGame() {
    TStep s;
    // The keys of the controls between games too, all but Play and Quit; one change of level a step at
    // most, so the run sees each.
    static const char* const kKeys[] = {"left", "right", "f1", "f3", "f4", "f5", "f6", "escape"};
    switch (Pick(6)) {
      case 0: s.Text = Click(Pick(2) ? kLess : kRight); break;
      case 1: s.Text = Click(kSettings) + Wait(Pick(1500)) + Click(kOk); break;
      case 2: s.Text = "type " + Letters(2) + "\n"; break;
      case 3: s.Text = "key " + std::string(kKeys[Pick(8)]) + "\n"; break;
      case 4: s.Text = "key f4\nkey down\nkey down\nkey space\n" + Wait(Pick(1500)) + "key f4\n"; break;
      default: break;
    }
    s.Text += Wait(Pick(2001));
    return s;
  }

  // Marks a step that types a word and sends it with Enter, so the run can count the words typed.
  static constexpr const char* kTypedMark = "# typed word\n";

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  static std::string Click(TSpot s) { return "click " + At(s) + "\n"; }
  static TSpot SpotOf(const TControl* c) { return {c->Left + c->Width / 2, c->Top + c->Height / 2}; }
  static std::string Wait(int ms) { return "wait " + std::to_string(ms) + "\n"; }
  std::string Letters(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char('A' + Pick(26));
    return s;
  }

  // A click that lands inside whatever is running: the buttons, the arrows, the board, the name box.
  std::string Hostile() {
    switch (Pick(9)) {
      case 0: return Click(kPlay);
      case 1: return Click(kPause);
      case 2: return mayStop_ ? Click(kStop) : Click(kPause);
      case 3: return Click(Pick(2) ? kLess : kRight);
      case 4: return Click(kNameBox) + "key enter\n";
      case 5: return "rclick " + At(Pick(5), Pick(5)) + "\n";
      case 6: return "dblclick " + At(Pick(5), Pick(5)) + "\n";
      case 7: return Click(kSettings);
      default: return "click " + At(Pick(5), Pick(5)) + "\n";
    }
  }

  // Waits until 0-50 ms after the next tick that shows a clock banner or times out, then a hostile click;
  // a tick far off is waited for only now and then.
  std::string AtClockMoment(TForm1& f, uint64_t now) {
    const uint64_t due = f.Timer1->Due() > now ? f.Timer1->Due() - now : 0;
    for (int target : {120, 60, 30, 15, 0}) {
      const int k = f.Game.SecondsLeft - 1 - target;  // the tick after next k ticks sets Game.SecondsLeft to target
      if (k < 0) continue;
      if (k > 12 && (target != 0 || Pick(4) != 0)) continue;
      return Wait(int(due + 1000 * uint64_t(k)) + Pick(51)) + Hostile();
    }
    return Wait(Pick(1000));
  }

  // A real word traced on the board and submitted, sometimes with a hostile click 0-50 ms into its banner
  // or a second double click or a cancel while its banner runs.
  std::string Word(TForm1& f) {
    std::vector<TPath> words = WordsOn(f.BoardShown, lex_);
    if (words.empty()) return "click " + At(Pick(5), Pick(5)) + "\n";
    const TPath& p = words[size_t(Pick(int(words.size())))];
    std::string s;
    for (auto [c, r] : p) s += "click " + At(c, r) + "\n" + Wait(Pick(2) ? 100 : Pick(600));
    s += "dblclick " + At(p.back().first, p.back().second) + "\n";
    switch (Pick(8)) {
      case 0: s += Wait(Pick(400)) + "dblclick " + At(p.back().first, p.back().second) + "\n"; break;
      case 1: s += Wait(Pick(400)) + "rclick " + At(Pick(5), Pick(5)) + "\n"; break;
      case 2: s += Wait(Pick(400)) + "click " + At(Pick(5), Pick(5)) + "\n"; break;
      case 3:
      case 4: s += Wait(Pick(51)) + Hostile(); break;
      default: break;
    }
    return s;
  }

  // A real word typed onto the board and sent with Enter: at once or a letter at a time, after clicking its
  // first die, with a letter taken back and typed again, or cancelled with Escape, or with the next word
  // typed into its banner; now and then with a letter no path takes, or a hostile click in its banner.
  std::string TypedWord(TForm1& f) {
    std::vector<TPath> words = WordsOn(f.BoardShown, lex_);
    if (words.empty()) return "type " + Letters(3) + "\nkey enter\n";
    const TPath& p = words[size_t(Pick(int(words.size())))];
    std::string word;
    for (auto [c, r] : p) word += f.BoardShown.At(c, r);
    std::string s = kTypedMark;
    switch (Pick(7)) {
      case 6: {
        // The next word typed straight after, into the first one's banners.
        const TPath& q = words[size_t(Pick(int(words.size())))];
        std::string next;
        for (auto [c, r] : q) next += f.BoardShown.At(c, r);
        s += "type " + word + "\nkey enter\n" + Wait(Pick(80)) + "type " + next + "\n";
        break;
      }
      case 0:
        for (char ch : word) s += "type " + std::string(1, char(std::tolower(ch))) + "\n" + Wait(Pick(250));
        break;
      case 1: s += "click " + At(p[0].first, p[0].second) + "\n" + Wait(100) + "type " + word.substr(1) + "\n"; break;
      case 2: s += "type " + word + "\nkey backspace\ntype " + word.substr(word.size() - 1) + "\n"; break;
      case 3: s += "type " + word + "\n" + Wait(Pick(300)) + "key escape\n"; return s;
      case 4: s += "type " + word + "Q\n"; break;  // the Q is refused, unless a path takes it
      default: s += "type " + word + "\n"; break;
    }
    s += Wait(Pick(300)) + "key enter\n";
    if (Pick(4) == 0) s += Wait(Pick(51)) + Hostile();
    return s;
  }

  // A key of the controls during a game: Space pauses (and resumes), the switches, the help, Stop.
  std::string GameKey() {
    switch (Pick(6)) {
      case 0: return "key space\n" + Wait(Pick(800)) + "key space\n";
      case 1: return "key f5\n";
      case 2: return "key f6\n";
      case 3: return "key f1\n" + Wait(Pick(800)) + "key f1\n";
      case 4: return mayStop_ ? "key ctrl+end\n" + Wait(Pick(51)) + Hostile() : "key escape\n";
      default: return "key backspace\n";
    }
  }

  std::mt19937_64 rng_;
  const TLexicon& lex_;
  bool mayStop_, practice_;
};

struct TFailure {
  size_t Step = 0;
  std::vector<std::string> Faults;
};

// Runs steps on a fresh game; returns false at the first failing step. Each step is run as the original
// run ran it, and the waits a step took beyond its own (handlers unwinding) are in the step texts.
bool Replay(const fs::path& language, uint64_t seed, std::vector<TStep>& steps, TFailure& failure) {
  TMonkeyGame game(language, seed, "replay");
  failure.Faults = game.Check();
  if (!failure.Faults.empty()) return false;
  for (size_t i = 0; i < steps.size(); ++i) {
    failure.Faults = game.StepAndCheck(steps[i].Text, steps[i].Extra);
    if (!failure.Faults.empty()) {
      failure.Step = i;
      return false;
    }
  }
  return true;
}

// Drops steps while the run still fails: halves, then quarters, down to single steps. A signal to end, or
// a replay that cannot even be set up (its folder), stops it with the shortest found so far, and `stopped`
// says why.
std::vector<TStep> Shorten(const fs::path& language, uint64_t seed, std::vector<TStep> steps, std::string& stopped) {
  for (size_t chunk = std::max<size_t>(1, steps.size() / 2);; chunk = std::max<size_t>(1, chunk / 2)) {
    for (size_t at = 0; at < steps.size();) {
      if (EndSignal()) {
        stopped = std::string("ended by ") + SignalName(EndSignal());
        return steps;
      }
      std::vector<TStep> fewer = steps;
      fewer.erase(fewer.begin() + long(at), fewer.begin() + long(std::min(steps.size(), at + chunk)));
      TFailure f;
      bool fails = false;
      try {
        fails = !fewer.empty() && !Replay(language, seed, fewer, f);
      } catch (const std::exception& e) {
        stopped = e.what();
        return steps;
      }
      if (fails) {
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

// The steps as one script, each after a "# step" line: --replay runs it step by step as the monkey did,
// and glimmo-script, which skips the comments, runs it as one.
const std::string kStepMark = "# step";
std::string Script(const std::vector<TStep>& steps) {
  std::string s;
  for (size_t i = 0; i < steps.size(); ++i) s += kStepMark + " " + std::to_string(i + 1) + "\n" + steps[i].Text;
  return s;
}
std::vector<TStep> StepsOf(const std::string& script) {
  std::vector<TStep> steps;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(kStepMark, 0) == 0) steps.emplace_back();
    else if (!steps.empty()) steps.back().Text += line + "\n";
  }
  return steps;
}

const char* const kHelp = R"(usage: glimmo-monkey [--games N] [--seed S] [--language FOLDER] [--quiet]
       glimmo-monkey --replay SCRIPT --seed S [--language FOLDER]

Plays N whole games headless (virtual time) with fast, hostile input: real words traced on the board by
clicks and typed from the keyboard (letters, Backspace, Escape, Enter, clicks and keys mixed), clicks 0-50 ms
into banners, waited sounds and the time-out, pauses, level arrows, typed commands, the keys of the controls. The opponent's
search runs across steps as in the game; the levels 0-5 take turns, and most games run to the time-out. Every third
game is practice (no countdown), with hints asked for by F7 and by their link, and ended by Stop.
After every step it checks that:
  - no word is twice in a list or in both lists; scores and counts follow the lists, and the counters
    show them (a change of level between games empties the lists and keeps the scores);
  - a paused game is dark, its clock and music stopped; between games the clock, music and portrait stop;
  - a running game's clock ticks within 1.1 s of its last tick or its start, unless a waited sound played;
  - every banner has its timer, and none stays up more than 3 s between games;
  - every word announced (its message line, "WORD ACCEPTED", "BEST WORD") is counted in the player's list;
  - the word being built lies on its dice: those shown picked, touching in order, none twice, spelling it;
  - the results name the opponent the game was played against;
  - the buttons match the phase: during a game, between games (with or without the settings panel), and
    while the game ends (time-out or Stop);
  - practice's clock never counts down, no warning, beat, bonus, command, time-out or best word comes, its
    hint link shows, and the high scores and the best word ever (and their files) stay as they were.
A run in which no word was accepted fails, and so does one of three games or more in which no typed word was. On a failure it prints the seed and the shortest list of steps
that still fails; --replay runs such a script again, step by step, and exits 1 if an invariant breaks.
)";

int Usage() {
  std::fprintf(stderr, "%s", kHelp);
  return 2;
}

fs::path FindLanguage(fs::path language) {
  if (!fs::exists(language / "3.dic") &&
      fs::exists(fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/game/english/3.dic")) {
    std::fprintf(stderr, "glimmo-monkey: %s has no word lists yet; playing on the small test language\n",
                 language.c_str());
    language = fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/game/english";
  }
  return language;
}

}  // namespace

int main(int argc, char** argv) {
  CatchEndSignals();
  int games = 10;
  uint64_t seed = 1;
  bool quiet = false;
  std::string replay;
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
    else if (a == "--replay") replay = value();
    else if (a == "--quiet") quiet = true;
    else if (a == "--help" || a == "-h") {
      std::printf("%s", kHelp);
      return 0;
    } else return Usage();
  }
  language = FindLanguage(language);
  if (!fs::exists(language / "3.dic")) {
    std::fprintf(stderr, "glimmo-monkey: %s: no word lists there (build the language first)\n", language.c_str());
    return 2;
  }
  language = fs::absolute(language);

  if (!replay.empty()) {
    std::ifstream in(replay, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "glimmo-monkey: %s: cannot be read\n", replay.c_str());
      return 2;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<TStep> steps = StepsOf(text);
    if (steps.empty()) {
      std::fprintf(stderr, "glimmo-monkey: %s: no \"%s\" lines, so no steps to run\n", replay.c_str(),
                   kStepMark.c_str());
      return 2;
    }
    TFailure failure;
    bool kept = false;
    try {
      kept = Replay(language, seed, steps, failure);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "glimmo-monkey: %s cannot be run: %s\n", replay.c_str(), e.what());
      return 2;
    }
    if (kept) {
      std::printf("glimmo-monkey: %s: %zu steps, no invariant broken\n", replay.c_str(), steps.size());
      return 0;
    }
    std::printf("glimmo-monkey: %s fails at step %zu:\n", replay.c_str(), failure.Step + 1);
    for (auto& f : failure.Faults) std::printf("  %s\n", f.c_str());
    return 1;
  }

  TLexicon lex;
  lex.Load(language);

  long steps = 0, words = 0, typedWords = 0, cpuWords = 0, pauses = 0, timeOuts = 0, practiceGames = 0, hints = 0;
  int gamesPlayed = 0;
  std::array<int, kLevelCount> levels{};
  // What the run got through, however it ends: on a failure and a signal to end too.
  auto totals = [&] {
    std::printf(
        "glimmo-monkey: %d games (%ld to the time-out), %ld steps, %ld words accepted (%ld of them typed), %ld taken "
        "by the opponent, %ld pauses, %ld practice games with %ld hints; levels 0-5:",
        gamesPlayed, timeOuts, steps, words, typedWords, cpuWords, pauses, practiceGames, hints);
    for (int n : levels) std::printf(" %d", n);
    std::fflush(stdout);
  };
  auto ended = [&] {
    totals();
    std::printf("\nglimmo-monkey: ended by %s\n", SignalName(EndSignal()));
    return 128 + EndSignal();
  };
  for (int g = 0; g < games; ++g) {
    if (EndSignal()) return ended();
    uint64_t gameSeed = seed + uint64_t(g);
    const int level = int(gameSeed % kLevelCount);  // every level in turn
    const bool practice = PracticeSeed(gameSeed);
    TPlayer player(gameSeed * 7919 + 17, lex, gameSeed % 3 == 0, practice);
    std::vector<TStep> played;
    TFailure failure;
    try {
      TMonkeyGame game(language, gameSeed, "run");
      TForm1& f = game.Form();
      failure.Faults = game.Check();
      auto step = [&](TStep st) {
        played.push_back(st);
        const long before = game.Words;
        failure.Faults = game.StepAndCheck(st.Text, played.back().Extra);
        if (st.Text.rfind(TPlayer::kTypedMark, 0) == 0 && game.Words > before) ++typedWords;
        failure.Step = played.size() - 1;
        ++steps;
      };
      for (int n = 0; failure.Faults.empty() && !EndSignal() && f.OpponentLevel != level && n < kLevelCount; ++n)
        step({player.TowardsLevel(f, level)});
      if (failure.Faults.empty() && !EndSignal() && practice) {
        const TControl* l = f.PracticeLink;
        step({"click " + std::to_string(l->Left + l->Width / 2) + " " + std::to_string(l->Top + l->Height / 2) +
              "\nwait 700\n"});
      }
      if (failure.Faults.empty() && !EndSignal()) step({"click " + At(kPlay) + "\nwait 2500\n"});
      if (failure.Faults.empty() && !EndSignal() && practice && !f.Game.Practice())
        failure.Faults.push_back("the PRACTICE link did not make the game practice");
      practiceGames += practice;
      ++levels[size_t(f.OpponentLevel)];
      // The game, to its time-out or Stop, within a bound; then a few steps while its results show.
      const uint64_t serial = f.GameSerial();
      int cpuTook = 0;
      for (int n = 0; failure.Faults.empty() && !EndSignal() && n < 1500 && f.GameSerial() == serial &&
                      (f.GameRunning || f.Paused);
           ++n) {
        step(player.InGame(f, game.Now()));
        cpuTook = std::max(cpuTook, f.Game.CpuWordCount);
      }
      for (int n = 0; failure.Faults.empty() && !EndSignal() && n < 3 && !f.GameRunning && !f.Paused; ++n)
        step(player.AfterGame());
      cpuWords += cpuTook;
      words += game.Words;
      hints += game.Watch().Hints;
      pauses += game.Pauses;
      timeOuts += game.TimeOuts;
      ++gamesPlayed;
    } catch (const std::exception& e) {
      totals();
      std::printf("\n");
      std::fprintf(stderr, "glimmo-monkey: game %d (seed %llu) cannot be played: %s\n", g, (unsigned long long)gameSeed,
                   e.what());
      return 2;
    }
    if (!failure.Faults.empty()) {
      totals();
      std::printf("\n");
      std::fflush(stdout);
      std::fprintf(stderr, "glimmo-monkey: game %d (seed %llu) failed at step %zu:\n", g, (unsigned long long)gameSeed,
                   failure.Step + 1);
      for (auto& f : failure.Faults) std::fprintf(stderr, "  %s\n", f.c_str());
      played.resize(failure.Step + 1);
      std::string stopped;
      std::vector<TStep> shortest = Shorten(language, gameSeed, played, stopped);
      const std::string script = Script(shortest);
      std::fprintf(stderr, "%s script (%zu steps), for glimmo-monkey --replay FILE --seed %llu:\n%s",
                   stopped.empty() ? "shortest" : "shortest so far", shortest.size(), (unsigned long long)gameSeed,
                   script.c_str());
      if (!stopped.empty()) {
        std::fprintf(stderr, "  (shortening stopped: %s)\n", stopped.c_str());
        return EndSignal() ? 128 + EndSignal() : 1;
      }
      // What is printed is checked as printed: parsed back and run again.
      std::vector<TStep> again = StepsOf(script);
      TFailure check;
      try {
        if (!Replay(language, gameSeed, again, check))
          for (auto& f : check.Faults) std::fprintf(stderr, "  it fails with: %s\n", f.c_str());
        else
          std::fprintf(stderr,
                       "  (run again as printed, it did NOT fail: the failure depends on more than these steps)\n");
      } catch (const std::exception& e) {
        std::fprintf(stderr, "  (it could not be run again: %s)\n", e.what());
      }
      return 1;
    }
    if (!quiet) {
      std::printf("game %d (seed %llu, level %d): %zu steps, invariants kept\n", g, (unsigned long long)gameSeed, level,
                  played.size());
      std::fflush(stdout);  // progress shows as it comes, into a pipe or a file too
    }
  }
  if (EndSignal()) return ended();
  totals();
  if (words == 0) {
    std::printf("\nglimmo-monkey: no word was accepted in the whole run, so it tested nothing of the game's scoring\n");
    return 1;
  }
  if (practiceGames >= 2 && hints == 0) {
    std::printf("\nglimmo-monkey: no hint was given in the practice games, so it tested nothing of the hints\n");
    return 1;
  }
  if (typedWords == 0 && games >= 3) {
    std::printf("\nglimmo-monkey: no typed word was accepted in the whole run, so it tested nothing of typing\n");
    return 1;
  }
  std::printf(": no invariant broken\n");
  return 0;
}

// glimmo-strength: how strong each opponent is. Plays whole games of the real program on the headless
// backend in virtual time, the player idle, over seeded boards, and prints per level what the opponent
// took: words and score (mean, 10th and 90th percentile), its share of the board's words of its lengths,
// and the rhythm of its words in game time: the share it took in the first 10 s, its median arrival, its
// longest silence while the board still held words it would take, and when its first word came.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/form.h"
#include "app/program.h"
#include "platform/headless_backend.h"
#include "rules/opponent.h"

#ifndef GLIMMO_GAME_DIR
#define GLIMMO_GAME_DIR "."
#endif

namespace {
int Usage() {
  std::fprintf(stderr, "usage: glimmo-strength [--dir FOLDER] [--lang LANGUAGE] [--level 1..5] [--boards N]\n");
  return 2;
}

struct TOpponentGame {
  int Words = 0, Score = 0, BoardWords = 0;
  int Words36 = 0, BoardWords36 = 0;  // of three to six letters, which every level but the weakest tries
  // Seconds of game time from the clock's start.
  double FirstTenShare = 0, MedianAt = 0, LongestSilence = 0, FirstAt = 0;
};

// The rhythm of one game's words: `came` holds each word's arrival in seconds, in order, over a game of
// `length` seconds on a board holding `boardWords` words the opponent could take. Silence counts only while
// some of those words were still to be taken (the player being idle, each arrival is one of them).
void Rhythm(TOpponentGame& g, const std::vector<double>& came, double length, int boardWords) {
  const size_t n = came.size();
  g.FirstTenShare =
      n ? double(std::count_if(came.begin(), came.end(), [](double t) { return t < 10; })) / double(n) : 0;
  g.MedianAt = n ? came[(n - 1) / 2] : length;
  g.FirstAt = n ? came[0] : length;
  double from = 0;
  for (size_t k = 0; k <= n; ++k) {
    const double to = k < n ? came[k] : length;
    if (int(k) < boardWords) g.LongestSilence = std::max(g.LongestSilence, to - from);
    from = to;
  }
}

// Every word of the board the opponent of this level could take: the search over every row, no skip.
std::set<std::string> BoardWords(TForm1& f) {
  std::set<std::string> found;
  TScanList pairs(f.PairStarts, f.PairStarts.size());
  TCpuSearchCore core(f.BoardShown, f.CpuMinLength, f.CpuMaxLength, pairs);
  TScanList words;
  for (;;) {
    auto e = core.Next(true, true);
    if (e == TCpuSearchCore::TEvent::PassDone) break;
    if (e == TCpuSearchCore::TEvent::LoadWords) {
      f.LoadLengthWords(core.Length());
      words = TScanList(f.LengthWords, f.LengthWords.size());
    }
    if (e == TCpuSearchCore::TEvent::Row && core.Row().Candidate && words.Contains(core.Row().Word))
      found.insert(core.Row().Word);
  }
  return found;
}

int UpToSix(const std::vector<std::string>& words) {
  int n = 0;
  for (auto& w : words) n += w.size() <= 6;
  return n;
}

TOpponentGame Play(int level, uint64_t seed) {
  THeadlessBackend backend;
  THeadlessAudio audio(backend);
  TApplication app(backend, audio);
  app.FixedSeed = seed;
  app.SeedFromClock();

  // Start-up, the arrows up to the level (start-up chose 1), Play, and the whole game.
  std::string text = "start\nwait 5000\n";
  for (int l = 1; l < level; ++l) text += "click 128 376\nwait 700\n";
  text += "click 184 424\nwait 190000\n";
  TScript script = ParseScript(text, "strength");
  backend.SetNow(script.Lines[0].Time);
  backend.SetTimeline(std::vector<TScriptLine>(script.Lines.begin() + 1, script.Lines.end()), script.EndTime);
  backend.OnScriptEnd = [&] { app.Terminate(); };

  TOpponentGame g;
  uint64_t playFrom = 0, playTo = 0;
  std::vector<double> came;  // seconds of game time at which each word was taken
  RunProgram(
      app,
      [&](TForm1& f) {
        TTimer& probe = app.AddTimer("strength probe", 100);
        probe.OnTimer = [&] {
          // Game time runs from the clock's start, after the roll of the dice; nobody pauses here.
          if (!f.Timer1->Enabled()) {
            if (playFrom && !playTo) playTo = backend.Ticks();
            return;
          }
          if (!playFrom) playFrom = backend.Ticks();
          while (int(came.size()) < f.Game.CpuWordCount) came.push_back(double(backend.Ticks() - playFrom) / 1000.0);
        };
        probe.SetEnabled(true);
      },
      [&](TForm1& f) {
        if (f.OpponentLevel != level) {
          std::fprintf(stderr, "glimmo-strength: the game did not reach level %d\n", level);
          std::exit(1);
        }
        if (!playFrom) {
          // Start-up refused a file (its error is above): there was no game to measure.
          std::fprintf(stderr, "glimmo-strength: the game did not start\n");
          std::exit(1);
        }
        g.Words = int(f.Game.CpuWords.size());
        g.Score = f.Game.CpuScore;
        std::set<std::string> board = BoardWords(f);
        g.BoardWords = int(board.size());
        std::vector<std::string> taken;
        for (const TFoundWord& w : f.Game.CpuWords) taken.push_back(w.Word);
        g.Words36 = UpToSix(taken);
        g.BoardWords36 = UpToSix({board.begin(), board.end()});
        Rhythm(g, came, double((playTo ? playTo : backend.Ticks()) - playFrom) / 1000.0, g.BoardWords);
      });
  return g;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[size_t(p * double(v.size() - 1) + 0.5)];
}
double Mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / double(v.size());
}
}  // namespace

int main(int argc, char** argv) {
  std::string dir = GLIMMO_GAME_DIR, lang;
  int only = 0, boards = 200;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    std::string v = argv[++i];
    if (a == "--dir") dir = v;
    else if (a == "--lang") lang = v;
    else if (a == "--level") only = std::atoi(v.c_str());
    else if (a == "--boards") boards = std::atoi(v.c_str());
    else return Usage();
  }
  if (only < 0 || only > 5 || boards < 1) return Usage();
  std::error_code ec;
  std::filesystem::current_path(dir, ec);
  if (ec) {
    std::fprintf(stderr, "glimmo-strength: %s: cannot enter the game folder (%s)\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  if (!lang.empty()) {
    // The game takes its language from its settings file only: play in a copy of the folder that names it.
    auto scratch = std::filesystem::temp_directory_path() / ("glimmo-strength-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch / "data");
    for (auto& e : std::filesystem::directory_iterator("data"))
      if (!e.is_directory() || e.path().filename() == lang)
        std::filesystem::copy(e.path(), scratch / "data" / e.path().filename(),
                              std::filesystem::copy_options::recursive);
    std::filesystem::copy("wavs", scratch / "wavs", std::filesystem::copy_options::recursive, ec);
    std::FILE* ini = std::fopen((scratch / "data/glimmo.ini").c_str(), "wb");
    if (!ini) return std::fprintf(stderr, "glimmo-strength: cannot write the scratch settings\n"), 1;
    std::fprintf(ini, "window\r\n%s\r\n0\r\n0\r\nNONAME\r\nno\r\nno\r\n", lang.c_str());
    std::fclose(ini);
    std::filesystem::current_path(scratch);
  }

  std::printf(
      "level  words mean  p10  p90   score mean   p10   p90   share of board  of its 3-6   first 10 s  median at (s)"
      "  longest silence (s)  first word (s)  board words median\n");
  for (int level = 1; level <= 5; ++level) {
    if (only && level != only) continue;
    std::vector<double> words, scores, shares, shares36, firstTen, medians, silences, firsts, boardWords;
    for (int b = 1; b <= boards; ++b) {
      TOpponentGame g = Play(level, uint64_t(b));
      words.push_back(g.Words);
      scores.push_back(g.Score);
      shares.push_back(g.BoardWords ? double(g.Words) / g.BoardWords : 1.0);
      shares36.push_back(g.BoardWords36 ? double(g.Words36) / g.BoardWords36 : 1.0);
      firstTen.push_back(g.FirstTenShare);
      medians.push_back(g.MedianAt);
      silences.push_back(g.LongestSilence);
      firsts.push_back(g.FirstAt);
      boardWords.push_back(g.BoardWords);
    }
    // The rhythm columns are medians over the boards, but for the share of the first ten seconds.
    std::printf(
        "%5d  %10.1f %4.0f %4.0f  %11.1f %5.0f %5.0f  %14.1f%%  %9.1f%%  %10.1f%%  %13.1f  %19.1f  %14.1f  %18.0f\n",
        level, Mean(words), Percentile(words, 0.1), Percentile(words, 0.9), Mean(scores), Percentile(scores, 0.1),
        Percentile(scores, 0.9), 100 * Mean(shares), 100 * Mean(shares36), 100 * Mean(firstTen),
        Percentile(medians, 0.5), Percentile(silences, 0.5), Percentile(firsts, 0.5), Percentile(boardWords, 0.5));
    std::fflush(stdout);
  }
  return 0;
}

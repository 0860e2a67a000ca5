#pragma once
// A whole game on the headless backend, in a game folder of its own, driven in virtual time.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>  // getpid
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/form.h"
#include "file_bytes.h"
#include "platform/headless_backend.h"
#include "rules/scoring.h"

namespace fs = std::filesystem;

// A word the player or the opponent found, as a case sets it up: the game holds it and the side's list
// shows it; scores and counts are left to the case.
inline void GivePlayer(TForm1& f, const std::string& word) {
  f.Game.PlayerWords.push_back({word, ScoreOf(word)});
  f.ListBox1->Add(word);
}
inline void GiveCpu(TForm1& f, const std::string& word) {
  f.Game.CpuWords.push_back({word, ScoreOf(word)});
  f.ListBox2->Add(word);
}

inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\r\n";
  return s;
}

class GameRig {
 public:
  // A fresh game folder: the small english fixture, the shipped records, the built effects; no music
  // unless asked for.
  explicit GameRig(uint64_t seed = 1, bool withMusic = false) {
    static int counter = 0;
    dir =
        fs::path(testing::TempDir()) / ("glimmo_game_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    RemoveFolder(dir);
    fs::create_directories(dir / "data");
    fs::copy(fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/game/english", dir / "data/english",
             fs::copy_options::recursive);
    fs::copy_file(fs::path(GLIMMO_SOURCE_DIR) / "data/hiscores.dat", dir / "data/hiscores.dat");
    fs::copy_file(fs::path(GLIMMO_SOURCE_DIR) / "data/bestword.dat", dir / "data/bestword.dat");
    fs::copy(fs::path(GLIMMO_GAME_DIR) / "wavs", dir / "wavs", fs::copy_options::recursive);
    fs::create_directories(dir / "music");
    if (withMusic) fs::copy(fs::path(GLIMMO_GAME_DIR) / "music", dir / "music", fs::copy_options::recursive);
    previous = fs::current_path();
    fs::current_path(dir);
    app.Recording = true;
    app.FixedSeed = seed;
    app.SeedFromClock();
  }
  ~GameRig() {
    app.MainWindow = nullptr;
    form.reset();
    fs::current_path(previous);
    RemoveFolder(dir);
  }

  // A case may leave files read-only, which Windows will not remove; and under Wine every run has the same
  // process id, so a folder an earlier run left would meet the next run's rig.
  static void RemoveFolder(const fs::path& folder) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (!it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder, ec);
  }

  // Window creation and the start-up sequence, as the program entry runs them; `created` sees the window
  // before start-up. The games are solo unless an opponent's level is given (kStartUpLevel keeps the one
  // start-up chose).
  static constexpr int kStartUpLevel = -1;
  TForm1& Start(int level = 0, const std::function<void(TForm1&)>& created = {}) {
    form = std::make_unique<TForm1>(app);
    app.MainWindow = form.get();
    if (created) created(*form);
    app.Guard([&] { form->FormCreate(); });
    app.Guard([&] { form->FormActivate(); });
    if (level != kStartUpLevel && level != form->OpponentLevel) {
      form->OpponentLevel = level;
      form->SetOpponent(level);
    }
    return *form;
  }

  // Runs the event loop through a script (relative to now) until the script is over.
  void Run(const std::string& script) {
    TScript s = ParseScript(script, "test script");
    uint64_t base = backend.Ticks();
    for (auto& l : s.Lines) l.Time += base;
    backend.SetTimeline(s.Lines, s.EndTime + base);
    backend.OnScriptEnd = [&] { app.Terminate(); };
    app.Run();
    app.Reset();
  }

  // The log since the last call, one JSON object per entry.
  std::vector<std::string> Log() { return LogJson(app.TakeLog()); }
  // The same, left for the next Log().
  std::vector<std::string> PeekLog() const { return LogJson(app.PeekLog()); }
  static bool Has(const std::vector<std::string>& log, const std::string& entry) {
    for (auto& e : log)
      if (e == entry) return true;
    return false;
  }
  static int Count(const std::vector<std::string>& log, const std::string& entry) {
    int n = 0;
    for (auto& e : log) n += e == entry;
    return n;
  }
  // Entries in order, keeping only those that hold `part`.
  static std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& part) {
    std::vector<std::string> out;
    for (auto& e : log)
      if (e.find(part) != std::string::npos) out.push_back(e);
    return out;
  }

  fs::path dir, previous;
  THeadlessBackend backend;
  THeadlessAudio audio{backend};
  TApplication app{backend, audio};
  std::unique_ptr<TForm1> form;
};

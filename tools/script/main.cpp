// glimmo-script: runs the real game on the headless backend, driven by a script in virtual time.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/form.h"
#include "app/gamefolder.h"
#include "app/program.h"
#include "platform/headless_backend.h"
#include "rules/daily.h"
#include "screen/layout.h"

#ifndef GLIMMO_GAME_DIR
// Fallback when the build sets no folder: --dir then defaults to the directory the runner was
// started in.
#define GLIMMO_GAME_DIR "."
#endif

namespace {
// Returns 2, the exit status for a bad command line, so a caller can print and leave in one
// statement. The help branch drops that value with a comma and returns 0.
int Usage() {
  std::fprintf(
      stderr,
      "usage: glimmo-script [--dir FOLDER | --exe PATH] [--seed N] [--online yes|no] [--site URL] [--update-bound MS]\n"
      "                     [--login NAME] [--date YYYY-MM-DD] [SCRIPT]\n"
      "       glimmo-script --layout\n");
  return 2;
}

// Where the window's parts lie, in the game's own 1024 x 768 pixels, one a line: a name, then left, top,
// width and height. Checks from outside (a real window under Wine) click by these, never by the source.
int PrintLayout() {
  auto line = [](const char* name, const TRect& r) {
    std::printf("%s %d %d %d %d\n", name, r.Left, r.Top, r.Width(), r.Height());
  };
  line("window", Bounds(0, 0, TWindow::ClientWidth, TWindow::ClientHeight));
  line("board", kBoardArea);
  line("play", kPlayButton);
  line("stop", kStopButton);
  line("quit", kQuitMark);
  // Output is buffered, so a failed write may only show here; the flush turns it into exit status
  // 1 instead of a silently cut list.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  CatchEndSignals();
  std::string dir = GLIMMO_GAME_DIR, exe, scriptPath, site, login, date;
  bool online = false, haveSeed = false;
  uint64_t seed = 0;
  long updateBound = 0;  // 0: the program's own
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the current option and advances i, so the loop doesn't read it
    // again as an option or script path. With nothing left it exits with 2, so callers need no
    // check. A value that starts with a dash is taken as it is.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "glimmo-script: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--dir") dir = value();
    // The folder the game at PATH would choose (an installed game's per-user folder, made ready).
    else if (a == "--exe") exe = value();
    else if (a == "--seed") {
      std::string v = value();
      char* end = nullptr;
      seed = std::strtoull(v.c_str(), &end, 10);
      // strtoull stops at the first character it can't use, so "12x" leaves end at the x and is
      // refused. An empty value leaves end on the terminator and needs its own test.
      if (v.empty() || *end) {
        std::fprintf(stderr, "glimmo-script: --seed needs a whole number, not \"%s\"\n", v.c_str());
        return 2;
      }
      haveSeed = true;
    } else if (a == "--online") {
      std::string v = value();
      if (v != "yes" && v != "no") return Usage();
      online = v == "yes";
    } else if (a == "--site") site = value();
    else if (a == "--update-bound") {
      std::string v = value();
      char* end = nullptr;
      updateBound = std::strtol(v.c_str(), &end, 10);
      // Zero is refused because it stands for "not given" further down, where only a bound above 0
      // is handed to the form.
      if (v.empty() || *end || updateBound <= 0) {
        std::fprintf(stderr, "glimmo-script: --update-bound needs a number of milliseconds above 0, not \"%s\"\n",
                     v.c_str());
        return 2;
      }
    } else if (a == "--login") login = value();
    // The day the game takes for today (the board of the day); a fixed one when not given.
    else if (a == "--date") {
      date = value();
      if (!ParseDate(date)) {
        std::fprintf(stderr, "glimmo-script: --date needs a day YYYY-MM-DD, not \"%s\"\n", date.c_str());
        return 2;
      }
    } else if (a == "--layout") {
      // Accepted only as the sole argument, since it prints and leaves without reading a script.
      if (argc != 2) return Usage();
      return PrintLayout();
    } else if (a == "-h" || a == "--help") return Usage(), 0;
    else if (!a.empty() && a[0] == '-' && a != "-") return Usage();
    else if (scriptPath.empty()) scriptPath = a;
    else return Usage();
  }

  std::string text;
  if (scriptPath.empty() || scriptPath == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    scriptPath = "(standard input)";
  } else {
    // Binary mode hands the parser the file's bytes without line-end translation.
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "glimmo-script: %s: cannot be opened (%s)\n", scriptPath.c_str(), std::strerror(errno));
      return 1;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  TScript script;
  try {
    // Parsed before the folder changes and the game is built, so a malformed script ends with 1
    // and no game started.
    script = ParseScript(text, scriptPath);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "glimmo-script: %s\n", e.what());
    return 1;
  }

  // Shots are written relative to where the runner was started, not the game folder.
  std::filesystem::path here = std::filesystem::current_path();
  std::error_code ec;
  // With --exe the folder is chosen further down and --dir has no effect; ec then stays clear and
  // the check below passes.
  if (exe.empty()) std::filesystem::current_path(dir, ec);
  if (ec) {
    std::fprintf(stderr, "glimmo-script: %s: cannot enter the game folder (%s)\n", dir.c_str(), ec.message().c_str());
    return 1;
  }

  THeadlessBackend backend;
  backend.CloseOnEndSignal = true;
  backend.Online = online;
  backend.Login = login;
  // Without --date the backend keeps its own preset day.
  if (!date.empty()) backend.Date = date;
  THeadlessAudio audio(backend);
  TApplication app(backend, audio);
  if (!exe.empty()) {
    // The working directory is still the starting one here, so a relative --exe path resolves from
    // where the runner was started.
    if (!std::filesystem::exists(exe, ec)) {
      std::fprintf(stderr, "glimmo-script: %s: no such executable\n", exe.c_str());
      return 1;
    }
    // An empty string means the folder was entered; other text is the reason it was not.
    if (std::string problem = EnterGameFolder(ChooseGameFolder(GatherFolderFacts(exe))); !problem.empty()) {
      app.ShowError(problem);
      return 1;
    }
  }
  app.Recording = true;
  // A separate flag is needed because 0 is a valid seed and can't also mean "none given".
  if (haveSeed) app.FixedSeed = seed;
  app.SeedFromClock();

  TForm1* form = nullptr;
  auto dump = [&] {
    // The form is null until RunScript calls the setup callback, and a dump before that prints an
    // empty object.
    std::string line = form ? form->DumpJson() : std::string("{}");
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed after each dump so that a program reading through a pipe gets the line at once.
    std::fflush(stdout);
  };
  auto shot = [&](const std::string& file, int line) {
    std::filesystem::path p = file;
    if (p.is_relative()) p = here / p;
    if (!form) return;
    // A picture that can't be composed or saved is reported with its script line, but the run goes
    // on and its exit status is unaffected.
    try {
      TPicture frame;
      form->Compose(frame);
      frame.SavePng(p.string());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "glimmo-script: %s:%d: %s\n", scriptPath.c_str(), line, e.what());
    }
  };
  int rc = 0;
  try {
    rc = RunScript(
        app, backend, script, scriptPath,
        [&](TForm1& f) {
          // Keeps the address for dump and shot, which see the form through this shared pointer.
          form = &f;
          if (!site.empty()) f.SetSiteAddress(site);
          if (updateBound > 0) f.UpdateLimits.TimeoutMs = updateBound;
        },
        dump, shot);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "glimmo-script: %s\n", e.what());
    return 1;
  }
  // The pointer is only meant for use during the run, so it is cleared once RunScript returns.
  form = nullptr;
  // An end signal takes precedence over the script's own result in rc.
  if (const int signal = EndSignal()) {
    // Ended as at the window's close, records saved: what the run got through.
    const std::vector<TScriptLine> left = backend.Remaining();
    const std::string where = left.empty() ? "with no line of the script left to run"
                                           : "before line " + std::to_string(left.front().Line) + " of " + scriptPath;
    // Steps run are the total less those left: 10 lines with 3 remaining gives 7 of 10. The min
    // keeps the unsigned subtraction from wrapping below zero.
    std::fprintf(stderr, "glimmo-script: ended by %s %s, at %llu ms of game time (%zu of %zu steps run)\n",
                 SignalName(signal), where.c_str(), (unsigned long long)backend.Ticks(),
                 script.Lines.size() - std::min(left.size(), script.Lines.size()), script.Lines.size());
    // Follows the shell convention for a process ended by a signal: SIGTERM, 15, gives 143.
    return 128 + signal;
  }
  return rc;
}

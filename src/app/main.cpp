// The game as the player starts it.
#include <cstdio>
#include <exception>
#include <string>

#include "app/gamefolder.h"
#include "app/program.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_backend.h"

namespace {
const char* const kHelp =
    "Usage: glimmo [--help | --version]\n"
    "A word game: 25 letter dice on a 5 x 5 board and 180 seconds to find words, alone or against one of\n"
    "five computer opponents.\n"
    "\n"
    "The game runs in the folder holding data/ (the working folder's, or its own when it may write there);\n"
    "an installed game keeps each player's records and settings in $XDG_DATA_HOME/glimmo-deluxe\n"
    "(~/.local/share/glimmo-deluxe).\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";
}  // namespace

int main(int argc, char** argv) {
  // The only options answer and exit before any window opens.
  if (argc > 1) {
    std::string a = argv[1];
    if (argc == 2 && a == "--help") return std::fputs(kHelp, stdout) < 0;
    if (argc == 2 && a == "--version") return std::printf("glimmo (Glimmo Deluxe) %s\n", GLIMMO_VERSION) < 0;
    // The first argument that does not belong is the one named.
    const char* bad = (argc > 2 && (a == "--help" || a == "--version")) ? argv[2] : argv[1];
    std::fprintf(stderr, "glimmo: unexpected argument \"%s\" (the only options are --help and --version)\n", bad);
    return 2;
  }
  try {
    TSdlBackend backend;
    TSdlAudio audio;
    TApplication app(backend, audio);
    if (std::string problem = EnterGameFolder(ChooseGameFolder(GatherFolderFacts())); !problem.empty()) {
      app.ShowError(problem);
      return 1;
    }
    return RunProgram(app);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "glimmo: %s\n", e.what());
    return 1;
  }
}

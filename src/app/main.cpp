// The game as the player starts it.
#include <cstdio>
#include <exception>
#include <string>

#include "app/form.h"
#include "app/gamefolder.h"
#include "app/program.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_backend.h"

namespace {
// Starts the game from the command line: the arguments are settled first, so a help request or a
// mistyped option ends the process before the backend, audio or application objects exist. After
// that the game folder is found, chosen and entered, and only then does the program run, because
// its data paths are relative to the working folder. A checked board code travels from the
// arguments to the form as its start code.
const char* const kHelp =
    "Usage: glimmo [--help | --version | --board CODE]\n"
    "A word game: 25 letter dice on a 5 x 5 board and 180 seconds to find words, alone or against one of\n"
    "five computer opponents.\n"
    "\n"
    "Playing: click neighbouring dice (diagonals count, no die twice) to build a word, double-click to submit\n"
    "it, right-click to cancel; or type it (Enter submits, Backspace takes back, Escape cancels). Between\n"
    "games Enter plays, the left and right arrows choose the opponent, F1 help, F2 statistics, F3 the review,\n"
    "F4 settings, F5 sound, F6 music, Ctrl+Q or the red mark quits, and the background drags the window;\n"
    "during a game Space pauses and resumes and Ctrl+End stops.\n"
    "Practice (PRACTICE, or PRACTICE THIS BOARD after a game, under the board): no countdown and no records;\n"
    "F7 or HINT gives a hint, each one more of the best word left; Stop ends it and opens the review.\n"
    "The review (SEE EVERY WORD or F3 after a game): 1 to 4 show all words, the missed ones, yours or the\n"
    "opponent's; a click on the heading sorts; the wheel, arrows, Page Up/Down, Home and End move the list;\n"
    "Space or a second click shows a word's next path; LOOK IT UP opens its page with xdg-open (without a\n"
    "program for web pages the review says so); BACK or F3 closes it.\n"
    "\n"
    "The game runs in the folder holding data/ (the working folder's, else its own, when it may write\n"
    "there); an installed game keeps each player's records and settings in $XDG_DATA_HOME/glimmo-deluxe\n"
    "(~/.local/share/glimmo-deluxe).\n"
    "\n"
    "  --help        print this help and exit\n"
    "  --version     print the version and exit\n"
    "  --board CODE  play the board of a code a friend gave (e.g. EN3-K7QF-2M9X-4T, or with a score to\n"
    "                beat: EN3-K7QF-2M9X-4T+412): Play plays that board against the code's opponent\n";
}  // namespace

// Exit status 2 means a command line that cannot be used; 1 means a failed write of the help or
// version text, a folder problem or an exception. Otherwise the status is whatever RunProgram
// returns.
int main(int argc, char** argv) {
  // A board code is checked before any window opens; whether its language is installed, the game says.
  std::string code;
  if (argc == 3 && std::string(argv[1]) == "--board") {
    code = argv[2];
    if (const TCodeReading r = DecodeBoardCode(code); !r) {
      std::fprintf(stderr, "glimmo: --board \"%s\": %s\n", code.c_str(), r.Reason.c_str());
      return 2;
    }
  } else if (argc > 1) {
    // The other options answer and exit before any window opens.
    std::string a = argv[1];
    // The output call returns a negative number on failure, so the comparison yields 0 for success
    // and 1 for a failed write.
    if (argc == 2 && a == "--help") return std::fputs(kHelp, stdout) < 0;
    if (argc == 2 && a == "--version") return std::printf("glimmo (Glimmo Deluxe) %s\n", GLIMMO_VERSION) < 0;
    // The first argument that does not belong is the one named.
    const char* bad = (argc > 2 && (a == "--help" || a == "--version")) ? argv[2] : argv[1];
    if (a == "--board" && argc == 2) {
      std::fprintf(stderr, "glimmo: --board needs a code\n");
      return 2;
    }
    // For "--help extra" this names "extra"; for "--foo" it names "--foo".
    std::fprintf(stderr, "glimmo: unexpected argument \"%s\" (the options are --help, --version and --board CODE)\n",
                 bad);
    return 2;
  }
  try {
    // Declaration order matters: app is built on backend and audio, and locals are destroyed in
    // reverse, so both outlive it.
    TSdlBackend backend;
    TSdlAudio audio;
    TApplication app(backend, audio);
    // An empty result also covers the Nowhere choice, which goes on to RunProgram in the unchanged
    // working folder.
    if (std::string problem = EnterGameFolder(ChooseGameFolder(GatherFolderFacts())); !problem.empty()) {
      app.ShowError(problem);
      return 1;
    }
    // The code is empty without --board. Capturing by reference holds because main's local
    // outlives the call.
    return RunProgram(app, [&](TForm1& form) { form.StartCode = code; });
  } catch (const std::exception& e) {
    // Filesystem errors thrown while the folder is prepared arrive here too. Unwinding has already
    // destroyed app, so stderr carries the message.
    std::fprintf(stderr, "glimmo: %s\n", e.what());
    return 1;
  }
}

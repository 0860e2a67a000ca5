// The game log: read at the end of every game, which adds the game's line and keeps every line the log
// held (but the oldest beyond the bound), and by the statistics screen, whose figures come from the same
// reader.
#include <algorithm>
#include <cstdlib>

#include "fuzz_game.h"
#include "platform/textfile.h"
#include "rules/gamelog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Feed(data, size, "data/games.csv", [](TForm1& f) {
    const TGameLog before = ReadGameLogLines(ReadLines("data/games.csv", kGameLogBound));
    GameFigures(before);
    TGameRecord game;
    game.When = "2027-01-03T10:00:00";
    game.Score = 17;
    game.BestWord = "QUIZ";
    f.SaveGameRecord(game);
    const TGameLog after = ReadGameLogLines(ReadLines("data/games.csv", kGameLogBound));
    const size_t kept = std::min(before.Lines.size(), kGameLogKeep - 1);
    bool whole = after.Lines.size() == kept + 1 && after.Lines.back().Game && *after.Lines.back().Game == game;
    for (size_t i = 0; whole && i < kept; ++i)
      whole = after.Lines[i].Text == before.Lines[before.Lines.size() - kept + i].Text;
    if (!whole) {
      std::fprintf(stderr, "data/games.csv: a line was lost or changed, or the game's line does not read back\n");
      std::abort();
    }
  });
  return 0;
}

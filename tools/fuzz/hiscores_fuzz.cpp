// The high-score table: drawn at start-up, read, sorted and rewritten when a score qualifies.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Feed(data, size, "data/hiscores.dat", [](TForm1& f) {
    f.ShowHiScores();
    f.Game.PlayerScore = 5000;  // high enough to be entered, so the sort and the rewrite run too
    f.EnterHiScore();
  });
  return 0;
}

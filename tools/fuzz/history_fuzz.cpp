// The games-played count.
#include "fuzz_game.h"

// Feeds the input as data/history.dat to LoadHistory; a refusal must name that file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Feed(data, size, "data/history.dat", [](TForm1& f) { f.LoadHistory(); });
  return 0;
}

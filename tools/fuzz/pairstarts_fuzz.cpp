// The two-letter start list, loaded at every game start.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Feed(data, size, "data/english/valid.dic", [](TForm1& f) { f.LoadPairStarts(); });
  return 0;
}

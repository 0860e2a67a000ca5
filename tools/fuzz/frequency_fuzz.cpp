// The language's letters in frequency order, which make the dice.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Feed(data, size, "data/english/frequency.dat", [](TForm1& f) {
    f.LoadLetterTable();
    f.MakeDice();
    f.DealFrame();
  });
  return 0;
}

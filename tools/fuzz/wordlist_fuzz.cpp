// A word list: counted at start-up and searched on every submission.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Feed(data, size, "data/english/3.dic", [](TForm1& f) {
    f.CountWords();
    f.CurrentWord = "CAT";
    f.WordLength = 3;
    f.LookUpWord();
  });
  return 0;
}

// The best word ever and its finder.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Feed(data, size, "data/bestword.dat", [](TForm1& f) { f.LoadBestWord(); });
  return 0;
}

// The settings file: seven lines of display mode, language, window position, name and two choices.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Feed(data, size, "data/glimmo.ini", [](TForm1& f) { f.LoadSettings(); });
  return 0;
}

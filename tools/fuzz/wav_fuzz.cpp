// The WAV header reader that times waited effects: a length, or -1 for a file it cannot read.
#include <cstdlib>

#include "fuzz_game.h"
#include "platform/audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Feed(data, size, "wavs_fuzz.wav", [](TForm1&) {
    int ms = WavDurationMs("wavs_fuzz.wav");
    if (ms < -1) std::abort();
  });
  return 0;
}

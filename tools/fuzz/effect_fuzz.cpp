// The effect loader as the game uses it: the file check, the cut after 30 seconds of sound, then
// SDL_mixer's decoder. An effect loads, or is refused with a reason.
#include <SDL_mixer.h>

#include <cstdlib>

#include "fuzz_game.h"
#include "fuzz_mixer.h"
#include "platform/sdl_sound_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::OpenMixer();
  fuzz::Feed(data, size, "wavs/fuzz.wav", [](TForm1&) {
    std::string why;
    Mix_Chunk* chunk = LoadEffect("wavs/fuzz.wav", why);
    if (!chunk && why.empty()) std::abort();
    if (chunk && EffectMs(chunk) > (kLongestEffectS + 1) * 1000) std::abort();  // the cut was missed
    if (chunk) Mix_FreeChunk(chunk);
  });
  return 0;
}

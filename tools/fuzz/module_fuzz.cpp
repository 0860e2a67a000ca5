// Music modules as the game loads them: the file check, then SDL_mixer's module decoder. A module loads,
// or is refused with a reason.
#include <SDL_mixer.h>

#include <cstdlib>

#include "fuzz_game.h"
#include "fuzz_mixer.h"
#include "platform/sdl_sound_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::OpenMixer();
  fuzz::Feed(data, size, "music/qor.tune", [](TForm1&) {
    std::string why, bytes;
    Mix_Music* music = LoadModule("music/qor.tune", bytes, why);
    if (!music && why.empty()) std::abort();
    if (music) Mix_FreeMusic(music);
  });
  return 0;
}

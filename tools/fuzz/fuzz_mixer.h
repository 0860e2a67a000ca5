#pragma once
// SDL_mixer opened once on SDL's silent dummy output, as the headless game opens it, so that effects and
// modules are decoded exactly as the game decodes them.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void OpenMixer() {
  static const bool open = [] {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      std::fprintf(stderr, "the mixer cannot be opened: %s\n", SDL_GetError());
      std::abort();
    }
    Mix_Init(MIX_INIT_MOD);
    return true;
  }();
  (void)open;
}

}  // namespace fuzz

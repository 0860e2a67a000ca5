#pragma once
// Loading effects and modules through SDL_mixer, with the reason when a file is refused. The real player
// and the headless one both load through here, so a scripted run refuses exactly what the game does.
// The mixer must be open.
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// A WAV effect is loaded up to this many seconds of its sound: decoding a long file whole holds the
// window for seconds and takes hundreds of megabytes (a 31-minute file: 15 s and 330 MB). The game's own
// effects are under 2 s.
constexpr int kLongestEffectS = 30;

// Both read the file through ReadCheckedFile (platform/files.h): a pipe, a device or a file over the
// bound is refused before SDL sees a byte, and SDL gets the bytes, never the path.

// The effect, or null with the reason: the file check's, SDL's words, or that the file holds no sound.
Mix_Chunk* LoadEffect(const std::string& file, std::string& why);
// The module, or null with the reason: the file check's, SDL's words, or that it holds nothing to play (a
// decoder that takes almost any file as a module loads garbage as silence). The music plays from `bytes`,
// which must outlive it.
Mix_Music* LoadModule(const std::string& file, std::string& bytes, std::string& why);

// Length of a loaded effect at the mixer's output rate.
int EffectMs(const Mix_Chunk* chunk);

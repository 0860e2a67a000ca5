#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/sdl_sound_files.h"

namespace {
constexpr int kEffectChannel = 0;
constexpr int kChunkBytes = 1024;  // output buffer: about 23 ms at 44.1 kHz, short enough for effects
constexpr int kWaitSlackMs = 500;  // a waited effect never holds the window longer than its length + this
constexpr int kWaitStepMs = 5;
// Effects and music share the output, and the mixer adds them up with no room above full scale. The levels
// leave room for the loudest of both: an effect at full scale, and a module whose four channels all play at
// full amplitude, which the module player renders at about 1.5 times its level's share of full scale. At
// the game's music volume (60) the effects stand about 4 dB above the music, as they did before.
constexpr int kEffectLevel = 48;
constexpr int kMusicLevelAtFull = 50;  // the music at volume 100
}  // namespace

TSdlAudio::~TSdlAudio() { Free(); }

bool TSdlAudio::OpenOutput(int frequency) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

bool TSdlAudio::OpenWithFallback(int frequency) {
  if (!OpenOutput(frequency)) {
    // No usable sound device: the game goes on silently, with effects still taking their time.
    std::fprintf(stderr, "sound: no audio output (%s); playing silently\n", SDL_GetError());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    dummyForced_ = true;
    if (!OpenOutput(frequency)) {
      std::fprintf(stderr, "sound: even the silent output failed: %s\n", SDL_GetError());
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      dummyForced_ = false;
      return false;
    }
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  silent_ = !driver || std::strcmp(driver, "dummy") == 0;
  return true;
}

void TSdlAudio::SetUpMixer() {
  Mix_AllocateChannels(8);
  Mix_Volume(-1, kEffectLevel);
  Mix_VolumeMusic(volume_ * kMusicLevelAtFull / 100);
}

bool TSdlAudio::Init(int frequency) {
  if (open_) return true;
  if (frequency <= 0) frequency = MIX_DEFAULT_FREQUENCY;
  if (!OpenWithFallback(frequency)) return false;
  open_ = true;
  resting_ = false;
  frequency_ = frequency;
  // Modules are loaded on demand as well; asking early only makes a missing player visible sooner.
  Mix_Init(MIX_INIT_MOD);
  SetUpMixer();
  quietFrom_ = SDL_GetTicks64();
  return true;
}

bool TSdlAudio::Wake() {
  if (!open_) return false;
  if (!resting_) return true;
  resting_ = false;
  if (!OpenWithFallback(frequency_)) {
    // The game goes on without sound, as when no output opened at start.
    restingMusic_.clear();
    Mix_Quit();
    open_ = false;
    return false;
  }
  SetUpMixer();
  quietFrom_ = SDL_GetTicks64();
  if (!restingMusic_.empty()) {
    // The tune that was loaded when the output went to rest, ready to start where it was set to.
    const std::string file = std::exchange(restingMusic_, {});
    const int order = startOrder_;
    if (MusicLoad(file)) startOrder_ = order;
  }
  return true;
}

int TSdlAudio::MsUntilRest() const {
  if (!open_ || resting_ || RestAfterMs < 0 || MusicPlaying() || MusicPaused()) return -1;
  const uint64_t now = SDL_GetTicks64(), due = quietFrom_ + uint64_t(RestAfterMs);
  const int left = due <= now ? 0 : int(due - now);
  // Still sounding past the length its header gave: look again a while later.
  if (left == 0 && Mix_Playing(-1)) return RestAfterMs;
  return left;
}

void TSdlAudio::Rest() {
  if (!open_ || resting_) return;
  // The loaded tune and where it was to start are kept; effects load again as they are asked for.
  const std::string tune = music_ ? musicFile_ : std::string();
  const int order = startOrder_;
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  chunks_.clear();
  MusicFree();
  restingMusic_ = tune;
  startOrder_ = order;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  resting_ = true;
}

void TSdlAudio::Free() {
  if (!open_) return;
  if (!resting_) {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    chunks_.clear();
    MusicFree();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  restingMusic_.clear();
  Mix_Quit();
  if (dummyForced_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  dummyForced_ = false;
  open_ = false;
  resting_ = false;
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool TSdlAudio::Silent() const { return !open_ || silent_; }

void TSdlAudio::SetVolume(int volume) {
  volume_ = volume < 0 ? 0 : volume > 100 ? 100 : volume;
  if (open_ && !resting_) Mix_VolumeMusic(volume_ * kMusicLevelAtFull / 100);
}

// ---- Music ----

void TSdlAudio::MusicFree() {
  restingMusic_.clear();
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  musicFile_.clear();
  quietFrom_ = SDL_GetTicks64();
  musicBytes_.clear();
  musicBytes_.shrink_to_fit();
  startOrder_ = 0;
  restartPending_ = false;
}

bool TSdlAudio::MusicLoad(const std::string& file) {
  MusicFree();
  if (!Wake()) return false;
  std::string why;
  music_ = LoadModule(file, musicBytes_, why);
  if (!music_) Report("music: cannot load " + file + ": " + why);
  else musicFile_ = file;
  return music_ != nullptr;
}

bool TSdlAudio::MusicPlaying() const {
  return open_ && !resting_ && music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}
bool TSdlAudio::MusicPaused() const { return open_ && !resting_ && music_ && Mix_PlayingMusic() && Mix_PausedMusic(); }

void TSdlAudio::MusicSetPosition(int order) {
  if (resting_ && !restingMusic_.empty()) {
    startOrder_ = order > 0 ? order : 0;  // the tune loads again at its next start, and starts there
    return;
  }
  if (!music_) return;
  startOrder_ = order > 0 ? order : 0;
  if (MusicPlaying()) {
    // Playing: the jump is heard at once.
    if (startOrder_ == 0) Mix_RewindMusic();
    else Mix_ModMusicJumpToOrder(startOrder_);
    restartPending_ = false;
  } else {
    // Loaded, paused or stopped: the next start begins there.
    restartPending_ = true;
  }
}

void TSdlAudio::MusicPlay() {
  if (resting_ && !restingMusic_.empty() && !Wake()) return;
  if (!music_) return;
  if (MusicPaused() && !restartPending_) {
    Mix_ResumeMusic();
    return;
  }
  if (MusicPlaying()) return;
  Mix_HaltMusic();  // a paused tune that was moved starts over from the new place
  if (Mix_PlayMusic(music_, -1) != 0) {
    std::fprintf(stderr, "music: cannot play: %s\n", SDL_GetError());
    return;
  }
  // The mixer's pause flag outlives a halt; a fresh start must be heard.
  if (Mix_PausedMusic()) Mix_ResumeMusic();
  if (startOrder_ > 0) Mix_ModMusicJumpToOrder(startOrder_);
  restartPending_ = false;
}

void TSdlAudio::MusicPause() {
  if (music_ && Mix_PlayingMusic()) Mix_PauseMusic();
}

void TSdlAudio::MusicStop() {
  if (!music_) return;
  Mix_HaltMusic();
  restartPending_ = false;
  quietFrom_ = SDL_GetTicks64();
}

// ---- Effects ----

Mix_Chunk* TSdlAudio::Chunk(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second;
  std::string why;
  Mix_Chunk* chunk = LoadEffect(file, why);
  if (!chunk) Report("sound: cannot play " + file + ": " + why);
  chunks_[file] = chunk;  // a bad file is reported once, then stays quiet
  return chunk;
}

bool TSdlAudio::EffectPlaying() const { return open_ && !resting_ && Mix_Playing(kEffectChannel) != 0; }

void TSdlAudio::PlayWav(const std::string& file, bool wait) {
  if (!open_) return;
  if (file.empty()) {
    if (!resting_) Mix_HaltChannel(kEffectChannel);
    return;
  }
  if (!Wake()) return;
  Mix_Chunk* chunk = Chunk(file);
  if (!chunk) return;
  Mix_HaltChannel(kEffectChannel);
  if (Mix_PlayChannel(kEffectChannel, chunk, 0) < 0) {
    Report("sound: cannot play " + file + ": " + SDL_GetError());
    return;
  }
  quietFrom_ = SDL_GetTicks64() + uint64_t(std::max(0, EffectMs(chunk)));
  if (!wait) return;
  // Blocks the window like the system call does: no events are handled meanwhile. Only a request to
  // end the program is looked for (it stays queued for the event loop), so that neither a long file
  // nor the window manager's close has to wait for the sound.
  const Uint64 deadline = SDL_GetTicks64() + Uint64(std::min(EffectMs(chunk) + kWaitSlackMs, kMaxEffectWaitMs));
  const bool events = SDL_WasInit(SDL_INIT_EVENTS) != 0;
  while (Mix_Playing(kEffectChannel) && SDL_GetTicks64() < deadline) {
    if (events) {
      SDL_PumpEvents();
      if (SDL_HasEvent(SDL_QUIT)) {
        Mix_HaltChannel(kEffectChannel);
        return;
      }
    }
    SDL_Delay(kWaitStepMs);
  }
}

#pragma once
// Effects and music over SDL2_mixer. Effects share one channel, so a new effect cuts off the one still
// sounding, as the system's simple sound call does. Without a sound device the output falls back to
// SDL's silent dummy driver, which still keeps time.
#include <map>
#include <string>

#include "platform/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class TSdlAudio : public TAudio {
 public:
  TSdlAudio() = default;
  ~TSdlAudio() override;
  TSdlAudio(const TSdlAudio&) = delete;
  TSdlAudio& operator=(const TSdlAudio&) = delete;

  bool Init(int frequency) override;
  void Free() override;
  void SetVolume(int volume) override;
  void MusicFree() override;
  bool MusicLoad(const std::string& file) override;
  void MusicSetPosition(int order) override;
  void MusicPlay() override;
  void MusicPause() override;
  void MusicStop() override;
  void PlayWav(const std::string& file, bool wait) override;

  // What is sounding, for tests and diagnostics.
  bool Open() const { return open_; }
  bool Silent() const;  // the output is the dummy driver
  bool EffectPlaying() const;
  bool MusicLoaded() const { return music_ != nullptr; }
  bool MusicPlaying() const;  // started and not paused
  bool MusicPaused() const;

 private:
  bool OpenOutput(int frequency);
  Mix_Chunk* Chunk(const std::string& file);

  bool open_ = false;
  bool dummyForced_ = false;
  int volume_ = 100;
  Mix_Music* music_ = nullptr;
  std::string musicBytes_;                    // the module's file, which the decoder may read from while it plays
  int startOrder_ = 0;                        // where the next start of the music begins
  bool restartPending_ = false;               // a rewind asked for while the music was not playing
  std::map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be loaded
};

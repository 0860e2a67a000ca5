#pragma once
// Effects and music over SDL2_mixer. Effects share one channel, so a new effect cuts off the one still
// sounding, as the system's simple sound call does. Without a sound device the output falls back to
// SDL's silent dummy driver, which still keeps time.
#include <cstdint>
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
  int MsUntilRest() const override;
  void Rest() override;

  // How long the output stays open after the last sound ended (or the music stopped).
  int RestAfterMs = 5000;

  // What is sounding, for tests and diagnostics.
  bool Open() const { return open_; }
  bool Resting() const { return open_ && resting_; }  // the device is closed until the next sound
  bool Silent() const;                                // the output is the dummy driver
  bool EffectPlaying() const;
  bool MusicLoaded() const { return music_ != nullptr || !restingMusic_.empty(); }
  bool MusicPlaying() const;  // started and not paused
  bool MusicPaused() const;

 private:
  bool OpenOutput(int frequency);
  bool OpenWithFallback(int frequency);
  void SetUpMixer();
  bool Wake();  // opens a resting output again; false when it cannot
  Mix_Chunk* Chunk(const std::string& file);

  bool open_ = false;
  bool resting_ = false;
  bool silent_ = false;
  int frequency_ = 0;
  uint64_t quietFrom_ = 0;    // SDL ticks: when the last effect ends, or when the music stopped
  std::string musicFile_;     // the module loaded, to load again after a rest
  std::string restingMusic_;  // the module that was loaded when the output went to rest
  bool dummyForced_ = false;
  int volume_ = 100;
  Mix_Music* music_ = nullptr;
  std::string musicBytes_;                    // the module's file, which the decoder may read from while it plays
  int startOrder_ = 0;                        // where the next start of the music begins
  bool restartPending_ = false;               // a rewind asked for while the music was not playing
  std::map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be loaded
};

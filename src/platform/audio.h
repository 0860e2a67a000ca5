#pragma once
// Effects and the music player. The music operations mirror what the game asks of a module player:
// open the output, free it, volume, load a module that loops, rewind, play, pause, stop, free the module.
#include <cstdio>
#include <functional>
#include <string>

// The longest a waited effect holds the window, whatever its file holds; the game's own are under 2 s.
constexpr int kMaxEffectWaitMs = 5000;

class TAudio {
 public:
  virtual ~TAudio() = default;
  // Where a refused effect or module is told, one line naming the file and the reason. The application
  // prints and logs it; an effect is told once, a module at each load.
  std::function<void(const std::string&)> Report = [](const std::string& m) {
    std::fprintf(stderr, "%s\n", m.c_str());
  };
  virtual bool Init(int frequency) = 0;  // opens the default output; falls back to a silent one
  virtual void Free() = 0;
  virtual void SetVolume(int volume) = 0;  // 0..100
  virtual void MusicFree() = 0;
  virtual bool MusicLoad(const std::string& file) = 0;  // loaded to loop, not yet playing
  virtual void MusicSetPosition(int order) = 0;
  virtual void MusicPlay() = 0;  // starts, or continues after a pause
  virtual void MusicPause() = 0;
  virtual void MusicStop() = 0;
  // Plays one WAV file, cutting off the effect still sounding; with wait, returns when it has ended, after
  // kMaxEffectWaitMs at the latest (it then sounds on), or at once when the program is asked to end.
  virtual void PlayWav(const std::string& file, bool wait) = 0;

  // An output that has been quiet a while may be closed, so that no audio thread mixes silence while the
  // window idles; the next sound opens it again. -1: never (nothing to close, or music in use); else the
  // milliseconds until it may rest (0: now).
  virtual int MsUntilRest() const { return -1; }
  virtual void Rest() {}
};

// Length of a WAV file's sound in milliseconds, read from its header; -1 when it is not a readable WAV.
int WavDurationMs(const std::string& file);

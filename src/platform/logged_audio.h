#pragma once
// The audio as scripted runs see it: every call is kept in the event log, then passed on unchanged to the
// audio underneath; what that audio refuses is printed and kept in the log too.
#include <functional>
#include <string>

#include "platform/audio.h"
#include "platform/event_log.h"

class TLoggedAudio : public TAudio {
 public:
  TLoggedAudio(TAudio& inner, std::function<void(TLogEntry)> log);
  ~TLoggedAudio() override;
  TLoggedAudio(const TLoggedAudio&) = delete;
  TLoggedAudio& operator=(const TLoggedAudio&) = delete;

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
  // Not logged: closing a quiet output changes nothing the game hears.
  int MsUntilRest() const override { return inner_.MsUntilRest(); }
  void Rest() override { inner_.Rest(); }

 private:
  void Music(TLogMusic::TCall call, int value = 0, const std::string& file = "");
  TAudio& inner_;
  std::function<void(TLogEntry)> log_;
  std::function<void(const std::string&)> innerReport_;  // the inner audio's own, given back at the end
};

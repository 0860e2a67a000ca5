/*
 * Wraps another audio: each call here writes its log entry first and then goes on to the inner
 * audio, so a refusal is logged after the call that caused it. While the wrapper lives it also
 * occupies the inner audio's Report hook, so the inner audio must outlive it.
 */
#include "platform/logged_audio.h"

#include <utility>

// innerReport_ copies the old hook before the body replaces it.
TLoggedAudio::TLoggedAudio(TAudio& inner, std::function<void(TLogEntry)> log)
    : inner_(inner), log_(std::move(log)), innerReport_(inner.Report) {
  // A refusal of the audio underneath is printed as the platform does (this audio's Report) and logged.
  inner_.Report = [this](const std::string& message) {
    // Looked up when a refusal happens, so a Report set after construction is used.
    Report(message);
    log_(TLogSound{message});
  };
}

// The installed hook captures this and would dangle if it stayed in the inner audio.
TLoggedAudio::~TLoggedAudio() { inner_.Report = innerReport_; }

void TLoggedAudio::Music(TLogMusic::TCall call, int value, const std::string& file) {
  log_(TLogMusic{call, value, file});
}

bool TLoggedAudio::Init(int frequency) {
  Music(TLogMusic::Init);
  return inner_.Init(frequency);
}

void TLoggedAudio::Free() {
  Music(TLogMusic::Free);
  inner_.Free();
}

void TLoggedAudio::SetVolume(int volume) {
  Music(TLogMusic::Volume, volume);
  inner_.SetVolume(volume);
}

void TLoggedAudio::MusicFree() {
  Music(TLogMusic::FreeTune);
  inner_.MusicFree();
}

bool TLoggedAudio::MusicLoad(const std::string& file) {
  Music(TLogMusic::Load, 0, file);
  return inner_.MusicLoad(file);
}

void TLoggedAudio::MusicSetPosition(int order) {
  Music(TLogMusic::Position, order);
  inner_.MusicSetPosition(order);
}

void TLoggedAudio::MusicPlay() {
  Music(TLogMusic::Play);
  inner_.MusicPlay();
}

void TLoggedAudio::MusicPause() {
  Music(TLogMusic::Pause);
  inner_.MusicPause();
}

void TLoggedAudio::MusicStop() {
  Music(TLogMusic::Stop);
  inner_.MusicStop();
}

void TLoggedAudio::PlayWav(const std::string& file, bool wait) {
  log_(TLogEffect{file, wait});
  inner_.PlayWav(file, wait);
}

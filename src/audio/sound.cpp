// Effects, the music player and the two switches.

#include "app/form.h"
#include "platform/textfile.h"

void TForm1::PlayEffect(const std::string& file, bool wait) {
  if (SoundOff || App.QuitRequested()) return;
  App.Audio.PlayWav(file, wait);
}

bool TForm1::InitMusic() { return App.Audio.Init(44100); }

void TForm1::CloseMusic() { App.Audio.Free(); }

void TForm1::SetMusicVolume(int volume) { App.Audio.SetVolume(volume); }

void TForm1::FreeTune() { App.Audio.MusicFree(); }

void TForm1::PlayRandomTune() {
  FreeTune();
  // Drawing among all 24 names until one exists makes every present module equally likely.
  bool any = false;
  // This scan stops at the first module found. Without it, the drawing loop below would never end
  // when none of the 24 exists.
  for (int k = 0; k < 24 && !any; ++k) any = PathExists(TuneFile(k));
  if (!any) return;
  std::string candidate;
  // With 3 of the 24 present, each is chosen one time in three, after 8 draws on average.
  do {
    candidate = TuneFile(Random(24));
    PumpEvents();
  } while (!PathExists(candidate));
  App.Audio.MusicLoad(candidate);
  App.Audio.MusicSetPosition(0);
  // With music off the tune is still loaded and set to its start, so noffClick can start it during
  // the game.
  if (!MusicOff) App.Audio.MusicPlay();
}

void TForm1::PauseMusic() { App.Audio.MusicPause(); }

void TForm1::ResumeMusic() { App.Audio.MusicPlay(); }

void TForm1::StopMusic() { App.Audio.MusicStop(); }

void TForm1::wonClick() {
  SoundOff = true;
  won->Hide();
  woff->Show();
}

void TForm1::woffClick() {
  SoundOff = false;
  won->Show();
  woff->Hide();
}

void TForm1::nonClick() {
  PauseMusic();
  MusicOff = true;
  noff->Show();
  non->Hide();
}

void TForm1::noffClick() {
  // While a game is paused GameRunning is false, so only the flag changes here; TogglePause then
  // starts the music on resuming.
  if (GameRunning) ResumeMusic();
  MusicOff = false;
  noff->Hide();
  non->Show();
}

// Effects, the music player and the two switches.
#include <cstdio>

#include "app/form.h"
#include "platform/json.h"
#include "platform/textfile.h"

namespace {
void LogMusic(TApplication& app, const std::string& op, const std::string& file = "") {
  TJson j;
  j.BeginObject().Field("music", op);
  if (!file.empty()) j.Field("file", file);
  j.EndObject();
  app.Log(j.Str());
}
}  // namespace

std::string TuneFile(int k) {
  if (k == 0) return "music/qor.tune";
  char buf[32];
  std::snprintf(buf, sizeof buf, "music/qor.tune%02d", k);
  return buf;
}

void TForm1::PlayEffect(const std::string& file, bool wait) {
  if (SoundOff || App.QuitRequested()) return;
  TJson j;
  j.BeginObject().Field("effect", file).Field("wait", wait).EndObject();
  App.Log(j.Str());
  App.Audio.PlayWav(file, wait);
}

bool TForm1::InitMusic() {
  LogMusic(App, "init");
  return App.Audio.Init(44100);
}

void TForm1::CloseMusic() {
  LogMusic(App, "free");
  App.Audio.Free();
}

void TForm1::SetMusicVolume(int volume) {
  LogMusic(App, "volume " + std::to_string(volume));
  App.Audio.SetVolume(volume);
}

void TForm1::FreeTune() {
  LogMusic(App, "freetune");
  App.Audio.MusicFree();
}

void TForm1::PlayRandomTune() {
  FreeTune();
  // Drawing among all 24 names until one exists makes every present module equally likely.
  bool any = false;
  for (int k = 0; k < 24 && !any; ++k) any = FileExists(TuneFile(k));
  if (!any) return;
  std::string candidate;
  do {
    candidate = TuneFile(Random(24));
    PumpEvents();
  } while (!FileExists(candidate));
  LogMusic(App, "load", candidate);
  App.Audio.MusicLoad(candidate);
  LogMusic(App, "position 0");
  App.Audio.MusicSetPosition(0);
  if (!MusicOff) {
    LogMusic(App, "play");
    App.Audio.MusicPlay();
  }
}

void TForm1::PauseMusic() {
  LogMusic(App, "pause");
  App.Audio.MusicPause();
}

void TForm1::ResumeMusic() {
  LogMusic(App, "play");
  App.Audio.MusicPlay();
}

void TForm1::StopMusic() {
  LogMusic(App, "stop");
  App.Audio.MusicStop();
}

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
  if (GameRunning) ResumeMusic();
  MusicOff = false;
  noff->Hide();
  non->Show();
}

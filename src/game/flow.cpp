// The flow of one game: Play, the clock, pause and resume, Stop and the time-out.
#include "app/form.h"

void TForm1::b_goClick() { PlayPressed(); }

void TForm1::Edit1KeyPress(char& key) {
  if (key == 13 && !go_d->Visible()) PlayPressed();
}

void TForm1::PlayPressed() {
  if (Edit1->Text().empty()) return;
  EndReview();
  Timer3->SetEnabled(false);
  Image5->Hide();
  Image6->Show();
  Image2->Hide();
  b_go->Hide();
  go_d->Show();
  SetTimeBar(kGameSeconds);
  StartGame();
}

void TForm1::StartGame() {
  PlayRandomTune();
  Edit1->SetText(PlayerName(Edit1->Text()));
  GameRunning = true;
  Edit1->SetEnabled(false);
  ClearMessages();
  AddMessageLine(OpponentLevel == 0 ? std::string("SOLO GAME") : Edit1->Text() + " VS " + OpponentName, 1);
  PlayerScore = 0;
  DrawPlayerScore(0);
  PlayerWordCount = 0;
  DrawPlayerWords(0);
  CpuScore = 0;
  if (OpponentLevel != 0) {
    DrawCpuScore(0);
    CpuWordCount = 0;
    DrawCpuWords(0);
  }
  GameBestWord.clear();
  GameBestScore = 0;
  ListBox1->Clear();
  ListBox2->Clear();
  SecondsLeft = kGameSeconds;
  RollBoard();
  LoadPairStarts();
  Timer1->SetEnabled(true);
  b_stop->Show();
  b_pause->Show();
  stop_d->Hide();
  pause_d->Hide();
  startsprites->SetEnabled(true);
  CpuSearch();
}

void TForm1::SetTimeBar(int width) {
  time2->Width = width;
  time2->Changed();
}

void TForm1::Timer1Timer() {
  PumpEvents();
  SecondsLeft = SecondsLeft - 1;
  if (SecondsLeft == 15) {
    ShowBanner("      HURRY");
    Timer2->Restart();                    // a banner clears as every banner clears, even when Stop met it
    if (!GameRunning && !Paused) return;  // Stop was pressed while the banner scrolled
  }
  if (SecondsLeft == 120) {
    ShowBanner("  2 MINUTES LEFT");
    Timer2->Restart();
    if (!GameRunning && !Paused) return;
  }
  if (SecondsLeft == 60) {
    ShowBanner("  1 MINUTE LEFT");
    Timer2->Restart();
    if (!GameRunning && !Paused) return;
    PlayEffect("wavs/onemin.wav", false);
  }
  if (SecondsLeft == 30) {
    ShowBanner("    30 SECONDS");
    Timer2->Restart();
    if (!GameRunning && !Paused) return;
  }
  if (SecondsLeft >= 1 && SecondsLeft <= 12) PlayEffect("wavs/beat.wav", false);
  SetTimeBar(std::max(0, SecondsLeft));
  if (SecondsLeft >= 1) return;

  // Time out.
  SecondsLeft = 0;
  CurrentWord.clear();
  Timer1->SetEnabled(false);
  Timer2->Restart();
  FirstPick = false;
  GameRunning = false;
  Paused = false;
  ClearLastWords();
  ClearWordLine();
  Edit1->SetEnabled(true);
  SetFocus(Edit1);
  WordLength = 0;
  StopMusic();
  for (auto& p : Particles) p.Active = 0;
  ShowBanner("     TIME OUT");
  PlayEffect("wavs/timeout.wav", true);
  SetTimeBar(kGameSeconds);
  AddMessageLine("TIME OUT", 1);
  // A high-score file that cannot be read or written is reported; the game still ends, buttons and all.
  App.Guard([this] { EnterHiScore(); });
  SaveBestWordIfNew();
  b_go->Show();
  go_d->Hide();
  b_stop->Hide();
  stop_d->Show();
  b_pause->Hide();
  pause_d->Show();
  Image2->Show();
  Image5->Show();
  Image6->Hide();
  const int games = GamesPlayed;
  ShowResults();
  if (GamesPlayed != games) return;  // Play was clicked while the results were made: that game goes on
  animface->SetEnabled(false);
  DrawPortrait(OpponentLevel, 0);
  ClearBanner();
  ShowReviewLink();
}

void TForm1::b_stopClick() {
  // Stop and Pause still show while the time-out plays its banner and sound; the game is over by then.
  if (!GameRunning && !Paused) return;
  b_stop->Hide();
  stop_d->Show();
  b_pause->Hide();
  pause_d->Show();
  PumpEvents();
  if (!GameRunning && !Paused) return;  // the clock ran out in the pump: the time-out ended the game
  for (auto& p : Particles) p.Active = 0;
  EndGame();
  SetTimeBar(kGameSeconds);
  Image2->Show();
  Image5->Show();
  Image6->Hide();
  b_go->Show();
  go_d->Hide();
  ShowReviewLink();
}

void TForm1::EndGame() {
  animface->SetEnabled(false);
  DrawPortrait(OpponentLevel, 0);
  ClearLastWords();
  GameRunning = false;
  Timer1->SetEnabled(false);
  Paused = false;
  ListBox1->Show();
  ListBox2->Show();
  StopMusic();
  PlayEffect("wavs/timeout.wav", true);
  AddMessageLine("TIME OUT", 1);
  PumpEvents();
  ClearWordLine();
  CurrentWord.clear();
  ResetPicks();
  Edit1->SetEnabled(true);
  SetFocus(Edit1);
  WordLength = 0;
  App.Guard([this] { EnterHiScore(); });
  SaveBestWordIfNew();
  Timer3->SetEnabled(true);
}

void TForm1::b_pauseClick() {
  if (!GameRunning && !Paused) return;  // see b_stopClick
  TogglePause();
}

void TForm1::TogglePause() {
  // The flags, timers and music change before anything that pumps events, so that a Stop or a second
  // Pause handled inside the drawing finds the game in its new state, and the drawing is left off when
  // such a click has moved the game on.
  if (!Paused) {
    animface->SetEnabled(false);
    DrawPortrait(OpponentLevel, 1);
    GameRunning = false;
    Timer1->SetEnabled(false);
    Paused = true;
    PauseMusic();
    ListBox1->Hide();
    ListBox2->Hide();
    if (!AcceptanceRunning()) CancelWord();  // a word in its acceptance banner is already found
    if (!Paused) return;
    DrawBoard(TBoardLook::Dark);
    DrawCpuBoard(TSmallBoardLook::Dark);
  } else {
    GameRunning = true;
    Timer1->SetEnabled(true);
    Paused = false;
    animface->SetEnabled(true);
    if (!MusicOff) ResumeMusic();
    ListBox1->Show();
    ListBox2->Show();
    DrawBoard(TBoardLook::Letters);
    if (!GameRunning) return;  // a Stop or Pause handled in the drawing took over
    DrawCpuBoard(TSmallBoardLook::Marks);
    CpuSearch();
  }
}

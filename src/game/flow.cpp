// The flow of one game: Play, the clock, pause and resume, Stop and the time-out.
#include "app/form.h"

void TForm1::b_goClick() { PlayPressed(); }

void TForm1::Edit1KeyPress(char& key) {
  if (key == 13 && !go_d->Visible()) PlayPressed();
}

void TForm1::PlayPressed() {
  if (Edit1->Text().empty()) return;
  EndReview();
  CloseStatistics();
  StatsLink->Hide();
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
  // Handlers of the last game still on the stack below (a clock tick in its banner) find a new serial.
  ++gameSerial_;
  gameEnding_ = false;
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
  CpuWordCount = 0;  // also in a solo game: a steal must not bring in the last opponent's count
  if (OpponentLevel != 0) {
    DrawCpuScore(0);
    DrawCpuWords(0);
  }
  GameBestWord.clear();
  GameBestScore = 0;
  ListBox1->Clear();
  ListBox2->Clear();
  SecondsLeft = kGameSeconds;
  gameSeconds_ = 0;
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
  // The events handled below may stop, pause or end this game and even start the next one: the tick
  // belongs to the game it began in, and goes on only while that game does.
  const uint64_t game = gameSerial_;
  auto gameOver = [&] { return game != gameSerial_ || (!GameRunning && !Paused); };
  PumpEvents();
  if (game != gameSerial_ || !GameRunning) return;  // paused or over meanwhile: the second does not count
  SecondsLeft = SecondsLeft - 1;
  ++gameSeconds_;
  if (SecondsLeft == 15) {
    ShowBanner("      HURRY");
    Timer2->Restart();       // a banner clears as every banner clears, even when Stop met it
    if (gameOver()) return;  // Stop was pressed while the banner scrolled
  }
  if (SecondsLeft == 120) {
    ShowBanner("  2 MINUTES LEFT");
    Timer2->Restart();
    if (gameOver()) return;
  }
  if (SecondsLeft == 60) {
    ShowBanner("  1 MINUTE LEFT");
    Timer2->Restart();
    if (gameOver()) return;
    PlayEffect("wavs/onemin.wav", false);
  }
  if (SecondsLeft == 30) {
    ShowBanner("    30 SECONDS");
    Timer2->Restart();
    if (gameOver()) return;
  }
  if (SecondsLeft >= 1 && SecondsLeft <= 12) PlayEffect("wavs/beat.wav", false);
  SetTimeBar(std::max(0, SecondsLeft));
  if (SecondsLeft >= 1) return;

  // Time out. Until its last step the game is ending: the level stays, so the results are the game's.
  gameEnding_ = true;
  SecondsLeft = 0;
  // A word accepted in the last moments, whose banner is still running below, counts before the records.
  FileAcceptedWords();
  const TGameRecord record = GameRecordNow("timeout");  // before anything pumps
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
  SaveGameRecord(record);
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
  ShowResults();
  if (game != gameSerial_) return;  // Play was clicked while the results were made: that game goes on
  animface->SetEnabled(false);
  DrawPortrait(OpponentLevel, 0);
  ClearBanner();
  ShowReviewLink();
  StatsLink->Show();
  gameEnding_ = false;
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
  // Until the buttons are back the game is ending: the level stays, so the records and review are the game's.
  gameEnding_ = true;
  for (auto& p : Particles) p.Active = 0;
  EndGame();
  SetTimeBar(kGameSeconds);
  Image2->Show();
  Image5->Show();
  Image6->Hide();
  b_go->Show();
  go_d->Hide();
  ShowReviewLink();
  StatsLink->Show();
  gameEnding_ = false;
}

void TForm1::EndGame() {
  // A word whose acceptance Stop met counts before the records are written.
  FileAcceptedWords();
  const TGameRecord record = GameRecordNow("stop");  // before anything pumps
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
  SaveGameRecord(record);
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

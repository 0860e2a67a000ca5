// The flow of one game: Play, the clock, pause and resume, Stop and the time-out.
#include <optional>
#include <utility>

#include "app/form.h"

void TForm1::b_goClick() { PlayPressed(); }

void TForm1::Edit1KeyPress(char& key) {
  if (key == 13 && !go_d->Visible()) PlayPressed();
}

void TForm1::PlayPressed() {
  if (Edit1->Text().empty()) return;
  // A code given, the daily board or play again becomes the next game's setup.
  try {
    PrepareBoard();
  } catch (const std::exception& e) {
    App.ShowError(e.what());
    return;
  }
  // What a game needs from its language folder is read before anything changes: a list that cannot be
  // read leaves the window as it was, Play and the quit mark working.
  std::vector<std::string> pairs;
  try {
    pairs = ReadPairStarts();
  } catch (const std::exception& e) {
    App.ShowError(e.what());
    return;
  }
  TGameSetup setup;
  if (nextSetup_) {
    setup = *std::exchange(nextSetup_, std::nullopt);
  } else {
    setup.Seed = DrawSeed();
    setup.Level = OpponentLevel;
  }
  if (std::exchange(practiceChosen_, false)) setup.Practice = true;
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
  StartGame(setup, pairs);
}

uint64_t TForm1::DrawSeed() {
  // Two draws of 20 bits from the shared stream: a fixed --seed still gives a fixed game.
  const uint64_t high = uint64_t(Random(1 << 20)), low = uint64_t(Random(1 << 20));
  return ((high << 20) | low) & kSeedMask;
}

void TForm1::StartGame(const TGameSetup& setup, const std::vector<std::string>& pairs) {
  // Handlers of the last game still on the stack below (a clock tick in its banner) find a new serial.
  ++gameSerial_;
  gameEnding_ = false;
  Game.Start(setup);
  // The player's own words count in the player's own games (a code or the daily board keeps them out).
  if (ownRead_ && ownLanguage_ == Language) Game.UseOwnWords(own_);
  PlayRandomTune();
  Edit1->SetText(PlayerName(Edit1->Text()));
  GameRunning = true;
  Edit1->SetEnabled(false);
  ClearMessages();
  AddMessageLine(OpponentLevel == 0 ? std::string("SOLO GAME") : Edit1->Text() + " VS " + OpponentName, 1);
  AnnounceBoard();
  DrawPlayerScore(0);
  DrawPlayerWords(0);
  if (OpponentLevel != 0) {
    DrawCpuScore(0);
    DrawCpuWords(0);
  }
  ListBox1->Clear();
  ListBox2->Clear();
  RollBoard();
  PreparePractice();
  LoadPairStarts(pairs);
  Timer1->SetEnabled(true);
  b_stop->Show();
  b_pause->Show();
  stop_d->Hide();
  pause_d->Hide();
  startsprites->SetEnabled(true);
  ShowHelpLine();
  PlacePracticeRow();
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
  const int left = Game.Tick();
  if (left == 15) {
    ShowBanner("      HURRY");
    Timer2->Restart();       // a banner clears as every banner clears, even when Stop met it
    if (gameOver()) return;  // Stop was pressed while the banner scrolled
  }
  if (left == 120) {
    ShowBanner("  2 MINUTES LEFT");
    Timer2->Restart();
    if (gameOver()) return;
  }
  if (left == 60) {
    ShowBanner("  1 MINUTE LEFT");
    Timer2->Restart();
    if (gameOver()) return;
    PlayEffect("wavs/onemin.wav", false);
  }
  if (left == 30) {
    ShowBanner("    30 SECONDS");
    Timer2->Restart();
    if (gameOver()) return;
  }
  if (Game.SecondsLeft >= 1 && Game.SecondsLeft <= 12) PlayEffect("wavs/beat.wav", false);
  SetTimeBar(Game.Practice() ? PracticeBar() : std::max(0, Game.SecondsLeft));
  if (Game.SecondsLeft >= 1) return;
  FinishGame(TEndReason::TimeOut);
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
  FinishGame(TEndReason::Stop);
}

void TForm1::FinishGame(TEndReason reason) {
  // The one end of a game. The time-out shows its banner and the results over the board; Stop leaves the
  // board as it lies, drops the word being built and lets the board glitter. Practice ends only by Stop,
  // quietly, and opens the review. Until its last step the game is ending: the level stays, so the records
  // and the results are the game's.
  const bool timeOut = reason == TEndReason::TimeOut;
  const bool practice = Game.Practice();
  const uint64_t game = gameSerial_;
  gameEnding_ = true;
  if (timeOut) Game.SecondsLeft = 0;
  for (auto& p : Particles) p.Active = 0;
  // A word whose acceptance is still running below counts before the records: it is filed now, and the
  // game's values are final from here on. A steal under way has already moved its words.
  FileAcceptedWords();
  lastGame_ = Game.Finish(reason);
  const TGameRecord record = GameRecordOf(lastGame_);  // the board's words counted before anything pumps
  GameRunning = false;
  Paused = false;
  Timer1->SetEnabled(false);
  if (timeOut) {
    CurrentWord.clear();
    Timer2->Restart();
    FirstPick = false;
  } else {
    animface->SetEnabled(false);
    DrawPortrait(OpponentLevel, 0);
  }
  ClearLastWords();
  ListBox1->Show();  // hidden if Stop met a paused game
  ListBox2->Show();
  if (timeOut) ClearWordLine();
  Edit1->SetEnabled(true);
  SetFocus(Edit1);
  WordLength = 0;
  StopMusic();
  if (timeOut) ShowBanner("     TIME OUT");
  if (!practice) PlayEffect("wavs/timeout.wav", true);
  if (timeOut) SetTimeBar(kGameSeconds);
  AddMessageLine(practice ? "PRACTICE OVER" : "TIME OUT", 1);
  if (!timeOut) {
    // Clicks made while the sound played arrive here, and the picks they made go with the word.
    PumpEvents();
    ClearWordLine();
    CurrentWord.clear();
    ResetPicks();
    WordLength = 0;
  }
  // A high-score file that cannot be read or written is reported; the game still ends, buttons and all.
  if (lastGame_.Setup.Records) App.Guard([this] { EnterHiScore(); });
  SaveGameRecord(record);
  SaveBestWordIfNew();
  if (!timeOut) Timer3->SetEnabled(true);
  SetTimeBar(practice ? PracticeBar() : kGameSeconds);  // practice's bar stays as its tally
  b_go->Show();
  go_d->Hide();
  b_stop->Hide();
  stop_d->Show();
  b_pause->Hide();
  pause_d->Show();
  Image2->Show();
  Image5->Show();
  Image6->Hide();
  if (timeOut) {
    ShowResults();
    if (game != gameSerial_) return;  // Play was clicked while the results were made: that game goes on
    animface->SetEnabled(false);
    DrawPortrait(OpponentLevel, 0);
    ClearBanner();
  }
  ShowReviewLink();
  if (game != gameSerial_) return;
  StatsLink->Show();
  gameEnding_ = false;
  gameEndedAt_ = App.Now();
  ShowHelpLine();
  ShowCodeRow();
  if (practice && game == gameSerial_) EndPractice();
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

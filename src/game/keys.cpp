// Keys typed at the window: a short buffer in which two typed words are recognised.
#include <algorithm>

#include "app/form.h"

void TForm1::FormKeyPress(char key) {
  // Switching on a running timer keeps its count: the buffer empties three seconds after a burst's first key.
  Timer4->SetEnabled(true);
  CheatKeys += key;
  if (TypedCommand(CheatKeys) == TCommand::ExtraTime) {
    Timer4->SetEnabled(false);
    CheatKeys.clear();
    Game.ExtraTime();
    Timer2->Restart();
    ShowBanner(" EXTRA TIME CHEAT");
    PlayEffect("wavs/accept.wav", true);
    PlayEffect("wavs/beat.wav", true);
    PlayEffect("wavs/accept.wav", true);
  }
  // Keys typed during the banner above may have filled the buffer again: it is looked at afresh.
  if (TypedCommand(CheatKeys) == TCommand::Steal) {
    Timer4->SetEnabled(false);
    CheatKeys.clear();
    // The words move before the banner pumps: an end of the game handled inside it counts them, in the
    // records and the results alike.
    const uint64_t game = gameSerial_;
    const TStealOutcome stolen = Game.Steal();
    Timer2->Restart();
    ShowBanner("  STEALING WORDS");
    if (game != gameSerial_) return;  // a new game began in the banner: its board and lists are its own
    for (const TFoundWord& w : stolen.Words) ListBox1->Add(w.Word);
    ListBox2->Clear();
    DrawPlayerWords(Game.PlayerWordCount);
    DrawCpuWords(0);
    DrawCpuScore(0);
    DrawPlayerScore(Game.PlayerScore);
    ClearLastWords();
    for (int i = 0; i < 3; ++i) PlayEffect("wavs/accept.wav", true);
  }
}

void TForm1::Timer4Timer() {
  Timer4->SetEnabled(false);
  CheatKeys.clear();
}

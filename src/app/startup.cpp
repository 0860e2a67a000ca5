// Window creation, the start-up sequence, the display mode and window destruction.
#include <cstdio>

#include "app/form.h"
#include "rules/dice.h"
#include "rules/records.h"

void TForm1::FormCreate() {
  // Without any sound output the game still runs: the platform falls back to a silent output, and
  // only when even that fails do sounds go unheard. Refusing to start would help nobody.
  if (!InitMusic()) std::fprintf(stderr, "glimmo: no sound output could be opened; playing without sound\n");
  SaveDisplayMode();
}

void TForm1::SaveDisplayMode() {
  TBackend::TDisplayMode m = App.Backend.CurrentDisplayMode();
  DisplayMode = {m.Width, m.Height, m.Bits, m.Rate};
  PumpEvents();
  SavedDisplay = DisplayMode;
}

void TForm1::SetDisplayMode(int bits, int width, int height, int rate) {
  DisplayMode = {width, height, bits, rate};
  App.Backend.SetDisplayMode({width, height, bits, rate});
}

void TForm1::FormActivate() {
  if (!ShuttingDown) {
    TypingBusy = ScrollBusy = Busy = false;
    SetMusicVolume(60);
    App.SeedFromClock();
    FreeTune();
    MusicOff = SoundOff = GameRunning = false;
    App.Backend.SetWindowPos(0, 0);
    LoadSettings();
    FindLanguages();
    App.Backend.SetTranslucent(AlphaBlendSetting == "yes");
    if (FullScreen) {
      SetDisplayMode(16, 1024, 768, 60);
      App.Backend.SetFullScreen(true);
    }
    OpponentLevel = 1;
    PumpEvents();
    Timer2->Restart();
    PumpEvents();
    Game.PlayerScore = 0;
    Game.SecondsLeft = kGameSeconds;
    CurrentWord.clear();
    WordLength = 0;
    LastCol = LastRow = 0;
    BoardLeft = kBoardLeft;
    BoardTop = kBoardTop;
    CpuBoardLeft = kSmallBoardLeft;
    CpuBoardTop = kSmallBoardTop;
    MouseX = MouseY = 0;
    LoadLetterTable();
    // A letter no word uses is never dealt: its faces go to the live letters.
    CountWords();
    LetterTable = LiveLetterRanks(LetterTable, UsedLetters);
    PumpEvents();
    MakeDice();
    DealFrame();
    WaitMs(1000);
    ShowHiScores();
    if (!Panel1->Visible()) Timer3->SetEnabled(true);  // the panel, opened meanwhile, keeps it off
    DrawCpuBoard(TSmallBoardLook::Marks);
    DrawPlayerScore(0);
    DrawCpuScore(0);
    DrawPlayerWords(0);
    DrawCpuWords(0);
    ClearLastWords();
    LoadBestWord();
    PumpEvents();
    ReadPairStarts();  // checked now, like the other lists; read again at every Play
    SetOpponent(OpponentLevel);
    AddMessageLine("GLIMMO Deluxe", 1);
    AddMessageLine(" ", 0);
    AddMessageLine("Games Played : " + std::to_string(GamesPlayed), 0);
    const std::string letters = LetterNote(Language);
    AddMessageLine(letters.empty() ? " " : letters, 0);
    AddMessageLine(" ", 0);
    ShowBanner(LanguageLine());
    Timer2->Restart();
    SetFocus(Edit1);
  }
  // The update check ends the wait itself; meanwhile the window sleeps until the download, input or a
  // timer needs it.
  UpdateWaiting = true;
  CheckForUpdate();
  while (UpdateWaiting && !App.Terminated()) App.Idle();
  startedUp_ = true;
  LoadBoardRecords();
  LoadOwnWords();
  // The configuration panel may have been opened while start-up pumped events: Play stays inactive under
  // it, and its OK makes Play active.
  if (Panel1->Visible()) return;
  b_go->Show();
  go_d->Hide();
}

std::string TForm1::LanguageLine() const {
  std::string name;
  for (char c : Language) name += char(std::toupper(static_cast<unsigned char>(c)));
  std::string digits = std::to_string(WordCount);
  if (name.size() + digits.size() < 18) name += std::string(18 - name.size() - digits.size(), ' ');
  return name + digits;
}

void TForm1::FormDestroy() { CloseMusic(); }

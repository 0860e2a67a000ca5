// The high-score table, the best word ever, the games-played count, the player's name and quitting.
#include "rules/records.h"

#include <algorithm>

#include "app/form.h"
#include "platform/textfile.h"
#include "rules/formats.h"

namespace {
const char* kHiScores = "data/hiscores.dat";
const char* kBestWord = "data/bestword.dat";
const char* kHistory = "data/history.dat";
}  // namespace

std::string TForm1::PlayerName(const std::string& typed) { return CleanPlayerName(typed, App.Backend.LoginName()); }

void TForm1::ShowBestWord(const std::string& finder) {
  const int size = kRecordTile;
  Surface.FillBlack(kBestWordLine);
  Surface.FillBlack(kBestWordByLine);
  for (size_t k = 0; k < BestWordEver.size(); ++k) {
    int col = BestWordEver[k] - 'A';
    if (col >= 0 && col <= 25)
      Surface.CopyRect(Bounds(kBestWordLine.Left + size * int(k), kBestWordLine.Top, size, size), cpufound,
                       Bounds(size * col, 2 * size, size, size));
  }
  ScoreWord(BestWordEver);
  const std::string score = ZeroPadded(WordScore, 3);
  for (int j = 0; j < 3; ++j)
    Surface.CopyRect(Bounds(kBestWordScoreLeft + size * j, kBestWordLine.Top, size, size), littlenos,
                     Bounds(size * (score[size_t(j)] - '0'), 0, size, size));
  std::string by = "BY " + finder;
  for (size_t k = 0; k < by.size(); ++k) {
    TRect cell = Bounds(kBestWordByLine.Left + size * int(k), kBestWordByLine.Top, size, size);
    int col = by[k] - 'A';
    if (col >= 0 && col <= 25) Surface.CopyRect(cell, cpufound, Bounds(size * col, 0, size, size));
    else Surface.FillBlack(cell);
  }
  BestWordEverBy = finder;
}

void TForm1::LoadBestWord() {
  BestWordEver.clear();
  BestWordEverScore = 0;
  std::string finder;
  {
    TBestWord best = ReadBestWordLines(ReadLines(kBestWord));
    BestWordEver = best.Word;
    finder = best.By;
  }
  bestWordRead_ = true;
  ScoreWord(BestWordEver);
  BestWordEverScore = WordScore;
  BestWordEverBy = finder;
  ShowBestWord(finder);
}

void TForm1::LoadHistory() {
  if (FileExists(kHistory)) {
    const std::vector<std::string> lines = ReadLines(kHistory);
    try {
      GamesPlayed = ReadHistoryLines(lines);
    } catch (const std::runtime_error& e) {
      throw FileLineError(kHistory, e.what());
    }
  } else {
    WriteLines(kHistory, HistoryLines(0));
  }
  historyRead_ = true;
}

void TForm1::ShowHiScores() {
  const int size = kRecordTile;
  Surface.FillBlack(kHiScoreTable);
  THiScoreTable table = ReadHiScoreLines(ReadLines(kHiScores));
  for (int p = 1; p <= 10; ++p) {
    PumpEvents();
    std::string name = table[size_t(p - 1)].Name;
    std::string score = table[size_t(p - 1)].Score;
    int top = p == 1 ? kHiScoreFirstTop : kHiScoreRestTop + size * (p - 1);
    int tileRow = p == 1 ? 0 : 1;
    for (size_t k = 0; k < std::min<size_t>(6, name.size()); ++k) {
      TRect cell = Bounds(kHiScoreTable.Left + size * int(k), top, size, size);
      int col = name[k] - 'A';
      if (col >= 0 && col <= 25) Surface.CopyRect(cell, cpufound, Bounds(size * col, size * tileRow, size, size));
      PumpEvents();
    }
    score = ZeroPadded(score, 4);
    for (int k = 0; k < 4; ++k) {
      TRect cell = Bounds(kHiScoreScoreLeft + size * k, top, size, size);
      int d = score[size_t(k)] - '0';
      if (d >= 0 && d <= 9) Surface.CopyRect(cell, littlenos, Bounds(size * d, size * tileRow, size, size));
      PumpEvents();
    }
  }
}

void TForm1::EnterHiScore() {
  THiScoreTable file = ReadHiScoreLines(ReadLines(kHiScores));
  for (size_t i = 0; i < file.size(); ++i) {
    PumpEvents();
    HiScoreRows[i] = file[i];
  }
  // A score of the table as a number; a bad one names the file and its line.
  auto scoreAt = [this](size_t row) {
    try {
      return HiScoreValue(HiScoreRows[row], row);
    } catch (const std::runtime_error& e) {
      throw FileLineError(kHiScores, e.what());
    }
  };
  if (!(scoreAt(9) < PlayerScore)) return;
  PlayEffect("wavs/cheer.wav", true);
  ShowBanner("    HIGH SCORE");
  Timer2->Restart();
  PumpEvents();
  HiScoreRows[10] = {Edit1->Text(), std::to_string(PlayerScore)};
  // Repeated passes that swap only a strictly lower score: equal scores keep their order, so a new
  // entry goes below every entry with the same score.
  bool swapped;
  do {
    swapped = false;
    for (size_t k = 0; k <= 9; ++k) {
      PumpEvents();
      int upper = scoreAt(k);
      int lower = scoreAt(k + 1);
      if (upper < lower) {
        std::swap(HiScoreRows[k], HiScoreRows[k + 1]);
        swapped = true;
      }
    }
  } while (swapped);
  // Row 10, the score that fell out, is dropped.
  THiScoreTable table;
  for (size_t i = 0; i < table.size(); ++i) {
    PumpEvents();
    table[i] = HiScoreRows[i];
  }
  WriteLines(kHiScores, HiScoreLines(table));
  ShowHiScores();
}

void TForm1::Button2Click() {
  Button2->SetEnabled(false);
  struct Enable {
    TButton* b;
    ~Enable() { b->SetEnabled(true); }
  } enable{Button2};
  WriteLines(kHiScores, FactoryHiScoreLines());
  WriteLines(kBestWord, {"PIRATE", "NONAME"});
  bestWordRead_ = true;  // from here on memory holds what the file holds
  Button2->SetEnabled(true);
  ShowHiScores();
  BestWordEver = "PIRATE";
  ShowBestWord("NONAME");
}

void TForm1::SaveAndQuit() {
  animface->SetEnabled(false);
  DrawPortrait(OpponentLevel, 0);
  StopMusic();
  ShuttingDown = true;
  Paused = false;
  Timer1->SetEnabled(false);
  Timer2->SetEnabled(false);
  FirstPick = false;
  GameRunning = false;
  // A record whose load failed, or that start-up never reached, is left as it is: memory holds nothing of
  // it worth writing.
  if (settingsRead_) SaveSettings();
  if (bestWordRead_) WriteLines(kBestWord, BestWordLines({BestWordEver, BestWordEverBy}));
  if (historyRead_) WriteLines(kHistory, HistoryLines(GamesPlayed));
  PumpEvents();
  if (FullScreen) {
    SetDisplayMode(SavedDisplay.BitsPerPixel, SavedDisplay.Width, SavedDisplay.Height, SavedDisplay.RefreshRate);
    App.Backend.SetFullScreen(false);
    PumpEvents();
  }
  App.Terminate();
}

void TForm1::Image2MouseDown() { SaveAndQuit(); }

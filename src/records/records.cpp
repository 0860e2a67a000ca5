// The high-score table, the best word ever, the games-played count, the player's name and quitting.
#include "rules/records.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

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
    TBestWord best = ReadBestWordLines(ReadLines(kBestWord, kRecordFileBound));
    BestWordEver = best.Word;
    finder = best.By;
  }
  bestWordRead_ = true;
  savedBestWord_ = {BestWordEver, finder};
  ScoreWord(BestWordEver);
  BestWordEverScore = WordScore;
  BestWordEverBy = finder;
  ShowBestWord(finder);
}

void TForm1::LoadHistory() {
  if (PathExists(kHistory)) {
    const std::vector<std::string> lines = ReadLines(kHistory, kRecordFileBound);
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
  THiScoreTable table = ReadHiScoreLines(ReadLines(kHiScores, kRecordFileBound));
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
  THiScoreTable file = ReadHiScoreLines(ReadLines(kHiScores, kRecordFileBound));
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
  if (!(scoreAt(9) < Game.PlayerScore)) return;
  PlayEffect("wavs/cheer.wav", true);
  ShowBanner("    HIGH SCORE");
  Timer2->Restart();
  PumpEvents();
  // The name box takes keys again once the game is over: what was typed into it meanwhile enters the
  // table cleaned, as every name does.
  HiScoreRows[10] = {PlayerName(Edit1->Text()), std::to_string(Game.PlayerScore)};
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
  WriteLines(kBestWord, BestWordLines({"PIRATE", "NONAME"}));
  bestWordRead_ = true;  // from here on memory holds what the file holds
  savedBestWord_ = {"PIRATE", "NONAME"};
  Button2->SetEnabled(true);
  ShowHiScores();
  BestWordEver = "PIRATE";
  ShowBestWord("NONAME");
}

void TForm1::SaveRecordInPlay(const std::string& path, const std::vector<std::string>& lines, bool& reported) {
  // Once the program is ending its records have been saved; a handler still unwinding writes nothing.
  if (ShuttingDown) return;
  try {
    WriteLines(path, lines);
  } catch (const std::exception& e) {
    // Once is enough: the same box at every game would only nag. The game goes on either way, and the
    // quit mark tries the file again.
    if (std::exchange(reported, true)) return;
    App.ShowError(std::string(e.what()) + "\nThe game goes on; the quit mark tries again.");
  }
}

void TForm1::SaveBestWordIfNew() {
  if (!bestWordRead_) return;
  const std::pair<std::string, std::string> now{BestWordEver, BestWordEverBy};
  if (now == savedBestWord_) return;
  savedBestWord_ = now;  // not tried again until it changes once more: the quit mark writes it anyway
  SaveRecordInPlay(kBestWord, BestWordLines({now.first, now.second}), bestWordReported_);
}

void TForm1::SaveGamesPlayed() {
  if (historyRead_) SaveRecordInPlay(kHistory, HistoryLines(GamesPlayed), historyReported_);
}

std::string TForm1::SaveAllRecords() {
  std::string failures;
  auto attempt = [&](const std::function<void()>& save) {
    try {
      save();
    } catch (const std::exception& e) {
      failures += std::string(e.what()) + "\n";
    }
  };
  // Each file is tried whatever became of the one before.
  attempt([this] { SaveSettings(); });
  // A record whose load failed, or that start-up never reached, is left as it is: memory holds nothing of
  // it worth writing.
  if (bestWordRead_)
    attempt([this] {
      WriteLines(kBestWord, BestWordLines({BestWordEver, BestWordEverBy}));
      savedBestWord_ = {BestWordEver, BestWordEverBy};
    });
  if (historyRead_) attempt([this] { WriteLines(kHistory, HistoryLines(GamesPlayed)); });
  // The player's own words only once changed: a player who never bans or adds gets no file.
  if (ownRead_ && ownChanged_) attempt([this] { WriteLines(OwnWordsFile(ownLanguage_), own_.Lines()); });
  return failures;
}

void TForm1::StopForQuit() {
  animface->SetEnabled(false);
  DrawPortrait(OpponentLevel, 0);
  StopMusic();
  ShuttingDown = true;
  Paused = false;
  Timer1->SetEnabled(false);
  Timer2->SetEnabled(false);
  FirstPick = false;
  GameRunning = false;
}

void TForm1::GiveBackDisplay() {
  if (!FullScreen) return;
  SetDisplayMode(SavedDisplay.BitsPerPixel, SavedDisplay.Width, SavedDisplay.Height, SavedDisplay.RefreshRate);
  App.Backend.SetFullScreen(false);
}

void TForm1::SaveAndQuit() {
  StopForQuit();
  // After a failed save the player has seen why; the second click ends the program without trying again.
  if (!quitSaveFailed_) {
    const std::string failures = SaveAllRecords();
    if (!failures.empty()) {
      quitSaveFailed_ = true;
      App.ShowError("Not everything could be saved:\n" + failures +
                    "Click the quit mark again to quit without saving.");
      return;
    }
  }
  PumpEvents();
  if (FullScreen) {
    GiveBackDisplay();
    PumpEvents();
  }
  App.Terminate();
}

void TForm1::FormCloseRequest() {
  // The window manager's close (or a signal to end) saves what the quit mark saves; the program ends
  // whatever came of it, after the player has read what could not be saved.
  StopForQuit();
  if (!quitSaveFailed_) {
    const std::string failures = SaveAllRecords();
    if (!failures.empty()) App.ShowError("Not everything could be saved:\n" + failures + "The game closes now.");
  }
  GiveBackDisplay();
  App.RequestQuit();
}

void TForm1::Image2MouseDown() { SaveAndQuit(); }

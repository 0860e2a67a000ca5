// Letter dice: the letter table, making and dealing the dice, and the roll of a new board.
#include "rules/dice.h"

#include <stdexcept>

#include "app/form.h"
#include "platform/textfile.h"
#include "rules/records.h"

void TForm1::LoadLetterTable() {
  std::string path = "data/" + Language + "/frequency.dat";
  TTextReader in(path, kRecordFileBound);
  TLetterTable table;
  for (int k = 0; k < 26; ++k) {
    if (in.Eof()) throw std::runtime_error(path + ": has " + std::to_string(k) + " lines, 26 letters are needed");
    std::string line = in.ReadLine();
    // Every face must be one capital letter: the dice sheets and letter values know nothing else.
    if (line.size() != 1 || line[0] < 'A' || line[0] > 'Z')
      throw std::runtime_error(path + ", line " + std::to_string(k + 1) + ": " + QuoteLine(line) +
                               " is not one capital letter A to Z");
    table[k] = line;
  }
  LetterTable = table;
}

void TForm1::MakeDice() {
  for (int n = 0; n < kBoardCells; ++n) {
    std::string die;
    for (int face = 0; face < 6; ++face) {
      die += LetterTable[FaceRank(Random(kFaceOutcomes)) - 1];
      PumpEvents();
    }
    PumpEvents();
    die += "0";
    Dice[n] = die.substr(0, 7);
  }
}

void TForm1::DealFrame() {
  for (int r = 0; r < kBoardSide; ++r)
    for (int c = 0; c < kBoardSide; ++c) {
      int n;
      do {
        n = Random(kBoardCells);
      } while (Dice[size_t(n)][6] != '0');
      Dice[n][6] = '1';
      char letter = Dice[n][Random(6)];
      BoardShown.At(c, r) = letter;
      BoardCpu.At(c, r) = letter;
      BoardShownMarks.At(c, r) = '0';
      BoardCpuMarks.At(c, r) = '0';
    }
}

void TForm1::ShowDeal(const TDeal& deal) {
  Dice = deal.Dice;
  for (int r = 0; r < kBoardSide; ++r)
    for (int c = 0; c < kBoardSide; ++c) {
      BoardShown.At(c, r) = BoardCpu.At(c, r) = deal.Board.At(c, r);
      BoardShownMarks.At(c, r) = BoardCpuMarks.At(c, r) = '0';
    }
  Game.SetBoard(deal.Board);
}

void TForm1::RollBoard() {
  Game.BonusSeconds = 0;
  animface->SetEnabled(true);
  ShowBanner("     ROLLING");
  Timer2->Restart();
  PlayEffect("wavs/dieroll.wav", false);
  WordLength = 0;
  CurrentWord.clear();
  ++wordSerial_;  // an acceptance of the last game still unwinding must not count into this one
  Game.PlayerWordCount = 0;
  for (TLabel* l : {mess01, mess03, mess05, mess06, free, mess08, mess10, mess13}) l->Hide();
  // The frames are decoration from the shared stream; the last one shows the board the seed deals.
  constexpr int kFrames = 75;
  for (int frame = 0; frame < kFrames; ++frame) {
    MakeDice();
    DealFrame();
    if (frame == kFrames - 1) ShowDeal(DealBoard(Game.Setup().Seed, LetterTable));
    DrawBoard(TBoardLook::Dealing);
    DrawCpuBoard(TSmallBoardLook::Dealing);
    WaitMs(20);
  }
  FirstPick = true;
  DrawBoard(TBoardLook::Letters);
  DrawCpuBoard(OpponentLevel != 0 ? TSmallBoardLook::Marks : TSmallBoardLook::Dark);
  ShowBanner("        GO");
  Timer2->Restart();
  GamesPlayed = AddOneGame(GamesPlayed);
  SaveGamesPlayed();
}

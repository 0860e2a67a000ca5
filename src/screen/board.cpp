// The big board, its hidden copy, the opponent's small board and the last-word strips.
#include "app/form.h"

void TForm1::DrawBoard(int mode) {
  PumpEvents();
  // The pump may have paused the game: while paused the letters never show.
  if (Paused && mode == 1) mode = 2;
  if (mode < 1 || mode > 4) return;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      int k = BoardShown.At(c, r) - 'A';
      if (k < 0 || k > 25) continue;
      int row = BoardShownMarks.At(c, r) == '1' ? 2 : 1;
      const TPicture* sheet = &Image1;
      switch (mode) {
        case 2: sheet = &dark; break;
        case 3: sheet = &dark; row = Random(2); break;
        case 4:
          row = Random(3);
          sheet = Random(2) == 1 ? &Image1 : &dark;
          break;
      }
      TRect cell = Bounds(64 * k, 64 * row, 64, 64);
      Surface.CopyRect(Bounds(BoardLeft + 64 * c, BoardTop + 64 * r, 64, 64), *sheet, cell);
      backboard.CopyRect(Bounds(64 * c, 64 * r, 64, 64), *sheet, cell);
    }
}

void TForm1::DrawCpuBoard(int mode) {
  PumpEvents();
  if (Paused && (mode == 0 || mode == 1)) mode = 2;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      int k = BoardCpu.At(c, r) - 'A';
      int b = Random(2);
      int byMark = BoardCpuMarks.At(c, r) == '1' ? 3 : 1;
      int row = byMark;
      switch (mode) {
        case 1: row = b == 1 ? 4 : byMark; break;
        case 2: row = 4; break;
        case 3: {
          int u;
          do u = Random(5); while (u == 2 || u == 3);
          row = u;
          break;
        }
      }
      if (k < 0 || k > 25) continue;
      Surface.CopyRect(Bounds(CpuBoardLeft + 16 * c, CpuBoardTop + 16 * r, 16, 16), cpufound, Bounds(16 * k, 16 * row, 16, 16));
    }
}

void TForm1::Timer3Timer() {
  DrawBoard(4);
  DrawCpuBoard(3);
}

void TForm1::ShowLastWord(const std::string& word, int stripLeft, int letterX, int scoreX, int tileRow, int digitRow) {
  Surface.FillBlack({stripLeft, 202, stripLeft + 192, 218});
  for (size_t i = 0; i < word.size(); ++i) {
    int k = word[i] - 'A';
    if (k < 0 || k > 25) continue;
    Surface.CopyRect(Bounds(letterX + 16 * int(i), 202, 16, 16), cpufound, Bounds(16 * k, 16 * tileRow, 16, 16));
  }
  ScoreWord(word);
  std::string s = std::to_string(WordScore);
  while (s.size() < 3) s = "0" + s;
  for (size_t j = 0; j < s.size(); ++j)
    Surface.CopyRect(Bounds(scoreX + 16 * int(j), 202, 16, 16), littlenos, Bounds(16 * (s[j] - '0'), 16 * digitRow, 16, 16));
}

void TForm1::ShowPlayerWord(const std::string& word) { ShowLastWord(word, 592, 600, 728, 0, 0); }
void TForm1::ShowCpuWord(const std::string& word) { ShowLastWord(word, 808, 816, 944, 3, 1); }

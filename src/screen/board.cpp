// The big board, its hidden copy, the opponent's small board and the last-word strips.
#include "app/form.h"

// Paints each lettered die twice from the same sheet cell: on Surface at its window place and on
// backboard, whose origin is the board's corner. MoveSprites wipes its particles with backboard's
// pixels, so a die drawn on only one of the two would leave wrong pixels behind a particle.
void TForm1::DrawBoard(TBoardLook look) {
  PumpEvents();
  // The pump may have paused the game: while paused the letters never show. It may have ended it too:
  // the results then lie over the board, and no redraw begun before paints the dice over them.
  if (Paused && look == TBoardLook::Letters) look = TBoardLook::Dark;
  if (look == TBoardLook::Letters && ResultsShown()) return;
  if (look < TBoardLook::Letters || look > TBoardLook::Glitter) return;
  for (int r = 0; r < kBoardSide; ++r)
    for (int c = 0; c < kBoardSide; ++c) {
      // Letters map to sheet columns 0 to 25; a cell holding anything else is skipped and keeps
      // what was painted there before.
      int k = BoardShown.At(c, r) - 'A';
      if (k < 0 || k > 25) continue;
      int row = BoardShownMarks.At(c, r) == '1' ? 2 : 1;
      const TPicture* sheet = &Image1;
      switch (look) {
        case TBoardLook::Letters: break;
        case TBoardLook::Dark: sheet = &dark; break;
        case TBoardLook::Dealing:
          sheet = &dark;
          row = Random(2);
          break;
        case TBoardLook::Glitter:
          row = Random(3);
          sheet = Random(2) == 1 ? &Image1 : &dark;
          break;
      }
      Surface.CopyRect(DieRect(c, r), *sheet, DieCell(k, row));
      backboard.CopyRect(Moved(DieRect(c, r), -BoardLeft, -BoardTop), *sheet, DieCell(k, row));
    }
}

// Paused is read after the pump, because events handled there may change it. Marks and Dealing
// then turn dark, while Glitter stays as asked.
void TForm1::DrawCpuBoard(TSmallBoardLook look) {
  PumpEvents();
  if (Paused && (look == TSmallBoardLook::Marks || look == TSmallBoardLook::Dealing)) look = TSmallBoardLook::Dark;
  const int size = kSmallTileSize;
  for (int r = 0; r < kBoardSide; ++r)
    for (int c = 0; c < kBoardSide; ++c) {
      int k = BoardCpu.At(c, r) - 'A';
      int b = Random(2);
      int byMark = BoardCpuMarks.At(c, r) == '1' ? 3 : 1;
      int row = byMark;
      switch (look) {
        case TSmallBoardLook::Marks: break;
        case TSmallBoardLook::Dealing: row = b == 1 ? 4 : byMark; break;
        case TSmallBoardLook::Dark: row = 4; break;
        case TSmallBoardLook::Glitter: {
          int u;
          // Draws again until the row is 0, 1 or 4, so the glitter never shows row 3, the one that
          // marks the opponent's word.
          do {
            u = Random(5);
          } while (u == 2 || u == 3);
          row = u;
          break;
        }
      }
      if (k < 0 || k > 25) continue;
      Surface.CopyRect(Bounds(CpuBoardLeft + size * c, CpuBoardTop + size * r, size, size), cpufound,
                       Bounds(size * k, size * row, size, size));
    }
}

void TForm1::Timer3Timer() {
  DrawBoard(TBoardLook::Glitter);
  DrawCpuBoard(TSmallBoardLook::Glitter);
}

void TForm1::ShowLastWord(const std::string& word, const TRect& strip, int tileRow, int digitRow) {
  // Seven letters end at 8 + 7 * 16 = 120 pixels, 16 short of the score at 136.
  const int size = kLastWordTile, letters = strip.Left + kLastWordLettersIn, digits = strip.Left + kLastWordScoreIn;
  Surface.FillBlack(strip);
  for (size_t i = 0; i < word.size(); ++i) {
    int k = word[i] - 'A';
    // The place of a skipped character stays black, since the next letter's position comes from i.
    if (k < 0 || k > 25) continue;
    Surface.CopyRect(Bounds(letters + size * int(i), strip.Top, size, size), cpufound,
                     Bounds(size * k, size * tileRow, size, size));
  }
  // Leaves the word's score in WordScore, which the next line reads, so the order matters.
  ScoreWord(word);
  const std::string s = ZeroPadded(WordScore, 3);
  for (size_t j = 0; j < s.size(); ++j)
    Surface.CopyRect(Bounds(digits + size * int(j), strip.Top, size, size), littlenos,
                     Bounds(size * (s[j] - '0'), size * digitRow, size, size));
}

void TForm1::ShowPlayerWord(const std::string& word) { ShowLastWord(word, kPlayerLastWord, 0, 0); }
void TForm1::ShowCpuWord(const std::string& word) { ShowLastWord(word, kCpuLastWord, 3, 1); }

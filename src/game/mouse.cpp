// Building a word with the mouse: picks, the lit neighbours, the word line, cancel, the trail and the
// window drag.
#include "app/form.h"

namespace {
// Neighbours in the order they are lit: left, right, above, below, above-left, above-right, below-right,
// below-left.
constexpr int kNeighbourDx[8] = {-1, 1, 0, 0, -1, 1, 1, -1};
constexpr int kNeighbourDy[8] = {0, 0, -1, 1, -1, -1, 1, 1};
}  // namespace

void TForm1::PickDie() {
  // A pick makes all its changes before anything is drawn, so a click handled inside the drawing is
  // judged against this pick.
  int c = 0, r = 0;
  // While the word on the line is being accepted no die lights: a pick would join a word that is gone
  // once the acceptance ends.
  bool pick =
      Game.SecondsLeft > 0 && Timer1->Enabled() && MouseX > BoardLeft && MouseY > BoardTop && !AcceptanceRunning();
  if (pick) {
    c = (MouseX - BoardLeft) / kDieSize;
    r = (MouseY - BoardTop) / kDieSize;
    pick = OnBoard(c, r);
  }
  if (pick) {
    pick = FirstPick || IsNeighbour(c, r, LastCol, LastRow);
    if (pick) FirstPick = false;
  }
  if (pick) pick = BoardShownMarks.At(c, r) == '0' && WordLength < 7;
  if (pick) {
    // Typing goes on from a clicked die and never traces it another way.
    TypedWord = ClickedDie(WordOnBoard(), CellOf(c, r));
    BoardShownMarks.At(c, r) = '1';
    WordLength = WordLength + 1;
    CurrentWord += BoardShown.At(c, r);
    LastCol = c;
    LastRow = r;
    DrawPick(c, r);
  }
  PumpEvents();
}

TTypedWord TForm1::WordOnBoard() const {
  // The word's dice as picked; a word cleared elsewhere (a new board, the end of a game) leaves none.
  if (int(TypedWord.Cells.size()) != WordLength || PathLetters(BoardShown, TypedWord.Cells) != CurrentWord) return {};
  return TypedWord;
}

void TForm1::DrawPick(int c, int r) {
  PlayEffect("wavs/sellet.wav", false);
  int k = BoardShown.At(c, r) - 'A';
  Surface.CopyRect(DieRect(c, r), Image1, DieCell(k, 2));
  DrawCurrentWord();
  ShowReachableDice();

  // The drawing pumps events, and the game may have ended in it; its end emptied the particle pool.
  if (Game.SecondsLeft > 0 && Timer1->Enabled())
    for (TParticle& p : Particles) {
      if (p.Active || Random(8) != 1) continue;
      int a = Random(kDieSize);
      int b = Random(kDieSize);
      p.X = DieRect(c, r).Left + a;
      p.Y = DieRect(c, r).Top + b;
      p.Colour = int32_t(backboard.Pixel(p.X - BoardLeft, p.Y - BoardTop));
      p.Kind = 1;
      p.FallSpeed = 1 + Random(4);
      p.Active = 1;
    }
}

void TForm1::ShowReachableDice() {
  DrawBoard(TBoardLook::Letters);
  if (WordLength < 7) {
    for (int i = 0; i < 8; ++i) {
      int c = LastCol + kNeighbourDx[i], r = LastRow + kNeighbourDy[i];
      if (!OnBoard(c, r)) continue;
      if (BoardShownMarks.At(c, r) == '0') DrawLitDie(c, r);
    }
  }
  PumpEvents();
}

void TForm1::DrawLitDie(int c, int r) {
  int k = BoardShown.At(c, r) - 'A';
  // An earlier light's pump may have paused or ended the game.
  if (k >= 0 && k <= 25 && !Paused && !ResultsShown()) {
    Surface.CopyRect(DieRect(c, r), Image1, DieCell(k, 0));
    backboard.CopyRect(Moved(DieRect(c, r), -BoardLeft, -BoardTop), Image1, DieCell(k, 0));
  }
  PumpEvents();
}

void TForm1::DrawCurrentWord() {
  // The word may change under a nested pick while it is drawn; each letter is read afresh.
  for (size_t i = 0; i < CurrentWord.size(); ++i) {
    int k = CurrentWord[i] - 'A';
    const int size = kWordLetterSize;
    if (k >= 0 && k <= 25)
      Surface.CopyRect(Bounds(kWordLine.Left + size * int(i), kWordLine.Top, size, size), little,
                       Bounds(size * k, 0, size, size));
    PumpEvents();
  }
}

void TForm1::ClearWordLine() { Surface.FillBlack(kWordLine); }

void TForm1::CancelWord() {
  if (WordLength == 0 || Busy) return;
  ClearWordLine();
  WordLength = 0;
  const uint64_t game = gameSerial_;
  PlayEffect("wavs/cancel.wav", true);
  // The sound pumps: a time-out or Stop handled in it has ended the game and dealt with its picks.
  if (game != gameSerial_ || (!GameRunning && !Paused)) return;
  ResetPicks();
}

void TForm1::ResetPicks() {
  for (int c = 0; c < kBoardSide; ++c)
    for (int r = 0; r < kBoardSide; ++r) BoardShownMarks.At(c, r) = '0';
  CurrentWord.clear();
  TypedWord = {};
  ++wordSerial_;
  // The redraw pumps events, and clicks made while the cancel sound played arrive there: they start a new
  // word, and must not be judged against the last die of the word just dropped.
  FirstPick = true;
  DrawBoard(TBoardLook::Letters);
  if (!FirstPick) ShowReachableDice();  // such a click picked a die; the redraw has put out its lights
}

void TForm1::Image3Click() { PickDie(); }

void TForm1::Image3DblClick() {
  if (Game.SecondsLeft > 0) SubmitWord();
  ReplayHeldKeys();  // keys typed during its judgement
}

void TForm1::Image3MouseDown(TMouseButton button) {
  if (button == TMouseButton::Right && !Busy) CancelWord();
  if (!FullScreen && !GameRunning) App.Backend.BeginWindowDrag();
}

void TForm1::Image3MouseMove(int x, int y) {
  MouseX = x;
  MouseY = y;
  if (GameRunning && x > BoardLeft && x < BoardLeft + kBoardSize && y > BoardTop && y < BoardTop + kBoardSize) {
    TParticle& p = Particles[size_t(Random(int(Particles.size())))];
    if (p.Active) return;
    p.X = x;
    p.Y = y;
    p.Colour = int32_t(Random(10) > 2 ? RGB(128, 128, 128) : RGB(255, 0, 255));
    p.Kind = 1;
    p.FallSpeed = 1 + Random(2);
    p.Active = 1;
  }
}

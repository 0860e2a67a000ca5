// The computer opponent in the window: its search during a game, the choice of level with the two arrows,
// its portrait and counters.
#include <algorithm>

#include "app/form.h"
#include "rules/opponent.h"

void TForm1::CpuSearch() {
  // Every Play and resume starts a search of its own (a solo game's ends at once); an older one belongs to a
  // game or a pause that is over. The event loop steps it (CpuSearchStep), so this returns at once.
  ++cpuSearches_;
  cpuSearch_.reset();
  if (OpponentLevel <= 0) return;
  BoardCpu = BoardShown;
  for (auto& column : BoardCpuMarks.Cell) column.fill('0');
  // The two-letter starts are scanned here, all 2000 of them (the unused ones empty), once per search and
  // never per row; the search keeps its own copy, since a handler nested in it may load the lists afresh.
  // Its pace runs from now, the clock's (re)start: after a resume the level's first pass begins afresh
  // with the shortest length, and the time spent paused never counts, since a pause ends the search.
  cpuSearch_ =
      std::make_unique<TCpuSearchRun>(BoardCpu, CpuMinLength, CpuMaxLength, TScanList(PairStarts, PairStarts.size()),
                                      PaceRow(OpponentLevel), App.Now());
}

uint64_t TForm1::CpuSearchDue() const { return cpuSearch_ ? cpuSearch_->Due : ~uint64_t(0); }

void TForm1::CpuSearchStep() {
  if (!cpuSearch_) return;
  if (!Game.CpuPlays()) {
    cpuSearch_.reset();  // practice's opponent keeps what it had when a game's clock would have run out
    return;
  }
  TCpuSearchRun& run = *cpuSearch_;
  // The events handled below may start a newer search, which replaces this one (and `run` with it).
  const uint64_t search = cpuSearches_;
  auto superseded = [&] { return search != cpuSearches_; };

  switch (run.Core.Next(Timer1->Enabled(), GameRunning)) {
    case TCpuSearchCore::TEvent::LoadWords: try { LoadLengthWords(run.Core.Length());
      } catch (...) {
        cpuSearch_.reset();  // the game goes on without the opponent; the error is shown
        throw;
      }
      run.Words = TScanList(LengthWords, LengthWords.size());
      return;

    case TCpuSearchCore::TEvent::LengthDone: PumpEvents(); return;

    case TCpuSearchCore::TEvent::PassDone:
      if (!Timer1->Enabled()) cpuSearch_.reset();
      return;

    case TCpuSearchCore::TEvent::Row: break;
  }

  const int length = run.Core.Row().Length;
  const std::string word = run.Core.Row().Word;
  bool take = run.Core.Row().Candidate;
  BoardCpuMarks = run.Core.Row().Marks;
  PumpEvents();
  if (superseded()) return;
  // The skip is drawn for every row, taken or not, so the draws follow the rows (odds of 0 draw nothing).
  // They come from the game's own stream: the same seed gives the same skips whatever the player does.
  if (Game.CpuRandom(CpuSkipOdds(CpuOdds, length)) != 0) take = false;
  // A game that ended in the events just handled takes nothing more.
  take = take && GameRunning && run.Words.Contains(word) && Game.CpuMayTake(word);
  if (take) {
    ScoreWord(word);
    // Taken and scored at once in the game; the redraw below handles events, and a steal there moves it.
    Game.CpuTake(word, WordScore);
    DrawCpuWords(Game.CpuWordCount);
    ListBox2->Add(word);
    DrawCpuBoard(TSmallBoardLook::Marks);
    if (superseded()) return;
    // Unless typed words took it over meanwhile, the word is shown as the opponent's.
    if (Game.HoldsCpu(word)) {
      DrawCpuScore(Game.CpuScore);
      ShowCpuWord(word);
    }
  }
  const uint64_t now = App.Now();
  run.Due = now + run.Pace.RowDone(run.Core.Pass(), length, now);
}

void TForm1::SetOpponent(int level) {
  TLevelRow row;
  if (!LevelRow(level, WordCount, row)) return;
  CpuMinLength = row.MinLength;
  CpuMaxLength = row.MaxLength;
  if (level == 0) {
    DrawPortrait(0, 0);
    return;
  }
  for (int n = 3; n <= 7; ++n)
    if (row.OddsSet[n]) CpuOdds[n] = row.Odds[n];
  OpponentName = row.Name;
  DrawPortrait(level, 0);
}

void TForm1::DrawPortrait(int level, int face) {
  Surface.CopyRect(
      kPortrait, players,
      Bounds(kPortraitCellWidth * level, kPortraitCellHeight * face, kPortraitCellWidth, kPortraitCellHeight));
}

void TForm1::ClearCpuCounters() {
  // The green row's unlit digit.
  const int size = kCounterDigitSize;
  const TRect unlit = Bounds(10 * size, size, size, size);
  for (int k = 0; k < kCounterDigits; ++k) {
    Surface.CopyRect(Bounds(kCpuScoreCounter.Left + size * k, kCpuScoreCounter.Top, size, size), Image4, unlit);
    Surface.CopyRect(Bounds(kCpuWordsCounter.Left + size * k, kCpuWordsCounter.Top, size, size), Image4, unlit);
  }
}

void TForm1::lessClick() { ChangeLevel(OpponentLevel - 1 < 0 ? kLevelCount - 1 : OpponentLevel - 1); }
void TForm1::rightClick() { ChangeLevel(OpponentLevel + 1 >= kLevelCount ? 0 : OpponentLevel + 1); }

void TForm1::ChangeLevel(int level) {
  // Never during a game, nor while one ends: its records and results belong to the opponent it was
  // played against.
  if (GameRunning || gameEnding_) return;
  CloseReview();
  if (Paused) {
    // A paused game goes on against the new opponent: the player keeps the words found (so none can be
    // accepted twice), and the opponent starts afresh, its list, score and count together.
    ListBox2->Clear();
    Game.CpuWords.clear();
    Game.CpuScore = 0;
    Game.CpuWordCount = 0;
    ClearLastWords();
    PlayEffect("wavs/sellet.wav", false);
    OpponentLevel = level;
    SetOpponent(OpponentLevel);
    if (OpponentLevel == 0) {
      ClearCpuCounters();
    } else {
      DrawCpuScore(0);
      DrawCpuWords(0);
    }
    return;
  }
  ListBox2->Clear();
  ListBox1->Clear();
  Game.PlayerWords.clear();  // what the lists showed goes with them
  Game.CpuWords.clear();
  ClearLastWords();
  PlayEffect("wavs/sellet.wav", false);
  OpponentLevel = level;
  SetOpponent(OpponentLevel);
  if (OpponentLevel == 0) {
    ClearCpuCounters();
  } else {
    DrawPlayerScore(0);
    DrawPlayerWords(0);
    DrawCpuScore(0);
    DrawCpuWords(0);
  }
}

void TForm1::animfaceTimer() { DrawPortrait(OpponentLevel, 1 + Random(3)); }

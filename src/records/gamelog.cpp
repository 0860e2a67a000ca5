// The game log, data/games.csv: a line for every game that ends, written with the high-score entry.
// A log that cannot be read is never written over, and its fault is shown once a run: play goes on.
#include "rules/gamelog.h"

#include <algorithm>

#include "app/form.h"
#include "platform/textfile.h"

namespace {
const char* const kGameLog = "data/games.csv";
}  // namespace

TGameRecord TForm1::GameRecordNow(const std::string& ended) {
  TGameRecord g;
  g.When = App.Backend.LocalTime();
  g.Seconds = gameSeconds_;
  g.Language = Language;
  g.Level = OpponentLevel;
  if (OpponentLevel != 0) {
    g.Opponent = OpponentName;
    g.OpponentScore = CpuScore;
    g.OpponentWords = CpuWordCount;
  }
  g.Score = PlayerScore;
  g.Words = PlayerWordCount;
  for (const std::string& w : ListBox1->Items()) {
    const int n = int(w.size());
    if (n >= kLogMinLength && n <= kLogMaxLength) ++g.FoundWords[size_t(n - kLogMinLength)];
    // The list is sorted: of the longest words, the first in its order.
    if (w.size() > g.LongestWord.size()) g.LongestWord = w;
  }
  // The lists are read afresh, as the opponent reads its lists every game: a few hundred kilobytes.
  try {
    g.BoardWords.fill(0);
    for (const TBoardWord& w : ReadWordSolver()->Solve(BoardShown)) {
      const int n = int(w.Word.size());
      if (n >= kLogMinLength && n <= kLogMaxLength) ++g.BoardWords[size_t(n - kLogMinLength)];
    }
  } catch (const std::exception& e) {
    // The review reports an unreadable list when it is opened; the log only lacks the board's counts.
    g.BoardWords.fill(-1);
    App.Log(TLogNote{e.what()});
  }
  g.BonusSeconds = BonusSeconds;
  g.BestWord = GameBestWord;
  g.BestScore = GameBestScore;
  g.Ended = ended;
  return g;
}

void TForm1::ReportGameLog(const std::string& error) {
  if (std::exchange(gameLogReported_, true)) return;
  App.ShowError(error);
}

void TForm1::SaveGameRecord(const TGameRecord& game) {
  if (ShuttingDown) return;  // see SaveRecordInPlay
  TGameLog log;
  try {
    log = ReadGameLogLines(PathExists(kGameLog) ? ReadLines(kGameLog, kGameLogBound) : std::vector<std::string>{});
  } catch (const std::exception& e) {
    // Whatever lies there is left as it is: this game is not logged, and nothing else is lost.
    ReportGameLog(std::string(e.what()) + "\nThe game goes on; this game is not added to the log.");
    return;
  }
  if (!log.FirstError.empty())
    ReportGameLog(std::string(kGameLog) + ", " + log.FirstError +
                  "\nSuch lines are kept as they are and left out of the statistics.");
  try {
    WriteLines(kGameLog, GameLogLinesWith(log, game));
  } catch (const std::exception& e) {
    ReportGameLog(std::string(e.what()) + "\nThe game goes on; this game is not added to the log.");
  }
}

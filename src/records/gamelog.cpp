// The game log, data/games.csv: a line for every game that ends, written with the high-score entry.
// A log that cannot be read is never written over, and its fault is shown once a run: play goes on.
#include "rules/gamelog.h"

#include <algorithm>

#include "app/form.h"
#include "platform/textfile.h"

namespace {
const char* const kGameLog = "data/games.csv";
}  // namespace

TGameRecord TForm1::GameRecordOf(const TGameSummary& game) {
  TGameRecord g;
  g.When = App.Backend.LocalTime();
  g.Seconds = game.SecondsPlayed;
  g.Language = Language;
  g.Level = game.Setup.Level;
  if (g.Level != 0) {
    g.Opponent = OpponentName;  // the level stays until the game has ended: its name is the game's
    g.OpponentScore = game.CpuScore;
    g.OpponentWords = game.CpuWordCount;
  }
  g.Score = game.PlayerScore;
  g.Words = game.PlayerWordCount;
  for (int n = kLogMinLength; n <= kLogMaxLength; ++n)
    g.FoundWords[size_t(n - kLogMinLength)] = game.PlayerLengths[size_t(n)];
  for (const TFoundWord& w : game.PlayerWords)  // in the order found: the first of the longest
    if (w.Word.size() > g.LongestWord.size()) g.LongestWord = w.Word;
  // The lists are read afresh, as the opponent reads its lists every game: a few hundred kilobytes.
  try {
    g.BoardWords.fill(0);
    // As the review counts them: a word the player banned is on no board of the player's, and the player's
    // words of the wide list and the player's own are on this one (found, they never make more than all).
    for (const TBoardWord& w : ReadWordSolver()->Solve(game.Board)) {
      const int n = int(w.Word.size());
      if (n >= kLogMinLength && n <= kLogMaxLength && !game.Banned.count(w.Word))
        ++g.BoardWords[size_t(n - kLogMinLength)];
    }
    for (const TFoundWord& w : game.PlayerWords) {
      const int n = int(w.Word.size());
      if (w.List != TWordList::Common && n >= kLogMinLength && n <= kLogMaxLength)
        ++g.BoardWords[size_t(n - kLogMinLength)];
    }
  } catch (const std::exception& e) {
    // The review reports an unreadable list when it is opened; the log only lacks the board's counts.
    g.BoardWords.fill(-1);
    App.Log(TLogNote{e.what()});
  }
  g.BonusSeconds = game.BonusSeconds;
  g.BestWord = game.BestWord;
  g.BestScore = game.BestScore;
  g.Ended = game.Reason == TEndReason::Stop ? "stop" : "timeout";
  if (gameBoardKnown_) {
    TBoardCode code = gameBoard_.Code;
    code.Score = -1;  // the board alone: a score to beat is the sharer's, not the game's
    g.BoardCode = EncodeBoardCode(code);
    g.Daily = gameBoard_.Daily;
    g.Replay = gameBoard_.Replay;
  }
  g.Practice = game.Setup.Practice ? 1 : 0;
  g.Hints = game.HintsUsed;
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

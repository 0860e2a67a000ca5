#pragma once
// The game log (data/games.csv): one line per finished game, its fields separated by commas under a header
// line that names the columns. Fields are found by the header's names, not by their places, so a column
// added later joins the header at its end and a log written before it still reads: its lines just lack
// the field. A line that does not read is kept as it stands; only the bound on the lines drops it, oldest
// first. Values in, results out: the window reads and writes the file and draws the figures.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The data lines a log keeps (the header apart); a longer log loses its oldest lines first.
constexpr size_t kGameLogKeep = 10000;
// Word lengths the log counts: 3 .. 7 letters.
constexpr int kLogMinLength = 3, kLogMaxLength = 7, kLogLengths = kLogMaxLength - kLogMinLength + 1;

// One finished game.
struct TGameRecord {
  std::string When;  // local date and time, ISO 8601: 2027-01-03T14:05:09
  int Seconds = 0;   // how long the game ran, to the time-out or to Stop (bonus seconds included)
  std::string Language;
  int Level = 0;         // 0 solo, 1 .. 5 the opponents
  std::string Opponent;  // the opponent's name; empty in a solo game
  int Score = 0, Words = 0;
  int OpponentScore = 0, OpponentWords = 0;
  // Words of 3 .. 7 letters the board held (in the language's lists), and the player's words of each
  // length. A board count of -1: not known (the lists could not be read when the game ended).
  std::array<int, kLogLengths> BoardWords{-1, -1, -1, -1, -1};
  std::array<int, kLogLengths> FoundWords{};
  int BonusSeconds = 0;
  std::string BestWord;  // the player's best word of the game, and its score
  int BestScore = 0;
  std::string LongestWord;  // the player's longest word (the first found of that length)
  std::string Ended;        // "timeout" or "stop"
  std::string BoardCode;    // the board's code without a score (EN3-K7QF-2M9X-4T): the same board again
  int Daily = 0;            // 1: the board of the day
  int Replay = 0;           // 1: a board played before, which entered no high score
  int Practice = 0;         // 1: a practice game, without the clock (its seconds still count)
  int Hints = 0;            // the hints practice gave
  bool operator==(const TGameRecord&) const = default;
};

// The columns this version writes, in order.
const std::vector<std::string>& GameLogColumns();

// One data line of a log as read: its text as it stands, and the game when it reads.
struct TGameLogLine {
  std::string Text;
  std::optional<TGameRecord> Game;
  std::string Error;  // why it does not read: "line 7: ..."
};

struct TGameLog {
  // The header's names, then the columns of this version it lacks: every line is read against these.
  std::vector<std::string> Columns;
  std::vector<TGameLogLine> Lines;  // oldest first
  bool HeaderMissing = false;       // the first line names no columns: it is read as a data line
  int BadLines = 0;
  std::string FirstError;  // the first line that does not read, or the missing header
};

// The file's lines (without their endings) as a log. An empty file, or none, is an empty log.
TGameLog ReadGameLogLines(const std::vector<std::string>& lines);

// One game as a line under these columns; a column this version does not know is left empty.
std::string GameLogLine(const std::vector<std::string>& columns, const TGameRecord& game);

// The lines to write: the header, then the log's lines as they stand with the game after them, the oldest
// left off beyond kGameLogKeep.
std::vector<std::string> GameLogLinesWith(const TGameLog& log, const TGameRecord& game);
// An emptied history: the header alone.
std::vector<std::string> EmptyGameLogLines();

// ---- The figures the statistics screen draws ----

constexpr size_t kScoreSeriesGames = 100;   // the score line: the last games
constexpr size_t kMovingAverageGames = 10;  // each point's average: that game and those before it
constexpr size_t kFoundShareGames = 50;     // how much of the board is found: the last games

struct TLevelTally {
  int Level = 0;
  std::string Name;  // the name the latest game at that level gave
  int Wins = 0, Losses = 0;
};

// A best and the game that set it (the first, when later games equal it).
struct TBest {
  int Value = -1;  // -1: no game
  std::string Word, When;
};

struct TGameFigures {
  int Games = 0;  // games that read
  int BadLines = 0;
  int64_t SecondsPlayed = 0;
  // The score line: the last kScoreSeriesGames games' scores, oldest first, the moving average at each,
  // and where the best of them lies (-1 for none; a replay is never the best, see the bests below).
  std::vector<int> Scores;
  std::vector<double> Average;
  int BestAt = -1;
  // Against each opponent level (1 .. 5), as the game's results judged it (a tie is the player's); solo
  // games apart.
  std::vector<TLevelTally> Levels;
  int SoloGames = 0;
  // The player's words against the board's of each length over the last kFoundShareGames games whose
  // board counts are known.
  std::array<int, kLogLengths> Found{}, OnBoard{};
  int ShareGames = 0;
  // Personal bests: score, words in a game, longest word (its length), best word (its score). A replay
  // sets none, as it enters no high score: its board was known before.
  TBest BestGame, MostWords, LongestWord, BestWord;
  // Practice games have no clock: they count here and in the time played, and nowhere above.
  int PracticeGames = 0, HintsUsed = 0;
};
TGameFigures GameFigures(const TGameLog& log);

// Time played as the screen shows it: "45 MIN", "3 H 05 MIN", "0 MIN".
std::string PlayedTime(int64_t seconds);

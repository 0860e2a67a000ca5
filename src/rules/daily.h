#pragma once
// The board of the day and what is kept of it, and the boards already played: dates, the day's seed, the
// streak, the share line, and the two small files (data/daily.dat, data/played.dat) as lines. No clock is
// read and no file opened here: the window gives the date and the lines.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/boardcode.h"

// A date of the player's own calendar.
struct TDate {
  int Year = 0, Month = 0, Day = 0;
  bool operator==(const TDate&) const = default;
};
// "YYYY-MM-DD" with a real day of a year 1 .. 9999; nothing otherwise.
std::optional<TDate> ParseDate(const std::string& text);
std::string FormatDate(const TDate& date);
// Days since 1970-01-01, and back: the day before and after are a subtraction away.
int64_t DayNumber(const TDate& date);
TDate DateOfDay(int64_t day);

// The day's board: the same for every player of a language on the same date, from nothing else.
uint64_t DailySeed(const TDate& date, const std::string& language);

// ---- data/daily.dat: a line for each day's counted try ----

// "2027-01-03 english 412 23 380 2": the date, the language, the score, the words found, the opponent's
// score and the level played against.
struct TDailyTry {
  TDate Date;
  std::string Language;
  int Score = 0, Words = 0, OpponentScore = 0, Level = 0;
};
// The days kept: more than any streak a player will reach, and the file stays small.
constexpr size_t kDailyTriesKept = 1000;
// Every line must be a try; an error names the line ("line 3: ..."), and the caller the file.
std::vector<TDailyTry> ReadDailyLines(const std::vector<std::string>& lines);
// The newest kDailyTriesKept, oldest first.
std::vector<std::string> DailyLines(const std::vector<TDailyTry>& tries);
// The counted try of that day and language, if there is one.
const TDailyTry* FindDailyTry(const std::vector<TDailyTry>& tries, const TDate& date, const std::string& language);
// Puts the try in place of that day's and language's, or after the others.
void KeepDailyTry(std::vector<TDailyTry>& tries, const TDailyTry& entry);

// Days in a row with a counted try (of any language), up to today; a streak whose last day was yesterday
// still stands, since today's try may yet come. 0 once a day was missed.
int DailyStreak(const std::vector<TDailyTry>& tries, const TDate& today);

// One plain line to paste anywhere, e.g. GLIMMO DAILY 2027-01-03 ENGLISH 412 POINTS 23 WORDS BEAT MURGE
// 412-380 STREAK 3. A solo game has no opponent part; a tie beats as on the results.
std::string DailyShareLine(const TDailyTry& entry, const std::string& opponentName, int streak);

// ---- data/played.dat: the boards the player has played, a code a line ----

constexpr size_t kPlayedBoardsKept = 1000;
class TPlayedBoards {
 public:
  // A line that is no code of this version names the line; codes of another version (in a code's shape)
  // are boards of other rules, never to be replayed, and are dropped.
  static TPlayedBoards Read(const std::vector<std::string>& lines);
  bool Contains(const TBoardCode& code) const;  // the same board, whatever the opponent
  // The newest last; the oldest goes once kPlayedBoardsKept are kept.
  void Add(const TBoardCode& code);
  std::vector<std::string> Lines() const;
  size_t Size() const { return codes_.size(); }

 private:
  std::vector<TBoardCode> codes_;
};

// ---- a physical board typed in: 25 letters, five groups of five, row by row ----

struct TTypedBoard {
  std::string Letters;  // the 25 letters in capitals, in reading order, when nothing was refused
  std::string Reason;   // why not, in capitals
  explicit operator bool() const { return Reason.empty(); }
};
// Whether a text is meant as a board: letters in groups, 25 of them, or letters only and no digit.
bool HasTypedBoardShape(const std::string& text);
// alphabet: the language's letters; any other is refused by name.
TTypedBoard ReadTypedBoard(const std::string& text, const std::string& alphabet);

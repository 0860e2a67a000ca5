// The board of the day, the streak, the share line, the played boards and a typed board.
#include "rules/daily.h"

#include "rules/board.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>
#include <stdexcept>

#include "rules/lines.h"

namespace {
bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month indexes the table directly, so m must be 1 to 12. ParseDate tests the month before it
// calls this.
int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

std::runtime_error LineError(size_t index, const std::string& problem) {
  return std::runtime_error("line " + std::to_string(index + 1) + ": " + problem);
}

std::string Upper(std::string s) {
  // The cast keeps a char with its high bit set from reaching toupper as a negative number, which
  // is undefined.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

std::optional<TDate> ParseDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // Digits are checked one by one because stoi would accept a sign or a leading space, as in "+1",
  // and throw on letters.
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  TDate d{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
  // The month's range must be tested before DaysInMonth, which indexes its table by it. 2023-02-29
  // fails here and 2024-02-29 passes.
  if (d.Year < 1 || d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > DaysInMonth(d.Year, d.Month))
    return std::nullopt;
  return d;
}

std::string FormatDate(const TDate& d) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
  return buffer;
}

// The civil calendar's day count and its inverse, for any year of the proleptic Gregorian calendar.
int64_t DayNumber(const TDate& d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day falls at the year's end.
  const int64_t y = d.Year - (d.Month <= 2);
  // Division truncates toward zero, so a negative year is shifted by 399 first to round down to
  // its 400-year era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5 + 1 - 1 =
  // 306.
  const int64_t doy = (153 * (d.Month + (d.Month > 2 ? -3 : 9)) + 2) / 5 + d.Day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and the offset puts 1970-01-01 at 0: era 4 gives 584388, the day
  // within it is 135080, and together they make 719468.
  return era * 146097 + doe - 719468;
}

// Undoes DayNumber step by step. Day 0 becomes 719468, then era 4, year 369 of it, day 306 of the
// March-based year, and so 1970-01-01.
TDate DateOfDay(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days passed so far, so that dividing by 365 also gives the right year on
  // the last day of a leap year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = int(doy - (153 * mp + 2) / 5 + 1);
  const int month = int(mp < 10 ? mp + 3 : mp - 9);
  // January and February get back the year that DayNumber took from them.
  return {int(yoe + era * 400 + (month <= 2)), month, day};
}

uint64_t DailySeed(const TDate& date, const std::string& language) {
  // FNV-1a over the date and the language, folded to the seed's 40 bits: fixed for ever, on every machine.
  uint64_t h = 0xcbf29ce484222325ull;
  // The hash covers these exact bytes, so a change to the prefix, to FormatDate or to the letter
  // case of the language gives other boards.
  for (char c : "GLIMMO DAILY " + FormatDate(date) + " " + language) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  // The bits above the lowest 40 are mixed in before the mask cuts them off, so they still affect
  // the seed.
  return (h ^ (h >> 40)) & kBoardSeedMask;
}

std::vector<TDailyTry> ReadDailyLines(const std::vector<std::string>& lines) {
  std::vector<TDailyTry> tries;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    std::string date, language, rest;
    TDailyTry t;
    // The second read must fail: a seventh field on the line is refused just like a missing or
    // non-numeric one.
    if (!(in >> date >> language >> t.Score >> t.Words >> t.OpponentScore >> t.Level) || (in >> rest))
      throw LineError(i, QuoteLine(lines[i]) + " is not a date, a language and four numbers");
    std::optional<TDate> d = ParseDate(date);
    if (!d) throw LineError(i, QuoteLine(date) + " is not a date YYYY-MM-DD");
    if (LanguageTag(language).empty()) throw LineError(i, QuoteLine(language) + " is no language of the game");
    if (t.Score < 0 || t.Words < 0 || t.OpponentScore < 0 || t.Level < 0 || t.Level > 5)
      throw LineError(i, QuoteLine(lines[i]) + " has a number out of range");
    t.Date = *d;
    t.Language = language;
    tries.push_back(t);
  }
  return tries;
}

std::vector<std::string> DailyLines(const std::vector<TDailyTry>& tries) {
  std::vector<std::string> lines;
  // Drops from the front, so the tries must be in order with the oldest first. With 1003 tries,
  // writing starts at index 3.
  const size_t first = tries.size() > kDailyTriesKept ? tries.size() - kDailyTriesKept : 0;
  for (size_t i = first; i < tries.size(); ++i) {
    const TDailyTry& t = tries[i];
    lines.push_back(FormatDate(t.Date) + " " + t.Language + " " + std::to_string(t.Score) + " " +
                    std::to_string(t.Words) + " " + std::to_string(t.OpponentScore) + " " + std::to_string(t.Level));
  }
  return lines;
}

const TDailyTry* FindDailyTry(const std::vector<TDailyTry>& tries, const TDate& date, const std::string& language) {
  for (const TDailyTry& t : tries)
    if (t.Date == date && t.Language == language) return &t;
  return nullptr;
}

// Replacing in place keeps the entry's position, so a date and language appear once in a list
// built through here.
void KeepDailyTry(std::vector<TDailyTry>& tries, const TDailyTry& entry) {
  for (TDailyTry& t : tries)
    if (t.Date == entry.Date && t.Language == entry.Language) {
      t = entry;
      return;
    }
  tries.push_back(entry);
}

// The set merges tries in several languages on one date, so such a day counts once.
int DailyStreak(const std::vector<TDailyTry>& tries, const TDate& today) {
  std::set<int64_t> days;
  for (const TDailyTry& t : tries) days.insert(DayNumber(t.Date));
  int64_t day = DayNumber(today);
  // With tries on the 1st to the 3rd and today the 4th, counting starts at the 3rd and gives 3. On
  // the 5th it starts at the 4th, which is missing, and gives 0.
  if (!days.count(day)) --day;  // today's try may still come
  int streak = 0;
  while (days.count(day)) {
    ++streak;
    --day;
  }
  return streak;
}

std::string DailyShareLine(const TDailyTry& t, const std::string& opponentName, int streak) {
  std::string line = "GLIMMO DAILY " + FormatDate(t.Date) + " " + Upper(t.Language) + " " + std::to_string(t.Score) +
                     " POINTS " + std::to_string(t.Words) + (t.Words == 1 ? " WORD" : " WORDS");
  if (t.Level > 0) {
    const std::string score = std::to_string(t.Score) + "-" + std::to_string(t.OpponentScore);
    // Only a strictly higher opponent's score is a loss, so 300-300 reads as BEAT.
    line +=
        t.OpponentScore > t.Score ? " LOST TO " + opponentName + " " + score : " BEAT " + opponentName + " " + score;
  } else {
    line += " SOLO";
  }
  if (streak > 1) line += " STREAK " + std::to_string(streak);
  return line;
}

TPlayedBoards TPlayedBoards::Read(const std::vector<std::string>& lines) {
  TPlayedBoards played;
  for (size_t i = 0; i < lines.size(); ++i) {
    const TCodeReading r = DecodeBoardCode(lines[i]);
    // This test must come before the general refusal below, or one code of another version would
    // make the whole list unreadable.
    if (r.Refusal == TCodeRefusal::UnknownVersion && HasBoardCodeShape(lines[i])) continue;
    if (!r) throw LineError(i, QuoteLine(lines[i]) + " is not a board code (" + r.Reason + ")");
    // Going through Add merges repeated boards and applies the limit while reading too.
    played.Add(r.Code);
  }
  return played;
}

bool TPlayedBoards::Contains(const TBoardCode& code) const {
  return std::any_of(codes_.begin(), codes_.end(), [&](const TBoardCode& c) { return c.SameBoard(code); });
}

// An earlier entry of the same board is removed first, so playing a board again moves it to the
// newest place instead of listing it twice.
void TPlayedBoards::Add(const TBoardCode& code) {
  codes_.erase(std::remove_if(codes_.begin(), codes_.end(), [&](const TBoardCode& c) { return c.SameBoard(code); }),
               codes_.end());
  TBoardCode kept = code;
  // The score is reset on a copy; the caller's code keeps its own.
  kept.Score = -1;
  codes_.push_back(kept);
  if (codes_.size() > kPlayedBoardsKept) codes_.erase(codes_.begin(), codes_.end() - long(kPlayedBoardsKept));
}

std::vector<std::string> TPlayedBoards::Lines() const {
  std::vector<std::string> lines;
  for (const TBoardCode& c : codes_) lines.push_back(EncodeBoardCode(c));
  return lines;
}

bool HasTypedBoardShape(const std::string& text) {
  int letters = 0;
  for (char c : text) {
    if (std::isalpha(static_cast<unsigned char>(c))) ++letters;
    else if (c != ' ' && c != '-' && c != '\t') return false;
  }
  // Twenty letters are enough here, so a board typed a few letters short still counts as one and
  // ReadTypedBoard can say how many it has.
  return letters >= 20;
}

// The first problem found ends the reading with a Reason and leaves Letters empty. Characters are
// checked first, then the count, then the alphabet.
TTypedBoard ReadTypedBoard(const std::string& text, const std::string& alphabet) {
  TTypedBoard board;
  std::string letters;
  for (char c : text) {
    if (c == ' ' || c == '-' || c == '\t') continue;
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      board.Reason = std::string("\"") + c + "\" IS NO LETTER";
      return board;
    }
    letters += char(std::toupper(static_cast<unsigned char>(c)));
  }
  if (letters.size() != size_t(kBoardCells)) {
    board.Reason = "25 LETTERS NEEDED, NOT " + std::to_string(letters.size());
    return board;
  }
  // The letters are capitals by now, so the alphabet must be given in capitals as well.
  for (char c : letters)
    if (alphabet.find(c) == std::string::npos) {
      board.Reason = std::string("NO \"") + c + "\" IN THIS LANGUAGE";
      return board;
    }
  board.Letters = letters;
  return board;
}

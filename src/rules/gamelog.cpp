// The game log's lines and the figures drawn from them.
#include "rules/gamelog.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "rules/lines.h"
#include "rules/opponent.h"

namespace {

// Larger than any count or score a game can reach, small enough that a sum of kGameLogKeep never overflows.
constexpr int kLargestValue = 1000000;

// The kind picks the check ParseGame makes on a field. Only BoardCount also changes the writing:
// GameLogLine leaves a negative board count empty.
enum class TKind { Text, Number, BoardCount, Level, When, Ended, Flag };

// Exactly one of Text and Number is set, and calling the other would throw. GameLogLine tests Text
// to tell which, while ParseGame goes by Kind, so the two must agree: Text, When and Ended need
// the Text accessor, the other kinds Number.
struct TColumn {
  const char* Name;
  TKind Kind;
  std::function<std::string&(TGameRecord&)> Text;
  std::function<int&(TGameRecord&)> Number;
};

TColumn TextColumn(const char* name, std::string TGameRecord::*field, TKind kind = TKind::Text) {
  return {name, kind, [field](TGameRecord& g) -> std::string& { return g.*field; }, {}};
}
TColumn NumberColumn(const char* name, int TGameRecord::*field, TKind kind = TKind::Number) {
  return {name, kind, {}, [field](TGameRecord& g) -> int& { return g.*field; }};
}
// Binds one slot of a per-length array: length 3 is slot 0, length 7 is slot 4. The length is not
// checked here and must lie within kLogMinLength .. kLogMaxLength.
TColumn LengthColumn(const char* name, std::array<int, kLogLengths> TGameRecord::*field, int length, TKind kind) {
  return {
      name, kind, {}, [field, length](TGameRecord& g) -> int& { return (g.*field)[size_t(length - kLogMinLength)]; }};
}

// Built on the first call and shared by reading and writing. Its order is what a new log gets; a
// log with a header keeps its own order, since fields are found by name.
const std::vector<TColumn>& Columns() {
  static const std::vector<TColumn> columns = [] {
    std::vector<TColumn> c = {
        TextColumn("when", &TGameRecord::When, TKind::When),
        NumberColumn("seconds", &TGameRecord::Seconds),
        TextColumn("language", &TGameRecord::Language),
        NumberColumn("level", &TGameRecord::Level, TKind::Level),
        TextColumn("opponent", &TGameRecord::Opponent),
        NumberColumn("score", &TGameRecord::Score),
        NumberColumn("words", &TGameRecord::Words),
        NumberColumn("opponent_score", &TGameRecord::OpponentScore),
        NumberColumn("opponent_words", &TGameRecord::OpponentWords),
    };
    // Built apart: the names must outlive the table.
    static const char* const kBoard[] = {"board_3", "board_4", "board_5", "board_6", "board_7"};
    static const char* const kFound[] = {"found_3", "found_4", "found_5", "found_6", "found_7"};
    // Both loops take their names by length, so the two name arrays need an entry for every length
    // up to kLogMaxLength.
    for (int n = kLogMinLength; n <= kLogMaxLength; ++n)
      c.push_back(LengthColumn(kBoard[n - kLogMinLength], &TGameRecord::BoardWords, n, TKind::BoardCount));
    for (int n = kLogMinLength; n <= kLogMaxLength; ++n)
      c.push_back(LengthColumn(kFound[n - kLogMinLength], &TGameRecord::FoundWords, n, TKind::Number));
    c.push_back(NumberColumn("bonus_seconds", &TGameRecord::BonusSeconds));
    c.push_back(TextColumn("best_word", &TGameRecord::BestWord));
    c.push_back(NumberColumn("best_score", &TGameRecord::BestScore));
    c.push_back(TextColumn("longest_word", &TGameRecord::LongestWord));
    c.push_back(TextColumn("ended", &TGameRecord::Ended, TKind::Ended));
    // Columns that came later join here, at the end, in the order they came.
    c.push_back(TextColumn("board_code", &TGameRecord::BoardCode));
    c.push_back(NumberColumn("daily", &TGameRecord::Daily, TKind::Flag));
    c.push_back(NumberColumn("replay", &TGameRecord::Replay, TKind::Flag));
    c.push_back(NumberColumn("practice", &TGameRecord::Practice, TKind::Flag));
    c.push_back(NumberColumn("hints", &TGameRecord::Hints));
    return c;
  }();
  return columns;
}

// Null for a name the table lacks; ParseGame and GameLogLine then skip the column instead of
// failing. The pointer stays valid because the table is static and does not change.
const TColumn* FindColumn(const std::string& name) {
  for (const TColumn& c : Columns())
    if (name == c.Name) return &c;
  return nullptr;
}

// The fields of a line: separated by commas; a field in double quotes may hold commas, and a quote as two.
// Throws on a quote left open or text after a closing quote.
std::vector<std::string> SplitFields(const std::string& line) {
  // Starting with one field means an empty line gives one empty field, and a line ending in a
  // comma gives an empty last one.
  std::vector<std::string> fields(1);
  size_t i = 0;
  bool fieldStart = true;
  while (i < line.size()) {
    char c = line[i];
    // A quote opens a quoted field only as the field's first character; further in, it is kept as
    // plain text.
    if (fieldStart && c == '"') {
      ++i;
      for (;;) {
        if (i >= line.size()) throw std::runtime_error("a quoted field is not closed");
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        fields.back() += line[i++];
      }
      if (i < line.size() && line[i] != ',') throw std::runtime_error("text follows a closing quote");
      // Here i stands on a comma or at the end, so the comma branch below opens the next field.
      fieldStart = false;
      continue;
    }
    if (c == ',') {
      fields.emplace_back();
      fieldStart = true;
    } else {
      fields.back() += c;
      fieldStart = false;
    }
    ++i;
  }
  return fields;
}

// Undoes what SplitFields does, apart from line breaks, which become spaces: the text a,"b" goes
// out as "a,""b""". Text with neither comma nor quote goes out bare.
std::string QuoteField(const std::string& text) {
  bool plain = text.find_first_of(",\"") == std::string::npos;
  std::string out;
  for (char c : text) out += (c == '\r' || c == '\n') ? ' ' : c;  // a field never breaks its line
  if (plain) return out;
  std::string quoted = "\"";
  for (char c : out) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// Helps to tell a header from a data line: a date and time holds '-' and ':', so a line with one
// in it cannot pass as a list of names.
bool IsColumnName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Checks the shape alone, digits where the pattern has a d and the exact character elsewhere;
// month and hour ranges are not looked at.
bool IsWhen(const std::string& s) {
  static const char kPattern[] = "dddd-dd-ddTdd:dd:dd";
  // sizeof counts the closing zero of the pattern, hence the 1 taken off.
  if (s.size() != sizeof kPattern - 1) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (kPattern[i] == 'd' ? (s[i] < '0' || s[i] > '9') : s[i] != kPattern[i]) return false;
  }
  return true;
}

// ParseDecimal takes a sign and the whole int range, so the value is narrowed here to 0 ..
// kLargestValue. A written -1 is refused; an unknown board count can only be given as an empty
// field.
int ParseCount(const std::string& text, int lineNumber, const char* column) {
  const int v = ParseDecimal(text, lineNumber);
  if (v < 0 || v > kLargestValue)
    throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + column + " " + QuoteLine(text) +
                             " is out of range");
  return v;
}

// Reads field i under column name i. A line with fewer fields than columns is fine: what it lacks
// keeps the defaults of TGameRecord. Failures are thrown with the line number in front, and
// ReadGameLogLines catches them.
TGameRecord ParseGame(const std::vector<std::string>& columns, const std::string& line, int lineNumber) {
  const std::string where = "line " + std::to_string(lineNumber) + ": ";
  std::vector<std::string> fields;
  try {
    fields = SplitFields(line);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(where + e.what());
  }
  // Without this check the loop below would index past the end of columns.
  if (fields.size() > columns.size())
    throw std::runtime_error(where + std::to_string(fields.size()) + " fields, but the header names " +
                             std::to_string(columns.size()));
  TGameRecord game;
  // Only fields that are not empty set these, so a blank line, which splits into one empty field,
  // is refused at the end.
  bool hasWhen = false, hasScore = false;
  for (size_t i = 0; i < fields.size(); ++i) {
    const TColumn* column = FindColumn(columns[i]);
    const std::string& f = fields[i];
    // Skipping leaves the default in place: an empty board_4 stays -1, not known, while empty
    // hints stay 0.
    if (!column || f.empty()) continue;  // a column of a later version, or a field left empty
    switch (column->Kind) {
      case TKind::Text:
        for (char c : f)
          if (static_cast<unsigned char>(c) < 32)
            throw std::runtime_error(where + column->Name + " " + QuoteLine(f) + " holds a control character");
        column->Text(game) = f;
        break;
      case TKind::When:
        if (!IsWhen(f)) throw std::runtime_error(where + "when " + QuoteLine(f) + " is no date and time");
        column->Text(game) = f;
        hasWhen = true;
        break;
      case TKind::Ended:
        if (f != "timeout" && f != "stop")
          throw std::runtime_error(where + "ended " + QuoteLine(f) + " is neither timeout nor stop");
        column->Text(game) = f;
        break;
      case TKind::Level:
        game.Level = ParseCount(f, lineNumber, column->Name);
        // GameFigures uses the level as an index into its tallies, so a level of kLevelCount or
        // more must not get past here.
        if (game.Level >= kLevelCount)
          throw std::runtime_error(where + "level " + QuoteLine(f) + " is no level of the game");
        break;
      case TKind::Flag:
        if (f != "0" && f != "1")
          throw std::runtime_error(where + column->Name + " " + QuoteLine(f) + " is neither 0 nor 1");
        column->Number(game) = f == "1";
        break;
      case TKind::Number:
      case TKind::BoardCount: column->Number(game) = ParseCount(f, lineNumber, column->Name); break;
    }
    // Score shares its kind with other columns, so it is recognised by name.
    hasScore = hasScore || std::string(column->Name) == "score";
  }
  if (!hasWhen || !hasScore) throw std::runtime_error(where + "a game needs its when and its score");
  return game;
}

// Names go out unquoted: those taken from a header have passed IsColumnName, and so hold no comma
// or quote.
std::string HeaderLine(const std::vector<std::string>& columns) {
  std::string h;
  for (size_t i = 0; i < columns.size(); ++i) h += (i ? "," : "") + columns[i];
  return h;
}

}  // namespace

const std::vector<std::string>& GameLogColumns() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const TColumn& c : Columns()) n.emplace_back(c.Name);
    return n;
  }();
  return names;
}

// Settles the columns first, then reads each line against them. A line that fails is kept with its
// text and error rather than ending the read, so the next rewrite copies it unchanged.
TGameLog ReadGameLogLines(const std::vector<std::string>& lines) {
  TGameLog log;
  size_t first = 0;
  if (!lines.empty()) {
    std::vector<std::string> names;
    bool header = false;
    try {
      names = SplitFields(lines[0]);
      header = std::all_of(names.begin(), names.end(), IsColumnName) &&
               std::find(names.begin(), names.end(), "when") != names.end();
      // A name given twice disqualifies the header: both fields would go to the same member, and
      // the later would overwrite the earlier.
      for (size_t i = 0; header && i < names.size(); ++i)
        header = std::find(names.begin() + long(i) + 1, names.end(), names[i]) == names.end();
    } catch (const std::runtime_error&) {
      header = false;
    }
    if (header) {
      log.Columns = names;
      first = 1;
    } else {
      log.HeaderMissing = true;
      log.FirstError = "line 1: " + QuoteLine(lines[0]) + " is no header naming the columns";
    }
  }
  // Names the table does not know keep their places, and missing ones go at the end, so the fields
  // of older lines still match their columns.
  for (const std::string& c : GameLogColumns())
    if (std::find(log.Columns.begin(), log.Columns.end(), c) == log.Columns.end()) log.Columns.push_back(c);
  // Only the lines a rewrite keeps are read: older ones would be dropped by the next game anyway.
  if (lines.size() - first > kGameLogKeep) first = lines.size() - kGameLogKeep;
  for (size_t i = first; i < lines.size(); ++i) {
    TGameLogLine line{lines[i], std::nullopt, ""};
    // A blank line is no game, but it is kept like any line that does not read.
    try {
      line.Game = ParseGame(log.Columns, lines[i], int(i) + 1);
    } catch (const std::runtime_error& e) {
      line.Error = e.what();
      ++log.BadLines;
      if (log.FirstError.empty()) log.FirstError = line.Error;
    }
    log.Lines.push_back(std::move(line));
  }
  return log;
}

std::string GameLogLine(const std::vector<std::string>& columns, const TGameRecord& game) {
  // The accessors take a record that is not const, hence the copy.
  TGameRecord g = game;
  std::string out;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i) out += ',';
    const TColumn* c = FindColumn(columns[i]);
    // The comma is already written, so an unknown column leaves an empty field and later fields
    // keep their places.
    if (!c) continue;
    if (c->Text) out += QuoteField(c->Text(g));
    else if (c->Kind != TKind::BoardCount || c->Number(g) >= 0) out += std::to_string(c->Number(g));
  }
  return out;
}

std::vector<std::string> GameLogLinesWith(const TGameLog& log, const TGameRecord& game) {
  // A log that had no header gains one here, and its old first line follows as data.
  std::vector<std::string> out{HeaderLine(log.Columns)};
  // One place is reserved for the new game: of 10000 lines the newest 9999 are copied.
  const size_t keep = std::min(log.Lines.size(), kGameLogKeep - 1);
  for (size_t i = log.Lines.size() - keep; i < log.Lines.size(); ++i) out.push_back(log.Lines[i].Text);
  out.push_back(GameLogLine(log.Columns, game));
  return out;
}

std::vector<std::string> EmptyGameLogLines() { return {HeaderLine(GameLogColumns())}; }

namespace {
// A new best replaces the old only when it is strictly better: the first game to reach a best keeps it.
void Better(TBest& best, int value, const std::string& word, const std::string& when) {
  if (value > best.Value) best = {value, word, when};
}
}  // namespace

// Separates practice games from the rest, then draws the other figures from the rest alone, in log
// order. Several results depend on that order being oldest first: the opponent's latest name, the
// first holder of a best and the score line.
TGameFigures GameFigures(const TGameLog& log) {
  TGameFigures f;
  f.BadLines = log.BadLines;
  std::vector<const TGameRecord*> games;
  for (const TGameLogLine& l : log.Lines) {
    if (!l.Game) continue;
    ++f.Games;
    f.HintsUsed += l.Game->Hints;
    if (l.Game->Practice) {
      ++f.PracticeGames;
      f.SecondsPlayed += l.Game->Seconds;
    } else {
      games.push_back(&*l.Game);
    }
  }
  // The tally of level n sits at n - 1, and a level without games still appears with zeros.
  for (int level = 1; level < kLevelCount; ++level) f.Levels.push_back({level, "", 0, 0});
  for (const TGameRecord* g : games) {
    f.SecondsPlayed += g->Seconds;
    if (g->Level == 0) {
      ++f.SoloGames;
    } else {
      TLevelTally& t = f.Levels[size_t(g->Level - 1)];
      if (!g->Opponent.empty()) t.Name = g->Opponent;
      // Only a strictly higher opponent score is a loss, so 50 to 50 counts as a win.
      ++(g->OpponentScore > g->Score ? t.Losses : t.Wins);
    }
    // A replay has by now counted in the time and the wins or losses, and it still joins the score
    // line below; it is only kept from setting a best.
    if (g->Replay) continue;
    Better(f.BestGame, g->Score, "", g->When);
    Better(f.MostWords, g->Words, "", g->When);
    // A game without words gives 0, which beats the starting -1; the reset after the loop clears
    // such a result.
    Better(f.LongestWord, int(g->LongestWord.size()), g->LongestWord, g->When);
    if (!g->BestWord.empty()) Better(f.BestWord, g->BestScore, g->BestWord, g->When);
  }
  if (f.LongestWord.Value == 0) f.LongestWord = {};  // no game had a word
  // The score line.
  const size_t from = games.size() - std::min(games.size(), kScoreSeriesGames);
  for (size_t i = from; i < games.size(); ++i) {
    f.Scores.push_back(games[i]->Score);
    // The window may reach back before the first point drawn: with 130 games, from is 30 and that
    // point averages indexes 21 to 30. It is shorter only for the log's first nine games: i = 3
    // averages four scores.
    const size_t start = i + 1 >= kMovingAverageGames ? i + 1 - kMovingAverageGames : 0;
    double sum = 0;
    for (size_t k = start; k <= i; ++k) sum += games[k]->Score;
    f.Average.push_back(sum / double(i + 1 - start));
    // BestAt is an index into Scores, not into games. The test for a negative value must come
    // first, as there is nothing to compare with yet.
    if (!games[i]->Replay && (f.BestAt < 0 || f.Scores.back() > f.Scores[size_t(f.BestAt)]))
      f.BestAt = int(f.Scores.size() - 1);
  }
  // How much of the board: the latest games whose board counts are all known.
  for (size_t i = games.size(); i-- > 0 && size_t(f.ShareGames) < kFoundShareGames;) {
    const TGameRecord& g = *games[i];
    // One unknown length leaves the whole game out, since adding its -1 would lower the board's
    // total.
    if (std::any_of(g.BoardWords.begin(), g.BoardWords.end(), [](int n) { return n < 0; })) continue;
    ++f.ShareGames;
    for (size_t n = 0; n < size_t(kLogLengths); ++n) {
      f.OnBoard[n] += g.BoardWords[n];
      f.Found[n] += std::min(g.FoundWords[n], g.BoardWords[n]);  // a hand-edited line cannot pass 100 %
    }
  }
  return f;
}

// Seconds are cut off, not rounded: 59 gives 0 MIN and 11100, or 185 minutes, gives 3 H 05 MIN.
std::string PlayedTime(int64_t seconds) {
  const int64_t minutes = seconds / 60;
  if (minutes < 60) return std::to_string(minutes) + " MIN";
  const int64_t m = minutes % 60;
  return std::to_string(minutes / 60) + " H " + (m < 10 ? "0" : "") + std::to_string(m) + " MIN";
}

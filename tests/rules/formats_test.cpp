// The record files as lines: the settings file, the high-score table, the best word and the games played:
// what is read from them, what is refused and with which line named, and what is written back. The
// game's own use of them (controls, drawing, the entry of a score) is tested in settings_test and records_test.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "rules/formats.h"

namespace {

using TLines = std::vector<std::string>;

// ---- The settings file ----

// What a file read gives, the groups a file does not reach left out.
struct TSettingsSeen {
  // Checks the readers and writers of the record files on lists of lines in memory, so no file is
  // opened. For the settings, ReadSettingsLines gives a TSettingsFile, Seen flattens it into this
  // struct, and Same compares it as text with a value built by Mode, Placed or All. High scores go
  // through Table and Rows in a like way. The tables of cases are mostly parameterised suites, in
  // which each row runs as a test of its own. Errors are compared word for word: the settings
  // reader returns them in a field, the score and history readers throw them.
  bool fullScreen = true;
  std::string language = "english";
  // Empty means that the file does not reach the group, which is not the same as a position of 0.
  std::optional<int> left, top;
  // The blend stays text because the reader hands line six over as it stands: "Yes" must not turn
  // into "yes" or a bool here.
  std::optional<std::string> player, alphaBlend;
  std::optional<bool> update;
  std::string error;
};

TSettingsSeen Seen(const TSettingsFile& f) {
  // Filled by position, so the order must follow the fields above. The three empty places are
  // left, top and player, set below when there is a place.
  TSettingsSeen s{f.FullScreen, f.Language, {}, {}, {}, f.AlphaBlend, f.CheckForUpdate, f.Error};
  // The position and the name come as one group: either all three are set or none is.
  if (f.Place) {
    s.left = f.Place->Left;
    s.top = f.Place->Top;
    s.player = f.Place->PlayerName;
  }
  return s;
}

// Returns a result with a message and not a bool, so that a failed EXPECT_TRUE shows both values
// whole.
testing::AssertionResult Same(const TSettingsSeen& got, const TSettingsSeen& want) {
  auto show = [](const TSettingsSeen& s) {
    // One generic helper prints the int, string and bool options. A missing value shows as "-" and
    // an empty name as nothing, so the two stay apart.
    auto opt = [](const auto& o) {
      if (!o) return std::string("-");
      std::ostringstream os;
      os << *o;
      return os.str();
    };
    std::ostringstream os;
    // A window at 12,34 with an empty name shows as: window english 12,34 name  blend - update -
    // error "".
    os << (s.fullScreen ? "fullscreen" : "window") << " " << s.language << " " << opt(s.left) << "," << opt(s.top)
       << " name " << opt(s.player) << " blend " << opt(s.alphaBlend) << " update " << opt(s.update) << " error \""
       << s.error << "\"";
    return os.str();
  };
  std::string g = show(got), w = show(want);
  // The comparison is made on the shown texts. A field added to the struct must be added to show
  // as well, or a difference in it goes unseen.
  if (g == w) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "read " << g << "\n  expected " << w;
}

struct SettingsReadCase {
  // Becomes the end of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  TLines lines;
  TSettingsSeen seen;
};
// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct. Without it a failure would print the row as raw bytes.
void PrintTo(const SettingsReadCase& c, std::ostream* os) { *os << c.name; }

class SettingsRead : public testing::TestWithParam<SettingsReadCase> {};

TEST_P(SettingsRead, TakesEachGroupTheFileReaches) {
  EXPECT_TRUE(Same(Seen(ReadSettingsLines(GetParam().lines)), GetParam().seen));
}

// What the first two lines decide. The three builders stack up, Mode inside Placed inside All, as
// a longer file reaches one group more.
TSettingsSeen Mode(bool fullScreen, const std::string& language) {
  TSettingsSeen s;
  s.fullScreen = fullScreen;
  s.language = language;
  return s;
}
// The name is set even for a file of four lines, which reaches the position but has no line five:
// it is then empty, not missing.
TSettingsSeen Placed(bool fullScreen, const std::string& language, int left, int top, const std::string& player) {
  TSettingsSeen s = Mode(fullScreen, language);
  s.left = left;
  s.top = top;
  s.player = player;
  return s;
}
TSettingsSeen All(bool fullScreen, const std::string& language, int left, int top, const std::string& player,
                  const std::string& blend, bool update) {
  TSettingsSeen s = Placed(fullScreen, language, left, top, player);
  s.alphaBlend = blend;
  s.update = update;
  return s;
}

// A single line serves twice. "French" is not "window", so it means full screen, and it is also
// taken as the language; "window" sets the window but is no language, so English stays. Case does
// not matter in the first two lines, but a trailing blank spoils either. In line seven only a
// small "yes" turns the update check on.
INSTANTIATE_TEST_SUITE_P(
    Formats, SettingsRead,
    testing::Values(
        SettingsReadCase{"EmptyFileIsFullScreen", {}, Mode(true, "english")},
        SettingsReadCase{"OneLineStandsInForTheSecond", {"French"}, Mode(true, "french")},
        SettingsReadCase{"WindowAloneIsNoLanguage", {"window"}, Mode(false, "english")},
        SettingsReadCase{"FirstTwoLinesInAnyCase", {"WiNdOw", "DUTCH"}, Mode(false, "dutch")},
        SettingsReadCase{"EmptySecondLine", {"window", ""}, Mode(false, "english")},
        SettingsReadCase{"UnknownLanguage", {"window", "klingon"}, Mode(false, "english")},
        SettingsReadCase{"LanguageWithABlank", {"window", "french "}, Mode(false, "english")},
        SettingsReadCase{"LineOneWithABlankIsFullScreen", {"window ", "english"}, Mode(true, "english")},
        SettingsReadCase{
            "FourLinesLeaveTheNameEmpty", {"window", "english", "12", "34"}, Placed(false, "english", 12, 34, "")},
        SettingsReadCase{
            "FiveLines", {"fullscreen", "greek", "-20", "+35", "ZOE"}, Placed(true, "greek", -20, 35, "ZOE")},
        SettingsReadCase{"SixLinesKeepLineSixAsItStands",
                         {"window", "english", "0", "0", "AL", "Yes"},
                         [] {
                           // Built by hand because six lines reach the blend but not the update
                           // check, a step that falls between Placed and All.
                           TSettingsSeen s = Placed(false, "english", 0, 0, "AL");
                           s.alphaBlend = "Yes";
                           return s;
                         }()},
        SettingsReadCase{"SevenLinesOnlyExactYesChecksForUpdates",
                         {"window", "english", "1", "2", "BOB", "yes", "YES"},
                         All(false, "english", 1, 2, "BOB", "yes", false)},
        SettingsReadCase{"LinesAfterTheSeventhIgnored",
                         {"window", "english", "1", "2", "BOB", "no", "yes", "9", "junk"},
                         All(false, "english", 1, 2, "BOB", "no", true)},
        SettingsReadCase{"EmptyGroupsAreStillGroups",
                         {"window", "english", "0", "0", "", "", ""},
                         All(false, "english", 0, 0, "", "", false)},
        SettingsReadCase{"NameAndPositionAtTheirLimits",
                         {"window", "english", "-2147483648", "2147483647", std::string(300, 'Q')},
                         Placed(false, "english", INT_MIN, INT_MAX, std::string(300, 'Q'))},
        SettingsReadCase{"LeadingZeros", {"window", "english", "007", "-00"}, Placed(false, "english", 7, 0, "")}),
    [](const testing::TestParamInfo<SettingsReadCase>& info) { return std::string(info.param.name); });

struct SettingsErrorCase {
  const char* name;
  TLines lines;
  // What lines one and two gave, which an error further down leaves in force.
  bool fullScreen;
  std::string language;
  std::string error;  // exactly
};
void PrintTo(const SettingsErrorCase& c, std::ostream* os) { *os << c.name; }

class SettingsRefused : public testing::TestWithParam<SettingsErrorCase> {};

TEST_P(SettingsRefused, NamesTheLineAndKeepsOnlyWhatCameBeforeIt) {
  const SettingsErrorCase& c = GetParam();
  // Mode leaves the place, the blend and the update check missing, and so they must be, even in
  // the row whose file has all seven lines: after a bad line three, the good lines behind it are
  // not used.
  TSettingsSeen want = Mode(c.fullScreen, c.language);
  want.error = c.error;
  EXPECT_TRUE(Same(Seen(ReadSettingsLines(c.lines)), want));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SettingsRefused,
    testing::Values(
        SettingsErrorCase{"ThreeLinesLackTheTop",
                          {"window", "english", "5"},
                          false,
                          "english",
                          "line 4: \"\" is not a decimal number"},
        SettingsErrorCase{"LeftNotANumber",
                          {"fullscreen", "french", "left", "0", "ANNA", "yes", "yes"},
                          true,
                          "french",
                          "line 3: \"left\" is not a decimal number"},
        SettingsErrorCase{
            "EmptyLeft", {"window", "english", "", "0"}, false, "english", "line 3: \"\" is not a decimal number"},
        SettingsErrorCase{
            "SignAlone", {"window", "english", "-", "0"}, false, "english", "line 3: \"-\" is not a decimal number"},
        SettingsErrorCase{"BlankAfterTheNumber",
                          {"window", "english", "5 ", "0"},
                          false,
                          "english",
                          "line 3: \"5 \" is not a decimal number"},
        SettingsErrorCase{"TopNotWhole",
                          {"window", "english", "5", "4.5", "ANNA"},
                          false,
                          "english",
                          "line 4: \"4.5\" is not a decimal number"},
        SettingsErrorCase{"HexadecimalTop",
                          {"window", "english", "5", "0x10"},
                          false,
                          "english",
                          "line 4: \"0x10\" is not a decimal number"},
        SettingsErrorCase{"TopBeyondTheRange",
                          {"window", "english", "0", "2147483648"},
                          false,
                          "english",
                          "line 4: \"2147483648\" is too large a number"},
        SettingsErrorCase{"LeftBelowTheRange",
                          {"window", "english", "-2147483649", "0"},
                          false,
                          "english",
                          "line 3: \"-2147483649\" is too large a number"},
        // A stray carriage return the reader leaves in a line (CR CR LF) is shown, not taken as an end.
        SettingsErrorCase{"CarriageReturnInTheNumber",
                          {"window", "english", "5\r", "0"},
                          false,
                          "english",
                          "line 3: \"5\\x0D\" is not a decimal number"},
        SettingsErrorCase{
            "OverlongLineIsQuotedCut",
            {"window", "english", "1", std::string(100000, '7')},
            false,
            "english",
            "line 4: \"" + std::string(40, '7') + "\" (cut; the line is 100000 bytes long) is too large a number"}),
    [](const testing::TestParamInfo<SettingsErrorCase>& info) { return std::string(info.param.name); });

TEST(SettingsWrite, WritesTheSevenLinesInTheirPlaces) {
  EXPECT_EQ(SettingsLines(TSettings{}), (TLines{"window", "english", "0", "0", "NONAME", "no", "yes"}));
  // Both flags are the opposite of the defaults above, yes and no where those gave no and yes, so
  // lines six and seven cannot be exchanged unnoticed.
  TSettings s{true, "KLINGON", -8, 16, "ZOE", true, false};
  EXPECT_EQ(SettingsLines(s), (TLines{"fullscreen", "KLINGON", "-8", "16", "ZOE", "yes", "no"}));
}

TEST(SettingsWrite, WhatIsWrittenIsReadBack) {
  // Takes in the ends of the int range, an empty name and one of 500 letters, as neither the
  // writer nor the reader may cut or convert them.
  const TSettings cases[] = {
      {},
      {true, "french", -8, 16, "ZOE", true, false},
      {false, "danish", INT_MIN, INT_MAX, "", false, true},
      {true, "english", 0, 0, std::string(500, 'W'), true, true},
  };
  for (const TSettings& s : cases) {
    SCOPED_TRACE(s.Language + " " + std::to_string(s.WindowLeft));
    // The blend comes back as text and is compared as "yes" or "no", while the update check comes
    // back as a bool.
    EXPECT_TRUE(Same(Seen(ReadSettingsLines(SettingsLines(s))),
                     All(s.FullScreen, s.Language, s.WindowLeft, s.WindowTop, s.PlayerName, s.AlphaBlend ? "yes" : "no",
                         s.CheckForUpdate)));
  }
  // The language box's text is written as it stands; only a known name in small letters comes back.
  EXPECT_EQ(ReadSettingsLines(SettingsLines(TSettings{false, "KLINGON"})).Language, "english");
  // Written as "French" and known again in any case, but always given back in small letters.
  EXPECT_EQ(ReadSettingsLines(SettingsLines(TSettings{false, "French"})).Language, "french");
}

// ---- The high-score table ----

THiScoreTable Table(const std::vector<std::pair<std::string, std::string>>& rows) {
  THiScoreTable t;
  // Stops at the end of the shorter of the two: rows beyond the table's places are ignored, and
  // places without a row keep their empty name and score.
  for (size_t i = 0; i < rows.size() && i < t.size(); ++i) t[i] = {rows[i].first, rows[i].second};
  return t;
}

// Turns the table into pairs of strings, which GoogleTest can compare and print without help from
// the row type.
std::vector<std::pair<std::string, std::string>> Rows(const THiScoreTable& t) {
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& r : t) out.emplace_back(r.Name, r.Score);
  return out;
}

struct TableReadCase {
  const char* name;
  TLines lines;
  std::vector<std::pair<std::string, std::string>> rows;  // the ten places; any not given are empty
};
void PrintTo(const TableReadCase& c, std::ostream* os) { *os << c.name; }

class HiScoreRead : public testing::TestWithParam<TableReadCase> {};

TEST_P(HiScoreRead, TakesTwentyLinesAsTenPlaces) {
  // The expected rows pass through Table and Rows too, which fills a short list up to ten places,
  // so a case needs to write only the rows that matter.
  EXPECT_EQ(Rows(ReadHiScoreLines(GetParam().lines)), Rows(Table(GetParam().rows)));
}

TLines Numbered(int count) {
  TLines lines;
  // Odd lines are names and even ones scores, and each carries its own line number: 1 gives "N1",
  // 2 gives "2". A reader that slipped by one line would show it at once.
  for (int i = 1; i <= count; ++i) lines.push_back(i % 2 ? "N" + std::to_string(i) : std::to_string(i));
  return lines;
}

// An odd count leaves the last name without a score: of 19 lines, "N19" gets an empty one. With 23
// lines the last three are ignored. Scores are not looked at here, so "abc" and "0975" stay as
// they are until HiScoreValue converts them.
INSTANTIATE_TEST_SUITE_P(
    Formats, HiScoreRead,
    testing::Values(TableReadCase{"EmptyFile", {}, {}}, TableReadCase{"OneName", {"ANNA"}, {{"ANNA", ""}}},
                    TableReadCase{"ThreeLines", {"ANNA", "5000", "BOB"}, {{"ANNA", "5000"}, {"BOB", ""}}},
                    TableReadCase{"NineteenLines",
                                  Numbered(19),
                                  {{"N1", "2"},
                                   {"N3", "4"},
                                   {"N5", "6"},
                                   {"N7", "8"},
                                   {"N9", "10"},
                                   {"N11", "12"},
                                   {"N13", "14"},
                                   {"N15", "16"},
                                   {"N17", "18"},
                                   {"N19", ""}}},
                    TableReadCase{"LinesAfterTheTwentiethIgnored",
                                  Numbered(23),
                                  {{"N1", "2"},
                                   {"N3", "4"},
                                   {"N5", "6"},
                                   {"N7", "8"},
                                   {"N9", "10"},
                                   {"N11", "12"},
                                   {"N13", "14"},
                                   {"N15", "16"},
                                   {"N17", "18"},
                                   {"N19", "20"}}},
                    // Nothing is converted or cut while reading.
                    TableReadCase{"AnyTextTaken",
                                  {"KINGARTHUR", "abc", "", "", " x ", "-5", std::string(1000, 'Z'), "0975"},
                                  {{"KINGARTHUR", "abc"}, {"", ""}, {" x ", "-5"}, {std::string(1000, 'Z'), "0975"}}}),
    [](const testing::TestParamInfo<TableReadCase>& info) { return std::string(info.param.name); });

TEST(HiScoreWrite, WritesNameThenScoreForEachPlaceAndReadsBack) {
  THiScoreTable t = Table({{"ANNA", "9999"}, {"WILHELMINA", "975"}, {"", "0"}, {"Z", "300"}});
  TLines lines = HiScoreLines(t);
  // An ASSERT, because the iterators below step eight lines in and would run past the end of a
  // shorter list.
  ASSERT_EQ(lines.size(), 20u);
  // The four rows given fill the first 8 lines; the six empty places after them make the other 12,
  // which are written as empty lines and not left out.
  EXPECT_EQ(TLines(lines.begin(), lines.begin() + 8),
            (TLines{"ANNA", "9999", "WILHELMINA", "975", "", "0", "Z", "300"}));
  EXPECT_EQ(TLines(lines.begin() + 8, lines.end()), TLines(12, ""));
  EXPECT_EQ(Rows(ReadHiScoreLines(lines)), Rows(t));
}

struct ScoreCase {
  std::string score;
  size_t index;
  // Empty means that the score must be refused with the error below.
  std::optional<int> value;
  std::string error;  // exactly, when refused
};
void PrintTo(const ScoreCase& c, std::ostream* os) { *os << "\"" << c.score << "\" at row " << c.index; }

class HiScoreScore : public testing::TestWithParam<ScoreCase> {};

TEST_P(HiScoreScore, ConvertsOrNamesTheRowsScoreLine) {
  const ScoreCase& c = GetParam();
  THiScoreRow row{"ANNA", c.score};
  if (c.value) {
    // The index serves the message, not the conversion: one case passes 10, beyond the ten places,
    // and still gets its 9999.
    EXPECT_EQ(HiScoreValue(row, c.index), *c.value);
    return;
  }
  try {
    HiScoreValue(row, c.index);
    // Reached only when nothing was thrown, so a bad score that is accepted fails the test.
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), c.error);
  }
}

// Leading zeros and a minus sign are taken. An empty score is refused and not read as 0, so a
// caller has to deal with the empty places of a short table. "1O00" has the letter O in it.
INSTANTIATE_TEST_SUITE_P(
    Formats, HiScoreScore,
    testing::Values(ScoreCase{"975", 1, 975, ""}, ScoreCase{"0975", 0, 975, ""}, ScoreCase{"0", 9, 0, ""},
                    ScoreCase{"-5", 3, -5, ""}, ScoreCase{"9999", 10, 9999, ""},
                    ScoreCase{"", 9, std::nullopt, "line 20: \"\" is not a decimal number"},
                    ScoreCase{"1O00", 0, std::nullopt, "line 2: \"1O00\" is not a decimal number"},
                    ScoreCase{"6 00", 6, std::nullopt, "line 14: \"6 00\" is not a decimal number"},
                    ScoreCase{"99999999999", 3, std::nullopt, "line 8: \"99999999999\" is too large a number"}),
    CaseName());

// ---- The best word and the games played ----

TEST(BestWordFile, ReadsWordThenFinderAndWritesThemBack) {
  // Neither line is checked: a short or empty file gives empty texts and no error, unlike the
  // count of games below.
  const struct {
    TLines lines;
    const char* word;
    const char* by;
  } cases[] = {
      {{"PIRATE", "NONAME"}, "PIRATE", "NONAME"},
      {{"PIRATE", "NONAME", "EXTRA"}, "PIRATE", "NONAME"},  // lines after the second are ignored
      {{"PIRATE"}, "PIRATE", ""},                           // a missing line reads as empty
      {{}, "", ""},
      {{"", "ANNA"}, "", "ANNA"},  // taken as it stands: an empty word scores 0
  };
  for (auto& c : cases) {
    TBestWord best = ReadBestWordLines(c.lines);
    EXPECT_EQ(best.Word, c.word);
    EXPECT_EQ(best.By, c.by);
  }
  EXPECT_EQ(BestWordLines({"ZEBRA", "BOB"}), (TLines{"ZEBRA", "BOB"}));
  // An empty finder is still written as a second line and comes back empty.
  TBestWord back = ReadBestWordLines(BestWordLines({"QUARTZ", ""}));
  EXPECT_EQ(back.Word, "QUARTZ");
  EXPECT_EQ(back.By, "");
}

TEST(HistoryFile, ReadsTheFirstLineAsTheCountOrNamesItsLine) {
  EXPECT_EQ(ReadHistoryLines({"0"}), 0);
  // Only the first line counts, so junk after it does no harm.
  EXPECT_EQ(ReadHistoryLines({"41", "junk"}), 41);
  EXPECT_EQ(ReadHistoryLines(HistoryLines(1234)), 1234);
  EXPECT_EQ(HistoryLines(7), TLines{"7"});
  // An empty file is an error here, while the settings, the high scores and the best word all
  // accept one. Whoever reads the count must handle a file without lines before the call or catch
  // the error.
  const std::pair<TLines, const char*> refused[] = {
      {{}, "line 1: \"\" is not a decimal number"},  // an empty file is refused like any bad line
      {{""}, "line 1: \"\" is not a decimal number"},
      {{"12 games"}, "line 1: \"12 games\" is not a decimal number"},
      {{"99999999999"}, "line 1: \"99999999999\" is too large a number"},
  };
  for (auto& [lines, error] : refused) {
    try {
      ReadHistoryLines(lines);
      // The first case has no lines at all, so lines[0] may be used only after the test for empty.
      ADD_FAILURE() << "accepted " << (lines.empty() ? "no line" : lines[0]);
    } catch (const std::runtime_error& e) {
      // Compares the whole message, so the line number and the quoting are pinned along with the
      // reason.
      EXPECT_EQ(std::string(e.what()), error);
    }
  }
}

}  // namespace

// The small rules without a window: the dice's face weights, word scores, the player's name, the shipped
// high scores, the language names, and the digits, banner cells and tune names the window uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "file_bytes.h"
#include "rules/dice.h"
#include "rules/records.h"
#include "rules/scoring.h"
#include "rules/text.h"

namespace {

namespace fs = std::filesystem;

// Puts quotes round a value so that an empty or blank-only string still shows in a test's printed
// parameter.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// ---- Face weights ----

struct RankRange {
  // Both ends are inclusive, so a range holds to - from + 1 draws: rank 26, from 1203 to 1216, has
  // 14. The ranges in the table must join without gap or overlap, each starting one above the end
  // of the one before, for the weights to add up to the number of outcomes.
  int rank, from, to;
};

// Each rank's draws r, first to last.
const RankRange kRanges[26] = {{1, 0, 100},      {2, 101, 195},    {3, 196, 285},    {4, 286, 370},    {5, 371, 450},
                               {6, 451, 525},    {7, 526, 595},    {8, 596, 660},    {9, 661, 720},    {10, 721, 775},
                               {11, 776, 825},   {12, 826, 871},   {13, 872, 913},   {14, 914, 951},   {15, 952, 986},
                               {16, 987, 1018},  {17, 1019, 1047}, {18, 1048, 1073}, {19, 1074, 1096}, {20, 1097, 1117},
                               {21, 1118, 1136}, {22, 1137, 1154}, {23, 1155, 1171}, {24, 1172, 1187}, {25, 1188, 1202},
                               {26, 1203, 1216}};

// Walks the table and asks FaceRank for every single draw from 0 to 1216, so a boundary that is
// off by one shows up at the exact draw. FaceWeight is held against the same ranges, which ties
// the two functions to each other.
TEST(FaceWeights, EveryDrawMapsToTheRankOfItsRange) {
  ASSERT_EQ(kFaceOutcomes, 1217);
  int total = 0;
  for (const RankRange& range : kRanges) {
    SCOPED_TRACE("rank " + std::to_string(range.rank));
    EXPECT_EQ(FaceWeight(range.rank), range.to - range.from + 1);
    // ASSERT ends the test at the first wrong draw; a shifted boundary would otherwise report a
    // failure for each draw behind it.
    for (int r = range.from; r <= range.to; ++r) ASSERT_EQ(FaceRank(r), range.rank) << "r = " << r;
    total += FaceWeight(range.rank);
  }
  EXPECT_EQ(total, 1217);
  EXPECT_EQ(FaceWeight(1), 101);
  EXPECT_EQ(FaceWeight(26), 14);
}

// ---- Scoring ----

TEST(WordScoring, LetterValues) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const int values[26] = {1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3, 1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};
  for (int i = 0; i < 26; ++i) EXPECT_EQ(LetterValue(letters[size_t(i)]), values[i]) << letters[size_t(i)];
  // The last two bytes are one UTF-8 character. Letters are valued byte by byte, so each half must
  // be worth 0, as small letters, digits and blanks are.
  for (char c : std::string("az0 -\xC4\x80")) EXPECT_EQ(LetterValue(c), 0) << int(c);
}

// The letter values are summed, then raised by a rule that depends on the word's length. Four
// letters give three times the sum (RACE: 6 gives 18). Both six-letter cases fit 6 * sum + 25 (10
// gives 85, 6 gives 61), and both seven-letter ones 10 * sum + 50 (12 gives 170, 8 gives 130).
// Below four letters and at eight the sum stands as it is. Characters worth 0 still count towards
// the length.
TEST(WordScoring, LengthRule) {
  struct Case {
    std::string word;
    int score;
  };
  const Case cases[] = {
      {"TEA", 3},        // three letters of 1
      {"RACE", 18},      // 1, 1, 3, 1
      {"BRACE", 55},     // sum 9
      {"ABACUS", 85},    // sum 10
      {"PLACARD", 170},  // sum 12
      {"CAT", 5},       {"STARTED", 130}, {"TREATS", 61}, {"cat", 0},
      {"CaT", 4},       {"C-T", 4},       {"CAT ", 15},  // counted by characters: four, the blank worth 0
      {"QZ", 20},       {"Q", 10},        {"", 0},        {"TREATERS", 8},  // eight letters: the plain sum
  };
  for (const Case& c : cases) EXPECT_EQ(ScoreOf(c.word), c.score) << c.word;
}

// ---- Rules without a window ----

struct NameCase {
  std::string typed, login, expected;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// NameCase.
void PrintTo(const NameCase& c, std::ostream* os) { *os << Quoted(c.typed) << " / " << Quoted(c.login); }

class PlayerNameOf : public testing::TestWithParam<NameCase> {};

// Two fallbacks in order: the typed name is stripped to its capitals, and only if nothing is left
// does the login name step in, upper-cased but not stripped, so "jo_42" keeps its digits and
// underscore as "JO_42". With both empty the result is "NONAME".
TEST_P(PlayerNameOf, KeepsCapitalsElseTakesTheLoginNameElseNoname) {
  EXPECT_EQ(CleanPlayerName(GetParam().typed, GetParam().login), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlayerNameOf,
    testing::Values(NameCase{"AB1C", "anna", "ABC"}, NameCase{"ANNA", "bob", "ANNA"}, NameCase{"A-B C", "", "ABC"},
                    // Only A..Z count: small letters typed around the box's upper-casing are dropped too.
                    NameCase{"abc", "bob", "BOB"}, NameCase{"123", "player.one", "PLAYER.ONE"},
                    NameCase{"  ", "jo_42", "JO_42"}, NameCase{"", "Anna-Lena", "ANNA-LENA"},
                    // A log-in name is taken whole, whatever its length.
                    NameCase{"9", "administrator", "ADMINISTRATOR"}, NameCase{"12", "", "NONAME"},
                    NameCase{"", "", "NONAME"}),
    CaseName());

// The lines alternate name and score, highest score first. The shipped file must equal the
// built-in list, so a change to either one needs the same change in the other.
TEST(FactoryHiScores, AreTenNonamesFromThousandToThreeHundredAsShipped) {
  const std::vector<std::string> expected = {"NONAME", "1000",   "NONAME", "975",    "NONAME", "950",    "NONAME",
                                             "900",    "NONAME", "800",    "NONAME", "700",    "NONAME", "600",
                                             "NONAME", "500",    "NONAME", "400",    "NONAME", "300"};
  EXPECT_EQ(FactoryHiScoreLines(), expected);
  std::string shipped;
  // Every line ends in CR LF, the last one too; a data file saved with bare LF fails the
  // comparison.
  for (auto& line : expected) shipped += line + "\r\n";
  EXPECT_EQ(Slurp(fs::path(GLIMMO_SOURCE_DIR) / "data/hiscores.dat"), shipped);
  EXPECT_EQ(Slurp(fs::path(GLIMMO_SOURCE_DIR) / "data/bestword.dat"), "PIRATE\r\nNONAME\r\n");
}

class LanguageNameCheck : public testing::TestWithParam<std::pair<std::string, bool>> {};

// The match is on the whole string: a capital, a missing last letter or a trailing blank is enough
// to be refused.
TEST_P(LanguageNameCheck, KnowsExactlyTheSeventeenNamesInSmallLetters) {
  EXPECT_EQ(IsLanguageName(GetParam().first), GetParam().second) << GetParam().first;
}

// The pair type is spelled out because testing::Values cannot deduce a type from a bare braced
// list.
INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageNameCheck,
    testing::Values(std::pair<std::string, bool>{"african", true}, std::pair<std::string, bool>{"czech", true},
                    std::pair<std::string, bool>{"english", true}, std::pair<std::string, bool>{"french", true},
                    std::pair<std::string, bool>{"italian", true}, std::pair<std::string, bool>{"japanese", true},
                    std::pair<std::string, bool>{"norwegian", true}, std::pair<std::string, bool>{"polish", true},
                    std::pair<std::string, bool>{"german", true}, std::pair<std::string, bool>{"spanish", true},
                    std::pair<std::string, bool>{"dutch", true}, std::pair<std::string, bool>{"finnish", true},
                    std::pair<std::string, bool>{"greek", true}, std::pair<std::string, bool>{"latin", true},
                    std::pair<std::string, bool>{"turkish", true}, std::pair<std::string, bool>{"swedish", true},
                    std::pair<std::string, bool>{"danish", true}, std::pair<std::string, bool>{"English", false},
                    std::pair<std::string, bool>{"", false}, std::pair<std::string, bool>{"englis", false},
                    std::pair<std::string, bool>{"english ", false}, std::pair<std::string, bool>{"klingon", false},
                    std::pair<std::string, bool>{"window", false}),
    CaseName());

// ---- What the window shows ----

TEST(BannerCell, DigitsLettersAndBlanks) {
  // The refused characters include the direct neighbours of both ranges ('/' and ':' round the
  // digits, '@' and '[' round the capitals), where a wrong comparison would show first. 0xC9 is
  // negative where char is signed and must still give cell 0.
  const std::vector<std::pair<char, int>> cases = {{'0', 1}, {'5', 6}, {'9', 10}, {'A', 11},      {'M', 23}, {'Z', 36},
                                                   {' ', 0}, {'/', 0}, {':', 0},  {'@', 0},       {'[', 0},  {'a', 0},
                                                   {'z', 0}, {'-', 0}, {'\0', 0}, {char(0xC9), 0}};
  for (auto [c, cell] : cases) EXPECT_EQ(BannerCell(c), cell) << "character " << int(c);
}

// A value too long for the counter loses its last digits, not its first: 12345 shows as 1234, and
// 100000 looks the same as 1000.
TEST(CounterDigits, FourDigitsZeroFilledOrTheFirstFour) {
  const std::vector<std::pair<int, std::string>> cases = {{0, "0000"},     {7, "0007"},     {42, "0042"},
                                                          {999, "0999"},   {1000, "1000"},  {9999, "9999"},
                                                          {12345, "1234"}, {99999, "9999"}, {100000, "1000"}};
  for (auto& [value, digits] : cases) EXPECT_EQ(CounterDigits(value), digits) << value;
}

// Tune 0 has no number in its name; the others carry theirs padded to two digits, so 1 ends in
// "01" while 10 needs no padding.
TEST(Music, TuneFileNames) {
  const std::vector<std::pair<int, std::string>> cases = {{0, "music/qor.tune"},
                                                          {1, "music/qor.tune01"},
                                                          {9, "music/qor.tune09"},
                                                          {10, "music/qor.tune10"},
                                                          {23, "music/qor.tune23"}};
  for (auto& [k, name] : cases) EXPECT_EQ(TuneFile(k), name);
}

}  // namespace

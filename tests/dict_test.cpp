// Tests of the language builder: folding of entries, the files it writes and
// the checker's fault reports.
#include "case_name.h"
#include "glimmo_dict.h"
#include "rules/letters.h"
#include "rules/records.h"
#include "rules/typing.h"

#include "file_bytes.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace glimmo::dict;

namespace {

// Built from the source-tree macro, so the fixtures are found whatever folder the tests are
// started in.
const fs::path kFixtures = fs::path(GLIMMO_SOURCE_DIR) / "tests" / "fixtures" / "dict";

// count words of 7 letters beginning with `prefix`, in ascending order.
std::vector<std::string> SevenLetterWords(std::size_t count, const std::string& prefix = "") {
  // Counts in base 26 with A as zero, filling each word from its last letter: i = 27 gives
  // AAAAABB. A prefix takes its place out of the seven letters, so "AB" leaves five to count with,
  // and it must not be longer than seven or the size subtraction wraps round. Counting upwards
  // yields distinct words already in ascending order, as long as count stays within 26 to the
  // power of the free letters.
  std::vector<std::string> words;
  words.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::string w(7 - prefix.size(), 'A');
    std::size_t v = i;
    for (std::size_t k = w.size(); k-- > 0; v /= 26) w[k] = static_cast<char>('A' + v % 26);
    words.push_back(prefix + w);
  }
  return words;
}

// The last line gets its CR LF too, which the checker asks of a word file.
std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Folding one entry

struct FoldCase {
  // UTF-8 text as a word list would hold it, before any folding.
  const char* entry;
  bool keepCapitalised;
  TScript script;
  TDropReason reason;
  // The folded word in capitals; empty when the entry is dropped, so the test also checks that a
  // dropped entry leaves no half-folded word behind.
  const char* word;
};
// GoogleTest finds this by argument-dependent lookup and uses it in place of a dump of the
// struct's bytes, so it has to stay in the same namespace as FoldCase. A kept case prints as its
// word, a dropped one as its reason and entry.
void PrintTo(const FoldCase& c, std::ostream* os) {
  if (c.reason == TDropReason::Kept) *os << c.word;
  else *os << DropReasonName(c.reason) << " " << c.entry;
}

// Carries no state; one fixture lets the four tables below share a single test body.
class FoldEntryTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldEntryTest, FoldsOrDropsForTheRightReason) {
  const FoldCase& c = GetParam();
  // The braces fill the fold options in order: capitalised entries first, then script. Whatever
  // follows keeps its default, so umlauts fold to one letter in these tables.
  TFoldResult r = FoldEntry(c.entry, {c.keepCapitalised, c.script});
  // Reasons are compared by name so that a failure prints words instead of enum numbers. The
  // std::string on one side makes the comparison one of text, not of pointers.
  EXPECT_EQ(DropReasonName(r.Reason), std::string(DropReasonName(c.reason))) << c.entry;
  EXPECT_EQ(r.Word, c.word) << c.entry;
}

// Short names that keep the rows of the tables below readable.
constexpr TScript kAny = TScript::Any;
constexpr TDropReason kKept = TDropReason::Kept;

// One letter may become two, and the limit applies to the result: straße has six letters and folds
// to the seven of STRASSE, which still fits. The decomposed row spells é as e followed by a
// combining acute and must give the same E as the single character.
INSTANTIATE_TEST_SUITE_P(
    Accents, FoldEntryTest,
    ::testing::Values(FoldCase{"café", false, kAny, kKept, "CAFE"}, FoldCase{"naïve", false, kAny, kKept, "NAIVE"},
                      FoldCase{"straße", false, kAny, kKept, "STRASSE"},
                      FoldCase{"œuvre", false, kAny, kKept, "OEUVRE"}, FoldCase{"æble", false, kAny, kKept, "AEBLE"},
                      FoldCase{"søster", false, kAny, kKept, "SOSTER"},
                      FoldCase{"garçon", false, kAny, kKept, "GARCON"}, FoldCase{"niño", false, kAny, kKept, "NINO"},
                      FoldCase{"łódź", false, kAny, kKept, "LODZ"}, FoldCase{"więź", false, kAny, kKept, "WIEZ"},
                      FoldCase{"řeka", false, kAny, kKept, "REKA"}, FoldCase{"kůň", false, kAny, kKept, "KUN"},
                      FoldCase{"ağaç", false, kAny, kKept, "AGAC"}, FoldCase{"ışık", false, kAny, kKept, "ISIK"},
                      FoldCase{"þorn", false, kAny, kKept, "THORN"},
                      FoldCase{"e\xCC\x81te", false, kAny, kKept, "ETE"},  // decomposed e + acute
                      FoldCase{"ţară", false, kAny, kKept, "TARA"}),
    CaseName());

// Some signs depend on their neighbours. Greek upsilon is U after omicron (που gives POU) and Y
// elsewhere (ευρώ gives EYRO). The small tsu doubles the next consonant, so きって gives KITTE, but
// adds a T before CH, as in MATCHA. The long mark repeats the vowel before it, so らーめん gives
// RAAMEN, and at the start of an entry it has nothing to repeat and the entry is dropped.
INSTANTIATE_TEST_SUITE_P(
    GreekAndKana, FoldEntryTest,
    ::testing::Values(
        FoldCase{"λόγος", false, kAny, kKept, "LOGOS"}, FoldCase{"θέμα", false, kAny, kKept, "THEMA"},
        FoldCase{"ψυχή", false, kAny, kKept, "PSYCHI"}, FoldCase{"βάση", false, kAny, kKept, "VASI"},
        FoldCase{"προϊόν", false, kAny, kKept, "PROION"}, FoldCase{"που", false, kAny, kKept, "POU"},
        FoldCase{"ουρανός", false, kAny, kKept, "OURANOS"}, FoldCase{"μούσα", false, kAny, kKept, "MOUSA"},
        FoldCase{"ευρώ", false, kAny, kKept, "EYRO"}, FoldCase{"Αθήνα", false, kAny, TDropReason::Capitalised, ""},
        FoldCase{"すし", false, kAny, kKept, "SUSHI"}, FoldCase{"きって", false, kAny, kKept, "KITTE"},
        FoldCase{"まっちゃ", false, kAny, kKept, "MATCHA"}, FoldCase{"しゃしん", false, kAny, kKept, "SHASHIN"},
        FoldCase{"きょう", false, kAny, kKept, "KYOU"}, FoldCase{"らーめん", false, kAny, kKept, "RAAMEN"},
        FoldCase{"ふぁん", false, kAny, kKept, "FAN"}, FoldCase{"カメラ", false, kAny, kKept, "KAMERA"},
        FoldCase{"ーあい", false, kAny, TDropReason::NotLetter, ""}),
    CaseName());

// Several rows fix which reason wins when more than one could apply: O'Neill has a capital inside
// but counts as an apostrophe. Keeping capitalised entries lets Paris through and still refuses
// NATO. Length is judged after folding, so ß is SS and too short with two letters, while three to
// seven letters pass. The last row is Latin-1 bytes, which are not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Drops, FoldEntryTest,
    ::testing::Values(
        FoldCase{"Paris", false, kAny, TDropReason::Capitalised, ""}, FoldCase{"Paris", true, kAny, kKept, "PARIS"},
        FoldCase{"École", true, kAny, kKept, "ECOLE"}, FoldCase{"İzmir", false, kAny, TDropReason::Capitalised, ""},
        FoldCase{"NATO", true, kAny, TDropReason::MixedCase, ""},
        FoldCase{"iPod", false, kAny, TDropReason::MixedCase, ""},
        FoldCase{"abc1", false, kAny, TDropReason::Digit, ""},
        FoldCase{"don't", false, kAny, TDropReason::Apostrophe, ""},
        FoldCase{"l’eau", false, kAny, TDropReason::Apostrophe, ""},
        FoldCase{"O'Neill", true, kAny, TDropReason::Apostrophe, ""},
        FoldCase{"e-mail", false, kAny, TDropReason::Hyphen, ""}, FoldCase{"etc.", false, kAny, TDropReason::Dot, ""},
        FoldCase{"ice cream", false, kAny, TDropReason::Space, ""},
        FoldCase{"ox", false, kAny, TDropReason::TooShort, ""}, FoldCase{"ß", false, kAny, TDropReason::TooShort, ""},
        FoldCase{"abcdefg", false, kAny, kKept, "ABCDEFG"}, FoldCase{"abcdefgh", false, kAny, TDropReason::TooLong, ""},
        FoldCase{"straßen", false, kAny, TDropReason::TooLong, ""},  // SS makes 8
        FoldCase{"кот", false, kAny, TDropReason::NotLetter, ""}, FoldCase{"", false, kAny, TDropReason::Blank, ""},
        FoldCase{"\xE9t\xE9", false, kAny, TDropReason::BadEncoding, ""}),
    CaseName());

// With a fixed script the same entry can change its fate: λόγος is kept for Greek and dropped for
// Latin. A single foreign letter is enough to drop a word, as あいs shows.
INSTANTIATE_TEST_SUITE_P(Scripts, FoldEntryTest,
                         ::testing::Values(FoldCase{"cat", false, TScript::Greek, TDropReason::OtherScript, ""},
                                           FoldCase{"λόγος", false, TScript::Latin, TDropReason::OtherScript, ""},
                                           FoldCase{"λόγος", false, TScript::Greek, kKept, "LOGOS"},
                                           FoldCase{"あいs", false, TScript::Kana, TDropReason::OtherScript, ""},
                                           FoldCase{"abc", false, TScript::Kana, TDropReason::OtherScript, ""},
                                           FoldCase{"すし", false, TScript::Kana, kKept, "SUSHI"}),
                         CaseName());

// German word games spell the umlaut with two letters; the word then has its
// new length.
TEST(FoldEntry, TwoLetterUmlautsGiveTheWordItsNewLength) {
  // The word is empty in the rows that expect a drop. The two too-long rows start with seven
  // letters each and outgrow the limit: Äußerst gains two, from Ä and ß, and Glückes gains one.
  struct Case {
    const char* entry;
    TDropReason reason;
    const char* word;
  } cases[] = {
      {"Männer", kKept, "MAENNER"},
      {"Küste", kKept, "KUESTE"},
      {"öde", kKept, "OEDE"},
      {"Äußerst", TDropReason::TooLong, ""},  // AEUSSERST
      {"Glückes", TDropReason::TooLong, ""},  // GLUECKES
      {"Mu\xCC\x88ll", kKept, "MUELL"},       // decomposed u + diaeresis
      {"naïve", kKept, "NAIVE"},              // a diaeresis on another vowel is no umlaut
      {"Straße", kKept, "STRASSE"},
      {"ÖL", TDropReason::MixedCase, ""},
  };
  TFoldOptions options;
  // Most of the entries are nouns with a capital; without this they would be dropped as
  // capitalised before their umlauts mattered. ÖL shows that entries written all in capitals are
  // refused even so.
  options.KeepCapitalised = true;
  options.TwoLetterUmlauts = true;
  for (const Case& c : cases) {
    TFoldResult r = FoldEntry(c.entry, options);
    EXPECT_EQ(DropReasonName(r.Reason), std::string(DropReasonName(c.reason))) << c.entry;
    EXPECT_EQ(r.Word, c.word) << c.entry;
  }
  // Without the option the dots are dropped, as for every other language.
  EXPECT_EQ(FoldEntry("Männer", {true, TScript::Any}).Word, "MANNER");
}

// Each language's own spelling of its letters on the dice: source spellings
// and the words they become.
TEST(FoldOptionsFor, EachLanguageSpellsItsLettersAsItsPlayersDoWithoutThem) {
  // The same letter can differ from one language to the next: å is AA in Norwegian gås but A in
  // Swedish får, and ä is A in Swedish äpple but AE in German Bär. A change to one language's
  // options must therefore not leak into the others.
  struct Case {
    const char* language;
    const char* entry;
    const char* word;  // "" for an entry the language drops
  } cases[] = {
      {"danish", "blåbær", ""},  // BLAABAER: eight letters   {"danish", "søster", "SOESTER"},    {"danish", "Ærø",
                                 // "AEROE"},
      {"danish", "bær", "BAER"},
      {"danish", "bla\xCC\x8A", "BLAA"},  // decomposed: a + ring
      {"norwegian", "gås", "GAAS"},
      {"norwegian", "bøker", "BOEKER"},
      {"norwegian", "ære", "AERE"},
      {"norwegian", "blåbærs", ""},  // BLAABAERS: nine letters
      {"swedish", "får", "FAR"},
      {"swedish", "äpple", "APPLE"},
      {"swedish", "öga", "OGA"},
      {"spanish", "niño", "NINO"},
      {"spanish", "año", "ANO"},
      {"spanish", "camión", "CAMION"},
      {"german", "Bär", "BAER"},
      {"german", "Straße", "STRASSE"},
      {"german", "süß", "SUESS"},
      {"italian", "città", "CITTA"},
      {"french", "cœur", "COEUR"},
      {"dutch", "ruïne", "RUINE"},
      {"greek", "που", "POU"},
      {"greek", "ουρανός", "OURANOS"},
      {"greek", "μού", "MOU"},
      {"greek", "ύπνος", "YPNOS"},
      {"greek", "λύκος", "LYKOS"},
      {"greek", "ψυχή", "PSYCHI"},
      {"greek", "cat", ""},
  };
  for (const Case& c : cases) {
    TFoldOptions options = FoldOptionsFor(c.language);
    // Set for every language so that the German nouns pass; the spelling of the letters still
    // comes from the language's own options.
    options.KeepCapitalised = true;
    TFoldResult r = FoldEntry(c.entry, options);
    // The drop reason goes into the message because a wrongly dropped entry would otherwise show
    // up just as an empty word.
    EXPECT_EQ(r.Word, c.word) << c.language << " " << c.entry << " (" << DropReasonName(r.Reason) << ")";
  }
}

// The bad inputs are, in order: a sequence cut short, two overlong encodings of a slash, a
// surrogate, a code point above U+10FFFF, and a continuation byte with no lead byte. Each must
// yield no value at all, not a partly decoded string.
TEST(DecodeUtf8, RejectsMalformedSequences) {
  for (const char* bad : {"\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\x80"})
    EXPECT_FALSE(DecodeUtf8(bad).has_value()) << ::testing::PrintToString(std::string(bad));
  // One character of each encoded length, from one byte to four.
  EXPECT_EQ(DecodeUtf8("aé€𝄞"), std::u32string(U"aé€𝄞"));
}

// ---------------------------------------------------------------------------
// Reading word lists

TEST(WordListBuilder, ReadsHunspellStyleListFromFixture) {
  // Default options: capitalised entries are dropped and no script is demanded.
  TWordListBuilder b({});
  b.AddFile(kFixtures / "mixed.dic");
  // Counts what was read, dropped entries and repeats included, which is why it is far above the
  // six words that come out.
  EXPECT_EQ(b.EntriesRead(), 16u);  // the count line is not an entry
  EXPECT_EQ(b.Dropped(TDropReason::Capitalised), 3u);
  TLanguageWords w = b.Finish();
  EXPECT_EQ(w.OfLength(3), (std::vector<std::string>{"CAT", "DOG"}));  // flags cut, duplicates gone
  EXPECT_EQ(w.OfLength(4), (std::vector<std::string>{"CAFE"}));
  EXPECT_EQ(w.OfLength(5), (std::vector<std::string>{"NAIVE", "ZEBRA"}));
  EXPECT_TRUE(w.OfLength(6).empty());
  EXPECT_EQ(w.OfLength(7), (std::vector<std::string>{"STRASSE"}));
}

TEST(WordListBuilder, KeepCapitalisedKeepsNounsButNotAcronyms) {
  // Same fixture as the test before, with the one option changed, so the differences in the result
  // come from that option: PARIS appears, and the list of three-letter words stays the same.
  TWordListBuilder b({true, TScript::Any});
  b.AddFile(kFixtures / "mixed.dic");
  TLanguageWords w = b.Finish();
  EXPECT_EQ(w.OfLength(3), (std::vector<std::string>{"CAT", "DOG"}));  // "Cat" merges, "DOG" is dropped
  EXPECT_EQ(w.OfLength(5), (std::vector<std::string>{"NAIVE", "PARIS", "ZEBRA"}));
  // Read after Finish, so the drop counts have to outlive the handing over of the words.
  EXPECT_EQ(b.Dropped(TDropReason::MixedCase), 1u);
}

TEST(WordListBuilder, MergesSeveralListsIntoOrdinalOrder) {
  TWordListBuilder b({});
  // The second list is not in order itself and repeats bee from the first. The result must be
  // sorted as a whole and hold BEE once, not be one list appended to the other.
  std::istringstream one("zoo\nant\nbee\n"), two("bee\nemu\nape\n");
  b.AddStream(one, "one");
  b.AddStream(two, "two");
  EXPECT_EQ(b.Finish().OfLength(3), (std::vector<std::string>{"ANT", "APE", "BEE", "EMU", "ZOO"}));
}

TEST(WordListBuilder, ErrorsNameTheFileAndProblem) {
  TempDir tmp;
  TWordListBuilder b({});
  const fs::path missing = tmp.path() / "missing.txt";
  try {
    b.AddFile(missing);
    // FAIL leaves the test function at once, so the later cases run only if the earlier ones
    // threw.
    FAIL() << "no error for a missing file";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(missing.string() + ": cannot open"), std::string::npos) << e.what();
  }
  try {
    // On Linux a folder can be opened as a stream and fails on reading only, so without a check of
    // its own it could pass for an empty word list.
    b.AddFile(tmp.path());
    FAIL() << "no error for a folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("is a folder"), std::string::npos) << e.what();
  }
  const fs::path latin1 = tmp.path() / "latin1.txt";
  Put(latin1, "cat\ncaf\xE9\n");
  try {
    b.AddFile(latin1);
    FAIL() << "no error for a list that is not UTF-8";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(latin1.string() + ":2: not UTF-8"), std::string::npos) << e.what();
  }
}

// ---------------------------------------------------------------------------
// Exclusion lists

TLanguageWords Build(const std::string& list) {
  // Default options, so the lists passed in here have to be in lower case: capitalised entries
  // would be dropped.
  TWordListBuilder b({});
  std::istringstream in(list);
  b.AddStream(in, "list");
  return b.Finish();
}

// Shortest words first, and within one length in the order of its list. The result is therefore
// not alphabetical as a whole: CATS comes before BALROGS.
std::vector<std::string> AllWords(const TLanguageWords& w) {
  std::vector<std::string> all;
  for (const auto& list : w.ByLength) all.insert(all.end(), list.begin(), list.end());
  return all;
}

TEST(ExclusionList, EntriesFoldLikeTheWordsAndRemoveEveryWayOfWritingThem) {
  // The sources spell one word three ways; the list spells it a fourth way, capitalised and accented.
  TLanguageWords w = Build("cafe\ncafé\ncafe\u0301\nnth\nkcal\nzebra\n");
  // The entry is wrapped in spaces and ends in CR LF; both must be trimmed before folding. Its
  // capital is accepted here, although a word list read with default options would drop it.
  std::istringstream in("# comment, then a blank line\n\n  Café \r\nkcal\nqwxz\n");
  TExclusionList list = ReadExclusionList(in, "mine.txt", TScript::Any);
  EXPECT_EQ(list.Words, (std::vector<std::string>{"CAFE", "KCAL", "QWXZ"}));
  EXPECT_EQ(list.Lines, (std::vector<std::size_t>{3, 4, 5}));
  EXPECT_EQ(list.Entries, 3u);
  // The count is of words removed, not of entries or spellings: the three spellings of cafe had
  // already merged into one CAFE, so CAFE and KCAL make two.
  EXPECT_EQ(ExcludeWords(w, list), 2u);  // QWXZ is in no source: it removes nothing
  EXPECT_EQ(AllWords(w), (std::vector<std::string>{"NTH", "ZEBRA"}));
}

TEST(ExclusionList, EntriesThatAreNoGameWordAreErrorsNamingFileAndLine) {
  struct Case {
    std::string line, problem;
  } cases[] = {
      {"ok", "\"ok\" is no game word (too short)"},
      {"k.cal", "(dot)"},
      {"kCAL", "(mixed case)"},
      {"abcdefgh", "\"abcdefgh\" is no game word (too long)"},
      {"x1y", "(digit)"},
      {"caf\xE9", "not UTF-8"},
      {"кот", "\"кот\" is no game word (no A-Z spelling)"},
      {"NTH", "(mixed case)"},
      {"n\xCC\x81th", "\"n\xCC\x81th\" is NTH again, as on line 1"},  // a repeat once folded
  };
  for (const Case& c : cases) {
    std::istringstream in("nth\n# fine\n" + c.line + "\n");
    try {
      ReadExclusionList(in, "bad.txt", TScript::Any);
      // ADD_FAILURE records the miss and lets the loop go on to the other rows, where FAIL would
      // end the test.
      ADD_FAILURE() << "no error for " << c.line;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("bad.txt:3: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
  // German lists fold their umlauts with two letters: Mädchen and Maedchen
  // are one word, and a word can grow past seven letters.
  TFoldOptions german;
  german.TwoLetterUmlauts = true;
  for (const char* list : {"Mädchen\nMaedchen\n", "Mädchen\nGlückes\n"}) {
    std::istringstream in(list);
    EXPECT_THROW(ReadExclusionList(in, "de.txt", german), std::runtime_error) << list;
  }
  // A list in another script than the language's is refused the same way.
  std::istringstream greek("αλφα\n");
  EXPECT_THROW(ReadExclusionList(greek, "g.txt", TScript::Latin), std::runtime_error);
}

// The maintained english list against entries of the kind the english sources hold.
TEST(ExclusionList, TheEnglishListTakesSlursAndAbbreviationsAndKeepsRealWordsWithoutVowels) {
  const fs::path english = fs::path(GLIMMO_SOURCE_DIR) / "tools/dict/exclude/english.txt";
  TExclusionList list = ReadExclusionFile(english, TScript::Latin);
  // Together the two groups pin the list from both sides: widening it until it takes a real word
  // breaks this test just as removing an entry does.
  const std::vector<std::string> kept = {"NTH", "PSST", "BRR", "HMM", "SHH", "CWM", "COSH", "NIGGARD"};
  const std::vector<std::string> gone = {"KCAL", "PSIA", "DKL",  "HHD",  "SINH",   "TANH",
                                         "CSCH", "SECH", "COTH", "EMFS", "NIGGER", "KIKE"};
  std::string source;
  for (const auto* words : {&kept, &gone})
    for (const std::string& w : *words) source += w + "\n";
  // Upper-case source entries are acronyms to the folder; lower-case them as the sources write words.
  std::transform(source.begin(), source.end(), source.begin(), [](unsigned char c) { return std::tolower(c); });
  TLanguageWords w = Build(source);
  // The source holds nothing but the two groups, so this count and the comparison of what is left
  // show that exactly the second group went.
  EXPECT_EQ(ExcludeWords(w, list), gone.size());
  std::vector<std::string> left = AllWords(w), expected = kept;
  // AllWords groups by length and the expected words stand in the order they were written, so both
  // are sorted before they are compared.
  std::sort(left.begin(), left.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

// Every shipped list reads without error in the script its language is built in.
TEST(ExclusionList, EveryShippedListReads) {
  const fs::path dir = fs::path(GLIMMO_SOURCE_DIR) / "tools/dict/exclude";
  int lists = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // english-rare.txt belongs to english.
    const std::string name = entry.path().stem().string().substr(0, entry.path().stem().string().find('-'));
    // The part of the name before the hyphen is the language. Such an extra list must have its
    // language's main list beside it.
    if (name != entry.path().stem().string()) {
      EXPECT_TRUE(fs::exists(dir / (name + ".txt"))) << entry.path();
      // Cancels the increment at the end of the loop, so an extra list is read and checked but
      // does not change the total.
      --lists;
    }
    // Chosen by the language part of the name, so an extra list is read in the script of its main
    // list. Any name but these two is read as Latin.
    const TScript script = name == "greek" ? TScript::Greek : name == "japanese" ? TScript::Kana : TScript::Latin;
    // The last argument allows patterns with stars, which would otherwise be refused as entries.
    EXPECT_NO_THROW(ReadExclusionFile(entry.path(), script, true)) << entry.path();
    ++lists;
  }
  // The number of main lists, one for each language. Adding or removing one means changing it; it
  // also keeps an empty folder from passing.
  EXPECT_EQ(lists, 17);
}

// ---------------------------------------------------------------------------
// Exclusion by base word and by pattern

TEST(Pattern, StarsStandForAnyRunOfLetters) {
  // The pattern has to cover the whole word, and a star may stand for no letters at all: kurw*
  // takes KURW but not SKURWA. The letters between stars may not overlap, so ne*er needs at least
  // four and refuses NER, and a*bc*bc needs BC twice, which ABCBC has and ABC has not. The rows
  // with é show that patterns are folded like words.
  struct Case {
    std::string pattern, word;
    bool matches;
  } cases[] = {
      {"kurw*", "KURWA", true},          {"kurw*", "KURW", true},       {"kurw*", "SKURWA", false},
      {"*kurw*", "ZAKURWIC", true},      {"*kurw*", "KUR", false},      {"*ficker", "FICKER", true},
      {"*ficker", "MOTHERFICKER", true}, {"*ficker", "FICKERS", false}, {"ne*er", "NEGER", true},
      {"ne*er", "NEER", true},           {"ne*er", "NER", false},       {"ne*er", "NEGERS", false},
      {"a*b*c", "AXBYC", true},          {"a*b*c", "ACB", false},       {"a*bc*bc", "ABCBC", true},
      {"a*bc*bc", "ABC", false},         {"*fé*", "CAFE", true},        {"caf*é", "CAFE", true},
  };
  for (const Case& c : cases) {
    // Patterns are made through the list reader, not by hand, so their folding is tested along
    // with the matching.
    std::istringstream in(c.pattern + "\n");
    TExclusionList list = ReadExclusionList(in, "p.txt", TScript::Latin, true);
    // Has to be an ASSERT: with no pattern read, the access to the first one below would be out of
    // range.
    ASSERT_EQ(list.Patterns.size(), 1u) << c.pattern;
    EXPECT_EQ(Matches(list.Patterns[0], c.word), c.matches) << c.pattern << " against " << c.word;
  }
}

TEST(Pattern, APatternWithoutTwoLettersOrOutsideTheAlphabetIsRefusedAtItsLine) {
  // The first three hold fewer than two letters and would match far too many words; the other two
  // contain a digit and Cyrillic letters.
  for (const std::string bad : {"*", "k*", "**", "k2*", "кур*"}) {
    std::istringstream in("fine\n" + bad + "\n");
    try {
      ReadExclusionList(in, "p.txt", TScript::Latin, true);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const std::runtime_error& e) {
      // The message must quote the pattern as it was written, stars included, not in its folded
      // form.
      EXPECT_NE(std::string(e.what()).find("p.txt:2: \"" + bad + "\""), std::string::npos) << e.what();
    }
  }
  // An addition list names words, never patterns.
  std::istringstream in("kurw*\n");
  EXPECT_THROW(ReadExclusionList(in, "add.txt", TScript::Latin), std::runtime_error);
}

// The stems of a fixture hunspell dictionary, as the language script gets
// them: its forms of BLARG have BLARG as base word.
fs::path HunspellStems(const fs::path& words, const fs::path& out) {
  // A path without an ending: hunspell adds .aff and .dic itself.
  const fs::path dic = kFixtures / "hunspell" / "mini";
  const std::string command =
      "hunspell -d '" + dic.string() + "' -s -i utf-8 <'" + words.string() + "' >'" + out.string() + "' 2>/dev/null";
  // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
  // function that returns one. The path is returned even if the command fails, so the test goes on
  // and fails on its results as well.
  EXPECT_EQ(std::system(command.c_str()), 0) << command << " (scripts/setup.sh installs hunspell)";
  return out;
}

TEST(RunCli, AnExcludedBaseWordTakesEveryFormAndAPatternEveryWordItMatches) {
#ifdef _WIN32
  GTEST_SKIP() << "the stems come from hunspell, which the set-up installs on Linux only";
#endif
  TempDir tmp;
  // The last file receives the words that were taken out.
  const fs::path words = tmp.path() / "words.txt", ex = tmp.path() / "ex.txt", gone = tmp.path() / "gone.txt";
  // BALROGS is a form of BALROG, which the list does not name; ZORKEL is
  // unknown to the dictionary, so only its own letters or a pattern take it.
  Put(words, "blarg\nblargs\nblarged\ncat\ncats\nsnorkel\nzorkel\nzorkels\nbalrogs\n");
  // Three kinds of entry: a base word, a pattern, and a base word too long to be a game word. With
  // stems in use the long one must be accepted instead of stopping the build.
  Put(ex, "# by base word\nblarg\n# by pattern\nzork*\n# a base word longer than the game's words\nsnorkelling\n");
  const fs::path stems = HunspellStems(words, tmp.path() / "stems.txt");
  const std::string data = (tmp.path() / "data").string();
  std::ostringstream out, err;
  ASSERT_EQ(RunCli({"build", "--out", data, "--exclude", ex.string(), "--stems", stems.string(), "--list-excluded",
                    gone.string(), "english", words.string()},
                   out, err),
            0)
      << err.str();
  // The five are BLARG, BLARGS and BLARGED through the base word, and ZORKEL and ZORKELS through
  // the pattern.
  EXPECT_NE(out.str().find("excluded by " + ex.string() + ": 5 words (the list has 2)"), std::string::npos)
      << out.str();
  const TLanguageWords built = ReadLanguageWords(fs::path(data) / "english");
  // SNORKEL stays, since the list names snorkelling and that is not its base word.
  EXPECT_EQ(AllWords(built), (std::vector<std::string>{"CAT", "CATS", "BALROGS", "SNORKEL"}));
  // The report of removed words is one alphabetical list across all lengths, with LF line ends,
  // unlike the CR LF of the game's own files.
  EXPECT_EQ(Slurp(gone), "BLARG\nBLARGED\nBLARGS\nZORKEL\nZORKELS\n");

  // A list of entries takes the words it names alone, whatever the stems.
  std::ostringstream out3, err3;
  // The stems are passed on purpose, to show that this option leaves them unused: BLARG goes while
  // BLARGS and BLARGED stay. The pattern still takes both ZORKEL words. The build replaces the
  // folder written above.
  ASSERT_EQ(RunCli({"build", "--out", data, "--exclude-entries", ex.string(), "--stems", stems.string(), "english",
                    words.string()},
                   out3, err3),
            0)
      << err3.str();
  EXPECT_EQ(AllWords(ReadLanguageWords(fs::path(data) / "english")),
            (std::vector<std::string>{"CAT", "CATS", "BLARGS", "BALROGS", "BLARGED", "SNORKEL"}));

  // Without the stems the list takes the entries it names, and no other form.
  std::ostringstream out2, err2;
  ASSERT_EQ(RunCli({"build", "--out", data, "--exclude", ex.string(), "english", words.string()}, out2, err2), 0)
      << err2.str();
  EXPECT_EQ(AllWords(ReadLanguageWords(fs::path(data) / "english")),
            (std::vector<std::string>{"CAT", "CATS", "BLARGS", "BALROGS", "BLARGED", "SNORKEL"}));
}

TEST(RunCli, AnAdditionThatAPatternExcludesStopsTheBuild) {
  TempDir tmp;
  const fs::path words = tmp.path() / "words.txt", ex = tmp.path() / "ex.txt", add = tmp.path() / "add.txt";
  Put(words, "cat\n");
  Put(ex, "blarg\n*zork*\n");
  Put(add, "dog\nazorka\n");
  std::ostringstream out, err;
  // An addition is held against the patterns of the exclusion lists, not just against their words.
  // Quietly letting either list win would hide the contradiction, so the build stops with exit
  // code 1.
  EXPECT_EQ(RunCli({"build", "--out", (tmp.path() / "data").string(), "--exclude", ex.string(), "--include",
                    add.string(), "english", words.string()},
                   out, err),
            1);
  // The message points at both sides, each with its file and line, and quotes the pattern that
  // matched.
  EXPECT_NE(
      err.str().find(add.string() + ":2: \"AZORKA\" is added here and excluded by " + ex.string() + ":2 (*zork*)"),
      std::string::npos)
      << err.str();
}

// The check of a built folder against its probe list (nothing found) and its
// common words (all there).
TEST(RunCli, CheckFindsProbedWordsAndMissingCommonWords) {
  TempDir tmp;
  const fs::path words = tmp.path() / "words.txt", probes = tmp.path() / "probes.txt", common = tmp.path() / "c.txt";
  // Two of the words match the same probe, so that one probe line has to yield two faults.
  Put(words, "cat\ndog\nhouse\nkurwa\nkurwy\n");
  const std::string data = (tmp.path() / "data").string(), folder = data + "/polish";
  std::ostringstream out, err;
  ASSERT_EQ(RunCli({"build", "--out", data, "polish", words.string()}, out, err), 0) << err.str();
  Put(probes, "# slurs\nkurw*\nchuj*\n");
  Put(common, "# most frequent\ncat\nhouse\nmouse\n");
  std::ostringstream o1, e1;
  EXPECT_EQ(RunCli({"check", "--probes", probes.string(), "--common", common.string(), folder}, o1, e1), 1);
  EXPECT_NE(e1.str().find(probes.string() + ":2: KURWA is in the built lists (kurw*)"), std::string::npos) << e1.str();
  EXPECT_NE(e1.str().find(probes.string() + ":2: KURWY is in the built lists (kurw*)"), std::string::npos) << e1.str();
  EXPECT_NE(e1.str().find(common.string() + ":4: MOUSE is a common word the built lists lack"), std::string::npos)
      << e1.str();
  // Two words found for kurw*, none for chuj*, and one common word missing.
  EXPECT_NE(e1.str().find(": 3 faults"), std::string::npos) << e1.str();

  // The folder stays as it is; the lists lose just the lines that failed, which turns the exit
  // code to 0.
  Put(probes, "chuj*\n");
  Put(common, "cat\nhouse\n");
  std::ostringstream o2, e2;
  EXPECT_EQ(RunCli({"check", "--probes", probes.string(), "--common", common.string(), folder}, o2, e2), 0) << e2.str();
}

// ---------------------------------------------------------------------------
// Writing a language folder

TEST(WriteLanguage, WritesSortedCrLfFilesWithPairsAndRanking) {
  TempDir tmp;
  TWordListBuilder b({});
  // Unsorted, with one repeat and one word of another length, so sorting, merging and splitting by
  // length all show in the files.
  std::istringstream in("dab\nbad\ncab\nbad\ncabs\n");
  b.AddStream(in, "in");
  WriteLanguage(b.Finish(), tmp.path() / "test");
  const fs::path dir = tmp.path() / "test";
  EXPECT_EQ(Slurp(dir / "3.dic"), "BAD\r\nCAB\r\nDAB\r\n");
  EXPECT_EQ(Slurp(dir / "4.dic"), "CABS\r\n");
  // Lengths without words still get a file, an empty one, since the checker reports a missing file
  // as a fault.
  for (const char* empty : {"5.dic", "6.dic", "7.dic"}) EXPECT_EQ(Slurp(dir / empty), "") << empty;
  // The distinct first two letters of all words of all lengths: CAB and CABS share one line.
  EXPECT_EQ(Slurp(dir / "valid.dic"), "BA\r\nCA\r\nDA\r\n");
  // A and B both occur 4 times, D twice, C and S once: ties go alphabetically.
  std::string ranking;
  // Over BAD, CAB, DAB and CABS the counts are A and B four, C and D two, S one. The letters that
  // do not occur follow in alphabetical order, so the file has all 26.
  for (char c : std::string("ABCDSEFGHIJKLMNOPQRTUVWXYZ")) ranking += std::string(1, c) + "\r\n";
  EXPECT_EQ(Slurp(dir / "frequency.dat"), ranking);
  // Folded word, tab, spelling of the source. The order is that of the folded words across
  // lengths, so CABS stands between CAB and DAB.
  EXPECT_EQ(Slurp(dir / "spellings.txt"), "BAD\tbad\r\nCAB\tcab\r\nCABS\tcabs\r\nDAB\tdab\r\n");
  // Five word files, valid.dic, frequency.dat and spellings.txt make eight.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 8);  // no temporaries
}

TEST(WriteLanguage, SpellingsKeepTheFirstSourceSpellingOfAFoldedWord) {
  TempDir tmp;
  TWordListBuilder b({});
  // Both lines fold to KUSTE. The order of the input decides which spelling is stored, so the
  // accented one comes first here.
  std::istringstream in("k\xc3\xbcste\nkuste\n");
  b.AddStream(in, "in");
  TLanguageWords words = b.Finish();
  // Makes sure the two entries really merged; otherwise the spellings below would prove nothing.
  ASSERT_EQ(words.OfLength(5), std::vector<std::string>{"KUSTE"});
  WriteLanguage(words, tmp.path() / "test");
  EXPECT_EQ(Slurp(tmp.path() / "test/spellings.txt"), "KUSTE\tk\xc3\xbcste\r\n");
}

TEST(LetterRanking, AllLettersAlwaysPresent) {
  // With no words at all every letter ties at zero and the plain alphabet comes out.
  EXPECT_EQ(LetterRanking(TLanguageWords{}), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  TLanguageWords w;
  // Z occurs four times, X and Y once each, so the tie puts X before Y and the unused letters
  // follow.
  w.ByLength[0] = {"ZZZ", "ZYX"};
  EXPECT_EQ(LetterRanking(w), "ZXYABCDEFGHIJKLMNOPQRSTUVW");
}

// The limit is the opponent's table of one word file; the spellings of all lengths together may pass it,
// as they do in the large languages.
TEST(WriteLanguage, SpellingsOfAllLengthsMayPassTheLimitOfOneWordFile) {
  TempDir tmp;
  TLanguageWords words;
  // ByLength is indexed from the shortest length: 0 holds the three-letter words and 4 those of
  // seven letters.
  words.ByLength[0] = {"CAT"};
  // As many words as one file may hold. The one CAT on top takes the spellings past that number
  // while each word file stays within it.
  words.ByLength[4] = SevenLetterWords(kMaxLines);
  for (const auto& list : words.ByLength)
    for (const std::string& w : list) words.Spellings[w] = "x" + w;
  WriteLanguage(words, tmp.path() / "big");
  const std::string spellings = Slurp(tmp.path() / "big/spellings.txt");
  // One line for each word of every length, with none cut off at the limit.
  EXPECT_EQ(size_t(std::count(spellings.begin(), spellings.end(), '\n')), kMaxLines + 1);
  // Seven letters, the tab and the first two characters of the spelling. It shows the long words
  // sorted ahead of CAT, and the source spelling, with its x, in the second column.
  EXPECT_EQ(spellings.substr(0, 10), "AAAAAAA\txA");
}

TEST(WriteLanguage, RefusesMoreThan150001LinesAndWritesNothing) {
  TempDir tmp;
  const fs::path dir = tmp.path() / "big";
  TLanguageWords ok;
  // The limit itself must pass, so an off-by-one in either direction is caught by this build or
  // the next.
  ok.ByLength[4] = SevenLetterWords(kMaxLines);
  WriteLanguage(ok, dir);  // exactly at the limit is fine
  const std::string before = Slurp(dir / "7.dic");

  TLanguageWords tooMany;
  // A valid short list beside the oversized one: if the files were written one by one before all
  // were counted, CAT would turn up in 3.dic.
  tooMany.ByLength[0] = {"CAT"};
  tooMany.ByLength[4] = SevenLetterWords(kMaxLines + 1);
  try {
    WriteLanguage(tooMany, dir);
    FAIL() << "150002 lines were accepted";
  } catch (const std::runtime_error& e) {
    std::string what = e.what();
    // The message must name the file at fault and its actual number of lines.
    EXPECT_NE(what.find((dir / "7.dic").string()), std::string::npos) << what;
    EXPECT_NE(what.find("150002"), std::string::npos) << what;
  }
  EXPECT_EQ(Slurp(dir / "7.dic"), before);
  EXPECT_EQ(Slurp(dir / "3.dic"), "");  // not replaced by the refused build
  // The refused build leaves no temporary file behind either.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 8);

  const fs::path fresh = tmp.path() / "fresh";
  // In a place where nothing was built yet, the refusal must come before the folder itself is
  // created.
  EXPECT_THROW(WriteLanguage(tooMany, fresh), std::runtime_error);
  EXPECT_FALSE(fs::exists(fresh));
}

// ---------------------------------------------------------------------------
// Checking a language folder

namespace {

struct ExpectedFault {
  std::string file;
  std::size_t line;
  std::string problemPart;
};

// A clean folder: three words of each length, all begin with AB, AC, BA or CA.
void WriteCleanFolder(const fs::path& dir) {
  TLanguageWords w;
  w.ByLength = {{{"ACE", "BAD", "CAB"},
                 {"ABLE", "BALD", "CALM"},
                 {"ACRES", "BADGE", "CABIN"},
                 {"ABSENT", "BAKERS", "CABLES"},
                 {"ABANDON", "BALANCE", "CABBAGE"}}};
  // Written by the real writer, so the pairs and the letter ranking fit the words. Every check
  // case starts from this folder, which means any fault found comes from the one file the case
  // rewrites.
  WriteLanguage(w, dir);
}

struct CheckCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  const char* file;     // the file to rewrite
  std::string content;  // its new bytes; "<missing>" removes it
  // The complete set of faults, not a selection: one more in the result fails the case. They may
  // lie in other files than the one rewritten.
  std::vector<ExpectedFault> faults;
};

// Takes the letters as given, so the cases can pass too few, a repeated one or a small one.
std::string FrequencyLines(const std::string& letters) {
  std::string s;
  for (char c : letters) s += std::string(1, c) + "\r\n";
  return s;
}

std::vector<CheckCase> CheckCases() {
  // The prefix keeps this case to a single fault: AB is among the pairs in valid.dic, while words
  // starting with AA would be reported for a missing pair.
  std::vector<std::string> big = SevenLetterWords(kMaxLines + 1, "AB");
  // Some faults have consequences that must be listed too. With ACE in place of AC in valid.dic,
  // both ACE in 3.dic and ACRES in 5.dic lack their pair. A repeated A in the ranking leaves Z
  // missing. A ranking that is too short is reported at the line where the next letter should
  // stand, 26 after 25. In NotCapitals the D is written as \x44 because a plain D would be read as
  // part of the hex escape before it.
  return {
      {"Unsorted", "4.dic", "ABLE\r\nCALM\r\nBALD\r\n", {{"4.dic", 3, "out of order"}}},
      {"Duplicate", "4.dic", "ABLE\r\nBALD\r\nBALD\r\nCALM\r\n", {{"4.dic", 3, "repeats line 2"}}},
      {"WrongLength", "3.dic", "ACE\r\nBADE\r\nCAB\r\n", {{"3.dic", 2, "has 4 letters, 3 expected"}}},
      {"NotCapitals", "3.dic", "ACE\r\nB\xC3\x84\x44\r\nCAB\r\n", {{"3.dic", 2, "not capitals A-Z"}}},
      {"LowerCase", "5.dic", "ACRES\r\nBADGE\r\nCABIN\r\ncabin\r\n", {{"5.dic", 4, "not capitals A-Z"}}},
      {"BlankLine", "3.dic", "ACE\r\n\r\nBAD\r\nCAB\r\n", {{"3.dic", 2, "blank line"}}},
      {"TrailingSpace", "3.dic", "ACE\r\nBAD \r\nCAB\r\n", {{"3.dic", 2, "trailing space"}}},
      {"LfAlone", "5.dic", "ACRES\r\nBADGE\nCABIN\r\n", {{"5.dic", 2, "LF alone"}}},
      {"NoFinalLineEnd", "5.dic", "ACRES\r\nBADGE\r\nCABIN", {{"5.dic", 3, "no CR LF"}}},
      {"MissingWordFile", "6.dic", "<missing>", {{"6.dic", 0, "missing file"}}},
      {"MissingFrequency", "frequency.dat", "<missing>", {{"frequency.dat", 0, "missing file"}}},
      {"TooManyLines", "7.dic", CrLfLines(big), {{"7.dic", 150002, "more than 150001 lines (150002"}}},
      {"PairTooLongAndPairsMissing",
       "valid.dic",
       "AB\r\nACE\r\nBA\r\nCA\r\n",
       {{"valid.dic", 2, "has 3 letters"},
        {"3.dic", 1, "\"ACE\" begins with \"AC\", which valid.dic lacks"},
        {"5.dic", 1, "\"ACRES\" begins with \"AC\""}}},
      {"PairsUnsorted", "valid.dic", "AB\r\nBA\r\nAC\r\nCA\r\n", {{"valid.dic", 3, "out of order"}}},
      {"FrequencyShort",
       "frequency.dat",
       FrequencyLines("ABCDEFGHIJKLMNOPQRSTUVWXY"),
       {{"frequency.dat", 26, "only 25 lines"}}},
      {"FrequencyRepeat",
       "frequency.dat",
       FrequencyLines("ABCDEFGHIJKLMNOPQRSTUVWXYA"),
       {{"frequency.dat", 26, "repeats line 1"}, {"frequency.dat", 0, "letters missing from the first 26 lines: Z"}}},
      {"FrequencyNotCapital",
       "frequency.dat",
       FrequencyLines("ABcDEFGHIJKLMNOPQRSTUVWXYZ"),
       {{"frequency.dat", 3, "not one capital letter"}, {"frequency.dat", 0, "missing from the first 26 lines: C"}}},
  };
}

// Empty: the folder is made anew in each test, so no case sees the files of another.
class CheckLanguageTest : public ::testing::TestWithParam<CheckCase> {};

}  // namespace

TEST(CheckLanguage, CleanFolderHasNoFaults) {
  TempDir tmp;
  WriteCleanFolder(tmp.path() / "lang");
  TCheckResult r = CheckLanguage(tmp.path() / "lang");
  // Lists the faults by name, which tells more than a comparison of their number with zero.
  for (const TFault& f : r.Faults) ADD_FAILURE() << FormatFault(f);
  EXPECT_EQ(r.Counts, (std::array<std::size_t, kLengthCount>{3, 3, 3, 3, 3}));
  EXPECT_EQ(r.Pairs, 4u);
  // The ranking covers the whole alphabet even though fifteen words do not use every letter.
  EXPECT_EQ(r.Ranking.size(), 26u);
}

TEST_P(CheckLanguageTest, ReportsTheFaultAtItsFileAndLine) {
  const CheckCase& c = GetParam();
  TempDir tmp;
  const fs::path dir = tmp.path() / "lang";
  WriteCleanFolder(dir);
  if (c.content == "<missing>") fs::remove(dir / c.file);
  else Put(dir / c.file, c.content);

  TCheckResult r = CheckLanguage(dir);
  std::string all;
  for (const TFault& f : r.Faults) all += FormatFault(f) + "\n";
  // Equal numbers here and a match for each expected fault below mean that nothing unexpected was
  // reported, without fixing the order. The ASSERT prints all faults found.
  ASSERT_EQ(r.Faults.size(), c.faults.size()) << all;
  for (const ExpectedFault& e : c.faults) {
    bool found = false;
    for (const TFault& f : r.Faults)
      found = found || (f.File == (dir / e.file).string() && f.Line == e.line &&
                        f.Problem.find(e.problemPart) != std::string::npos);
    EXPECT_TRUE(found) << "expected " << e.file << ":" << e.line << ": ..." << e.problemPart << "... in\n" << all;
  }
}

// The given names replace the running numbers GoogleTest would use, so a failing case can be told
// from its test name.
INSTANTIATE_TEST_SUITE_P(Faults, CheckLanguageTest, ::testing::ValuesIn(CheckCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckLanguage, ReportsEveryFaultAcrossFiles) {
  TempDir tmp;
  const fs::path dir = tmp.path() / "lang";
  WriteCleanFolder(dir);
  Put(dir / "3.dic", "ACE\r\n\r\nCAB\r\nBAD\r\n");
  // The trailing space is reported once and then ignored: the word still counts as CALM, which
  // makes the next line a repeat.
  Put(dir / "4.dic", "ABLE\r\nBALD\r\nCALM \r\nCALM\r\n");
  fs::remove(dir / "7.dic");
  std::vector<std::string> got;
  for (const TFault& f : CheckLanguage(dir).Faults) got.push_back(FormatFault(f));
  auto in = [&](const char* file) { return (dir / file).string(); };  // the system's own separator
  // Full texts in a fixed order: files by word length, and lines ascending within a file. One
  // fault must not stop the checker from reading on.
  EXPECT_EQ(got, (std::vector<std::string>{
                     in("3.dic") + ":2: blank line",
                     in("3.dic") + ":4: \"BAD\" is out of order: it sorts before \"CAB\" of line 3",
                     in("4.dic") + ":3: trailing space",
                     in("4.dic") + ":4: \"CALM\" repeats line 3",
                     in("7.dic") + ":0: missing file",
                 }));
}

// ---------------------------------------------------------------------------
// The command line

TEST(RunCli, BuildThenCheck) {
  TempDir tmp;
  std::ostringstream out, err;
  const std::string data = (tmp.path() / "data").string();
  ASSERT_EQ(RunCli({"build", "--out", data, "english", (kFixtures / "mixed.dic").string()}, out, err), 0) << err.str();
  // Words by length: CAT and DOG, CAFE, NAIVE and ZEBRA, none, STRASSE.
  EXPECT_NE(out.str().find("3:2 4:1 5:2 6:0 7:1 total 6"), std::string::npos) << out.str();

  std::ostringstream out2, err2;
  EXPECT_EQ(RunCli({"check", data + "/english"}, out2, err2), 0) << err2.str();
  // A 5, E 4, S 3, then C R T twice each and the rest alphabetically.
  EXPECT_EQ(out2.str(),
            data + "/english: ok, 3:2 4:1 5:2 6:0 7:1 total 6, 5 pairs, letters AESCRTBDFGINOVZHJKLMPQUWXY\n");
}

TEST(RunCli, BuildWithExclusionListsReportsWhatEachRemoved) {
  TempDir tmp;
  const fs::path words = tmp.path() / "words.txt", slurs = tmp.path() / "one.txt", units = tmp.path() / "two.txt";
  Put(words, "cat\nbrr\nkcal\npsia\nzebra\ndogs\n");
  // Wolf is not among the words, so the report must tell one word removed from the two entries the
  // list has.
  Put(slurs, "# a list\ndogs\nwolf\n");
  Put(units, "kcal\npsia\n");
  const std::string data = (tmp.path() / "data").string();
  std::ostringstream out, err;
  // The two lists stand on either side of --out, which shows that the option may be repeated and
  // that options come in any order.
  ASSERT_EQ(RunCli({"build", "--exclude", slurs.string(), "--out", data, "--exclude", units.string(), "english",
                    words.string()},
                   out, err),
            0)
      << err.str();
  EXPECT_NE(out.str().find("3:2 4:0 5:1 6:0 7:0 total 3"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("excluded by " + slurs.string() + ": 1 word (the list has 2)\n"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("excluded by " + units.string() + ": 2 words (the list has 2)\n"), std::string::npos)
      << out.str();
  // Its three words were all excluded; the file is still written, and the check below accepts it
  // empty.
  EXPECT_EQ(Slurp(fs::path(data) / "english" / "4.dic"), "");
  std::ostringstream out2, err2;
  EXPECT_EQ(RunCli({"check", data + "/english"}, out2, err2), 0) << err2.str();

  // A faulty or missing list stops the build before anything is written.
  Put(units, "kcal\nk2\n");
  const std::string data2 = (tmp.path() / "data2").string();
  // One list with a digit in an entry and one that does not exist; both must fail with the list's
  // own name in the message.
  for (const std::string& list : {units.string(), (tmp.path() / "none.txt").string()}) {
    std::ostringstream o, e;
    EXPECT_EQ(RunCli({"build", "--out", data2, "--exclude", list, "english", words.string()}, o, e), 1);
    EXPECT_NE(e.str().find(list + ":"), std::string::npos) << e.str();
    EXPECT_FALSE(fs::exists(data2));
  }
}

TEST(RunCli, FailuresExitNonZeroWithNamedFile) {
  TempDir tmp;
  const std::string data = (tmp.path() / "data").string();
  const std::string missing = (tmp.path() / "nope.txt").string();
  {
    std::ostringstream out, err;
    // Exit code 1 is for work that failed; a wrong command line gives 2, as the loop at the end of
    // this test checks.
    EXPECT_EQ(RunCli({"build", "--out", data, "french", missing}, out, err), 1);
    EXPECT_NE(err.str().find(missing + ": cannot open"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(data + "/french"));
  }
  {
    WriteCleanFolder(tmp.path() / "lang");
    Put(tmp.path() / "lang" / "3.dic", "ACE\r\n\r\nBAD\r\nCAB\r\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"check", (tmp.path() / "lang").string()}, out, err), 1);
    EXPECT_NE(err.str().find((tmp.path() / "lang" / "3.dic").string() + ":2: blank line\n"), std::string::npos)
        << err.str();
    // Faults go to the error stream alone, so a script reading the normal output never sees a
    // summary for a faulty folder.
    EXPECT_EQ(out.str(), "");
  }
  // No command, an unknown one, missing arguments, an unknown option, an unknown script, and an
  // option without its value.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{},
                                              {"frobnicate"},
                                              {"build", "english"},
                                              {"build", "--bogus", "x", "y"},
                                              {"check"},
                                              {"build", "--script", "klingon", "x", "y"},
                                              {"build", "english", "x", "--exclude"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(bad, out, err), 2) << ::testing::PrintToString(bad);
    EXPECT_FALSE(err.str().empty());
  }
}

// ---------------------------------------------------------------------------
// Names, additions and two-letter umlauts: a german build from a small source

TEST(RunCli, GermanBuildTakesSlursNamesAndAbbreviationsAndSpellsUmlautsWithTwoLetters) {
  TempDir tmp;
  const fs::path dir = kFixtures / "german";
  const std::string data = (tmp.path() / "data").string();
  std::ostringstream out, err;
  ASSERT_EQ(RunCli({"build", "--out", data, "--keep-capitalised", "--two-letter-umlauts", "--names",
                    (dir / "names.txt").string(), "--exclude", (dir / "exclude.txt").string(), "--include",
                    (dir / "include.txt").string(), "german", (dir / "source.txt").string()},
                   out, err),
            0)
      << err.str();
  std::string all;
  for (int n = kMinLength; n <= kMaxLength; ++n) all += Slurp(fs::path(data) / "german" / (std::to_string(n) + ".dic"));
  // Looks for whole lines: the word must start the text or follow a line feed, and CR LF must come
  // right after it. A plain search would find BONN inside BONNS.
  const auto has = [&](const std::string& w) {
    return all.find(w + "\r\n") == 0 || all.find("\n" + w + "\r\n") != std::string::npos;
  };
  // Many rows work as pairs. MAENNER must be there and MANNER not, which tells two-letter umlauts
  // from dropped dots. BONN and OPEL must go while FRAU and HAUS stay, so being on the name list
  // is not enough to lose a word.
  struct Case {
    const char* word;
    bool kept;
    const char* why;
  } cases[] = {
      {"MAENNER", true, "umlaut as two letters"},
      {"MANNER", false, "umlaut as one letter"},
      {"KUESTE", true, "umlaut as two letters"},
      {"MUELL", true, "decomposed umlaut"},
      {"GLUECKES", false, "eight letters once folded"},
      {"GLUCKES", false, "umlaut as one letter"},
      {"STRASSE", true, "sharp s as SS"},
      {"THOMAS", false, "a name"},
      {"OPEL", false, "a brand"},
      {"BONN", false, "a place"},
      {"BONNS", false, "the genitive of a place"},
      {"OPELS", false, "the genitive of a brand, in no name list itself"},
      {"FRAU", true, "a name too, but declined: Frauen"},
      {"MEERS", true, "a name too, but the genitive of a declined noun"},
      {"BACH", true, "a name too, but with an umlaut plural: Baeche"},
      {"HAUS", true, "a name too, but with an umlaut plural: Haeuser"},
      {"ROSE", true, "a name too, but declined: Rosen"},
      {"ESSEN", true, "a place, and a verb in lower case"},
      {"ZUCKER", true, "a name too, never declined, kept by the additions list"},
      {"FOTZE", false, "a strong vulgarity"},
      {"FOTZEN", false, "its plural"},
      {"USW", false, "an abbreviation"},
  };
  for (const Case& c : cases) EXPECT_EQ(has(c.word), c.kept) << c.word << ": " << c.why;
  // Thomas, Opel, Opels, Bonn, Bonns; Zucker of the additions list is no name.
  EXPECT_NE(out.str().find(", name 5\n"), std::string::npos) << out.str();
  std::ostringstream out2, err2;
  // The words that were taken out must leave a consistent folder, with pairs and ranking made from
  // what remained.
  EXPECT_EQ(RunCli({"check", data + "/german"}, out2, err2), 0) << err2.str();
}

// An addition or exclusion list with a word too long, outside the alphabet, or
// twice stops the build with the file, line and word, and leaves the language
// folder as it was.
TEST(RunCli, FaultyAdditionListStopsTheBuildNamingFileLineAndWord) {
  TempDir tmp;
  const fs::path words = tmp.path() / "words.txt", list = tmp.path() / "add.txt", slurs = tmp.path() / "ex.txt";
  Put(words, "cat\nzebra\n");
  Put(slurs, "# slurs\nwolf\n");
  const std::string data = (tmp.path() / "data").string();
  {
    // A good build first. It shows that an addition reaches the word file and gives the contents
    // the failing builds must leave alone.
    std::ostringstream out, err;
    Put(list, "app\n");
    ASSERT_EQ(RunCli({"build", "--out", data, "--include", list.string(), "english", words.string()}, out, err), 0)
        << err.str();
  }
  const std::string before = Slurp(fs::path(data) / "english" / "3.dic");
  ASSERT_EQ(before, "APP\r\nCAT\r\n");
  struct Case {
    std::string list, message;
  } cases[] = {
      {"app\nfisheyes\n", ":2: \"fisheyes\" is no game word (too long)"},
      {"app\nλόγος\n", ":2: \"λόγος\" is no game word (other script)"},
      {"app\n\nbot\nApp\n", ":4: \"App\" is APP again, as on line 1"},
      {"# modern\napp\nwolf\n", ":3: \"WOLF\" is added here and excluded by " + slurs.string() + ":2"},
  };
  for (const Case& c : cases) {
    Put(list, c.list);
    std::ostringstream out, err;
    // The script is set to Latin so that the Greek row is refused as another script.
    EXPECT_EQ(RunCli({"build", "--out", data, "--script", "latin", "--include", list.string(), "--exclude",
                      slurs.string(), "english", words.string()},
                     out, err),
              1)
        << c.list;
    EXPECT_NE(err.str().find(list.string() + c.message), std::string::npos) << err.str();
    EXPECT_EQ(Slurp(fs::path(data) / "english" / "3.dic"), before) << c.list;
  }
}

// ---------------------------------------------------------------------------
// The english lists the game ships (built at set-up)

TEST(ShippedEnglish, HoldsEveryAdditionAndEveryCommonWordNotExcluded) {
  const fs::path folder = fs::path(GLIMMO_GAME_DIR) / "data" / "english";
  // Without the built files every word below would fail; the ASSERT stops here with one message
  // that says what to run.
  ASSERT_TRUE(fs::exists(folder / "7.dic")) << folder << " is not built (scripts/setup.sh builds it)";
  std::set<std::string> built;
  for (int n = kMinLength; n <= kMaxLength; ++n) {
    std::istringstream in(Slurp(folder / (std::to_string(n) + ".dic")));
    // Reading by line feed leaves the CR of each line on the word, so it is cut off before the
    // word is stored.
    for (std::string line; std::getline(in, line);) built.insert(line.substr(0, line.find('\r')));
  }
  const fs::path dict = fs::path(GLIMMO_SOURCE_DIR) / "tools" / "dict";
  TExclusionList additions = ReadExclusionFile(dict / "include" / "english.txt", TScript::Latin);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(additions.Words.empty());
  for (const std::string& w : additions.Words) EXPECT_TRUE(built.count(w)) << w << " of the additions list";

  // The most frequent words of a large english text all stay, unless the
  // exclusion list takes them.
  TExclusionList excluded = ReadExclusionFile(dict / "exclude" / "english.txt", TScript::Latin);
  std::istringstream common(Slurp(dict / "samples" / "common-english.txt"));
  int words = 0;
  for (std::string w; std::getline(common, w); ++words) {
    std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return std::toupper(c); });
    // The binary search relies on the reader keeping Words in ascending order. A common word found
    // there is meant to be absent and is not looked up in the built lists.
    if (!std::binary_search(excluded.Words.begin(), excluded.Words.end(), w)) {
      EXPECT_TRUE(built.count(w)) << w << " is a common word";
    }
  }
  // Counts every line of the sample, excluded words included, so a cut or empty sample cannot pass
  // unnoticed.
  EXPECT_EQ(words, 300);
}

// Every language built into the game folder: its probe list finds nothing in
// it, and its common words are all there (but those the absent list names).
TEST(ShippedLanguages, ProbesFindNothingAndCommonWordsAreAllKept) {
  const fs::path data = fs::path(GLIMMO_GAME_DIR) / "data";
  const fs::path dict = fs::path(GLIMMO_SOURCE_DIR) / "tools" / "dict";
  int built = 0;
  for (const auto& entry : fs::directory_iterator(data)) {
    // A folder counts as a built language when it holds 7.dic; anything else under data is passed
    // over.
    if (!fs::exists(entry.path() / "7.dic")) continue;
    const std::string name = entry.path().filename().string();
    ++built;
    const TLanguageWords words = ReadLanguageWords(entry.path());
    const fs::path probes = dict / "probes" / (name + ".txt");
    if (!fs::exists(probes)) {
      // A missing probe list is a failure, while a missing list of common words below just ends
      // the work on that language. A new language therefore needs its probes first.
      ADD_FAILURE() << name << " is built but has no probe list " << probes;
      continue;
    }
    // Any script is accepted here, because one loop reads the probe lists of all languages;
    // patterns are allowed.
    for (const TFault& f : CheckProbes(words, ReadExclusionFile(probes, TScript::Any, true)))
      ADD_FAILURE() << FormatFault(f);
    const fs::path common = dict / "samples" / ("common-" + name + ".txt");
    const fs::path absentFile = dict / "samples" / ("common-" + name + "-absent.txt");
    if (!fs::exists(common)) continue;
    // Stays empty for a language without an absent list, and CheckCommon then gets a null pointer.
    std::optional<THandList> absent;
    if (fs::exists(absentFile)) absent = ReadGameWordFile(absentFile);
    const THandList commonWords = ReadGameWordFile(common);
    EXPECT_EQ(commonWords.Entries, 300u) << common;
    for (const TFault& f : CheckCommon(words, commonWords, absent ? &*absent : nullptr))
      ADD_FAILURE() << FormatFault(f);
  }
  // Otherwise the test would pass with no language built and nothing checked.
  EXPECT_GE(built, 1) << data << " holds no built language (scripts/setup.sh builds english)";
}

// ---- Typed letters and the word lists ----

// A letter typed during a game spells what the language's lists made of it: the typing rule and the
// folding that built the lists agree on every accented letter of Latin-1 and Latin Extended-A, in every
// language (a word b + letter + b, folded, is B + the spelling + B).
TEST(TypedLetters, SpellWhatTheLanguagesListsSpell) {
  for (const char* language : kLanguageNames) {
    const TFoldOptions options = FoldOptionsFor(language);
    if (options.Script == TScript::Greek || options.Script == TScript::Kana) continue;  // no Latin dice to type on
    // From ß, the first small letter of Latin-1, to the end of Latin Extended-A. U+00F7 is the
    // division sign in the middle of the letters and is skipped below.
    for (char32_t c = 0xDF; c <= 0x17F; ++c) {
      if (c == 0xF7 || LatinUpper(c)) continue;  // small letters: a word's inside
      std::string letter;
      // Two-byte UTF-8, which covers the whole range of the loop: U+00E9 gives C3 A9.
      if (c < 0x800) {
        letter += char(0xC0 | (c >> 6));
        letter += char(0x80 | (c & 0x3F));
      }
      // The two b's bring even a one-letter spelling up to the minimum of three letters, and the
      // letter stands inside a word as the folder sees it in a list.
      const TFoldResult folded = FoldEntry("b" + letter + "b", options);
      const std::string typed = TypedSpelling(language, letter);
      if (folded.Reason != TDropReason::Kept) {
        // A letter the folder refuses in this language must type nothing, or a player could enter
        // a spelling that no list word was built with.
        EXPECT_EQ(typed, "") << language << " U+" << std::hex << uint32_t(c);
        continue;
      }
      // In Danish å becomes AA, so the folded word is BAAB and typing å must give AA.
      EXPECT_EQ("B" + typed + "B", folded.Word) << language << " U+" << std::hex << uint32_t(c);
    }
  }
}

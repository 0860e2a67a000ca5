// Language builder for Glimmo Deluxe: turns word lists into the per-language
// folder the game reads (3.dic .. 7.dic, valid.dic, frequency.dat) and checks
// such a folder.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace glimmo::dict {

constexpr int kMinLength = 3;
constexpr int kMaxLength = 7;
constexpr int kLengthCount = kMaxLength - kMinLength + 1;
// The opponent's search holds one word file in a table of this many entries.
constexpr std::size_t kMaxLines = 150001;

// The script an entry must be written in to be kept (Any keeps them all).
enum class TScript { Any, Latin, Greek, Kana };
std::optional<TScript> ParseScript(std::string_view name);

// Why an entry of a source list did not become a game word.
enum class TDropReason {
  Kept,
  Blank,
  Digit,
  Apostrophe,
  Hyphen,
  Dot,
  Space,
  Capitalised,  // first letter upper case: a proper noun
  MixedCase,    // upper case after the first letter: acronym or brand
  OtherScript,  // letters outside the script asked for
  NotLetter,    // a character with no A-Z spelling
  TooShort,
  TooLong,
  BadEncoding,  // not UTF-8
  Name,         // capitalised, in a name list, and never declined like a noun
  Count
};
const char* DropReasonName(TDropReason reason);

struct TFoldOptions {
  bool KeepCapitalised = false;
  TScript Script = TScript::Any;
  // German word games spell an umlaut with two letters (AE, OE, UE); the
  // other languages drop the dots.
  bool TwoLetterUmlauts = false;
  // Base words and the pieces of a pattern may have any length.
  bool AnyLength = false;
  // Danish and Norwegian write their own letters with two when they have to
  // (AE, OE, AA: Aarhus, Koege); the other languages drop the marks.
  bool NordicLetters = false;
};

// The folding a language's words take: german's two-letter umlauts, the
// nordic letters of danish and norwegian, greek and japanese scripts; plain
// for the others (accents and marks dropped: Å Ä Ö of swedish become A A O,
// Ñ of spanish N). Greek always writes ου as OU.
TFoldOptions FoldOptionsFor(std::string_view language);

struct TFoldResult {
  TDropReason Reason = TDropReason::Kept;
  std::string Word;          // A-Z only, set when reason is Kept
  bool Capitalised = false;  // the entry began with a capital
};

// Strict UTF-8 decoding; nullopt on any malformed sequence.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// One word-list entry (already cut from any flags) to one game word.
TFoldResult FoldEntry(std::string_view utf8Entry, const TFoldOptions& options);

// The kept words of a language, per length, each list sorted and distinct.
struct TLanguageWords {
  std::array<std::vector<std::string>, kLengthCount> ByLength;
  // Each word's spelling in its source list (the first met when several fold alike), for links to pages
  // that know the word by its own spelling.
  std::map<std::string, std::string> Spellings;

  const std::vector<std::string>& OfLength(int n) const { return ByLength.at(n - kMinLength); }
  std::size_t Total() const;
};

// Collects the entries of one or more word lists.
class TWordListBuilder {
 public:
  explicit TWordListBuilder(TFoldOptions options);

  // One raw line of a source list: CR and BOM stripped, hunspell flags
  // ("word/FLAGS") and morphology after a tab cut off. Throws
  // std::runtime_error naming source and line when it is not UTF-8.
  void AddLine(std::string_view line, std::string_view source, std::size_t lineNo);
  // A whole list; a first line of digits only (a .dic's count) is skipped.
  void AddStream(std::istream& in, std::string_view source);
  // Throws std::runtime_error naming the file when it cannot be read.
  void AddFile(const std::filesystem::path& file);

  // Folded names (sorted). A capitalised entry whose word is among them is
  // a name, and is dropped, unless the sources also hold it declined like a
  // German noun (Frau, Frauen; Meer, Meere, Meers), hold the word in lower
  // case, or the word is in `sortedKeep`; so is the genitive of a dropped
  // name (Pauls of Paul). Set before the first line is added.
  void SetNames(std::vector<std::string> sortedNames, std::vector<std::string> sortedKeep = {});

  // Sorts and removes duplicates; the builder is empty afterwards.
  TLanguageWords Finish();

  std::size_t EntriesRead() const { return entriesRead_; }
  std::size_t Dropped(TDropReason reason) const { return drops_.at(static_cast<std::size_t>(reason)); }

 private:
  TFoldOptions options_;
  TLanguageWords words_;
  std::size_t entriesRead_ = 0;
  std::array<std::size_t, static_cast<std::size_t>(TDropReason::Count)> drops_{};
  // Only filled when names are set.
  std::vector<std::string> names_;
  std::unordered_set<std::string> entries_;  // every entry as written
  struct TCandidate {
    std::string Written, Word;
  };
  std::vector<TCandidate> nameCandidates_;
  std::vector<TCandidate> genitives_;           // kept capitalised entries ending in s
  std::unordered_set<std::string> lowerWords_;  // words of entries in lower case
  std::vector<std::string> keep_;
  bool IsDeclined(const std::string& written) const;
  void SettleNames();
};

// A stem pattern of an exclusion list: folded letters with '*' for any run of
// letters, none included (KURW* takes KURWA and KURWIE, *KURW* also ZAKURWIC).
struct TPattern {
  std::vector<std::string> Pieces;  // the letters between the stars, in order
  bool OpenStart = false, OpenEnd = false;
  std::size_t Line = 0;
  std::string Written;
};
bool Matches(const TPattern& pattern, std::string_view word);

// A hand-kept list of words: those kept out of a language whatever its
// sources hold (slurs, abbreviations the sources carry as words), or those
// added to it (words the sources lack or file elsewhere). One entry a line,
// folded as the words are (capitals allowed); blank lines and lines starting
// with '#' are skipped. An entry of an exclusion list takes every form whose
// base word it is (see TStems), and an entry with '*' is a pattern.
struct TExclusionList {
  std::string Source;
  std::vector<std::string> Words;  // folded, sorted, distinct
  std::vector<std::size_t> Lines;  // the line of each word, in the order of Words
  std::vector<TPattern> Patterns;  // exclusion and probe lists only
  std::size_t Entries = 0;         // lines that held an entry
  bool ByEntry = false;            // takes only the words it names, whatever their base words
  // True when the list excludes `word` itself, by its letters or by a pattern.
  bool Takes(const std::string& word) const;
};
using THandList = TExclusionList;
// Throws std::runtime_error naming source, line and entry for an entry that is
// not UTF-8, does not fold to a game word of 3 to 7 letters of the language's
// alphabet, or folds to the word of an earlier line. With `patterns`, an entry
// with '*' is a pattern of at least two letters, and a word may be longer than
// the game's words (a base word whose short forms are the game's).
TExclusionList ReadExclusionList(std::istream& in, std::string_view source, const TFoldOptions& options,
                                 bool patterns = false);
TExclusionList ReadExclusionList(std::istream& in, std::string_view source, TScript script, bool patterns = false);
// Throws std::runtime_error naming the file when it cannot be read.
TExclusionList ReadExclusionFile(const std::filesystem::path& file, const TFoldOptions& options, bool patterns = false);
TExclusionList ReadExclusionFile(const std::filesystem::path& file, TScript script, bool patterns = false);

// The base words of word forms, as a spelling checker's stemmer gives them
// (hunspell -s): one line per reading, "FORM BASE"; a form the checker does
// not know stands alone; blank lines are skipped. Forms and bases are folded
// like the words; what does not fold is passed over.
class TStems {
 public:
  explicit TStems(TFoldOptions options);
  // Throws std::runtime_error naming source and line for a line that is not UTF-8.
  void AddStream(std::istream& in, std::string_view source);
  // Throws std::runtime_error naming the file when it cannot be read.
  void AddFile(const std::filesystem::path& file);
  // The distinct bases of a folded word; empty when none is known.
  const std::vector<std::string>& Of(const std::string& word) const;
  std::size_t Forms() const { return bases_.size(); }

 private:
  TFoldOptions options_;
  std::unordered_map<std::string, std::vector<std::string>> bases_;
};

// Takes the list's words out of `words`: every word the list names or a
// pattern matches, and with `stems` (unless the list is ByEntry) every word
// one of whose bases the list names. Returns how many were there; `removed`, when given, receives them.
std::size_t ExcludeWords(TLanguageWords& words, const TExclusionList& list, const TStems* stems = nullptr,
                         std::vector<std::string>* removed = nullptr);
// Puts the list's words into `words`; returns how many were not there yet.
std::size_t AddWords(TLanguageWords& words, const THandList& list);
// Throws std::runtime_error naming both files and lines when a word is both
// added and excluded (by its letters or by a pattern).
void CheckNoConflict(const THandList& added, const TExclusionList& excluded);

// Every distinct pair of first two letters, sorted.
std::vector<std::string> PairStarts(const TLanguageWords& words);
// The 26 letters by descending count over all letters of all words, ties
// alphabetical.
std::string LetterRanking(const TLanguageWords& words);

// Writes folder/3.dic .. 7.dic, valid.dic, frequency.dat and spellings.txt (each word, a tab, its source
// spelling, for the words that have one) with CR LF line
// ends. Refuses (std::runtime_error naming the file) before writing anything
// when a file would exceed kMaxLines; each file goes to a temporary name first
// and all are renamed into place only once every one is written.
void WriteLanguage(const TLanguageWords& words, const std::filesystem::path& folder);

struct TFault {
  std::string File;
  std::size_t Line = 0;  // 0: the file as a whole
  std::string Problem;
};

struct TCheckResult {
  std::vector<TFault> Faults;
  std::array<std::size_t, kLengthCount> Counts{};
  std::size_t Pairs = 0;
  std::string Ranking;  // the first 26 lines of frequency.dat
};

// Validates a language folder; every fault found is listed.
TCheckResult CheckLanguage(const std::filesystem::path& folder);

// A list of game words as the game spells them (A-Z, any case), such as a
// common-word list; errors as ReadExclusionFile.
THandList ReadGameWordFile(const std::filesystem::path& file);

// The words of a built language folder (N.dic files), per length; throws
// std::runtime_error naming a file that cannot be read.
TLanguageWords ReadLanguageWords(const std::filesystem::path& folder);
// A fault for every built word a probe list (words and patterns: slurs and
// vulgarities that must never be dealt) finds, and for every word of a common
// list (one word a line, '#' comments) the built lists lack, unless `absent`
// names it (the few the sources do not have, each with its reason in the
// file); a word `absent` names that the lists hold is a fault too.
std::vector<TFault> CheckProbes(const TLanguageWords& words, const TExclusionList& probes);
std::vector<TFault> CheckCommon(const TLanguageWords& words, const THandList& common,
                                const THandList* absent = nullptr);

std::string FormatFault(const TFault& fault);

// The command line: "build ..." and "check FOLDER". Returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace glimmo::dict

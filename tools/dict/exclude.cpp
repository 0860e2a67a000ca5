// Hand-kept lists of words a language is built without, or with.
#include "glimmo_dict.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace glimmo::dict {

// Walks the pieces from left to right, with at as the first letter not yet used. A closed start
// pins the first piece to the front, a closed end pins the last one to the back, and the rest are
// searched for in order. For A*C*E and the word ABCDE, A is at 0, C is found at 2, and E closes
// the word.
bool Matches(const TPattern& pattern, std::string_view word) {
  const auto& pieces = pattern.Pieces;
  // No pieces means only stars, which match everything, or an empty pattern, which matches the
  // empty word. ReadPattern produces neither, as it asks for two letters.
  if (pieces.empty()) return pattern.OpenStart || pattern.OpenEnd || word.empty();
  std::size_t at = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string& piece = pieces[i];
    const bool first = i == 0, last = i + 1 == pieces.size();
    if (first && !pattern.OpenStart) {
      // substr cuts at the end of the word, so a word shorter than the piece compares unequal and
      // at cannot run past the end.
      if (word.substr(0, piece.size()) != piece) return false;
      at = piece.size();
      if (last && !pattern.OpenEnd) return at == word.size();
      continue;
    }
    // AB*BA does not match ABA: at is 2 after AB, two more letters are needed, and the word has
    // only three. Without the length test the B would be used twice.
    if (last && !pattern.OpenEnd) {
      // The last piece sits at the end; it must not overlap what came before.
      return word.size() >= at + piece.size() && word.substr(word.size() - piece.size()) == piece;
    }
    // A middle piece: its first place after the last is the best one.
    const std::size_t found = word.find(piece, at);
    if (found == std::string_view::npos) return false;
    at = found + piece.size();
  }
  // Reached only with an open end: each piece was found in order, and whatever letters follow at
  // are free.
  return true;
}

// The search needs Words in ascending order, which is how ReadExclusionList leaves them. Stems
// play no part here; ExcludeWords looks at those itself.
bool TExclusionList::Takes(const std::string& word) const {
  if (std::binary_search(Words.begin(), Words.end(), word)) return true;
  return std::any_of(Patterns.begin(), Patterns.end(), [&](const TPattern& p) { return Matches(p, word); });
}

namespace {

// A pattern entry: the letters between the stars fold like words, and the
// whole must hold at least two letters, so that no pattern takes everything.
TPattern ReadPattern(std::string_view line, const TFoldOptions& options, const std::string& where) {
  // The line must be trimmed and not empty, since its first and last characters are read straight
  // away to see whether the ends are open.
  TPattern p;
  p.Written = std::string(line);
  p.OpenStart = line.front() == '*';
  p.OpenEnd = line.back() == '*';
  TFoldOptions pieceOptions = options;
  // A piece is a fragment and may be shorter than a game word, so the length limits are lifted for
  // it.
  pieceOptions.AnyLength = true;
  std::size_t letters = 0;
  std::size_t pos = 0;
  // The end position itself is allowed for a star in last place. KURW* gives the piece KURW, then
  // pos is 5, the line's size; that round finds an empty piece and sets pos to 6, which ends the
  // loop.
  while (pos <= line.size()) {
    std::size_t star = line.find('*', pos);
    if (star == std::string_view::npos) star = line.size();
    std::string_view piece = line.substr(pos, star - pos);
    if (!piece.empty()) {
      TFoldResult r = FoldEntry(piece, pieceOptions);
      if (r.Reason == TDropReason::BadEncoding) throw std::runtime_error(where + "not UTF-8 text");
      if (r.Reason != TDropReason::Kept)
        throw std::runtime_error(where + "\"" + p.Written + "\" is no pattern of letters (" + DropReasonName(r.Reason) +
                                 ")");
      // Counted after folding: where an umlaut becomes two letters, it counts as two towards the
      // minimum.
      letters += r.Word.size();
      // Empty pieces are not stored, so A**B means the same as A*B.
      p.Pieces.push_back(std::move(r.Word));
    }
    pos = star + 1;
  }
  if (letters < 2) throw std::runtime_error(where + "\"" + p.Written + "\" is a pattern of fewer than two letters");
  return p;
}

}  // namespace

// Words come back sorted and distinct, with Lines holding the line of each at the same index;
// patterns keep the order of the file. The first entry that cannot be used throws with its source
// and line, so a list is taken whole or not at all.
TExclusionList ReadExclusionList(std::istream& in, std::string_view source, const TFoldOptions& foldOptions,
                                 bool patterns) {
  TExclusionList list;
  list.Source = std::string(source);
  // Capitals are allowed so that a list can spell a noun as the sources do
  // (German nouns); the match is on the folded word either way.
  TFoldOptions options = foldOptions;
  options.KeepCapitalised = true;
  // An exclusion list names base words, which may be longer or shorter than
  // their forms in the game; an addition list names game words.
  options.AnyLength = patterns;
  // Word and line are kept together until the sort is done, then split into the two parallel
  // vectors of the list.
  struct TEntry {
    std::string Word;
    std::size_t Line;
    std::string Written;
  };
  std::vector<TEntry> entries;
  std::string raw;
  std::size_t lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string_view line(raw);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The byte order mark has to go before the trimming and the # test, or a comment on the first
    // line would be taken for a word.
    if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = list.Source + ":" + std::to_string(lineNo) + ": ";
    if (patterns && line.find('*') != std::string_view::npos) {
      ++list.Entries;
      list.Patterns.push_back(ReadPattern(line, options, where));
      // ReadPattern knows the place only as text for its messages, so the line number for later
      // reports is set here.
      list.Patterns.back().Line = lineNo;
      // Patterns skip the test for repeats below, which compares folded words only.
      continue;
    }
    TFoldResult r = FoldEntry(line, options);
    if (r.Reason == TDropReason::BadEncoding) throw std::runtime_error(where + "not UTF-8 text");
    // Without length limits a single letter would pass as a base word, so two letters are asked
    // for here, as for patterns.
    if (r.Reason == TDropReason::Kept && patterns && r.Word.size() < 2) r.Reason = TDropReason::TooShort;
    if (r.Reason != TDropReason::Kept)
      throw std::runtime_error(where + "\"" + std::string(line) + "\" is no game word (" + DropReasonName(r.Reason) +
                               ")");
    ++list.Entries;
    entries.push_back({std::move(r.Word), lineNo, std::string(line)});
  }
  if (in.bad()) throw std::runtime_error(list.Source + ": read error");
  // Stable: of two equal words the earlier line comes first, so a repeat is
  // reported at its own line.
  std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) { return a.Word < b.Word; });
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0 && entries[i].Word == entries[i - 1].Word)
      throw std::runtime_error(list.Source + ":" + std::to_string(entries[i].Line) + ": \"" + entries[i].Written +
                               "\" is " + entries[i].Word + " again, as on line " +
                               std::to_string(entries[i - 1].Line));
    list.Words.push_back(entries[i].Word);
    list.Lines.push_back(entries[i].Line);
  }
  return list;
}

// For callers that know only the script: all other folding options keep their defaults, so no
// language's own letter rules apply.
TExclusionList ReadExclusionList(std::istream& in, std::string_view source, TScript script, bool patterns) {
  TFoldOptions options;
  options.Script = script;
  return ReadExclusionList(in, source, options, patterns);
}

namespace {

// The text in what completes the message about a folder, as in "is a folder, not a word list". The
// stream is binary, so the readers strip carriage returns themselves.
std::ifstream OpenListFile(const std::filesystem::path& file, const char* what) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw std::runtime_error(file.string() + ": is a folder, not " + what);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot open: " + std::strerror(errno));
  return in;
}

}  // namespace

// The path as given becomes the list's Source, which the error messages show and which Build
// compares with the --wide-keep paths.
TExclusionList ReadExclusionFile(const std::filesystem::path& file, const TFoldOptions& options, bool patterns) {
  std::ifstream in = OpenListFile(file, "a word list");
  return ReadExclusionList(in, file.string(), options, patterns);
}

TExclusionList ReadExclusionFile(const std::filesystem::path& file, TScript script, bool patterns) {
  TFoldOptions options;
  options.Script = script;
  return ReadExclusionFile(file, options, patterns);
}

// A base may be capitalised and may be longer or shorter than any game word, so both limits are
// lifted. The rest of the folding must be that of the word lists, or Of would not find their
// words.
TStems::TStems(TFoldOptions options) : options_(options) {
  options_.KeepCapitalised = true;
  options_.AnyLength = true;
}

// The first field of a line is the form and those after it are its bases: "mice mouse" puts MOUSE
// under MICE. Several lines for one form add up, and so do several files.
void TStems::AddStream(std::istream& in, std::string_view source) {
  std::string raw;
  std::size_t lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::istringstream fields(raw);
    std::string form, base;
    if (!(fields >> form)) continue;
    TFoldResult f = FoldEntry(form, options_);
    if (f.Reason == TDropReason::BadEncoding)
      throw std::runtime_error(std::string(source) + ":" + std::to_string(lineNo) + ": not UTF-8 text");
    // Unlike in the hand-kept lists, an entry that does not fold is passed over and is no error. A
    // form longer than the longest game word would never be asked for, so it is not stored.
    if (f.Reason != TDropReason::Kept || f.Word.size() > static_cast<std::size_t>(kMaxLength)) continue;
    std::vector<std::string>& bases = bases_[f.Word];
    while (fields >> base) {
      TFoldResult b = FoldEntry(base, options_);
      if (b.Reason == TDropReason::BadEncoding)
        throw std::runtime_error(std::string(source) + ":" + std::to_string(lineNo) + ": not UTF-8 text");
      if (b.Reason != TDropReason::Kept) continue;
      // The same base often turns up again on another line for the form, and is stored once.
      if (std::find(bases.begin(), bases.end(), b.Word) == bases.end()) bases.push_back(std::move(b.Word));
    }
  }
  if (in.bad()) throw std::runtime_error(std::string(source) + ": read error");
}

void TStems::AddFile(const std::filesystem::path& file) {
  std::ifstream in = OpenListFile(file, "a stem list");
  AddStream(in, file.string());
}

// Returns a reference, so an unknown word needs an empty list that outlives the call; that is the
// static one. find is used because a lookup must not add an entry.
const std::vector<std::string>& TStems::Of(const std::string& word) const {
  static const std::vector<std::string> kNone;
  auto it = bases_.find(word);
  return it == bases_.end() ? kNone : it->second;
}

// Removes matching words from each length in place and returns how many went. remove_if keeps the
// order of those that stay, so the lists remain sorted for the binary searches elsewhere.
std::size_t ExcludeWords(TLanguageWords& words, const TExclusionList& list, const TStems* stems,
                         std::vector<std::string>* removed) {
  std::size_t count = 0;
  for (auto& byLength : words.ByLength) {
    auto kept = std::remove_if(byLength.begin(), byLength.end(), [&](const std::string& w) {
      bool out = list.Takes(w);
      // A word that the list does not take itself still goes if one of its bases is a listed word:
      // with MOUSE excluded, MICE goes too. Bases are compared with the listed words only, not
      // with the patterns.
      if (!out && stems && !list.ByEntry) {
        for (const std::string& base : stems->Of(w))
          if (std::binary_search(list.Words.begin(), list.Words.end(), base)) out = true;
      }
      // Copied out now, because remove_if moves later words over the place of a removed one.
      if (out && removed) removed->push_back(w);
      return out;
    });
    count += static_cast<std::size_t>(byLength.end() - kept);
    byLength.erase(kept, byLength.end());
  }
  return count;
}

// Returns only the number of words that were new, which can be less than the size of the list.
std::size_t AddWords(TLanguageWords& words, const THandList& list) {
  std::size_t added = 0;
  for (const std::string& w : list.Words) {
    // A word shorter than kMinLength wraps round to a huge index, so at() throws for lengths
    // outside the range on either side.
    auto& byLength = words.ByLength.at(w.size() - kMinLength);
    // Inserting at the lower bound keeps the list sorted, and the test for an equal word keeps it
    // free of repeats.
    auto at = std::lower_bound(byLength.begin(), byLength.end(), w);
    if (at != byLength.end() && *at == w) continue;
    byLength.insert(at, w);
    ++added;
  }
  return added;
}

// Throws at the first word that is both added and excluded, naming the lines of both lists. The
// text in by doubles as the flag: while it is empty, nothing excludes the word.
void CheckNoConflict(const THandList& added, const TExclusionList& excluded) {
  for (std::size_t i = 0; i < added.Words.size(); ++i) {
    const std::string& w = added.Words[i];
    std::string by;
    // lower_bound rather than a plain yes-or-no search, because the position is needed to find the
    // line number in Lines.
    auto at = std::lower_bound(excluded.Words.begin(), excluded.Words.end(), w);
    if (at != excluded.Words.end() && *at == w) {
      by = std::to_string(excluded.Lines[static_cast<std::size_t>(at - excluded.Words.begin())]);
    } else {
      for (const TPattern& p : excluded.Patterns)
        if (Matches(p, w)) {
          by = std::to_string(p.Line) + " (" + p.Written + ")";
          break;
        }
    }
    if (by.empty()) continue;
    throw std::runtime_error(added.Source + ":" + std::to_string(added.Lines[i]) + ": \"" + w +
                             "\" is added here and excluded by " + excluded.Source + ":" + by);
  }
}

THandList ReadGameWordFile(const std::filesystem::path& file) {
  std::ifstream in = OpenListFile(file, "a word list");
  // Read whole so that the letters can be changed in place. No byte is added or taken away, so the
  // line numbers in later messages still fit the file.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error(file.string() + ": read error");
  // The words are written in capitals; read as the sources write words.
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::istringstream lower(text);
  return ReadExclusionList(lower, file.string(), TScript::Latin);
}

// Expects one file for each length, from kMinLength to kMaxLength, and throws if one cannot be
// opened. Lines are neither folded nor checked for length.
TLanguageWords ReadLanguageWords(const std::filesystem::path& folder) {
  TLanguageWords words;
  for (int n = kMinLength; n <= kMaxLength; ++n) {
    const std::filesystem::path file = folder / (std::to_string(n) + ".dic");
    std::ifstream in = OpenListFile(file, "a word file");
    auto& list = words.ByLength[n - kMinLength];
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) list.push_back(line);
    }
    if (in.bad()) throw std::runtime_error(file.string() + ": read error");
    // The binary search in CheckCommon relies on this order, whatever order the file has.
    std::sort(list.begin(), list.end());
  }
  return words;
}

// Goes through the built words rather than the probes, so one pattern can give many faults but a
// word gives at most one. The fault carries the line in the probe list, not the one in the word
// file.
std::vector<TFault> CheckProbes(const TLanguageWords& words, const TExclusionList& probes) {
  std::vector<TFault> faults;
  for (const auto& byLength : words.ByLength)
    for (const std::string& w : byLength) {
      auto at = std::lower_bound(probes.Words.begin(), probes.Words.end(), w);
      if (at != probes.Words.end() && *at == w) {
        faults.push_back({probes.Source, probes.Lines[static_cast<std::size_t>(at - probes.Words.begin())],
                          w + " is in the built lists"});
        // A word named outright is reported by its own line, and the patterns are not tried for
        // it.
        continue;
      }
      for (const TPattern& p : probes.Patterns)
        if (Matches(p, w)) {
          faults.push_back({probes.Source, p.Line, w + " is in the built lists (" + p.Written + ")"});
          break;
        }
    }
  return faults;
}

// Works both ways: a common word the lists lack is a fault unless absent names it, and a word that
// absent names but the lists do have is a fault too. The second half keeps the list of exceptions
// from going stale.
std::vector<TFault> CheckCommon(const TLanguageWords& words, const THandList& common, const THandList* absent) {
  auto has = [&](const std::string& w) {
    // Only the list of the word's own length is searched, so the words must have a game length;
    // ReadGameWordFile refuses others.
    const auto& list = words.OfLength(static_cast<int>(w.size()));
    return std::binary_search(list.begin(), list.end(), w);
  };
  std::vector<TFault> faults;
  for (std::size_t i = 0; i < common.Words.size(); ++i) {
    const std::string& w = common.Words[i];
    if (has(w)) continue;
    if (absent && std::binary_search(absent->Words.begin(), absent->Words.end(), w)) continue;
    faults.push_back({common.Source, common.Lines[i], w + " is a common word the built lists lack"});
  }
  if (absent)
    for (std::size_t i = 0; i < absent->Words.size(); ++i)
      if (has(absent->Words[i]))
        faults.push_back({absent->Source, absent->Lines[i], absent->Words[i] + " is in the built lists after all"});
  return faults;
}

}  // namespace glimmo::dict

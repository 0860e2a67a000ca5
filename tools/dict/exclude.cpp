// Hand-kept lists of words a language is built without, or with.
#include "glimmo_dict.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace glimmo::dict {

// Each entry is folded by the same FoldEntry that folds source words, so the two compare equal.
// The first bad entry throws, so a caller never gets a partial list. Words comes back sorted,
// which the binary searches in ExcludeWords and CheckNoConflict depend on.
TExclusionList ReadExclusionList(std::istream& in, std::string_view source, const TFoldOptions& foldOptions) {
  TExclusionList list;
  list.Source = std::string(source);
  // Capitals are allowed so that a list can spell a noun as the sources do
  // (German nouns); the match is on the folded word either way.
  TFoldOptions options = foldOptions;
  options.KeepCapitalised = true;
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
    // The mark must go before the trimming and the '#' test. Left in place, it would hide a
    // comment sign on the first line, and FoldEntry would reject a word there as NotLetter.
    if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // A '#' counts only as the first non-blank character. A note after a word is not cut off: the
    // space before it makes the entry fail.
    if (line.empty() || line.front() == '#') continue;
    const std::string where = list.Source + ":" + std::to_string(lineNo) + ": ";
    TFoldResult r = FoldEntry(line, options);
    // Tested apart from the other reasons so that the message does not quote bytes that are not
    // text.
    if (r.Reason == TDropReason::BadEncoding) throw std::runtime_error(where + "not UTF-8 text");
    if (r.Reason != TDropReason::Kept)
      throw std::runtime_error(where + "\"" + std::string(line) + "\" is no game word (" + DropReasonName(r.Reason) +
                               ")");
    ++list.Entries;
    entries.push_back({std::move(r.Word), lineNo, std::string(line)});
  }
  // getline ends the loop at the end of the input and on a failed read alike; only bad() tells a
  // truncated list from a complete one.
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

TExclusionList ReadExclusionList(std::istream& in, std::string_view source, TScript script) {
  // TwoLetterUmlauts stays false here, so "ä" folds to A; a list that needs AE must use the
  // overload taking options.
  TFoldOptions options;
  options.Script = script;
  return ReadExclusionList(in, source, options);
}

TExclusionList ReadExclusionFile(const std::filesystem::path& file, const TFoldOptions& options) {
  std::error_code ec;
  // With the error code, a missing path yields false instead of throwing, and the open below
  // reports it.
  if (std::filesystem::is_directory(file, ec))
    throw std::runtime_error(file.string() + ": is a folder, not a word list");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot open: " + std::strerror(errno));
  return ReadExclusionList(in, file.string(), options);
}

TExclusionList ReadExclusionFile(const std::filesystem::path& file, TScript script) {
  TFoldOptions options;
  options.Script = script;
  return ReadExclusionFile(file, options);
}

std::size_t ExcludeWords(TLanguageWords& words, const TExclusionList& list) {
  std::size_t removed = 0;
  for (auto& byLength : words.ByLength) {
    auto kept = std::remove_if(byLength.begin(), byLength.end(), [&](const std::string& w) {
      return std::binary_search(list.Words.begin(), list.Words.end(), w);
    });
    // Counted before the erase, which invalidates `kept`.
    removed += static_cast<std::size_t>(byLength.end() - kept);
    byLength.erase(kept, byLength.end());
  }
  return removed;
}

std::size_t AddWords(TLanguageWords& words, const THandList& list) {
  std::size_t added = 0;
  for (const std::string& w : list.Words) {
    // Three letters give index 0 and seven give 4; at() throws for a length outside that range.
    auto& byLength = words.ByLength.at(w.size() - kMinLength);
    auto at = std::lower_bound(byLength.begin(), byLength.end(), w);
    if (at != byLength.end() && *at == w) continue;
    // Inserting at the lower bound keeps the list sorted and distinct without another sort.
    byLength.insert(at, w);
    ++added;
  }
  return added;
}

void CheckNoConflict(const THandList& added, const TExclusionList& excluded) {
  for (std::size_t i = 0; i < added.Words.size(); ++i) {
    auto at = std::lower_bound(excluded.Words.begin(), excluded.Words.end(), added.Words[i]);
    if (at == excluded.Words.end() || *at != added.Words[i]) continue;
    // Words and Lines run in parallel, so the position found in one indexes the other.
    const std::size_t k = static_cast<std::size_t>(at - excluded.Words.begin());
    throw std::runtime_error(added.Source + ":" + std::to_string(added.Lines[i]) + ": \"" + added.Words[i] +
                             "\" is added here and excluded by " + excluded.Source + ":" +
                             std::to_string(excluded.Lines[k]));
  }
}

}  // namespace glimmo::dict

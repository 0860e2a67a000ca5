// Lists of words a language is built without.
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

TExclusionList ReadExclusionList(std::istream& in, std::string_view source, TScript script) {
  TExclusionList list;
  list.Source = std::string(source);
  // Capitals are allowed so that a list can spell a noun as the sources do
  // (German nouns); the match is on the folded word either way.
  const TFoldOptions options{true, script};
  std::string raw;
  std::size_t lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string_view line(raw);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = list.Source + ":" + std::to_string(lineNo) + ": ";
    TFoldResult r = FoldEntry(line, options);
    if (r.Reason == TDropReason::BadEncoding) throw std::runtime_error(where + "not UTF-8 text");
    if (r.Reason != TDropReason::Kept)
      throw std::runtime_error(where + "\"" + std::string(line) + "\" is no game word (" + DropReasonName(r.Reason) +
                               ")");
    ++list.Entries;
    list.Words.push_back(std::move(r.Word));
  }
  if (in.bad()) throw std::runtime_error(list.Source + ": read error");
  std::sort(list.Words.begin(), list.Words.end());
  list.Words.erase(std::unique(list.Words.begin(), list.Words.end()), list.Words.end());
  return list;
}

TExclusionList ReadExclusionFile(const std::filesystem::path& file, TScript script) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec))
    throw std::runtime_error(file.string() + ": is a folder, not a word list");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot open: " + std::strerror(errno));
  return ReadExclusionList(in, file.string(), script);
}

std::size_t ExcludeWords(TLanguageWords& words, const TExclusionList& list) {
  std::size_t removed = 0;
  for (auto& byLength : words.ByLength) {
    auto kept = std::remove_if(byLength.begin(), byLength.end(), [&](const std::string& w) {
      return std::binary_search(list.Words.begin(), list.Words.end(), w);
    });
    removed += static_cast<std::size_t>(byLength.end() - kept);
    byLength.erase(kept, byLength.end());
  }
  return removed;
}

}  // namespace glimmo::dict

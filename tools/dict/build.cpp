// Building a language folder from word lists.
#include "glimmo_dict.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace glimmo::dict {

namespace fs = std::filesystem;

// Turns raw word lists into the files of a language folder. TWordListBuilder folds each line to a
// game word and files it by length; when name lists are set, doubtful entries are put aside until
// Finish, because the evidence for or against a name may stand anywhere in the input. SetNames
// therefore has to precede the first line, and Finish has to follow the last. WriteLanguage
// derives the start pairs, letter ranking and spellings from the finished words, and replaces the
// folder's files only after all new ones are written.
std::size_t TLanguageWords::Total() const {
  std::size_t total = 0;
  for (const auto& list : ByLength) total += list.size();
  return total;
}

TWordListBuilder::TWordListBuilder(TFoldOptions options) : options_(options) {}

void TWordListBuilder::AddLine(std::string_view line, std::string_view source, std::size_t lineNo) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
  // Hunspell entries carry affix flags after a slash and morphology after a tab.
  line = line.substr(0, line.find_first_of("/\t"));
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);

  // Counted before folding, so blank and dropped lines are included.
  ++entriesRead_;
  TFoldResult result = FoldEntry(line, options_);
  if (result.Reason == TDropReason::BadEncoding)
    throw std::runtime_error(std::string(source) + ":" + std::to_string(lineNo) +
                             ": not UTF-8 text (convert the list to UTF-8 first)");
  if (!names_.empty()) {
    // Each entry is remembered as written, even one that is dropped below, because a form unfit
    // for the game can still prove that a noun is declined.
    entries_.emplace(line);
    // Only capitalised entries found in the name lists are doubtful. Words in keep_ skip the test
    // and go the ordinary way.
    if (result.Reason == TDropReason::Kept && result.Capitalised &&
        std::binary_search(names_.begin(), names_.end(), result.Word) &&
        !std::binary_search(keep_.begin(), keep_.end(), result.Word)) {
      nameCandidates_.push_back({std::string(line), std::move(result.Word)});
      return;  // counted once the whole list is known
    }
    // A word also seen in lower case is protected from the genitive removal in SettleNames.
    if (result.Reason == TDropReason::Kept && !result.Capitalised) lowerWords_.insert(result.Word);
    // Possible genitives are only noted here. They are still filed as kept below, and SettleNames
    // takes them out again if their base name is dropped.
    if (result.Reason == TDropReason::Kept && result.Capitalised && line.back() == 's')
      genitives_.push_back({std::string(line), result.Word});
  }
  ++drops_[static_cast<std::size_t>(result.Reason)];
  if (result.Reason == TDropReason::Kept) {
    // emplace keeps the first spelling met for a word. It has to run before the next line, which
    // moves the word away.
    words_.Spellings.emplace(result.Word, std::string(line));
    words_.ByLength[result.Word.size() - kMinLength].push_back(std::move(result.Word));
  }
}

// Both lists must be in ascending order because AddLine and SettleNames search them by halving.
// With an empty name list the whole name rule is off.
void TWordListBuilder::SetNames(std::vector<std::string> sortedNames, std::vector<std::string> sortedKeep) {
  names_ = std::move(sortedNames);
  keep_ = std::move(sortedKeep);
}

namespace {

// UTF-8 of the umlaut of a lower-case a, o or u.
const char* Umlauted(char vowel) {
  switch (vowel) {
    case 'a': return "\xC3\xA4";
    case 'o': return "\xC3\xB6";
    case 'u': return "\xC3\xBC";
    default: return nullptr;
  }
}

}  // namespace

// German nouns come in the sources with their plural or dative forms; names
// at most with a genitive s.
bool TWordListBuilder::IsDeclined(const std::string& written) const {
  // A plain "s" is absent because names take it too, so it would prove nothing.
  static const char* const kEndings[] = {"e", "en", "n", "er", "ern", "es", "nen", "innen", "in", "ns", "ens"};
  for (const char* e : kEndings)
    if (entries_.count(written + e)) return true;
  // Umlaut plurals: Bach, Baeche; Haus, Haeuser.
  for (std::size_t i = written.size(); i-- > 1;) {
    const char* u = Umlauted(written[i]);
    if (!u) continue;
    // For Haus the scan stops at the u and steps back to the a, giving "Häus"; with the ending
    // "er" that matches Häuser.
    if (written[i] == 'u' && written[i - 1] == 'a') --i;  // the a of au takes the dots
    // Umlauted is asked again because i may have moved from the u to the a since u was fetched.
    const std::string plural = written.substr(0, i) + Umlauted(written[i]) + written.substr(i + 1);
    for (const char* e : {"", "e", "er", "en", "ern"})
      if (entries_.count(plural + e)) return true;
    // Only the last vowel that can take dots is tried. The e of Vater is passed over, and its a
    // gives Väter with the empty ending.
    break;
  }
  return false;
}

// Decides every postponed entry in two passes: first which candidates are nouns by their declined
// forms, then which remaining names share their folded word with an ordinary one. Only names
// without such a twin are dropped, and their genitives follow.
void TWordListBuilder::SettleNames() {
  if (!names_.empty()) {
    std::unordered_set<std::string> ordinary;  // words some entry gives as an ordinary word
    for (const auto& list : words_.ByLength) ordinary.insert(list.begin(), list.end());
    // These pointers stay valid because nameCandidates_ is not changed until it is cleared at the
    // end.
    std::vector<const TCandidate*> names;
    for (const TCandidate& c : nameCandidates_) {
      bool noun = IsDeclined(c.Written);
      // A declined form of a noun: Meers of Meer, Alleen of Allee.
      for (const char* e : {"s", "es", "n", "en", "e", "er", "ern", "ns", "ens"}) {
        const std::string_view end(e);
        // A stem needs at least three bytes, so very short entries are not taken for declined
        // forms. Once noun is true the remaining endings are skipped.
        if (noun || c.Written.size() <= end.size() + 2 ||
            c.Written.compare(c.Written.size() - end.size(), end.size(), end) != 0)
          continue;
        const std::string stem = c.Written.substr(0, c.Written.size() - end.size());
        if (!entries_.count(stem)) continue;
        TFoldResult s = FoldEntry(stem, options_);
        // Meers counts as a noun if Meer is listed and is either no known name or itself declined,
        // as by Meere. Pauls stays a name when Paul is a known name without declined forms.
        noun = s.Reason != TDropReason::Kept || !std::binary_search(names_.begin(), names_.end(), s.Word) ||
               IsDeclined(stem);
      }
      if (noun) {
        ordinary.insert(c.Word);
        ++drops_[static_cast<std::size_t>(TDropReason::Kept)];
      } else {
        names.push_back(&c);
      }
    }
    std::unordered_set<std::string> dropped;  // names as written
    // This needs its own pass: a later candidate may have made the word ordinary after an earlier
    // one was put on the names list.
    for (const TCandidate* c : names) {
      const bool kept = ordinary.count(c->Word) != 0;
      ++drops_[static_cast<std::size_t>(kept ? TDropReason::Kept : TDropReason::Name)];
      if (!kept) dropped.insert(c->Written);
    }
    // Candidates were never filed by AddLine, so the surviving ones are added here, once per
    // entry. Finish removes the repeats.
    for (const TCandidate& c : nameCandidates_)
      if (ordinary.count(c.Word)) words_.ByLength[c.Word.size() - kMinLength].push_back(c.Word);
    // The genitive of a dropped name goes with it (Pauls, Andys).
    std::unordered_set<std::string> genitives;
    for (const TCandidate& g : genitives_)
      if (dropped.count(g.Written.substr(0, g.Written.size() - 1)) && !lowerWords_.count(g.Word))
        genitives.insert(g.Word);
    if (!genitives.empty()) {
      for (auto& list : words_.ByLength) {
        auto end = std::remove_if(list.begin(), list.end(), [&](const std::string& w) { return genitives.count(w); });
        // The lists still hold repeats, one element for each entry counted as kept, so moving this
        // number from Kept to Name keeps the tallies in step with the entries.
        const auto removed = static_cast<std::size_t>(list.end() - end);
        drops_[static_cast<std::size_t>(TDropReason::Kept)] -= removed;
        drops_[static_cast<std::size_t>(TDropReason::Name)] += removed;
        list.erase(end, list.end());
      }
    }
    nameCandidates_.clear();
    genitives_.clear();
    lowerWords_.clear();
    entries_.clear();
  }
}

void TWordListBuilder::AddStream(std::istream& in, std::string_view source) {
  std::string line;
  std::size_t lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (lineNo == 1) {
      std::string_view v(line);
      if (!v.empty() && v.back() == '\r') v.remove_suffix(1);
      if (!v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }))
        continue;  // the entry count that heads a .dic file
    }
    AddLine(line, source, lineNo);
  }
  // Reaching the end also stops getline, so only bad() tells a read error from a normal finish.
  if (in.bad()) throw std::runtime_error(std::string(source) + ": read error");
}

void TWordListBuilder::AddFile(const fs::path& file) {
  std::error_code ec;
  // On Linux a folder can be opened as a stream and fails only on reading, so it is refused by
  // name first.
  if (fs::is_directory(file, ec)) throw std::runtime_error(file.string() + ": is a folder, not a word list");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot open: " + std::strerror(errno));
  AddStream(in, file.string());
}

TLanguageWords TWordListBuilder::Finish() {
  // Names are settled before sorting because this step adds and removes words.
  SettleNames();
  TLanguageWords result = std::move(words_);
  // Leaves the builder with a defined empty word set after the move. The tallies stay, so callers
  // can still ask for them.
  words_ = {};
  for (auto& list : result.ByLength) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  return result;
}

// For HAND, HAUS and BACH the result is BA, HA: sorted and without repeats, as CheckLanguage
// demands of valid.dic.
std::vector<std::string> PairStarts(const TLanguageWords& words) {
  std::vector<std::string> pairs;
  for (const auto& list : words.ByLength)
    for (const std::string& w : list) pairs.push_back(w.substr(0, 2));
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  return pairs;
}

std::string LetterRanking(const TLanguageWords& words) {
  std::array<std::size_t, 26> counts{};
  for (const auto& list : words.ByLength)
    for (const std::string& w : list)
      for (char c : w) ++counts[c - 'A'];
  std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Equal counts stay in alphabetical order, so the same words give the same ranking. An empty
  // word set yields A to Z, still all 26 letters.
  std::stable_sort(letters.begin(), letters.end(), [&](char a, char b) { return counts[a - 'A'] > counts[b - 'A']; });
  return letters;
}

namespace {

// Contents are held in memory so that every file can be checked before the disk is touched.
struct TPendingFile {
  std::string Name;
  std::vector<std::string> Lines;
};

void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(path.string() + ": cannot create: " + std::strerror(errno));
  for (const std::string& line : lines) out << line << "\r\n";
  // Closing flushes the buffer, so a full disk shows up in the test that follows rather than
  // passing unnoticed.
  out.close();
  if (!out) throw std::runtime_error(path.string() + ": write failed: " + std::strerror(errno));
}

}  // namespace

void WriteLanguage(const TLanguageWords& words, const fs::path& folder) {
  std::vector<TPendingFile> files;
  for (int n = kMinLength; n <= kMaxLength; ++n) files.push_back({std::to_string(n) + ".dic", words.OfLength(n)});
  files.push_back({"valid.dic", PairStarts(words)});
  std::vector<std::string> ranking;
  for (char c : LetterRanking(words)) ranking.emplace_back(1, c);
  files.push_back({"frequency.dat", ranking});
  std::vector<std::string> spellings;
  for (const auto& list : words.ByLength)
    for (const std::string& w : list)
      if (auto it = words.Spellings.find(w); it != words.Spellings.end()) spellings.push_back(w + "\t" + it->second);
  std::sort(spellings.begin(), spellings.end());
  files.push_back({"spellings.txt", spellings});

  // The opponent's table holds one word file; the spellings are read by the review into a table of any size.
  for (const TPendingFile& f : files)
    if (f.Name != "spellings.txt" && f.Lines.size() > kMaxLines)
      throw std::runtime_error((folder / f.Name).string() + ": would have " + std::to_string(f.Lines.size()) +
                               " lines, more than the " + std::to_string(kMaxLines) +
                               " the game can hold; nothing was written");

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw std::runtime_error(folder.string() + ": cannot create folder: " + ec.message());

  // A tag of our own keeps two builds into one folder from sharing temporaries.
  std::random_device rd;
  std::string tag = ".tmp" + std::to_string(rd() % 1000000);
  std::vector<fs::path> temps;
  try {
    for (const TPendingFile& f : files) {
      // The name is noted before writing, so a half-written file is cleaned up too. Temporaries
      // sit in the target folder, which lets rename replace the final file without crossing file
      // systems.
      temps.push_back(folder / ("." + f.Name + tag));
      WriteLines(temps.back(), f.Lines);
    }
  } catch (...) {
    // The form with an error code does not throw, so the original exception is the one passed on.
    for (const fs::path& t : temps) fs::remove(t, ec);
    throw;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    fs::rename(temps[i], folder / files[i].Name, ec);
    if (ec) {
      std::string why = ec.message();
      // Files before i are already in place and stay there; only the temporaries from i onward
      // remain to be removed. The reason was copied above because these calls overwrite ec.
      for (std::size_t k = i; k < temps.size(); ++k) fs::remove(temps[k], ec);
      throw std::runtime_error((folder / files[i].Name).string() + ": cannot put in place: " + why);
    }
  }
}

}  // namespace glimmo::dict

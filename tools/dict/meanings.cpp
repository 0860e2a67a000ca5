// Meanings from WordNet and GCIDE for the review after a game.
#include "meanings.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace glimmo::dict {
namespace fs = std::filesystem;

namespace {
// The position in this array is also the TPos value, and the same number picks the rules, index,
// data and exceptions of a part of speech. The order here and in kRules must stay that of TPos.
// The names are also parts of file names: index.noun, data.noun, noun.exc.
const char* const kPosFiles[kPosCount] = {"noun", "verb", "adj", "adv"};

// WordNet's detachment rules (its morphological processor): suffix off, ending on, by part of speech.
struct TRule {
  const char* Suffix;
  const char* Ending;
};
// Every rule that fits a word is tried, not just the first, and BaseForms keeps only results the
// index holds. So boxes gives both boxe and box, and boxe falls out. Adverbs have no rules.
const std::vector<TRule> kRules[kPosCount] = {
    {{"s", ""}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}},
    {{"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}},
    {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}},
    {}};

// Binary mode matters: the offsets in the index files count bytes, and a translated line end would
// shift them. An empty file gives an empty string, not an error.
std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot open: " + std::strerror(errno));
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) throw std::runtime_error(file.string() + ": read error");
  return s.str();
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Runs of blanks to one space, no blank at either end.
std::string Squeeze(const std::string& s) {
  std::string out;
  for (char c : s) {
    // Line ends count as blanks too, so a definition wrapped over several lines comes out as one.
    // The cast is needed because isspace is undefined for negative char values.
    const bool blank = std::isspace(static_cast<unsigned char>(c));
    if (blank) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Only plain printable ASCII goes into the file: the sources are ASCII, and a stray byte would make the
// whole file unreadable to the game.
bool Printable(const std::string& s) {
  // Tabs and line ends fail this test as well, so a meaning cannot break the one line of word, tab
  // and meaning it is written on.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 32 && c < 127; });
}
}  // namespace

TWordNet TWordNet::Load(const fs::path& folder) {
  TWordNet wn;
  for (int p = 0; p < kPosCount; ++p) {
    const fs::path indexFile = folder / (std::string("index.") + kPosFiles[p]);
    const std::string index = ReadWhole(indexFile);
    std::istringstream lines(index);
    size_t lineNo = 0;
    for (std::string line; std::getline(lines, line);) {
      ++lineNo;
      if (line.empty() || line[0] == ' ') continue;  // the licence at the top
      std::istringstream f(line);
      std::string lemma, pos;
      int synsets = 0, pointers = 0;
      if (!(f >> lemma >> pos >> synsets >> pointers) || synsets < 1 || pointers < 0)
        throw std::runtime_error(indexFile.string() + ":" + std::to_string(lineNo) + ": not an index line");
      std::string skip;
      // The number of words to pass over depends on the line: with 3 pointers it is five, three
      // symbols and two counts. The next number is the offset of the first sense, the only one
      // kept.
      for (int i = 0; i < pointers + 2; ++i) f >> skip;  // the pointer symbols, the sense counts
      long offset = -1;
      if (!(f >> offset) || offset < 0)
        throw std::runtime_error(indexFile.string() + ":" + std::to_string(lineNo) + ": no sense offset");
      wn.index_[size_t(p)].emplace(lemma, offset);
    }
    wn.dataNames_[size_t(p)] = (folder / (std::string("data.") + kPosFiles[p])).string();
    // The data file stays in memory whole and unparsed, as Gloss jumps into it by byte offset. Its
    // name is kept for Gloss's error message.
    wn.data_[size_t(p)] = ReadWhole(wn.dataNames_[size_t(p)]);
    const fs::path exc = folder / (std::string(kPosFiles[p]) + ".exc");
    std::istringstream ex(ReadWhole(exc));
    for (std::string line; std::getline(ex, line);) {
      std::istringstream f(line);
      std::string inflected, base;
      // A line holds one inflected form and one or more bases, and each base becomes an entry of
      // its own. A blank line adds nothing, since both reads fail.
      f >> inflected;
      while (f >> base) wn.exceptions_[size_t(p)].emplace(inflected, base);
    }
  }
  return wn;
}

// Candidates come in order of preference: the word itself, its listed exceptions, then the rules'
// results. Meaning takes the first one that has a gloss, so changing this order changes the
// meanings shown.
std::vector<std::string> TWordNet::BaseForms(const std::string& word, TPos pos) const {
  const size_t p = size_t(pos);
  std::vector<std::string> out;
  auto add = [&](const std::string& w) {
    if (index_[p].count(w) && std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
  };
  add(word);
  auto [from, to] = exceptions_[p].equal_range(word);
  std::vector<std::string> listed;
  for (auto it = from; it != to; ++it) listed.push_back(it->second);
  // Sorting makes the order of several bases depend on their spelling alone, not on how the
  // container holds them.
  std::sort(listed.begin(), listed.end());
  for (const std::string& b : listed) add(b);
  // A noun in -ss is no plural (glass, moss): only its exceptions apply.
  if (pos == TPos::Noun && EndsWith(word, "ss")) return out;
  // For the verb making, "ing" to "e" gives make and "ing" to nothing gives mak, which the index
  // rejects. A word that is nothing but the suffix gives an empty string, which no index holds.
  for (const TRule& r : kRules[p])
    if (EndsWith(word, r.Suffix)) add(word.substr(0, word.size() - std::strlen(r.Suffix)) + r.Ending);
  return out;
}

std::optional<std::string> TWordNet::Gloss(const std::string& lemma, TPos pos) const {
  const size_t p = size_t(pos);
  auto it = index_[p].find(lemma);
  if (it == index_[p].end()) return std::nullopt;
  const std::string& data = data_[p];
  const size_t at = size_t(it->second);
  // An offset past the end means the index and data files do not belong together, so it is an
  // error and not a word without a meaning.
  if (at >= data.size()) throw std::runtime_error(dataNames_[p] + ": no sense at offset " + std::to_string(at));
  const size_t end = data.find('\n', at);
  const std::string line = data.substr(at, end == std::string::npos ? std::string::npos : end - at);
  const size_t bar = line.find(" | ");
  if (bar == std::string::npos) return std::nullopt;
  std::string gloss = line.substr(bar + 3);
  // Examples follow the definition in quotes.
  if (size_t q = gloss.find("; \""); q != std::string::npos) gloss.erase(q);
  // A gloss that opens with a quote is an example with no definition before it, so it counts as no
  // meaning.
  if (!gloss.empty() && gloss[0] == '"') return std::nullopt;
  gloss = Squeeze(gloss);
  if (gloss.empty()) return std::nullopt;
  return gloss;
}

// The word must be in lower case, because the lookup is exact and WordNet's lemmas are lower case.
// BuildMeanings sees to that.
std::optional<std::string> TWordNet::Meaning(const std::string& word) const {
  // The word as a lemma of its own comes first (ROSE the flower, not RISE), then base forms.
  for (int p = 0; p < kPosCount; ++p)
    if (auto g = Gloss(word, TPos(p))) return g;
  // BaseForms may return the word itself, which the first pass has already tried, so it is passed
  // over. The base is put before the gloss, so that geese reads "(goose) " and then the definition
  // of goose.
  for (int p = 0; p < kPosCount; ++p)
    for (const std::string& base : BaseForms(word, TPos(p)))
      if (base != word)
        if (auto g = Gloss(base, TPos(p))) return "(" + base + ") " + *g;
  return std::nullopt;
}

TGcide TGcide::Load(const fs::path& index, const fs::path& dict) {
  TGcide g;
  // A dictzip file is valid gzip, so zlib reads it from start to end. The index's offsets count
  // bytes of the unpacked text, which is why all of it is kept.
  gzFile f = gzopen(dict.string().c_str(), "rb");
  if (!f) throw std::runtime_error(dict.string() + ": cannot open");
  char buffer[1 << 16];
  int n = 0;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) g.text_.append(buffer, size_t(n));
  // The outcome is noted first so that the file is closed before anything is thrown.
  const bool failed = n < 0;
  gzclose(f);
  if (failed) throw std::runtime_error(dict.string() + ": not a readable gzip (dictzip) file");

  static const std::string kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Offsets and lengths are written in base 64 with the highest digit first: CB is 2 * 64 + 1 =
  // 129. An empty field gives 0.
  auto number = [&](const std::string& s, size_t lineNo) {
    size_t v = 0;
    for (char c : s) {
      const size_t d = kDigits.find(c);
      if (d == std::string::npos)
        throw std::runtime_error(index.string() + ":" + std::to_string(lineNo) + ": bad number");
      v = v * 64 + d;
    }
    return v;
  };
  std::istringstream lines(ReadWhole(index));
  size_t lineNo = 0;
  for (std::string line; std::getline(lines, line);) {
    ++lineNo;
    // Without any tab, t1 + 1 wraps round to 0 and the second search fails too, so testing both
    // afterwards is enough. Everything after the second tab is read as the length, so a stray
    // character there is a bad number.
    const size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
    if (t1 == std::string::npos || t2 == std::string::npos)
      throw std::runtime_error(index.string() + ":" + std::to_string(lineNo) + ": not headword, offset, length");
    const size_t offset = number(line.substr(t1 + 1, t2 - t1 - 1), lineNo);
    const size_t length = number(line.substr(t2 + 1), lineNo);
    if (offset + length > g.text_.size())
      throw std::runtime_error(index.string() + ":" + std::to_string(lineNo) + ": entry beyond the dictionary's end");
    // Headwords are lowered here and the query in Meaning, so lookups ignore case and headwords
    // differing only in case share one entry.
    g.entries_.emplace(Lower(line.substr(0, t1)), std::make_pair(offset, length));  // the first entry stays
  }
  return g;
}

std::optional<std::string> TGcide::Meaning(const std::string& word) const {
  auto it = entries_.find(Lower(word));
  if (it == entries_.end()) return std::nullopt;
  return GcideDefinition(text_.substr(it->second.first, it->second.second));
}

std::optional<std::string> GcideDefinition(const std::string& entry) {
  // The head line names the word, its sound and part of speech; an etymology in brackets may run on over
  // the next lines. The first definition follows, up to its source ("[1913 Webster]") or a quotation.
  const size_t eol = entry.find('\n');
  const std::string head = entry.substr(0, eol);
  // An entry of a single line has nothing after its head, so the body is empty and there is no
  // meaning, unless an etymology in the head moves the start.
  size_t at = eol == std::string::npos ? entry.size() : eol + 1;
  int depth = 0, round = 0;
  size_t etymology = std::string::npos;
  // Only a bracket outside parentheses and followed by a capital opens an etymology. In "Rose
  // (r[=o]z), n. [OE. rose]" the first bracket is part of the sound and the second is taken.
  for (size_t i = 0; i < head.size(); ++i) {
    const char c = head[i];
    if (c == '(') ++round;
    else if (c == ')') round = std::max(0, round - 1);
    else if (c == '[' && round == 0 && depth == 0 &&
             (i + 1 < head.size() && std::isupper(static_cast<unsigned char>(head[i + 1])))) {
      etymology = i;
      break;
    }
  }
  if (etymology != std::string::npos) {
    depth = 0;
    // The position found in head holds for entry too, because head is its beginning. The search
    // runs on in entry, since the closing bracket may be lines below, and depth pairs up brackets
    // nested inside.
    size_t i = etymology;
    for (; i < entry.size(); ++i) {
      if (entry[i] == '[') ++depth;
      else if (entry[i] == ']' && --depth == 0) break;
    }
    // An etymology that never closes leaves no way to tell where the definition starts.
    if (i >= entry.size()) return std::nullopt;
    at = i + 1;
  }
  // Squeezing comes first so that a source note broken over two lines still matches. Each stop
  // cuts what the ones before it left, so the earliest in the text decides.
  std::string body = Squeeze(entry.substr(at));
  // Cut at the first source note or quotation.
  for (const char* stop : {"[1913 Webster]", "[Webster 1913 Suppl.]", "[PJC]", "[Obs.]", " --", "Syn."})
    if (size_t s = body.find(stop); s != std::string::npos) body.erase(s);
  // A field label "(Mus.)", a sense number "1." or "(a)".
  for (bool more = true; more;) {
    // Labels and numbers can follow one another, so the loop runs until nothing is taken off: "1.
    // (Mus.) A tone" loses "1.", then "(Mus.)", and leaves "A tone".
    more = false;
    body = Squeeze(body);
    if (!body.empty() && body[0] == '(') {
      const size_t close = body.find(')');
      // A longer parenthesis is taken for part of the definition and stays.
      if (close != std::string::npos && close < 16) {
        body.erase(0, close + 1);
        more = true;
      }
    } else if (body.size() > 2 && std::isdigit(static_cast<unsigned char>(body[0])) && body[1] == '.') {
      body.erase(0, 2);
      more = true;
    }
  }
  // Markup: {Word} cross references, [=o]-style accents.
  std::string clean;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '{' || body[i] == '}') continue;
    if (body[i] == '[') {
      const size_t close = body.find(']', i);
      // A short bracket is an accented letter and keeps only its letters: r[=o]se becomes rose.
      // Longer brackets are copied as they stand.
      if (close != std::string::npos && close - i <= 4) {
        for (size_t k = i + 1; k < close; ++k)
          if (std::isalpha(static_cast<unsigned char>(body[k]))) clean += body[k];
        i = close;
        continue;
      }
    }
    clean += body[i];
  }
  // Dropped markup can leave two blanks side by side, so the text is squeezed again.
  clean = Squeeze(clean);
  while (!clean.empty() && (clean.back() == ';' || clean.back() == ',' || clean.back() == ':')) clean.pop_back();
  if (clean.size() < 3) return std::nullopt;
  return clean;
}

// GCIDE is asked only when WordNet has nothing, and may be null. Words without a meaning are
// counted in Words but get no line.
TMeaningsResult BuildMeanings(const std::vector<std::string>& words, const TWordNet& wordnet, const TGcide* gcide) {
  TMeaningsResult result;
  for (const std::string& word : words) {
    ++result.Words;
    const std::string lower = Lower(word);
    std::optional<std::string> m = wordnet.Meaning(lower);
    bool fromGcide = false;
    if (!m && gcide) {
      m = gcide->Meaning(lower);
      fromGcide = m.has_value();
    }
    if (!m || !Printable(*m)) continue;
    // The conditional yields the counter itself, so the increment lands in the result.
    ++(fromGcide ? result.FromGcide : result.FromWordNet);
    result.Lines.push_back(word + "\t" + *m);
  }
  // The words arrive grouped by length, so the lines need sorting. A tab sorts before letters, so
  // CAT stays ahead of CATS.
  std::sort(result.Lines.begin(), result.Lines.end());
  return result;
}

int RunMeaningsCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const char* usage =
      "usage: glimmo-meanings [--gcide-index FILE --gcide-dict FILE] WORDNETDIR FOLDER\n"
      "  writes FOLDER/meanings.txt for the words of FOLDER/3.dic .. 7.dic\n";
  std::string gcideIndex, gcideDict;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    // An option given last, without its value, fails this test and ends in the usage message
    // below.
    if ((args[i] == "--gcide-index" || args[i] == "--gcide-dict") && i + 1 < args.size()) {
      std::string& value = args[i] == "--gcide-index" ? gcideIndex : gcideDict;
      value = args[++i];
    } else if (!args[i].empty() && args[i][0] == '-') {
      err << usage;
      return 2;
    } else positional.push_back(args[i]);
  }
  // The GCIDE index and dictionary are of use only together, so giving just one is a usage error.
  if (positional.size() != 2 || gcideIndex.empty() != gcideDict.empty()) {
    err << usage;
    return 2;
  }
  const fs::path folder = positional[1];
  try {
    std::vector<std::string> words;
    for (int n = 3; n <= 7; ++n) {
      std::istringstream lines(ReadWhole(folder / (std::to_string(n) + ".dic")));
      for (std::string line; std::getline(lines, line);) {
        // The word files have CR LF line ends and are read in binary, so the CR is still there and
        // would spoil the lookup.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) words.push_back(line);
      }
    }
    const TWordNet wordnet = TWordNet::Load(positional[0]);
    std::optional<TGcide> gcide;
    if (!gcideIndex.empty()) gcide = TGcide::Load(gcideIndex, gcideDict);
    const TMeaningsResult result = BuildMeanings(words, wordnet, gcide ? &*gcide : nullptr);

    std::random_device rd;
    // The temporary file lies in the target's own folder so that the rename stays within one file
    // system and the game never finds a half-written file. The random number keeps two runs from
    // sharing a name.
    const fs::path target = folder / "meanings.txt",
                   temp = folder / (".meanings.txt.tmp" + std::to_string(rd() % 1000000));
    {
      std::ofstream f(temp, std::ios::binary | std::ios::trunc);
      if (!f) throw std::runtime_error(temp.string() + ": cannot create: " + std::strerror(errno));
      for (const std::string& line : result.Lines) f << line << "\n";
      // Closing by hand writes out the buffer while an error can still be seen; the destructor
      // would swallow it.
      f.close();
      if (!f) {
        std::error_code ec;
        fs::remove(temp, ec);
        throw std::runtime_error(temp.string() + ": write failed");
      }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
      fs::remove(temp, ec);
      throw std::runtime_error(target.string() + ": cannot put in place: " + ec.message());
    }
    out << target.string() << ": " << result.Lines.size() << " of " << result.Words << " words (" << result.FromWordNet
        << " from WordNet, " << result.FromGcide << " from GCIDE)\n";
    return 0;
  } catch (const std::exception& e) {
    err << "glimmo-meanings: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace glimmo::dict

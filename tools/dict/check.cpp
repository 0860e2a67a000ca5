// Validation of a language folder: everything the game's readers and the
// opponent's sorted search rely on.
#include "glimmo_dict.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace glimmo::dict {

namespace fs = std::filesystem;

namespace {

// Inspects a language folder and gathers every fault instead of stopping at the first.
// ReadRawLines splits a file while keeping how each line ended, CheckSortedList and CheckFrequency
// judge the lines, and all of them append to one fault list. CheckLanguage reads valid.dic first,
// since its pairs are needed to test the words of each length file. Counts and ranking are filled
// in along the way and describe a usable folder only when the fault list is empty.
enum class TLineEnd { CrLf, LfOnly, None };

// Text excludes the line end itself; only a single CR before the LF is taken off.
struct TRawLine {
  std::string Text;
  TLineEnd End;
};

// Reads a file into lines split at LF, remembering how each line ended.
// Returns false (with a fault) when the file is missing or unreadable.
bool ReadRawLines(const fs::path& path, std::vector<TRawLine>& lines, std::vector<TFault>& faults) {
  std::error_code ec;
  // An error while looking, such as a denied parent folder, also makes exists return false and is
  // reported as missing.
  if (!fs::exists(path, ec)) {
    faults.push_back({path.string(), 0, "missing file"});
    return false;
  }
  if (fs::is_directory(path, ec)) {
    faults.push_back({path.string(), 0, "is a folder, not a file"});
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    faults.push_back({path.string(), 0, std::string("cannot open: ") + std::strerror(errno)});
    return false;
  }
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    faults.push_back({path.string(), 0, "read error"});
    return false;
  }
  std::size_t pos = 0;
  // An empty file gives no lines and still counts as read. An LF at the very end does not produce
  // an extra blank line.
  while (pos < data.size()) {
    std::size_t lf = data.find('\n', pos);
    if (lf == std::string::npos) {
      lines.push_back({data.substr(pos), TLineEnd::None});
      break;
    }
    // Testing lf > pos keeps the look-back inside the current line. For "AB" CR LF at position 0,
    // lf is 3 and the text is the first 2 bytes; with two CRs, one stays in the text and is later
    // reported as trailing space.
    if (lf > pos && data[lf - 1] == '\r') lines.push_back({data.substr(pos, lf - 1 - pos), TLineEnd::CrLf});
    else lines.push_back({data.substr(pos, lf - pos), TLineEnd::LfOnly});
    pos = lf + 1;
  }
  return true;
}

void CheckLineEnd(const std::string& file, std::size_t lineNo, const TRawLine& line, std::vector<TFault>& faults) {
  if (line.End == TLineEnd::LfOnly) faults.push_back({file, lineNo, "line ends with LF alone, not CR LF"});
  else if (line.End == TLineEnd::None) faults.push_back({file, lineNo, "last line has no CR LF"});
}

// Makes control characters visible in messages, so a tab appears as \x09. Bytes are read as
// unsigned so that those of UTF-8 letters are not taken for values below 0x20.
std::string Shown(const std::string& text) {
  std::string s;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      s += buf;
    } else {
      s += static_cast<char>(c);
    }
  }
  return "\"" + s + "\"";
}

// Keeps the line number with the text so that later checks across files can still point at the
// source line.
struct TGoodLine {
  std::string Text;
  std::size_t LineNo;
};

// A file of sorted, distinct entries of exactly `length` capitals, one per
// line. Returns the well-formed entries.
std::vector<TGoodLine> CheckSortedList(const fs::path& path, std::size_t length, std::vector<TFault>& faults,
                                       bool& present) {
  std::vector<TGoodLine> good;
  std::vector<TRawLine> lines;
  present = ReadRawLines(path, lines, faults);
  if (!present) return good;
  const std::string file = path.string();
  // Too many lines is one fault, set at the first line over the limit. Checking then goes on
  // through the rest.
  if (lines.size() > kMaxLines)
    faults.push_back(
        {file, kMaxLines + 1,
         "more than " + std::to_string(kMaxLines) + " lines (" + std::to_string(lines.size()) + " in all)"});

  std::string prev;
  // Zero means that no line has been compared yet, as line numbers start at 1.
  std::size_t prevLine = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t lineNo = i + 1;
    CheckLineEnd(file, lineNo, lines[i], faults);
    std::string text = lines[i].Text;
    if (text.empty()) {
      faults.push_back({file, lineNo, "blank line"});
      // Blank lines leave prev alone, so the order is checked across them.
      continue;
    }
    if (text.back() == ' ' || text.back() == '\t' || text.back() == '\r') {
      faults.push_back({file, lineNo, "trailing space"});
      while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
      if (text.empty()) {
        faults.push_back({file, lineNo, "blank line (spaces only)"});
        continue;
      }
    }
    bool capitals = !text.empty();
    for (char c : text) capitals = capitals && c >= 'A' && c <= 'Z';
    bool wellFormed = false;
    if (!capitals) faults.push_back({file, lineNo, Shown(text) + " is not capitals A-Z only"});
    else if (text.size() != length)
      faults.push_back(
          {file, lineNo,
           Shown(text) + " has " + std::to_string(text.size()) + " letters, " + std::to_string(length) + " expected"});
    else wellFormed = true;

    // Malformed entries take part in the order check as well, compared after their trailing space
    // is cut off.
    if (prevLine != 0) {
      if (text == prev) faults.push_back({file, lineNo, Shown(text) + " repeats line " + std::to_string(prevLine)});
      else if (text < prev)
        faults.push_back({file, lineNo,
                          Shown(text) + " is out of order: it sorts before " + Shown(prev) + " of line " +
                              std::to_string(prevLine)});
    }
    // prev moves on even after a fault, so one misplaced entry does not blame all that follow: in
    // AB, AD, AC, AE only AC is reported.
    prev = text;
    prevLine = lineNo;
    // Well-formed entries are returned even when repeated or out of order, so the pair check still
    // covers them.
    if (wellFormed) good.push_back({text, lineNo});
  }
  return good;
}

void CheckFrequency(const fs::path& path, TCheckResult& result) {
  std::vector<TRawLine> lines;
  if (!ReadRawLines(path, lines, result.Faults)) return;
  const std::string file = path.string();
  if (lines.size() < 26)
    result.Faults.push_back({file, lines.size() + 1,
                             "only " + std::to_string(lines.size()) +
                                 " lines, a letter per line for all 26 "
                                 "letters needed"});
  std::array<std::size_t, 26> seenAt{};
  // Only the first 26 lines are examined; anything after them is ignored.
  for (std::size_t i = 0; i < lines.size() && i < 26; ++i) {
    const std::size_t lineNo = i + 1;
    CheckLineEnd(file, lineNo, lines[i], result.Faults);
    const std::string& text = lines[i].Text;
    if (text.size() != 1 || text[0] < 'A' || text[0] > 'Z') {
      result.Faults.push_back({file, lineNo, Shown(text) + " is not one capital letter A-Z"});
      continue;
    }
    // Holds the first line on which the letter stood. A repeat leaves it unchanged, so later
    // repeats name that same line.
    std::size_t& at = seenAt[text[0] - 'A'];
    if (at != 0) result.Faults.push_back({file, lineNo, Shown(text) + " repeats line " + std::to_string(at)});
    else at = lineNo;
    result.Ranking += text;
  }
  std::string missing;
  for (int k = 0; k < 26; ++k)
    if (seenAt[k] == 0) missing += static_cast<char>('A' + k);
  // A shorter file has already been reported for its length, so listing its missing letters would
  // only repeat that.
  if (!missing.empty() && lines.size() >= 26)
    result.Faults.push_back({file, 0, "letters missing from the first 26 lines: " + missing});
}

}  // namespace

std::string FormatFault(const TFault& fault) {
  return fault.File + ":" + std::to_string(fault.Line) + ": " + fault.Problem;
}

TCheckResult CheckLanguage(const fs::path& folder) {
  TCheckResult result;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    result.Faults.push_back({folder.string(), 0, "not a folder"});
    return result;
  }

  bool pairsPresent = false;
  std::vector<TGoodLine> pairs = CheckSortedList(folder / "valid.dic", 2, result.Faults, pairsPresent);
  std::set<std::string> pairSet;
  for (const TGoodLine& p : pairs) pairSet.insert(p.Text);
  // This counts entries, while pairSet holds each pair once; the two agree when valid.dic has no
  // repeats.
  result.Pairs = pairs.size();

  for (int n = kMinLength; n <= kMaxLength; ++n) {
    bool present = false;
    fs::path path = folder / (std::to_string(n) + ".dic");
    std::vector<TGoodLine> words = CheckSortedList(path, n, result.Faults, present);
    result.Counts[n - kMinLength] = words.size();
    // If valid.dic could not be read, every word would seem to lack its pair, so the one fault
    // about that file is left to speak for itself.
    if (!pairsPresent) continue;
    // The opponent skips every path whose first two letters the start list
    // lacks, so such words could never be found by it.
    std::set<std::string> reported;
    // Each lacking pair is reported once per file, at its first word: if HA is absent, HAND is
    // named and a later HAUS is not.
    for (const TGoodLine& w : words) {
      std::string pair = w.Text.substr(0, 2);
      if (!pairSet.count(pair) && reported.insert(pair).second)
        result.Faults.push_back(
            {path.string(), w.LineNo, "\"" + w.Text + "\" begins with \"" + pair + "\", which valid.dic lacks"});
    }
  }

  CheckFrequency(folder / "frequency.dat", result);
  return result;
}

}  // namespace glimmo::dict

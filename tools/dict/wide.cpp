/*
 * Keeps a language's wide lists on disk, one file per word length: it filters, writes, removes,
 * reads and checks them. SubtractWords has to run before WriteWideLists, which stores what it is
 * given and looks only at the line counts. A folder with no wide file is an ordinary state that
 * reads as empty and has no faults, but a single file obliges the others to be there. Lookups in
 * the common lists are binary searches, so those lists must be sorted.
 */
#include "wide.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

namespace glimmo::dict {

namespace fs = std::filesystem;

namespace {

fs::path WideFile(const fs::path& folder, int n) { return folder / (std::to_string(n) + ".more"); }

void WriteLinesTo(const fs::path& path, const std::vector<std::string>& lines) {
  // Binary mode keeps the CR LF written below from being translated again on Windows.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(path.string() + ": cannot create: " + std::strerror(errno));
  for (const std::string& line : lines) out << line << "\r\n";
  // Closing flushes the buffer, so a full disk may only show here; the stream is tested again
  // afterwards.
  out.close();
  if (!out) throw std::runtime_error(path.string() + ": write failed: " + std::strerror(errno));
}

// Blank lines are kept, so that an index plus one is the line's number in the file for
// CheckWideLists.
std::vector<std::string> ReadWordLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot open: " + std::strerror(errno));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // The loop ends with the fail bit set at a normal end of file too; only the bad bit tells a real
  // read error.
  if (in.bad()) throw std::runtime_error(file.string() + ": read error");
  return lines;
}

}  // namespace

std::size_t SubtractWords(TLanguageWords& wide, const TLanguageWords& common) {
  std::size_t removed = 0;
  for (int n = kMinLength; n <= kMaxLength; ++n) {
    auto& list = wide.ByLength[n - kMinLength];
    const auto& keep = common.OfLength(n);
    const std::size_t before = list.size();
    // The words that stay keep their order, so a sorted wide list is still sorted afterwards.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::string& w) { return std::binary_search(keep.begin(), keep.end(), w); }),
               list.end());
    removed += before - list.size();
  }
  return removed;
}

void WriteWideLists(const TLanguageWords& wide, const fs::path& folder) {
  for (int n = kMinLength; n <= kMaxLength; ++n)
    if (wide.OfLength(n).size() > kMaxLines)
      throw std::runtime_error(WideFile(folder, n).string() + ": would have " +
                               std::to_string(wide.OfLength(n).size()) + " lines, more than the " +
                               std::to_string(kMaxLines) + " the game can hold; nothing was written");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw std::runtime_error(folder.string() + ": cannot create folder: " + ec.message());
  std::random_device rd;
  const std::string tag = ".tmp" + std::to_string(rd() % 1000000);
  std::vector<fs::path> temps;
  try {
    for (int n = kMinLength; n <= kMaxLength; ++n) {
      // The name is noted before the file is written, so the cleanup also removes one that failed
      // halfway. Being in the target folder, it can be renamed without crossing file systems.
      temps.push_back(folder / ("." + std::to_string(n) + ".more" + tag));
      WriteLinesTo(temps.back(), wide.OfLength(n));
    }
  } catch (...) {
    for (const fs::path& t : temps) fs::remove(t, ec);
    throw;
  }
  for (int n = kMinLength; n <= kMaxLength; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - kMinLength);
    fs::rename(temps[i], WideFile(folder, n), ec);
    if (ec) {
      // The reason is copied first because the removals below overwrite ec. Files before i already
      // have their final names: a failure at length 5 gives i = 2, and the temporaries from index
      // 2 on are deleted.
      const std::string why = ec.message();
      for (std::size_t k = i; k < temps.size(); ++k) fs::remove(temps[k], ec);
      throw std::runtime_error(WideFile(folder, n).string() + ": cannot put in place: " + why);
    }
  }
}

void RemoveWideLists(const fs::path& folder) {
  for (int n = kMinLength; n <= kMaxLength; ++n) {
    std::error_code ec;
    // Removing a file that does not exist sets no error, so a folder without wide lists passes.
    fs::remove(WideFile(folder, n), ec);
    if (ec) throw std::runtime_error(WideFile(folder, n).string() + ": cannot remove: " + ec.message());
  }
}

// One file is enough, so an incomplete set is not taken for none: ReadWideWords then throws on the
// absent file and CheckWideLists reports it.
bool HasWideLists(const fs::path& folder) {
  for (int n = kMinLength; n <= kMaxLength; ++n) {
    std::error_code ec;
    if (fs::exists(WideFile(folder, n), ec)) return true;
  }
  return false;
}

TLanguageWords ReadWideWords(const fs::path& folder) {
  TLanguageWords words;
  if (!HasWideLists(folder)) return words;
  for (int n = kMinLength; n <= kMaxLength; ++n) {
    auto& list = words.ByLength[n - kMinLength];
    for (std::string& line : ReadWordLines(WideFile(folder, n)))
      if (!line.empty()) list.push_back(std::move(line));
    std::sort(list.begin(), list.end());
  }
  return words;
}

std::vector<TFault> CheckWideLists(const fs::path& folder) {
  std::vector<TFault> faults;
  if (!HasWideLists(folder)) return faults;
  TLanguageWords common;
  try {
    common = ReadLanguageWords(folder);
  } catch (const std::exception& e) {
    faults.push_back({folder.string(), 0, e.what()});
    return faults;
  }
  for (int n = kMinLength; n <= kMaxLength; ++n) {
    const fs::path file = WideFile(folder, n);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
      faults.push_back({file.string(), 0, "missing: a folder with wide lists has all five"});
      continue;
    }
    std::vector<std::string> lines;
    try {
      lines = ReadWordLines(file);
    } catch (const std::exception& e) {
      faults.push_back({file.string(), 0, e.what()});
      continue;
    }
    if (lines.size() > kMaxLines)
      faults.push_back({file.string(), 0, std::to_string(lines.size()) + " lines, more than the game can hold"});
    const auto& keep = common.OfLength(n);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& w = lines[i];
      const bool letters = w.size() == static_cast<std::size_t>(n) &&
                           std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
      // Each line gets at most one fault, the first that applies. A blank line fails the length
      // test here, though ReadWideWords skips it. The >= catches both cases: after DOG, a second
      // DOG is a repeat and CAT is out of order.
      if (!letters)
        faults.push_back({file.string(), i + 1, "\"" + w + "\" is not a word of " + std::to_string(n) + " capitals"});
      else if (i > 0 && lines[i - 1] >= w) faults.push_back({file.string(), i + 1, w + " is out of order or twice"});
      else if (std::binary_search(keep.begin(), keep.end(), w))
        faults.push_back({file.string(), i + 1, w + " is in " + std::to_string(n) + ".dic too"});
    }
  }
  return faults;
}

}  // namespace glimmo::dict

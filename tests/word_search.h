#pragma once
// The opponent's search as an independent way to every word of a board: one whole pass of lengths 3 to
// 7 without skips, every code row of every start cell, each candidate looked up in its list.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "rules/opponent.h"

using TLists = std::array<std::vector<std::string>, 5>;  // the lists of lengths 3 .. 7

// A fixture's lines, ended by CR LF or LF as the game's files are.
inline std::vector<std::string> FixtureLines(const std::filesystem::path& file) {
  const std::string bytes = Slurp(file);
  std::vector<std::string> lines;
  for (size_t pos = 0; pos < bytes.size();) {
    size_t nl = bytes.find('\n', pos);
    size_t end = nl == std::string::npos ? bytes.size() : nl;
    std::string line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    pos = nl == std::string::npos ? bytes.size() : nl + 1;
  }
  return lines;
}

inline TLists ReadLists(const std::filesystem::path& folder) {
  TLists lists;
  for (int n = 3; n <= 7; ++n) lists[size_t(n - 3)] = FixtureLines(folder / (std::to_string(n) + ".dic"));
  return lists;
}

// Each word found with the marks of the first path met.
inline std::map<std::string, TBoard> ExhaustiveSearch(const TBoard& letters, const TLists& lists,
                                                      const std::vector<std::string>& pairs) {
  TCpuSearchCore core(letters, 3, 7, TScanList(pairs, pairs.size()));
  TScanList words;
  std::map<std::string, TBoard> found;
  for (;;) {
    switch (core.Next(true, true)) {
      case TCpuSearchCore::TEvent::LoadWords: {
        const auto& list = lists[size_t(core.Length() - 3)];
        words = TScanList(list, list.size());
        break;
      }
      case TCpuSearchCore::TEvent::Row:
        if (core.Row().Candidate && words.Contains(core.Row().Word)) found.emplace(core.Row().Word, core.Row().Marks);
        break;
      case TCpuSearchCore::TEvent::LengthDone: break;
      case TCpuSearchCore::TEvent::PassDone: return found;
    }
  }
}

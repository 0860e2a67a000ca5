#pragma once
// The opponent's search as an independent way to every word of a board: one whole pass of lengths 3 to
// 7 without skips, every code row of every start cell, each candidate looked up in its list.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/opponent.h"
#include "platform/textfile.h"

using TLists = std::array<std::vector<std::string>, 5>;  // the lists of lengths 3 .. 7

inline TLists ReadLists(const std::filesystem::path& folder) {
  TLists lists;
  for (int n = 3; n <= 7; ++n) lists[size_t(n - 3)] = ReadLines((folder / (std::to_string(n) + ".dic")).string(), kWordListBound);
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
      case TCpuSearchCore::TEvent::LengthDone:
        break;
      case TCpuSearchCore::TEvent::PassDone:
        return found;
    }
  }
}

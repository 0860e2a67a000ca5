// How fast the opponent's search examines code rows when nothing paces it: the core alone (paths, the
// two-letter filter and the word lookup of the candidates), and with the event pump it makes after every
// row on the headless backend. Reads the english lists of the built game folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form.h"
#include "platform/headless_backend.h"
#include "rules/opponent.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const fs::path& p, size_t keep) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error(p.string() + ": cannot be opened (build the english lists first)");
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l.substr(0, keep));
  }
  return out;
}

// A board rich in common letters, as a game deals them.
TBoard Board() {
  const char* rows[5] = {"STARE", "LINOT", "DECAR", "MOSEL", "PRATE"};
  TBoard b;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) b.At(c, r) = rows[r][c];
  return b;
}

// Rows of lengths 3 to 6 (the strongest opponent's first 117 seconds), counted per second.
template <class AfterRow>
void Search(benchmark::State& state, AfterRow afterRow) {
  fs::path lang = fs::path(GLIMMO_GAME_DIR) / "data/english";
  std::vector<std::string> pairs = Lines(lang / "valid.dic", 2);
  std::vector<std::vector<std::string>> lists(8);
  for (int n = 3; n <= 6; ++n) lists[size_t(n)] = Lines(lang / (std::to_string(n) + ".dic"), 7);
  TBoard board = Board();
  int64_t rows = 0, words = 0;
  for (auto _ : state) {
    TCpuSearchCore core(board, 3, 6, TScanList(pairs, pairs.size()));
    TScanList scan;
    for (;;) {
      auto e = core.Next(true, true);
      if (e == TCpuSearchCore::TEvent::PassDone) break;
      if (e == TCpuSearchCore::TEvent::LoadWords)
        scan = TScanList(lists[size_t(core.Length())], lists[size_t(core.Length())].size());
      if (e != TCpuSearchCore::TEvent::Row) continue;
      ++rows;
      afterRow();
      if (core.Row().Candidate && scan.Contains(core.Row().Word)) ++words;
    }
  }
  benchmark::DoNotOptimize(words);
  state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

void BM_SearchCore(benchmark::State& state) {
  Search(state, [] {});
}
BENCHMARK(BM_SearchCore)->Unit(benchmark::kMillisecond);

void BM_SearchWithEventPump(benchmark::State& state) {
  THeadlessBackend backend;
  THeadlessAudio audio(backend);
  TApplication app(backend, audio);
  Search(state, [&] { app.PumpEvents(); });
}
BENCHMARK(BM_SearchWithEventPump)->Unit(benchmark::kMillisecond);

}  // namespace

// The cost of finding every word of a board, on the language with the most words: the solver per board,
// the making of its table (once a run), and the opponent's exhaustive search over the same boards, which
// must find the same words (the run stops with an error if it does not).
//
// GLIMMO_BENCH_DATA names a language folder (holding 3.dic to 7.dic) or a data folder of language
// folders, of which the one with the most words is taken; without it, the built game folder's data.
// The boards are random, their letters drawn as often as they occur in the language's words.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/textfile.h"
#include "rules/opponent.h"
#include "rules/solver.h"

namespace fs = std::filesystem;

namespace {

using TLists = std::array<std::vector<std::string>, 5>;

struct TLanguage {
  fs::path folder;
  TLists lists;
  std::vector<std::string> pairs;
  size_t words = 0;
};

TLanguage Read(const fs::path& folder) {
  TLanguage l;
  l.folder = folder;
  for (int n = 3; n <= 7; ++n) {
    fs::path list = folder / (std::to_string(n) + ".dic");
    if (!fs::is_regular_file(list)) return {};
    l.lists[size_t(n - 3)] = ReadLines(list.string(), kWordListBound);
    l.words += l.lists[size_t(n - 3)].size();
  }
  fs::path valid = folder / "valid.dic";
  if (fs::is_regular_file(valid)) l.pairs = ReadLines(valid.string(), kWordListBound);
  return l;
}

TLanguage Largest() {
  const char* env = std::getenv("GLIMMO_BENCH_DATA");
  fs::path root = env && *env ? fs::path(env) : fs::path(GLIMMO_GAME_DIR) / "data";
  if (!fs::is_directory(root)) throw std::runtime_error(root.string() + ": no such folder");
  TLanguage best = Read(root);
  if (best.words == 0)
    for (const auto& entry : fs::directory_iterator(root))
      if (entry.is_directory()) {
        TLanguage l = Read(entry.path());
        if (l.words > best.words) best = std::move(l);
      }
  if (best.words == 0)
    throw std::runtime_error(root.string() +
                             ": holds no language with 3.dic to 7.dic; build one with scripts/languages.sh and "
                             "point GLIMMO_BENCH_DATA at it");
  return best;
}

struct TBench {
  TLanguage language = Largest();
  std::unique_ptr<TWordSolver> solver = std::make_unique<TWordSolver>(language.lists);
  std::vector<TBoard> boards;

  TBench() {
    // Letters as often as the words hold them.
    std::vector<double> weight(26);
    for (auto& list : language.lists)
      for (auto& w : list)
        for (char c : w)
          if (c >= 'A' && c <= 'Z') weight[size_t(c - 'A')] += 1;
    std::discrete_distribution<int> letter(weight.begin(), weight.end());
    std::mt19937 rng(2026);
    boards.resize(64);
    for (TBoard& b : boards)
      for (auto& column : b.Cell)
        for (auto& cell : column) cell = char('A' + letter(rng));
    std::fprintf(stderr, "language %s: %zu lines in 3.dic .. 7.dic, %zu words in the solver's table\n",
                 language.folder.c_str(), language.words, solver->Size());
  }
};

TBench* Bench(benchmark::State& state) {
  static std::string error;
  static std::unique_ptr<TBench> bench = [] {
    try {
      return std::make_unique<TBench>();
    } catch (const std::exception& e) {
      error = e.what();
      return std::unique_ptr<TBench>();
    }
  }();
  if (!bench) state.SkipWithError(error.c_str());
  return bench.get();
}

void BM_SolveBoard(benchmark::State& state) {
  TBench* b = Bench(state);
  if (!b) return;
  size_t k = 0, words = 0, solved = 0;
  for (auto _ : state) {
    auto found = b->solver->Solve(b->boards[k++ % b->boards.size()]);
    words += found.size();
    ++solved;
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["words/board"] = double(words) / double(std::max<size_t>(1, solved));
  state.SetLabel(b->language.folder.filename().string());
}
BENCHMARK(BM_SolveBoard)->Unit(benchmark::kMicrosecond);

void BM_MakeSolverTable(benchmark::State& state) {
  TBench* b = Bench(state);
  if (!b) return;
  for (auto _ : state) {
    TWordSolver solver(b->language.lists);
    benchmark::DoNotOptimize(solver.Size());
  }
}
BENCHMARK(BM_MakeSolverTable)->Unit(benchmark::kMillisecond);

// The opponent's search over every code row of lengths 3 to 7, without skips; its words must be the
// solver's.
void BM_ExhaustiveSearchAgreesWithSolver(benchmark::State& state) {
  TBench* b = Bench(state);
  if (!b) return;
  const std::vector<std::string>& pairs = b->language.pairs;
  size_t k = 0, checked = 0;
  for (auto _ : state) {
    const TBoard& board = b->boards[k++ % b->boards.size()];
    TCpuSearchCore core(board, 3, 7, TScanList(pairs, pairs.size()));
    TScanList words;
    std::set<std::string> found;
    for (bool done = false; !done;) {
      switch (core.Next(true, true)) {
        case TCpuSearchCore::TEvent::LoadWords: {
          const auto& list = b->language.lists[size_t(core.Length() - 3)];
          words = TScanList(list, list.size());
          break;
        }
        case TCpuSearchCore::TEvent::Row:
          if (core.Row().Candidate && words.Contains(core.Row().Word)) found.insert(core.Row().Word);
          break;
        case TCpuSearchCore::TEvent::LengthDone: break;
        case TCpuSearchCore::TEvent::PassDone: done = true; break;
      }
    }
    state.PauseTiming();
    std::set<std::string> solved;
    std::string error;
    for (auto& w : b->solver->Solve(board)) {
      if (!PathSpells(board, w.Path, w.Word)) error = "a path that does not spell " + w.Word;
      solved.insert(w.Word);
    }
    if (error.empty() && solved != found) {
      error = "the solver and the search disagree:";
      for (auto& w : found)
        if (!solved.count(w)) error += " -" + w;
      for (auto& w : solved)
        if (!found.count(w)) error += " +" + w;
    }
    state.ResumeTiming();
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    checked += found.size();
  }
  state.counters["words/board"] = double(checked) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_ExhaustiveSearchAgreesWithSolver)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

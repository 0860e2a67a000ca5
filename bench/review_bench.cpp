// The review after a game on the richest of 200 english boards: opening it (every word of the board, who
// found it, the first view in its order with its tallies and lines) and changing its view or sort; and
// the meanings file: reading it whole, looking a word up.
//
// GLIMMO_BENCH_DATA names the english folder (3.dic to 7.dic, frequency.dat, meanings.txt); without it,
// the built game folder's data/english. Boards are dealt as the game deals them: 25 dice of six faces
// drawn by the fixed face weights over the language's letter ranking, seeds 1 to 200.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/textfile.h"
#include "rules/dice.h"
#include "rules/meanings.h"
#include "rules/review.h"
#include "rules/solver.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder() {
  const char* env = std::getenv("GLIMMO_BENCH_DATA");
  return env && *env ? fs::path(env) : fs::path(GLIMMO_GAME_DIR) / "data/english";
}

TBoard Deal(const std::string& ranking, uint32_t seed) {
  std::mt19937 rng(seed);
  auto random = [&](int n) { return int(rng() % uint32_t(n)); };
  std::string dice[25];
  for (auto& die : dice)
    for (int face = 0; face < 6; ++face) die += ranking[size_t(FaceRank(random(kFaceOutcomes)) - 1)];
  bool taken[25] = {};
  TBoard board;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      int n;
      do n = random(25);
      while (taken[n]);
      taken[n] = true;
      board.At(c, r) = dice[n][size_t(random(6))];
    }
  return board;
}

struct TBench {
  std::unique_ptr<TWordSolver> solver;
  TBoard board;
  std::vector<TBoardWord> words;
  std::vector<std::string> player, opponent;
  std::string meaningsText;
  TWordTable meanings;

  TBench() {
    const fs::path folder = Folder();
    std::array<std::vector<std::string>, 5> lists;
    for (int n = 3; n <= 7; ++n)
      lists[size_t(n - 3)] = ReadLines((folder / (std::to_string(n) + ".dic")).string(), kWordListBound);
    solver = std::make_unique<TWordSolver>(lists);
    std::string ranking;
    for (const std::string& l : ReadLines((folder / "frequency.dat").string(), kRecordFileBound))
      ranking += l.substr(0, 1);
    if (ranking.size() < 26) throw std::runtime_error((folder / "frequency.dat").string() + ": fewer than 26 letters");
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      TBoard b = Deal(ranking, seed);
      auto found = solver->Solve(b);
      if (found.size() > words.size()) {
        board = b;
        words = std::move(found);
      }
    }
    // A player who found every fourth word, an opponent every third of the rest.
    for (size_t i = 0; i < words.size(); ++i) (i % 4 == 0 ? player : opponent).push_back(words[i].Word);
    opponent.resize(opponent.size() / 3);
    std::ifstream in(folder / "meanings.txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    meaningsText = s.str();
    meanings = TWordTable::Parse(meaningsText, (folder / "meanings.txt").string());
    std::fprintf(stderr, "richest board of 200: %zu words; meanings.txt: %zu words\n", words.size(), meanings.Size());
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

// What the window's list is filled with: a line per word of the view, in its order.
size_t Lines(const TReview& review, TReviewView view, TReviewSort sort) {
  size_t chars = ReviewViewLine(review, view).size();
  for (int i : ReviewOrder(review, view, sort)) chars += ReviewLine(review.Items[size_t(i)]).size();
  return chars;
}

void BM_OpenReview(benchmark::State& state) {
  TBench* b = Bench(state);
  if (!b) return;
  for (auto _ : state) {
    TReview review = MakeReview(b->solver->Solve(b->board), b->player, b->opponent);
    size_t chars = Lines(review, TReviewView::All, TReviewSort::Score) + ReviewLengthLine(review).size();
    TReviewScroll scroll(int(review.Items.size()), 23, 3);
    benchmark::DoNotOptimize(chars + size_t(scroll.MaxTop()));
  }
  state.counters["words"] = double(b->words.size());
}
BENCHMARK(BM_OpenReview)->Unit(benchmark::kMillisecond);

void BM_ChangeViewOrSort(benchmark::State& state) {
  TBench* b = Bench(state);
  if (!b) return;
  const TReview review = MakeReview(b->words, b->player, b->opponent);
  int k = 0;
  for (auto _ : state) {
    // Each change in turn: the twelve pairs of view and sort.
    const TReviewView view = TReviewView(k % kReviewViews);
    const TReviewSort sort = TReviewSort((k / kReviewViews) % kReviewSorts);
    ++k;
    benchmark::DoNotOptimize(Lines(review, view, sort));
  }
}
BENCHMARK(BM_ChangeViewOrSort)->Unit(benchmark::kMicrosecond);

void BM_ReadMeanings(benchmark::State& state) {
  TBench* b = Bench(state);
  if (!b) return;
  for (auto _ : state) benchmark::DoNotOptimize(TWordTable::Parse(b->meaningsText, "meanings.txt").Size());
}
BENCHMARK(BM_ReadMeanings)->Unit(benchmark::kMillisecond);

void BM_LookUpMeaning(benchmark::State& state) {
  TBench* b = Bench(state);
  if (!b) return;
  size_t k = 0, hits = 0;
  for (auto _ : state) {
    const auto m = b->meanings.Find(b->words[k++ % b->words.size()].Word);
    hits += m.has_value();
    benchmark::DoNotOptimize(m);
  }
  state.counters["found"] = double(hits) / double(std::max<size_t>(1, k));
}
BENCHMARK(BM_LookUpMeaning)->Unit(benchmark::kMicrosecond);

}  // namespace

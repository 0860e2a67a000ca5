// The cost of the word-list operations on a real language: the lookup of a built word, which reads its
// list from the top on every submission, and the word count made at start-up.
//
// GLIMMO_BENCH_DATA names a language folder (holding 3.dic to 7.dic) or a data folder of language
// folders, of which the one with the longest word list is taken; without it, the built game folder's
// data. The lookups search the longest list of the language for its last word (the worst case for a
// word that is found) and for a word it does not hold.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/form.h"
#include "platform/headless_backend.h"
#include "platform/textfile.h"

namespace fs = std::filesystem;

namespace {

struct TLanguage {
  fs::path folder;
  int length = 0;  // n of the longest n.dic
  size_t lines = 0;
  std::string lastWord;
  std::string missingWord;
};

// The longest word list of one language folder; length 0 when it has none.
TLanguage Measure(const fs::path& folder) {
  TLanguage best;
  best.folder = folder;
  for (int n = 3; n <= 7; ++n) {
    fs::path list = folder / (std::to_string(n) + ".dic");
    if (!fs::is_regular_file(list)) continue;
    // Read as the game reads it, so that the lines measured are the lines the lookup sees.
    TTextReader in(list.string(), kWordListBound);
    std::set<std::string, std::less<>> words;
    size_t lines = 0;
    std::string_view last;
    while (!in.Eof()) {
      last = in.ReadLineView();
      words.emplace(last);
      ++lines;
    }
    if (lines <= best.lines) continue;
    best.length = n;
    best.lines = lines;
    best.lastWord = std::string(last);
    // A word of the right length that the list does not hold.
    best.missingWord = std::string(size_t(n), 'Z');
    for (char c = 'Z'; words.count(best.missingWord) && c >= 'A'; --c) best.missingWord[0] = c;
  }
  return best;
}

TLanguage FindLanguage() {
  const char* env = std::getenv("GLIMMO_BENCH_DATA");
  fs::path root = env && *env ? fs::path(env) : fs::path(GLIMMO_GAME_DIR) / "data";
  if (!fs::is_directory(root)) throw std::runtime_error(root.string() + ": no such folder");
  TLanguage best = Measure(root);
  if (best.length == 0)
    for (const auto& entry : fs::directory_iterator(root))
      if (entry.is_directory()) {
        TLanguage l = Measure(entry.path());
        if (l.lines > best.lines) best = l;
      }
  if (best.length == 0)
    throw std::runtime_error(root.string() +
                             ": holds no word lists; build a language with scripts/languages.sh and point "
                             "GLIMMO_BENCH_DATA at it");
  if (best.lastWord.empty())
    throw std::runtime_error((best.folder / (std::to_string(best.length) + ".dic")).string() +
                             ": its last line is empty");
  return best;
}

// A window on the headless backend, in a working folder whose data/<language> is the language measured.
struct TBench {
  TLanguage language = FindLanguage();
  std::string name = language.folder.filename().string();
  fs::path work = fs::temp_directory_path() / ("glimmo_bench_" + std::to_string(::getpid()));
  THeadlessBackend backend;
  THeadlessAudio audio{backend};
  std::unique_ptr<TApplication> app;
  std::unique_ptr<TForm1> form;

  TBench() {
    fs::remove_all(work);
    fs::create_directories(work / "data");
    fs::create_directory_symlink(fs::absolute(language.folder), work / "data" / name);
    fs::current_path(work);
    app = std::make_unique<TApplication>(backend, audio);
    form = std::make_unique<TForm1>(*app);
    app->MainWindow = form.get();
    form->Language = name;
    form->SoundOff = true;
    std::fprintf(stderr, "language %s (%s): longest list %d.dic, %zu lines, last word %s, missing word %s\n",
                 name.c_str(), fs::absolute(language.folder).c_str(), language.length, language.lines,
                 language.lastWord.c_str(), language.missingWord.c_str());
  }
  ~TBench() {
    app->MainWindow = nullptr;
    std::error_code ec;
    fs::remove_all(work, ec);
  }
};

// The set-up, made once; null (with the reason in the state) when it failed.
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

void LookUp(benchmark::State& state, bool last) {
  TBench* bench = Bench(state);
  if (!bench) return;
  TBench& b = *bench;
  TForm1& f = *b.form;
  f.CurrentWord = last ? b.language.lastWord : b.language.missingWord;
  f.WordLength = b.language.length;
  for (auto _ : state) {
    f.WordFound = false;
    f.LookUpWord();
    benchmark::DoNotOptimize(f.WordFound);
  }
  if (f.WordFound != last) state.SkipWithError("the lookup gave the wrong answer");
  state.SetLabel(b.name + " " + std::to_string(b.language.length) + ".dic, " + std::to_string(b.language.lines) +
                 " lines");
}

void BM_LookUpLastWordOfTheLongestList(benchmark::State& state) { LookUp(state, true); }
void BM_LookUpMissingWord(benchmark::State& state) { LookUp(state, false); }

void BM_CountWords(benchmark::State& state) {
  TBench* bench = Bench(state);
  if (!bench) return;
  TBench& b = *bench;
  int count = 0;
  for (auto _ : state) benchmark::DoNotOptimize(count = b.form->CountWords());
  state.SetLabel(b.name + ", " + std::to_string(count) + " words");
}

BENCHMARK(BM_LookUpLastWordOfTheLongestList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookUpMissingWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountWords)->Unit(benchmark::kMillisecond);

}  // namespace

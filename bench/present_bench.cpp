// What the idle window costs on its way to the display, five times a second while the board glitters:
// composing the board's rectangle from the window and scaling it out to a 32-bit surface, at the
// picture's own size (with and without the X server's red-blue swap) and at twice its size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/controls.h"
#include "platform/viewport.h"
#include "screen/layout.h"

namespace {

TPicture Pattern(int w, int h) {
  TPicture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, RGB(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
  return p;
}

const TRect kBoard = kBoardArea;

void ScaleOutBoard(benchmark::State& state) {
  const int scale = int(state.range(0));
  const bool swap = state.range(1) != 0;
  const int w = 1024 * scale, h = 768 * scale;
  const TPicture part = Pattern(kBoard.Width(), kBoard.Height());
  const TViewport v = TViewport::Fit(w, h, 1024, 768);
  std::vector<uint32_t> target(size_t(w) * size_t(h));
  for (auto _ : state) {
    TRect out = ScaleOut(part, kBoard.Left, kBoard.Top, kBoard, target.data(), w * 4, w, h, v, swap);
    benchmark::DoNotOptimize(out);
    benchmark::DoNotOptimize(target.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kBoard.Width()) * kBoard.Height());
}
BENCHMARK(ScaleOutBoard)->Args({1, 1})->Args({1, 0})->Args({2, 1});

void ComposeBoard(benchmark::State& state) {
  TWindow window;
  window.SetBackground(Pattern(1024, 768));
  TPicture part;
  for (auto _ : state) {
    TRect held = window.ComposeInto(part, kBoard);
    benchmark::DoNotOptimize(held);
    benchmark::DoNotOptimize(part.Data());
  }
}
BENCHMARK(ComposeBoard);

}  // namespace

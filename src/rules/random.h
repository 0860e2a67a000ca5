#pragma once
// A small random stream whose numbers depend on its seed alone, the same on every machine and system
// (the standard library's distributions differ between implementations). A game's board and its
// opponent's draws come from streams like this one.
#include <cstdint>

class TRandomStream {
 public:
  explicit TRandomStream(uint64_t seed = 0) : state_(seed) {}
  uint64_t Next();
  // Uniform in 0 .. n - 1, without the bias of a plain remainder; 0 when n < 1.
  int Below(int n);

 private:
  uint64_t state_;
};

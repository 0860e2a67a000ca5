// SplitMix64: one addition and three mixing steps per number, and every seed is a good one.
#include "rules/random.h"

uint64_t TRandomStream::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int TRandomStream::Below(int n) {
  if (n < 1) return 0;
  const uint64_t range = uint64_t(n);
  // The largest multiple of n that fits: draws above it would favour the small numbers.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  uint64_t x;
  do x = Next();
  while (x >= limit);
  return int(x % range);
}

// glimmo-audiopeak: how loud a recording of the game's sound output gets. Reads raw signed 16-bit
// little-endian samples (what SDL's disk audio driver writes: SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE)
// and prints the count of samples, the peak, and how many samples sit at full scale (clipped).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: glimmo-audiopeak FILE.raw\n");
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in) {
    std::perror(argv[1]);
    return 1;
  }
  unsigned char buffer[65536];
  uint64_t samples = 0, fullScale = 0;
  int peak = 0;
  size_t n, carry = 0;
  while ((n = std::fread(buffer + carry, 1, sizeof buffer - carry, in)) > 0) {
    n += carry;
    size_t i = 0;
    for (; i + 1 < n; i += 2) {
      const int s = int16_t(uint16_t(buffer[i]) | uint16_t(buffer[i + 1]) << 8);
      const int level = std::abs(s);
      if (level > peak) peak = level;
      fullScale += s >= 32767 || s <= -32767;
      ++samples;
    }
    carry = n - i;
    if (carry) buffer[0] = buffer[i];
  }
  const bool failed = std::ferror(in);
  std::fclose(in);
  if (failed) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
    return 1;
  }
  std::printf("%s: %llu samples, peak %d of 32767 (%.1f%%), %llu at full scale\n", argv[1], (unsigned long long)samples,
              peak, peak * 100.0 / 32767, (unsigned long long)fullScale);
  return 0;
}

// glimmo-latency-probe: how long after an input its answer reaches the screen of an Xvfb server started
// with -fbdir (the screen is then a file in XWD form, mapped into memory as the server draws). It notes
// a rectangle of the screen, starts the command that sends the input (xdotool), and watches the
// rectangle until any pixel of it changes. Prints the microseconds from starting the command to the
// change, and from starting it to its end (what the command itself took, an upper bound of its share).
//
//   glimmo-latency-probe SCREEN_FILE X Y WIDTH HEIGHT TIMEOUT_MS COMMAND [ARGUMENT...]
//
// The COMMAND @click sends one left click itself, through the X server's test extension as xdotool does
// (the libraries are loaded as the program runs, so building needs none of their headers), timed from
// just before it is sent: the figure then holds no program start. Prints "timeout" instead of the first
// figure when nothing changed in time. Exit status 2 on bad use.
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A left click at the pointer, sent and flushed to the server.
struct TClicker {
  void* display = nullptr;
  int (*fakeButton)(void*, unsigned, int, unsigned long) = nullptr;
  int (*flush)(void*) = nullptr;
  bool Open() {
    void* x11 = ::dlopen("libX11.so.6", RTLD_NOW);
    void* xtst = ::dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11 || !xtst) return false;
    auto open = reinterpret_cast<void* (*)(const char*)>(::dlsym(x11, "XOpenDisplay"));
    flush = reinterpret_cast<int (*)(void*)>(::dlsym(x11, "XFlush"));
    fakeButton = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(::dlsym(xtst, "XTestFakeButtonEvent"));
    display = open && flush && fakeButton ? open(nullptr) : nullptr;
    return display != nullptr;
  }
  void Click() {
    fakeButton(display, 1, 1, 0);
    fakeButton(display, 1, 0, 0);
    flush(display);
  }
};

uint32_t Be32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

int Fail(const char* what) {
  std::fprintf(stderr, "glimmo-latency-probe: %s\n", what);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 8) return Fail("usage: SCREEN_FILE X Y WIDTH HEIGHT TIMEOUT_MS COMMAND [ARGUMENT...]");
  const int x = std::atoi(argv[2]), y = std::atoi(argv[3]), w = std::atoi(argv[4]), h = std::atoi(argv[5]);
  const long timeoutMs = std::atol(argv[6]);
  const int fd = ::open(argv[1], O_RDONLY);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return Fail("the screen file cannot be opened");
  void* map = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) return Fail("the screen file cannot be mapped");
  const auto* file = static_cast<const unsigned char*>(map);
  // The XWD header: big-endian 32-bit fields, then the colour map (12 bytes an entry), then the pixels.
  auto field = [&](int i) { return Be32(file + 4 * i); };
  const uint32_t headerSize = field(0), width = field(4), height = field(5), bitsPerPixel = field(11),
                 bytesPerLine = field(12), colours = field(19);
  if (bitsPerPixel % 8 || x < 0 || y < 0 || w <= 0 || h <= 0 || uint32_t(x + w) > width || uint32_t(y + h) > height)
    return Fail("the rectangle is not on the screen");
  const unsigned char* pixels = file + headerSize + 12 * colours;
  const size_t pixelBytes = bitsPerPixel / 8, rowBytes = size_t(w) * pixelBytes;
  if (pixels + size_t(y + h - 1) * bytesPerLine + size_t(x + w) * pixelBytes > file + st.st_size)
    return Fail("the screen file is shorter than its header says");
  auto grab = [&](std::vector<unsigned char>& out) {
    out.resize(rowBytes * size_t(h));
    for (int r = 0; r < h; ++r)
      std::memcpy(out.data() + rowBytes * size_t(r), pixels + size_t(y + r) * bytesPerLine + size_t(x) * pixelBytes,
                  rowBytes);
  };
  std::vector<unsigned char> before, now;
  grab(before);

  const bool self = std::strcmp(argv[7], "@click") == 0;
  TClicker clicker;
  if (self && !clicker.Open()) return Fail("no X display with the test extension (libX11, libXtst)");
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  if (self) clicker.Click();
  else if (::posix_spawnp(&child, argv[7], nullptr, nullptr, argv + 7, environ) != 0)
    return Fail("the command cannot start");
  long changedUs = -1, endedUs = self ? 0 : -1;
  int status = 0;
  for (;;) {
    const long us = long(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    if (endedUs < 0 && ::waitpid(child, &status, WNOHANG) == child) endedUs = us;
    grab(now);
    if (now != before) {
      changedUs = us;
      break;
    }
    if (us > timeoutMs * 1000) break;
  }
  if (!self && endedUs < 0) {
    ::waitpid(child, &status, 0);
    endedUs = long(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
  }
  if (changedUs < 0) std::printf("timeout %ld\n", endedUs);
  else std::printf("%ld %ld\n", changedUs, endedUs);
  return 0;
}

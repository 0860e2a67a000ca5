// glimmo-soundgen OUTDIR: writes OUTDIR/wavs/*.wav and OUTDIR/music/qor.tune*.
#include "soundgen.h"

#include <exception>
#include <iostream>

// Exit status 2 marks a wrong argument count, 1 a failed generation, whose message goes to
// standard error, and 0 success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: glimmo-soundgen OUTDIR\n";
    return 2;
  }
  try {
    glimmo::soundgen::GenerateAll(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "glimmo-soundgen: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

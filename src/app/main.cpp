// The game as the player starts it.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/program.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_backend.h"

int main() {
  // Every path the game opens is relative to its folder; started from elsewhere, go there.
  std::error_code ec;
  if (!std::filesystem::is_directory("data", ec)) {
    auto self = std::filesystem::canonical("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_directory(self.parent_path() / "data", ec))
      std::filesystem::current_path(self.parent_path(), ec);
  }
  try {
    TSdlBackend backend;
    TSdlAudio audio;
    TApplication app(backend, audio);
    return RunProgram(app);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "glimmo: %s\n", e.what());
    return 1;
  }
}

#pragma once
// What every reader harness needs: a game folder of its own (the small english fixture and the shipped
// records), a window on the headless backend, and the rule every reader must keep: a file is accepted,
// or refused with an error that names it; anything else is a fault.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/form.h"
#include "platform/headless_backend.h"

namespace fuzz {

namespace fs = std::filesystem;

struct TRig {
  TRig() {
    Dir = fs::temp_directory_path() / ("glimmo_fuzz_" + std::to_string(::getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir / "data");
    fs::copy(fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/game/english", Dir / "data/english",
             fs::copy_options::recursive);
    for (const char* f : {"hiscores.dat", "bestword.dat"})
      fs::copy_file(fs::path(GLIMMO_SOURCE_DIR) / "data" / f, Dir / "data" / f);
    Put("data/history.dat", "0\r\n");
    fs::current_path(Dir);
    App.FixedSeed = 1;
    App.SeedFromClock();
    Form = std::make_unique<TForm1>(App);
    App.MainWindow = Form.get();
  }
  static void Put(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  fs::path Dir;
  THeadlessBackend Backend;
  THeadlessAudio Audio{Backend};
  TApplication App{Backend, Audio};
  std::unique_ptr<TForm1> Form;
};

inline TRig& Rig() {
  static TRig* rig = new TRig;  // lives to the end of the process, as the fuzzer expects
  return *rig;
}

// Writes the input as `file` (relative to the game folder), runs the reader and keeps the rule.
template <class Reader>
void Feed(const uint8_t* data, size_t size, const std::string& file, Reader read) {
  TRig& rig = Rig();
  TRig::Put(file, std::string(reinterpret_cast<const char*>(data), size));
  try {
    read(*rig.Form);
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).find(file) == std::string::npos) {
      std::fprintf(stderr, "refused without naming %s: %s\n", file.c_str(), e.what());
      std::abort();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: an error of the wrong kind: %s\n", file.c_str(), e.what());
    std::abort();
  }
}

}  // namespace fuzz

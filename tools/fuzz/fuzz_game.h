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
#include <vector>

#include "app/form.h"
#include "platform/headless_backend.h"

namespace fuzz {

namespace fs = std::filesystem;

struct TRig {
  TRig() {
    Dir = fs::temp_directory_path() / ("glimmo_fuzz_" + std::to_string(::getpid()));
    fs::remove_all(Dir);
    // The folder goes with the process when the run ends (its time or run count over, or a signal libFuzzer
    // ends it on); a crash leaves it for a look at what was being read.
    static const fs::path made = Dir;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(made, ec);
    });
    fs::create_directories(Dir / "data");
    fs::create_directories(Dir / "wavs");
    fs::create_directories(Dir / "music");
    fs::copy(fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/game/english", Dir / "data/english",
             fs::copy_options::recursive);
    for (const char* f : {"hiscores.dat", "bestword.dat"})
      fs::copy_file(fs::path(GLIMMO_SOURCE_DIR) / "data" / f, Dir / "data" / f);
    Put(Dir / "data/history.dat", "0\r\n");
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

// The harness works in a game folder of its own (the game opens everything relative to its folder), so
// the corpus folders, the dictionary and the artifacts given relative to where the fuzzer was started are
// made absolute before libFuzzer reads them, and artifacts land where the fuzzer was started.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> kept;
  static std::vector<char*> args;
  namespace fs = std::filesystem;
  const fs::path here = fs::current_path();
  auto absolute = [&](const std::string& p) { return p.empty() || p[0] == '/' ? p : (here / p).string(); };
  bool artifacts = false;
  kept.reserve(size_t(*argc) + 1);
  for (int i = 0; i < *argc; ++i) {
    std::string a = (*argv)[i];
    if (i > 0 && !a.empty() && a[0] != '-') {
      a = absolute(a);
    } else {
      for (const char* flag : {"-dict=", "-artifact_prefix=", "-exact_artifact_path=", "-merge_control_file=",
                               "-features_dir=", "-load_coverage_summary=", "-save_coverage_summary="})
        if (a.rfind(flag, 0) == 0) a = flag + absolute(a.substr(std::string(flag).size()));
      artifacts = artifacts || a.rfind("-artifact_prefix=", 0) == 0 || a.rfind("-exact_artifact_path=", 0) == 0;
    }
    kept.push_back(a);
  }
  if (!artifacts) kept.insert(kept.begin() + 1, "-artifact_prefix=" + here.string() + "/");
  for (auto& a : kept) args.push_back(a.data());
  args.push_back(nullptr);
  *argc = int(kept.size());
  *argv = args.data();
  return 0;
}

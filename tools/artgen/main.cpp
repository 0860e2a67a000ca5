// glimmo-artgen OUTDIR: draws every sprite sheet of the game into OUTDIR as PNG.
// The output depends on nothing but this program and the system fonts, so
// running it again reproduces the committed pictures exactly.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "sheets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: glimmo-artgen OUTDIR\n");
    return 2;
  }
  std::filesystem::path out = argv[1];
  try {
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (!std::filesystem::is_directory(out)) {
      std::fprintf(stderr, "glimmo-artgen: %s: cannot create output folder\n", out.c_str());
      return 1;
    }
    int count = 0;
    for (auto maker : {art::TextSheets, art::TileSheets, art::ButtonSheets, art::PortraitSheets, art::BackgroundSheets,
                       art::IconSheets}) {
      for (const art::TSheet& s : maker()) {
        std::filesystem::path file = out / s.File;
        std::filesystem::create_directories(file.parent_path());
        if (s.Alpha) art::SavePngAlpha(s.Image, file.string());
        else art::SavePng(s.Image, file.string());
        ++count;
      }
    }
    std::printf("glimmo-artgen: wrote %d pictures to %s\n", count, out.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "glimmo-artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}

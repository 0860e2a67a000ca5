/*
 * Writes the game's sound files below an output folder: each named effect as a WAV under wavs, and
 * each tune as a MOD file under music. GenerateAll makes both folders before it writes, and the
 * first failure throws, leaving the files already written in place. File name and tune data come
 * from the same checked index, so they stay paired.
 */
#include "composer.h"
#include "modfile.h"
#include "soundgen.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace glimmo::soundgen {

namespace {

void CheckIndex(int index) {
  if (index < 0 || index >= kTuneCount)
    throw std::out_of_range("tune index " + std::to_string(index) + " is outside 0.." + std::to_string(kTuneCount - 1));
}

void MakeFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir))
    throw std::runtime_error(dir.string() + ": cannot create folder" + (ec ? ": " + ec.message() : std::string()));
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(path.string() + ": cannot open for writing: " + std::strerror(errno));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a full disk may show only now; testing the stream
  // before this would miss it.
  out.close();
  if (!out) throw std::runtime_error(path.string() + ": write failed");
}

}  // namespace

std::string TuneFileName(int index) {
  CheckIndex(index);
  // Tune 0 carries no number; 7 gives qor.tune07 and 12 gives qor.tune12.
  if (index == 0) return "qor.tune";
  return "qor.tune" + std::string(index < 10 ? "0" : "") + std::to_string(index);
}

std::vector<std::uint8_t> TuneModule(int index) {
  CheckIndex(index);
  return EncodeMod(ComposeTune(index));
}

void GenerateAll(const std::filesystem::path& outDir) {
  const std::filesystem::path wavs = outDir / "wavs";
  const std::filesystem::path music = outDir / "music";
  MakeFolder(wavs);
  MakeFolder(music);
  for (const std::string& name : EffectNames()) WriteFile(wavs / (name + ".wav"), EffectWav(name));
  for (int i = 0; i < kTuneCount; ++i) WriteFile(music / TuneFileName(i), TuneModule(i));
}

}  // namespace glimmo::soundgen

// Synthesises the game's sound effects (WAV) and background music (tracker
// modules) from code, so the game ships no recorded audio.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace glimmo::soundgen {

// Effect names without ".wav", in a fixed order.
const std::vector<std::string>& EffectNames();

// The complete WAV file of one effect (16-bit PCM, 44100 Hz, stereo).
// Throws std::invalid_argument for an unknown name.
std::vector<std::uint8_t> EffectWav(std::string_view name);

inline constexpr int kTuneCount = 24;

// "qor.tune" for 0, "qor.tune01" to "qor.tune23" for the others.
// Throws std::out_of_range for an index outside 0..23.
std::string TuneFileName(int index);

// The complete 4-channel "M.K." module of one tune.
// Throws std::out_of_range for an index outside 0..23.
std::vector<std::uint8_t> TuneModule(int index);

// Writes outDir/wavs/<effect>.wav and outDir/music/<tune>, creating the folders.
// Throws std::runtime_error naming the path on any failure.
void GenerateAll(const std::filesystem::path& outDir);

}  // namespace glimmo::soundgen

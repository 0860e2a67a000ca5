// In-memory form of a 4-channel "M.K." tracker module and its byte encoding.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glimmo::soundgen {

inline constexpr int kModChannels = 4;
inline constexpr int kModRows = 64;
inline constexpr int kModNotes = 36; // C-1 .. B-3
inline constexpr int kModMaxSamples = 31;
inline constexpr int kModMaxOrders = 128;
inline constexpr int kModMaxPatterns = 64;

// Amiga periods for finetune 0, C-1 to B-3.
extern const std::array<std::uint16_t, kModNotes> kModPeriods;

// Sample rate at which a sample plays for the given note index (0 = C-1).
double modNoteRate(int note);

struct ModCell {
    std::uint8_t note = 0;   // 0 = none, else 1 + index into kModPeriods
    std::uint8_t sample = 0; // 0 = none, else 1..31
    std::uint8_t effect = 0;
    std::uint8_t param = 0;
    bool operator==(const ModCell&) const = default;
    bool hasEffect() const { return effect != 0 || param != 0; }
};

struct ModPattern {
    std::array<std::array<ModCell, kModChannels>, kModRows> rows{};
    bool operator==(const ModPattern&) const = default;
};

struct ModSample {
    std::string name;
    std::vector<std::int8_t> data; // even length
    int volume = 64;               // 0..64
    std::size_t loopStart = 0;     // bytes, even
    std::size_t loopLength = 0;    // bytes, even; 0 = not looped
};

struct ModSong {
    std::string title;
    std::vector<ModSample> samples;
    std::vector<ModPattern> patterns;
    std::vector<int> order;
};

// Throws std::invalid_argument when the song breaks a limit of the format.
std::vector<std::uint8_t> encodeMod(const ModSong& song);

} // namespace glimmo::soundgen

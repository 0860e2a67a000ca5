// In-memory form of a 4-channel "M.K." tracker module and its byte encoding.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glimmo::soundgen {

inline constexpr int kModChannels = 4;
inline constexpr int kModRows = 64;
inline constexpr int kModNotes = 36;  // C-1 .. B-3
inline constexpr int kModMaxSamples = 31;
inline constexpr int kModMaxOrders = 128;
inline constexpr int kModMaxPatterns = 64;

// Amiga periods for finetune 0, C-1 to B-3.
extern const std::array<std::uint16_t, kModNotes> kModPeriods;

// Sample rate at which a sample plays for the given note index (0 = C-1).
double ModNoteRate(int note);

struct TModCell {
  std::uint8_t Note = 0;    // 0 = none, else 1 + index into kModPeriods
  std::uint8_t Sample = 0;  // 0 = none, else 1..31
  std::uint8_t Effect = 0;
  std::uint8_t Param = 0;
  bool operator==(const TModCell&) const = default;
  bool HasEffect() const { return Effect != 0 || Param != 0; }
};

struct TModPattern {
  std::array<std::array<TModCell, kModChannels>, kModRows> Rows{};
  bool operator==(const TModPattern&) const = default;
};

struct TModSample {
  std::string Name;
  std::vector<std::int8_t> Data;  // even length
  int Volume = 64;                // 0..64
  std::size_t LoopStart = 0;      // bytes, even
  std::size_t LoopLength = 0;     // bytes, even; 0 = not looped
};

struct TModSong {
  std::string Title;
  std::vector<TModSample> Samples;
  std::vector<TModPattern> Patterns;
  std::vector<int> Order;
};

// Throws std::invalid_argument when the song breaks a limit of the format.
std::vector<std::uint8_t> EncodeMod(const TModSong& song);

}  // namespace glimmo::soundgen

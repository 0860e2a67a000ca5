#pragma once

#include "dsp.h"

#include <cstdint>
#include <vector>

namespace glimmo::soundgen {

struct TFinishOptions {
  double FadeInSeconds = 0.002;
  double FadeOutSeconds = 0.02;
  double PeakDb = -1.0;
  // Sustained tones reach the peak with far more energy than struck ones;
  // capping the loudest 50 ms keeps every effect at a similar loudness.
  double MaxShortRmsDb = -6.0;
};

// Removes DC, applies the edge fades, normalises the level and returns the
// bytes of a 16-bit stereo PCM WAV file at the effect rate.
std::vector<std::uint8_t> FinishEffect(TStereo s, const TFinishOptions& options);

// Plain RIFF/WAVE container around interleaved 16-bit samples.
std::vector<std::uint8_t> EncodeWav16(const std::vector<std::int16_t>& interleaved, int channels, int rate);

}  // namespace glimmo::soundgen

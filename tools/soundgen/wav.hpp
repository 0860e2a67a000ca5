#pragma once

#include "dsp.hpp"

#include <cstdint>
#include <vector>

namespace glimmo::soundgen {

struct FinishOptions {
    double fadeInSeconds = 0.002;
    double fadeOutSeconds = 0.02;
    double peakDb = -1.0;
    // Sustained tones reach the peak with far more energy than struck ones;
    // capping the loudest 50 ms keeps every effect at a similar loudness.
    double maxShortRmsDb = -6.0;
};

// Removes DC, applies the edge fades, normalises the level and returns the
// bytes of a 16-bit stereo PCM WAV file at the effect rate.
std::vector<std::uint8_t> finishEffect(Stereo s, const FinishOptions& options);

// Plain RIFF/WAVE container around interleaved 16-bit samples.
std::vector<std::uint8_t> encodeWav16(const std::vector<std::int16_t>& interleaved, int channels, int rate);

} // namespace glimmo::soundgen

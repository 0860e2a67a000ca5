/*
 * Turns rendered stereo audio into the bytes of a 16-bit WAV file. FinishEffect removes the offset
 * and fades the edges first, and only then measures peak and loudness, so the gain is worked out
 * from the signal that is written. The scaled samples are interleaved and passed to EncodeWav16,
 * which puts a 44-byte header before them.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace glimmo::soundgen {

namespace {

// Low byte first, as RIFF requires, whatever the byte order of the host.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// First-order high-pass around 15 Hz: thumps built from asymmetric pulses
// would otherwise leave an offset that clicks at the start and end.
void RemoveDc(std::vector<double>& x) {
  // At 44100 Hz this is about 0.9979; the closer to 1, the lower the cutoff and the slower an
  // offset dies away.
  const double r = std::exp(-2.0 * kPi * 15.0 / kEffectRate);
  double prevIn = 0.0, prevOut = 0.0;
  for (double& v : x) {
    const double out = v - prevIn + r * prevOut;
    // The filter works in place, so the raw input must be kept here before v is overwritten.
    prevIn = v;
    prevOut = out;
    v = out;
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeWav16(const std::vector<std::int16_t>& interleaved, int channels, int rate) {
  const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // integer PCM
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(rate));
  Put32(out, static_cast<std::uint32_t>(rate * channels * 2));
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (std::int16_t s : interleaved) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

std::vector<std::uint8_t> FinishEffect(TStereo s, const TFinishOptions& options) {
  RemoveDc(s.Left);
  RemoveDc(s.Right);

  const std::size_t n = s.Frames();
  const auto fadeIn = static_cast<std::size_t>(options.FadeInSeconds * kEffectRate);
  // Clamped to the effect's length so that n - fadeOut below cannot wrap around; the fade-in is
  // bounded by its loop condition instead.
  const auto fadeOut = std::min(n, static_cast<std::size_t>(options.FadeOutSeconds * kEffectRate));
  for (std::size_t i = 0; i < fadeIn && i < n; ++i) {
    const double g = static_cast<double>(i) / static_cast<double>(fadeIn);
    s.Left[i] *= g;
    s.Right[i] *= g;
  }
  for (std::size_t i = 0; i < fadeOut; ++i) {
    // Raised-cosine tail ending on exact silence.
    const double x = static_cast<double>(i + 1) / static_cast<double>(fadeOut);
    const double g = 0.5 + 0.5 * std::cos(kPi * x);
    s.Left[n - fadeOut + i] *= g;
    s.Right[n - fadeOut + i] *= g;
  }

  double peak = 0.0;
  for (std::size_t i = 0; i < n; ++i) peak = std::max({peak, std::abs(s.Left[i]), std::abs(s.Right[i])});
  // Also catches an effect with no frames, and keeps the gain below from dividing by zero.
  if (peak <= 0.0) throw std::logic_error("effect rendered silent");
  const std::size_t window = kEffectRate / 20;
  double loudest = 0.0;
  // The 50 ms windows overlap by half, so a burst across one window's edge still falls largely
  // inside the next.
  for (std::size_t start = 0; start < n; start += window / 2) {
    double sum = 0.0;
    const std::size_t end = std::min(n, start + window);
    for (std::size_t i = start; i < end; ++i) sum += 0.5 * (s.Left[i] * s.Left[i] + s.Right[i] * s.Right[i]);
    loudest = std::max(loudest, std::sqrt(sum / static_cast<double>(window)));
  }
  // The smaller gain wins, so neither limit is exceeded. With the defaults, peak 0.5 and loudest
  // 0.4 give 0.891 / 0.5 = 1.78 and 0.501 / 0.4 = 1.25; 1.25 is used and the peak lands near
  // 20530.
  const double gain =
      std::min(std::pow(10.0, options.PeakDb / 20.0) / peak, std::pow(10.0, options.MaxShortRmsDb / 20.0) / loudest) *
      32767.0;

  std::vector<std::int16_t> pcm(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    pcm[2 * i] = static_cast<std::int16_t>(std::lround(s.Left[i] * gain));
    pcm[2 * i + 1] = static_cast<std::int16_t>(std::lround(s.Right[i] * gain));
  }
  return EncodeWav16(pcm, 2, kEffectRate);
}

}  // namespace glimmo::soundgen

/*
 * Synthesises a bank of drum, bass, lead and chord samples as signed 8-bit data for MOD tunes.
 * BuildInstrument renders an instrument the first time it is asked for and keeps the result; Build
 * looks up its table row and picks the recipe. Drum recipes work in seconds at the rate of their
 * own fixed note, while pitched ones take their pitch from a cycle length in samples. Held tones
 * are an attack followed by a loop of whole cycles, and decaying ones end in a faded tail. Every
 * recipe finishes in Quantise, which turns the floating-point wave into the stored sample.
 */
#include "instruments.h"

#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <stdexcept>

namespace glimmo::soundgen {

namespace {

// Note indices the drums are played at: C-3 for the bodies, B-3 (the
// highest rate the format allows) for the cymbal-like noises.
constexpr int kDrumLow = 24;
constexpr int kDrumHigh = 35;

// Rows are picked by casting a TInst to an index, so their order has to follow that enum. The
// first number sets the cycle length of pitched instruments: 24 gives 128 samples, 36 gives 64 and
// 48 gives 32. Drums hold 0 there and name their note next to it, where pitched rows hold -1. The
// flag is true for just those instruments that Build gives a loop, so change the two together.
const std::array<TInstrumentInfo, kInstrumentCount> kInfo = {{
    {"kick", 0, kDrumLow, 54, false, 0},
    {"snare", 0, kDrumLow, 44, false, 0},
    {"hihat closed", 0, kDrumHigh, 24, false, 0},
    {"hihat open", 0, kDrumHigh, 20, false, 0},
    {"rim", 0, kDrumLow, 30, false, 0},
    {"shaker", 0, kDrumHigh, 22, false, 0},
    {"clap", 0, kDrumLow, 38, false, 0},
    {"kick+clap", 0, kDrumLow, 54, false, 0},
    {"tom", 0, kDrumLow, 44, false, 0},
    {"synth bass", 24, -1, 32, true, 0},
    {"square bass", 24, -1, 36, true, 0},
    {"picked bass", 24, -1, 40, false, 0},
    {"square lead", 48, -1, 32, true, 0x52},
    {"pulse lead", 48, -1, 34, true, 0x52},
    {"saw lead", 48, -1, 40, true, 0x42},
    {"flute", 48, -1, 42, true, 0x42},
    {"organ", 48, -1, 36, true, 0x32},
    {"pluck", 48, -1, 48, false, 0},
    {"bell", 48, -1, 40, false, 0},
    {"marimba", 48, -1, 50, false, 0},
    {"electric piano", 48, -1, 46, false, 0},
    {"arp pulse", 36, -1, 26, true, 0},
    {"harp", 36, -1, 34, false, 0},
    {"pad major", 36, -1, 28, true, 0},
    {"pad minor", 36, -1, 28, true, 0},
    {"stab major", 36, -1, 36, false, 0},
    {"stab minor", 36, -1, 36, false, 0},
}};

// Rate a pitched sample plays at for C-2; decay times below are given at it.
double RefRate() { return ModNoteRate(12); }

// Samples per cycle of the fundamental when a pitched sample plays at C-2.
// The bank shares one tuning, so every instrument agrees with every other.
double CycleLength(int base) { return 32.0 * std::pow(2.0, (48.0 - base) / 12.0); }

// Scales the whole wave so that its largest absolute value lands on 127 or -127. A recipe's
// overall level therefore does not matter, only the balance between its parts. Loop start and
// length are counted in samples.
TModSample Quantise(const TInstrumentInfo& info, std::vector<double> x, std::size_t loopStart = 0,
                    std::size_t loopLength = 0) {
  // MOD files count sample lengths in two-byte words, so an odd buffer gets one extra zero, placed
  // at the very end behind any loop.
  if (x.size() % 2) x.push_back(0.0);
  double peak = 0.0;
  for (double v : x) peak = std::max(peak, std::abs(v));
  // An empty or all-zero buffer has no peak to divide by, so it is rejected before the scaling
  // below.
  if (peak <= 0.0) throw std::logic_error(std::string("instrument '") + info.Name + "' rendered silent");
  TModSample s;
  s.Name = info.Name;
  s.Volume = info.Volume;
  s.LoopStart = loopStart;
  s.LoopLength = loopLength;
  s.Data.reserve(x.size());
  for (double v : x) s.Data.push_back(static_cast<std::int8_t>(std::lround(v / peak * 127.0)));
  return s;
}

// Brings a decaying sample smoothly to silence over its last part.
void FadeTail(std::vector<double>& x, double fraction) {
  // With 8 samples and a fraction of 0.5, n is 4 and the gains are 0.75, 0.5, 0.25 and 0, so the
  // last sample is exactly zero. The fraction must not exceed 1, or the index would wrap around;
  // when n is 0 nothing changes.
  const auto n = static_cast<std::size_t>(static_cast<double>(x.size()) * fraction);
  for (std::size_t i = 0; i < n; ++i) x[x.size() - n + i] *= 1.0 - static_cast<double>(i + 1) / static_cast<double>(n);
}

// Sum of harmonics 1..amps.size() of a wave with the given period.
double HarmonicSum(const std::vector<double>& amps, double period, double n, double phase = 0.0) {
  // The phase is multiplied by the harmonic number, which slides the whole wave in time and keeps
  // its shape: kPi / 2 shifts it by a quarter cycle.
  double v = 0.0;
  for (std::size_t h = 1; h <= amps.size(); ++h)
    v += amps[h - 1] * std::sin(2.0 * kPi * static_cast<double>(h) * n / period + phase * static_cast<double>(h));
  return v;
}

// Saw harmonics fall as 1/h, and the rolloff halves the one at h = rolloff: with 8.0, harmonic 8
// gets 1/16 instead of 1/8. Keep count below half the cycle length in samples, or the top
// harmonics alias.
std::vector<double> SawAmps(int count, double rolloff) {
  std::vector<double> a;
  for (int h = 1; h <= count; ++h) a.push_back(1.0 / h / (1.0 + std::pow(h / rolloff, 2.0)));
  return a;
}

// The width decides which harmonics vanish: 0.25 silences 4, 8 and 12, while 0.4 silences 5 and
// 10. Some amplitudes come out negative, and that sign is part of the wave's shape.
std::vector<double> PulseAmps(int count, double width, double rolloff) {
  std::vector<double> a;
  for (int h = 1; h <= count; ++h) a.push_back(std::sin(kPi * h * width) / h / (1.0 + std::pow(h / rolloff, 2.0)));
  return a;
}

// A looped tone: an attack section with an accent that settles onto the
// sustain level, then one or more whole cycles repeated for as long as the
// note is held. The waveform is periodic in the loop length, so the loop
// point is seamless.
TModSample LoopedTone(const TInstrumentInfo& info, std::size_t attack, std::size_t loop,
                      const std::function<double(std::size_t)>& wave, double accent, double fadeIn) {
  // One running n covers attack and loop, so from n = attack onward the wave must repeat every
  // loop samples. Anything a caller adds for the attack alone has to be gone by then, or the loop
  // point clicks.
  std::vector<double> x(attack + loop);
  for (std::size_t n = 0; n < x.size(); ++n) {
    double env = 1.0;
    if (n < attack) {
      const double rest = 1.0 - static_cast<double>(n) / static_cast<double>(attack);
      // The gain falls from 1 + accent to 1 along a square curve. With accent 0.4 and attack 320,
      // n = 160 gives rest 0.5 and a gain of 1.1.
      env = 1.0 + accent * rest * rest;
      // This ramp makes the first sample 0, so the note starts without a click. fadeIn is in
      // samples; it must be above zero and no longer than the attack, or the level would jump
      // where the loop begins.
      env *= std::min(1.0, static_cast<double>(n) / fadeIn);
    }
    x[n] = wave(n) * env;
  }
  return Quantise(info, std::move(x), attack, loop);
}

// Ratio need not be a whole number. Decay is the time in seconds, at the C-2 rate, in which the
// level drops to about 37 percent; higher notes play the same data faster and so die away sooner.
struct TPartial {
  double Ratio, Amp, Decay;
};

// A struck tone from decaying partials (ratios relative to the fundamental).
TModSample StruckTone(const TInstrumentInfo& info, double seconds, const std::vector<TPartial>& partials) {
  const double period = CycleLength(info.Base);
  const double rate = RefRate();
  std::vector<double> x(static_cast<std::size_t>(seconds * rate));
  for (std::size_t n = 0; n < x.size(); ++n) {
    const double t = static_cast<double>(n) / rate;
    double v = 0.0;
    // Partials close to or above half the sample rate are left out because they would alias. With
    // a 32-sample cycle the limit of 0.48 cycles per sample keeps ratios below 15.36.
    for (const TPartial& p : partials)
      if (p.Ratio / period < 0.48)
        v += p.Amp * std::exp(-t / p.Decay) * std::sin(2.0 * kPi * p.Ratio * static_cast<double>(n) / period);
    x[n] = v * std::min(1.0, static_cast<double>(n) / 3.0);
  }
  // An exponential never quite reaches zero, so without the fade the sample would end in a small
  // step.
  FadeTail(x, 0.12);
  return Quantise(info, std::move(x));
}

// A plucked string: harmonics weighted by where it is plucked, the upper
// ones dying away first.
TModSample PluckedTone(const TInstrumentInfo& info, double seconds, double position, double tilt, double sustain,
                       double damping) {
  const double period = CycleLength(info.Base);
  // A position of 0.2 silences harmonics 5, 10 and so on, since the string has a node there. Decay
  // shrinks with the square of h: sustain 1.2 and damping 0.03 give about 1.17 s for the
  // fundamental but 0.3 s for harmonic 10.
  std::vector<TPartial> partials;
  for (int h = 1; h / period < 0.47; ++h)
    partials.push_back({static_cast<double>(h), std::abs(std::sin(kPi * h * position)) / std::pow(h, tilt),
                        sustain / (1.0 + damping * h * h)});
  return StruckTone(info, seconds, partials);
}

// A whole triad (plus the root's octave) in one looped sample, each note
// doubled by a slightly sharp twin so the chord breathes. Just intonation
// lets every voice complete whole cycles inside the loop.
TModSample PadChord(const TInstrumentInfo& info, bool minor) {
  const double period = CycleLength(info.Base);
  // The cycle length must be a whole number here. Base 36 gives 64, so the loop is 5120 samples
  // and holds exactly 80 cycles of the root.
  const std::size_t loop = static_cast<std::size_t>(period) * 80;
  const std::size_t attack = 2048;
  // Cycles of each voice within the loop: root, third, fifth, octave.
  const std::array<int, 4> cycles{80, minor ? 96 : 100, 120, 160};
  // Levels go with the voices in the same order as the cycle counts above: 96/80 is the minor
  // third 6:5, 100/80 the major third 5:4, 120/80 the fifth and 160/80 the octave.
  const std::array<double, 4> level{1.0, 0.8, 0.8, 0.5};
  TRng rng(minor ? 0x9AD2ull : 0x9AD1ull);
  // Cycles is a whole count per loop, which is what makes the voice seamless. Phases holds one
  // entry per harmonic, so its size is also the number of harmonics played.
  struct TVoice {
    int Cycles;
    double Amp;
    std::vector<double> Phases;
  };
  std::vector<TVoice> voices;
  for (std::size_t i = 0; i < cycles.size(); ++i) {
    for (int twin = 0; twin < 2; ++twin) {
      // The twin runs one cycle more per loop, 81 against 80 for the root, so each pair drifts
      // apart and meets again exactly once per loop. Detuning by a fraction of a cycle would break
      // the loop point.
      TVoice v{cycles[i] + twin, level[i] * (twin ? 0.7 : 1.0), {}};
      // The first test keeps harmonics below half the sample rate. With the present numbers the
      // cap of 12 decides: the highest, 12 * 161 = 1932 cycles, is still under 2560.
      for (int h = 1; h * v.Cycles < static_cast<int>(loop) / 2 && h <= 12; ++h)
        v.Phases.push_back(rng.Uniform() * 2.0 * kPi);
      voices.push_back(std::move(v));
    }
  }
  const auto wave = [&](std::size_t n) {
    double x = 0.0;
    for (const TVoice& v : voices)
      for (std::size_t h = 1; h <= v.Phases.size(); ++h) {
        const double hh = static_cast<double>(h);
        x += v.Amp / hh / (1.0 + hh * hh / 16.0) *
             std::sin(2.0 * kPi * hh * v.Cycles * static_cast<double>(n) / static_cast<double>(loop) + v.Phases[h - 1]);
      }
    return x;
  };
  std::vector<double> x(attack + loop);
  for (std::size_t n = 0; n < x.size(); ++n) {
    const double rise = std::min(1.0, static_cast<double>(n) / static_cast<double>(attack));
    // The swell starts at silence and reaches full level exactly at the loop start, so the looped
    // part has a constant gain.
    x[n] = wave(n) * std::pow(rise, 1.5);
  }
  return Quantise(info, std::move(x), attack, loop);
}

// A short brassy chord that closes its filter as it fades.
TModSample StabChord(const TInstrumentInfo& info, bool minor) {
  const double period = CycleLength(info.Base);
  const std::array<double, 4> ratio{1.0, minor ? 1.2 : 1.25, 1.5, 2.0};
  const std::array<double, 4> level{1.0, 0.8, 0.8, 0.6};
  // Each chord note brings its own harmonics, and their decay depends on h within that note: about
  // 0.34 s for h = 1 and 0.12 s for h = 10. The high ones going first gives the closing filter.
  std::vector<TPartial> partials;
  for (std::size_t i = 0; i < ratio.size(); ++i)
    for (int h = 1; ratio[i] * h / period < 0.45; ++h)
      partials.push_back({ratio[i] * h, level[i] / h, 0.35 / (1.0 + 0.02 * h * h)});
  return StruckTone(info, 0.6, partials);
}

// Drums are rendered at the rate of the note they are played at.
std::vector<double> DrumBuffer(const TInstrumentInfo& info, double seconds, double& rate) {
  // The rate goes back through the reference and the buffer comes back zeroed. Callers that
  // replace the buffer use only its length.
  rate = ModNoteRate(info.DrumNote);
  return std::vector<double>(static_cast<std::size_t>(seconds * rate));
}

std::vector<double> KickWave(double rate, std::size_t n) {
  TRng rng(0x41C4ull);
  TOnePole click(4000.0, rate);
  std::vector<double> x(n);
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Phase is summed up in cycles because the pitch moves, from 158 Hz at the start towards 48
    // Hz. Multiplying the current frequency by t instead would bend the sweep.
    phase += (48.0 + 110.0 * std::exp(-t / 0.03)) / rate;
    // The tanh flattens the peaks of the sine, adding harmonics to a tone that would otherwise be
    // very low.
    const double body = std::tanh(1.4 * std::sin(2.0 * kPi * phase)) * std::exp(-t / 0.2);
    x[i] = (body + 0.5 * click.Process(rng.Noise()) * std::exp(-t / 0.002)) * std::min(1.0, t / 0.001);
  }
  return x;
}

std::vector<double> ClapWave(double rate, std::size_t n) {
  TRng rng(0xC1A9ull);
  TSvf band;
  std::vector<double> x(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    double env = 0.0;
    // Three bursts 9 ms apart imitate several hands. Each has dropped to about 5 percent when the
    // next begins, and taking the maximum keeps overlaps from adding up.
    for (const double start : {0.0, 0.009, 0.018})
      if (t >= start) env = std::max(env, std::exp(-(t - start) / 0.003));
    // The longer tail takes over 9 ms after the last burst, at 0.8 of full level.
    if (t >= 0.027) env = std::max(env, 0.8 * std::exp(-(t - 0.027) / 0.07));
    x[i] = band.Process(rng.Noise(), 1300.0, 1.0, rate).Band * env;
  }
  return x;
}

// Six detuned square waves (a classic metallic cluster) plus noise, high-passed.
std::vector<double> HatWave(double rate, std::size_t n, double decay) {
  TRng rng(0x4A7ull);
  TSvf high;
  const std::array<double, 6> freqs{205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  std::vector<double> x(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    double metal = 0.0;
    // Each oscillator is +1 for the first half of its cycle and -1 for the second, so the sum
    // stays within -6..6 and is divided by 6 below.
    for (const double f : freqs) metal += std::fmod(f * 1.7 * t, 1.0) < 0.5 ? 1.0 : -1.0;
    const double raw = 0.5 * metal / 6.0 + 0.6 * rng.Noise();
    x[i] = high.Process(raw, 7000.0, 0.7, rate).High * std::exp(-t / decay) * std::min(1.0, t / 0.0005);
  }
  return x;
}

TModSample Build(TInst inst) {
  // The lookup comes first and throws for a value beyond the table. Drum rows have base 0, so
  // period and P mean something only in the pitched cases, where P is a whole number of samples.
  // The wave lambdas capture locals by reference, which works because LoopedTone has finished
  // calling them when it returns.
  const TInstrumentInfo& info = InstrumentInfo(inst);
  const double period = CycleLength(info.Base);
  const auto P = static_cast<std::size_t>(period);
  double rate = 0.0;
  switch (inst) {
    case TInst::Kick: {
      std::vector<double> x = DrumBuffer(info, 0.35, rate);
      x = KickWave(rate, x.size());
      FadeTail(x, 0.15);
      return Quantise(info, std::move(x));
    }
    case TInst::Snare: {
      std::vector<double> x = DrumBuffer(info, 0.25, rate);
      TRng rng(0x5A2Eull);
      TSvf high;
      for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double body = 0.55 * std::sin(2.0 * kPi * 185.0 * t) * std::exp(-t / 0.04) +
                            0.3 * std::sin(2.0 * kPi * 330.0 * t) * std::exp(-t / 0.025);
        // The noise outlasts both body tones, 0.07 s against 0.04 and 0.025, so the hit ends in
        // rattle.
        const double rattle = high.Process(rng.Noise(), 1500.0, 0.7, rate).High * std::exp(-t / 0.07);
        x[i] = (body + 0.8 * rattle) * std::min(1.0, t / 0.0008);
      }
      FadeTail(x, 0.2);
      return Quantise(info, std::move(x));
    }
    case TInst::HatClosed:
    case TInst::HatOpen: {
      const bool open = inst == TInst::HatOpen;
      std::vector<double> x = DrumBuffer(info, open ? 0.4 : 0.07, rate);
      // Closed and open hat share one recipe and differ in length and decay, 18 ms against 140 ms.
      x = HatWave(rate, x.size(), open ? 0.14 : 0.018);
      FadeTail(x, 0.2);
      return Quantise(info, std::move(x));
    }
    case TInst::Rim: {
      std::vector<double> x = DrumBuffer(info, 0.06, rate);
      TRng rng(0x217ull);
      TSvf band;
      for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        x[i] = 0.8 * std::sin(2.0 * kPi * 1700.0 * t) * std::exp(-t / 0.008) +
               0.6 * std::sin(2.0 * kPi * 520.0 * t) * std::exp(-t / 0.015) +
               band.Process(rng.Noise(), 3000.0, 1.0, rate).Band * std::exp(-t / 0.002);
      }
      FadeTail(x, 0.2);
      return Quantise(info, std::move(x));
    }
    case TInst::Shaker: {
      std::vector<double> x = DrumBuffer(info, 0.1, rate);
      TRng rng(0x5A4Eull);
      TSvf band;
      for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Rises for 6 ms and then decays; both branches equal 1 at t = 0.006, so the envelope has
        // no step.
        const double env = t < 0.006 ? t / 0.006 : std::exp(-(t - 0.006) / 0.035);
        x[i] = band.Process(rng.Noise(), 6500.0, 1.2, rate).Band * env;
      }
      FadeTail(x, 0.2);
      return Quantise(info, std::move(x));
    }
    case TInst::Clap: {
      std::vector<double> x = DrumBuffer(info, 0.25, rate);
      x = ClapWave(rate, x.size());
      FadeTail(x, 0.2);
      return Quantise(info, std::move(x));
    }
    case TInst::KickClap: {
      std::vector<double> x = DrumBuffer(info, 0.35, rate);
      const std::vector<double> clap = ClapWave(rate, x.size());
      x = KickWave(rate, x.size());
      // Both waves have the same length and are mixed before Quantise, so 0.7 sets the clap's
      // share of the hit and not its final level.
      for (std::size_t i = 0; i < x.size(); ++i) x[i] += 0.7 * clap[i];
      FadeTail(x, 0.15);
      return Quantise(info, std::move(x));
    }
    case TInst::Tom: {
      std::vector<double> x = DrumBuffer(info, 0.45, rate);
      TRng rng(0x703ull);
      TOnePole soft(2000.0, rate);
      double phase = 0.0;
      for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The same summed phase as in KickWave, here gliding from 200 Hz down to 150 Hz.
        phase += (150.0 + 50.0 * std::exp(-t / 0.04)) / rate;
        x[i] = (std::sin(2.0 * kPi * phase) * std::exp(-t / 0.22) +
                0.3 * soft.Process(rng.Noise()) * std::exp(-t / 0.003)) *
               std::min(1.0, t / 0.001);
      }
      FadeTail(x, 0.2);
      return Quantise(info, std::move(x));
    }
    case TInst::BassSynth: {
      std::vector<double> bright, dark;
      for (int h = 1; h < 64; ++h) {
        // Two spectra for one note: this one stays bright up to about harmonic 20, while the dark
        // one rolls off from about 5 and has a bump around harmonic 4, like a filter resonance.
        bright.push_back(1.0 / h / (1.0 + std::pow(h / 20.0, 4.0)));
        dark.push_back(1.0 / h / (1.0 + std::pow(h / 5.0, 4.0)) *
                       (1.0 + 0.8 * std::exp(-std::pow((h - 4) / 1.5, 2.0))));
      }
      const std::size_t attack = 1024;
      return LoopedTone(
          info, attack, P,
          [&](std::size_t n) {
            // Crossfades from bright to dark: halfway through the attack rest is 0.5, so a quarter
            // of the bright wave is left. From n = attack on, w is 0 and only the dark wave
            // remains, which repeats every P samples as the loop needs.
            const double rest = 1.0 - std::min(1.0, static_cast<double>(n) / static_cast<double>(attack));
            const double w = rest * rest;
            const double nn = static_cast<double>(n);
            return w * HarmonicSum(bright, period, nn) + (1.0 - w) * HarmonicSum(dark, period, nn);
          },
          0.18, 8.0);
    }
    case TInst::BassSquare: {
      const std::vector<double> amps = PulseAmps(40, 0.4, 16.0);
      return LoopedTone(
          info, 256, P, [&](std::size_t n) { return HarmonicSum(amps, period, static_cast<double>(n), kPi / 2); }, 0.18,
          8.0);
    }
    case TInst::BassPick: return PluckedTone(info, 1.3, 0.2, 1.1, 1.2, 0.03);
    case TInst::LeadSquare: {
      std::vector<double> amps;
      // Only odd harmonics sound, as in a square wave; the zeros keep each amplitude at its
      // harmonic's place in the vector.
      for (int h = 1; h <= 15; ++h) amps.push_back(h % 2 ? 1.0 / h / (1.0 + std::pow(h / 11.0, 2.0)) : 0.0);
      return LoopedTone(
          info, 320, P, [&](std::size_t n) { return HarmonicSum(amps, period, static_cast<double>(n)); }, 0.4, 6.0);
    }
    case TInst::LeadPulse: {
      const std::vector<double> amps = PulseAmps(15, 0.25, 11.0);
      return LoopedTone(
          info, 320, P, [&](std::size_t n) { return HarmonicSum(amps, period, static_cast<double>(n), kPi / 2); }, 0.4,
          6.0);
    }
    case TInst::LeadSaw: {
      // Three saws 127, 128 and 129 cycles to the loop: a gentle chorus.
      const std::size_t loop = 128 * P;
      // Base 48 makes P 32, so the loop is 4096 samples. The middle saw has a cycle of exactly 32
      // samples and keeps the bank's tuning, while the outer two lie about 14 cents below and
      // above.
      const std::vector<double> amps = SawAmps(15, 8.0);
      TRng rng(0x5A3ull);
      const std::array<double, 3> phase{rng.Uniform() * 6.28, rng.Uniform() * 6.28, rng.Uniform() * 6.28};
      return LoopedTone(
          info, 256, loop,
          [&](std::size_t n) {
            double v = 0.0;
            for (int k = 0; k < 3; ++k)
              v += HarmonicSum(amps, static_cast<double>(loop) / (127 + k), static_cast<double>(n),
                               phase[static_cast<std::size_t>(k)]);
            return v;
          },
          0.25, 24.0);
    }
    case TInst::LeadFlute: {
      // Soft attack with a breathy chiff that has died out before the loop.
      const std::size_t attack = 768;
      const std::vector<double> amps{1.0, 0.22, 0.07, 0.03};
      TRng rng(0xF1ull);
      TOnePole breath(2500.0, RefRate());
      // Filled in advance because the filter and the noise run in sequence, so the lambda only has
      // to look values up by n.
      std::vector<double> chiff(attack);
      for (std::size_t n = 0; n < attack; ++n)
        chiff[n] = 0.3 * breath.Process(rng.Noise()) * std::exp(-static_cast<double>(n) / 150.0) *
                   (1.0 - static_cast<double>(n) / attack);
      return LoopedTone(
          info, attack, P,
          [&](std::size_t n) {
            // The wave shapes its own start here, which is why LoopedTone gets no accent and a
            // fade of just one sample.
            const double rise = std::pow(std::min(1.0, static_cast<double>(n) / 300.0), 1.5);
            return rise * HarmonicSum(amps, period, static_cast<double>(n)) + (n < attack ? chiff[n] : 0.0);
          },
          0.0, 1.0);
    }
    case TInst::LeadOrgan: {
      // Drawbar-like harmonics with a percussive third harmonic at the key press.
      const std::size_t attack = 512;
      const std::vector<double> amps{1.0, 0.5, 0.45, 0.25, 0.0, 0.15, 0.0, 0.12};
      return LoopedTone(
          info, attack, P,
          [&](std::size_t n) {
            // The extra third harmonic shrinks to 0 at n = attack, so the loop holds the plain
            // drawbar sum.
            const double rest = 1.0 - std::min(1.0, static_cast<double>(n) / static_cast<double>(attack));
            return HarmonicSum(amps, period, static_cast<double>(n)) +
                   0.5 * rest * rest * std::sin(2.0 * kPi * 3.0 * static_cast<double>(n) / period);
          },
          0.0, 16.0);
    }
    case TInst::LeadPluck: return PluckedTone(info, 1.1, 0.23, 1.0, 0.9, 0.08);
    case TInst::LeadBell:
      // Each entry is ratio, amplitude and decay in seconds. Ratios such as 2.76 and 5.4 are not
      // whole multiples of the fundamental, which makes the sound metallic, and the higher ones
      // fade sooner.
      return StruckTone(info, 1.5,
                        {{1.0, 1.0, 1.2}, {2.0, 0.1, 0.6}, {2.76, 0.35, 0.5}, {5.4, 0.15, 0.2}, {8.93, 0.07, 0.1}});
    case TInst::LeadMarimba: return StruckTone(info, 0.8, {{1.0, 1.0, 0.45}, {3.93, 0.35, 0.08}, {9.2, 0.08, 0.03}});
    case TInst::LeadEPiano: {
      // Two-operator FM: the bark of the hammer fades into a round tone.
      const double r = RefRate();
      std::vector<double> x(static_cast<std::size_t>(1.6 * r));
      for (std::size_t n = 0; n < x.size(); ++n) {
        const double t = static_cast<double>(n) / r;
        const double ph = 2.0 * kPi * static_cast<double>(n) / period;
        // The modulation index drops from 1.9 towards 0.3, which thins out the overtones. Carrier
        // and modulator share one frequency, so the overtones stay harmonic.
        const double index = 0.3 + 1.6 * std::exp(-t / 0.18);
        const double env = 0.7 * std::exp(-t / 1.0) + 0.3 * std::exp(-t / 0.2);
        x[n] = (env * std::sin(ph + index * std::sin(ph)) + 0.12 * std::exp(-t / 0.04) * std::sin(7.0 * ph)) *
               std::min(1.0, static_cast<double>(n) / 3.0);
      }
      FadeTail(x, 0.12);
      return Quantise(info, std::move(x));
    }
    case TInst::ChordArp: {
      // A cycle is 64 samples at base 36, so 31 is the highest harmonic below half the sample
      // rate.
      const std::vector<double> amps = PulseAmps(31, 0.25, 14.0);
      return LoopedTone(
          info, 256, P, [&](std::size_t n) { return HarmonicSum(amps, period, static_cast<double>(n), kPi / 2); }, 0.25,
          6.0);
    }
    case TInst::ChordPluck: return PluckedTone(info, 1.2, 0.2, 1.2, 1.1, 0.05);
    case TInst::PadMajor: return PadChord(info, false);
    case TInst::PadMinor: return PadChord(info, true);
    case TInst::StabMajor: return StabChord(info, false);
    case TInst::StabMinor: return StabChord(info, true);
  }
  // Reached only by a value that has a table row but no case above.
  throw std::logic_error("unknown instrument");
}

}  // namespace

// Throws std::out_of_range when the value lies beyond the table.
const TInstrumentInfo& InstrumentInfo(TInst inst) { return kInfo.at(static_cast<std::size_t>(inst)); }

// Each instrument has its own flag, so threads asking for different ones do not wait for each
// other, while a second request for the same one waits until it is rendered. The caller gets a
// copy and may change it without touching the bank.
TModSample BuildInstrument(TInst inst) {
  // Rendered once on first use; a tune needs only some of the bank.
  static std::array<std::once_flag, kInstrumentCount> once;
  static std::array<TModSample, kInstrumentCount> bank;
  const auto i = static_cast<std::size_t>(inst);
  // If Build throws, the flag stays unset and the next call tries again. The checked access to the
  // flag also guards the unchecked use of the same index in bank.
  std::call_once(once.at(i), [&] { bank[i] = Build(inst); });
  return bank[i];
}

}  // namespace glimmo::soundgen

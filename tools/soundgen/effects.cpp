// The eleven game effects, each built from a few physical-ish voices: struck
// resonances for bells, dice and chimes, filtered saws for brass and pads,
// filtered noise for swooshes and mallet hits.
#include "dsp.h"
#include "soundgen.h"
#include "wav.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

namespace glimmo::soundgen {

namespace {

constexpr double kRate = kEffectRate;

struct TPartial {
  double Ratio, Amp, Decay;
};

// One exponentially decaying sine; the building block of everything struck.
void Partial(TStereo& s, double t0, double freq, double amp, double decay, double pan, double attack = 0.001) {
  if (freq >= kRate * 0.45) return;
  const TPan p(pan);
  const std::size_t start = s.FrameAt(t0);
  const double w = 2.0 * kPi * freq / kRate;
  for (std::size_t i = start; i < s.Frames(); ++i) {
    const double t = static_cast<double>(i - start) / kRate;
    const double env = std::exp(-t / decay) * std::min(1.0, t / attack);
    if (t > attack && env < 1e-5) break;
    const double v = amp * env * std::sin(w * static_cast<double>(i - start));
    s.Left[i] += v * p.L;
    s.Right[i] += v * p.R;
  }
}

void Strike(TStereo& s, double t0, double freq, double amp, double pan, const std::vector<TPartial>& partials,
            double attack = 0.001) {
  for (const TPartial& pt : partials) Partial(s, t0, freq * pt.Ratio, amp * pt.Amp, pt.Decay, pan, attack);
}

enum class TBand { Low, Pass, High };

// Noise through a state-variable filter whose level and cutoff follow curves of time.
void Noise(TStereo& s, TRng& rng, double t0, double dur, double pan, TBand band, double q,
           const std::function<double(double)>& level, const std::function<double(double)>& cutoff) {
  const TPan p(pan);
  TSvf filter;
  const std::size_t start = s.FrameAt(t0);
  const std::size_t end = std::min(s.Frames(), s.FrameAt(t0 + dur));
  for (std::size_t i = start; i < end; ++i) {
    const double t = static_cast<double>(i - start) / kRate;
    const TSvf::TOut o = filter.Process(rng.Noise(), cutoff(t), q, kRate);
    const double y = band == TBand::Low ? o.Low : band == TBand::Pass ? o.Band : o.High;
    const double v = y * level(t);
    s.Left[i] += v * p.L;
    s.Right[i] += v * p.R;
  }
}

struct TSawVoice {
  double Attack = 0.02;
  double Release = 0.12;
  double Brightness = 5.0;  // cutoff peak as a multiple of the pitch
  double Swell = 0.04;      // time for the filter to open
  double DetuneCents = 6.0;
  double VibratoStart = 10.0;
  double VibratoDepth = 0.004;
};

// Three slightly detuned band-limited saws through a low-pass that opens at
// the attack: brass when it opens fast and bright, strings when slow and dark.
void Saws(TStereo& s, TRng& rng, double t0, double dur, double freq, double amp, double pan, const TSawVoice& v) {
  const TPan p(pan);
  TSvf filter;
  const std::size_t start = s.FrameAt(t0);
  const std::size_t end = std::min(s.Frames(), s.FrameAt(t0 + dur + v.Release * 6.0));
  std::array<double, 3> phase{rng.Uniform(), rng.Uniform(), rng.Uniform()};
  const std::array<double, 3> detune{std::pow(2.0, -v.DetuneCents / 1200.0), 1.0,
                                     std::pow(2.0, v.DetuneCents / 1200.0)};
  for (std::size_t i = start; i < end; ++i) {
    const double t = static_cast<double>(i - start) / kRate;
    double vib = 1.0;
    if (t > v.VibratoStart) {
      const double depth = v.VibratoDepth * std::min(1.0, (t - v.VibratoStart) / 0.2);
      vib += depth * std::sin(2.0 * kPi * 5.5 * (t - v.VibratoStart));
    }
    double x = 0.0;
    for (std::size_t k = 0; k < 3; ++k) {
      const double dt = freq * detune[k] * vib / kRate;
      x += 2.0 * phase[k] - 1.0 - PolyBlep(phase[k], dt);
      phase[k] += dt;
      if (phase[k] >= 1.0) phase[k] -= 1.0;
    }
    const double open = t < v.Swell ? t / v.Swell : 0.65 + 0.35 * std::exp(-(t - v.Swell) / 0.3);
    const double cutoff = freq * (1.0 + v.Brightness * open);
    const double y = filter.Process(x / 3.0, cutoff, 0.8, kRate).Low;
    double env = std::min(1.0, t / v.Attack);
    if (t > dur) env *= std::exp(-(t - dur) / v.Release);
    const double out = y * env * amp;
    s.Left[i] += out * p.L;
    s.Right[i] += out * p.R;
  }
}

// A tone whose pitch follows a curve; shape mixes sine (0) towards a
// band-limited square (1), then a low-pass softens it.
void Glide(TStereo& s, double t0, double dur, double amp, double pan, double squareMix, double cutoff,
           const std::function<double(double)>& freqAt, double attack, double release) {
  const TPan p(pan);
  TSvf filter;
  double phase = 0.0;
  const std::size_t start = s.FrameAt(t0);
  const std::size_t end = std::min(s.Frames(), s.FrameAt(t0 + dur));
  for (std::size_t i = start; i < end; ++i) {
    const double t = static_cast<double>(i - start) / kRate;
    const double dt = freqAt(t) / kRate;
    double sq = phase < 0.5 ? 1.0 : -1.0;
    sq += PolyBlep(phase, dt);
    sq -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
    const double x = (1.0 - squareMix) * std::sin(2.0 * kPi * phase) + squareMix * 0.7 * sq;
    const double y = filter.Process(x, cutoff, 0.7, kRate).Low;
    double env = std::min(1.0, t / attack);
    const double left = dur - t;
    if (left < release) env *= 0.5 - 0.5 * std::cos(kPi * left / release);
    const double v = y * env * amp;
    s.Left[i] += v * p.L;
    s.Right[i] += v * p.R;
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
  }
}

// A low thump whose pitch drops as it sounds, with a touch of its octave so it
// still reads on small speakers.
void Thump(TStereo& s, double t0, double fStart, double fEnd, double amp, double decay) {
  double phase = 0.0;
  const std::size_t start = s.FrameAt(t0);
  for (std::size_t i = start; i < s.Frames(); ++i) {
    const double t = static_cast<double>(i - start) / kRate;
    const double f = fEnd + (fStart - fEnd) * std::exp(-t / 0.025);
    phase += f / kRate;
    const double env = std::min(1.0, t / 0.004) * std::exp(-t / decay);
    const double v = amp * env * (std::sin(2.0 * kPi * phase) + 0.35 * std::sin(4.0 * kPi * phase));
    s.Left[i] += v;
    s.Right[i] += v;
  }
}

const std::vector<TPartial> kChime = {{1.0, 1.0, 0.28}, {2.0, 0.35, 0.12}, {3.0, 0.12, 0.06}, {4.16, 0.07, 0.04}};
const std::vector<TPartial> kGlock = {{1.0, 1.0, 0.45}, {2.76, 0.3, 0.15}, {5.4, 0.12, 0.06}};
const std::vector<TPartial> kBell = {{0.5, 0.15, 0.6}, {1.0, 1.0, 0.55}, {2.0, 0.45, 0.35},
                                     {3.0, 0.18, 0.2}, {4.2, 0.1, 0.1},  {5.4, 0.05, 0.06}};

// Dice tumbling on a board: each die bounces with shrinking gaps and force,
// now and then tipping over an edge with a harder knock, until it settles.
TStereo DieRoll() {
  TStereo s(0.8);
  TRng rng(0xD1CE5EEDull);
  constexpr int kDice = 4;
  for (int d = 0; d < kDice; ++d) {
    const double pan = -0.6 + 1.2 * d / (kDice - 1) + rng.Range(-0.1, 0.1);
    const double body = rng.Range(1900.0, 2600.0);
    const std::array<double, 4> ratios{1.0, rng.Range(1.55, 1.7), rng.Range(2.3, 2.45), rng.Range(3.0, 3.2)};
    double t = 0.012 * d + rng.Range(0.0, 0.05);
    double gap = rng.Range(0.07, 0.1);
    double force = rng.Range(0.75, 1.0);
    while (t < 0.7 && gap > 0.01 && force > 0.05) {
      static constexpr std::array<double, 4> kAmp{1.0, 0.7, 0.5, 0.35};
      static constexpr std::array<double, 4> kDecay{0.018, 0.012, 0.008, 0.006};
      for (std::size_t k = 0; k < 4; ++k)
        Partial(s, t, body * ratios[k] * rng.Range(0.98, 1.02), force * kAmp[k] * rng.Range(0.4, 1.0), kDecay[k], pan,
                0.0003);
      Noise(
          s, rng, t, 0.004, pan, TBand::Pass, 0.7, [force](double x) { return force * 1.2 * std::exp(-x / 0.0008); },
          [](double) { return 5000.0; });
      Partial(s, t, rng.Range(160.0, 220.0), force * 0.3, 0.02, pan, 0.0005);
      t += gap * rng.Range(0.7, 1.3);
      gap *= 0.8;
      force *= 0.82;
      if (rng.Chance(0.15)) {
        gap = rng.Range(0.05, 0.08);
        force = std::min(1.0, force * 1.6);
      }
    }
  }
  // Tame the sharpest knocks so the rattle as a whole can sit as loud as
  // the other effects.
  double peak = 0.0;
  for (std::size_t i = 0; i < s.Frames(); ++i) peak = std::max({peak, std::abs(s.Left[i]), std::abs(s.Right[i])});
  TOnePole smoothLeft(9000.0, kRate), smoothRight(9000.0, kRate);
  for (std::size_t i = 0; i < s.Frames(); ++i) {
    s.Left[i] = smoothLeft.Process(std::tanh(1.6 * s.Left[i] / peak));
    s.Right[i] = smoothRight.Process(std::tanh(1.6 * s.Right[i] / peak));
  }
  TReverb(0.2, 0.5).Apply(s, 0.2);
  return s;
}

// A soft wooden tock.
TStereo SelectLetter() {
  TStereo s(0.12);
  TRng rng(0x5E1Eull);
  Strike(s, 0.002, MidiToHz(81), 1.0, 0.0, {{1.0, 1.0, 0.03}, {2.0, 0.12, 0.015}, {3.93, 0.22, 0.008}}, 0.0008);
  Noise(
      s, rng, 0.002, 0.01, 0.0, TBand::Low, 0.7, [](double t) { return 0.35 * std::exp(-t / 0.0015); },
      [](double) { return 3000.0; });
  return s;
}

// A falling blip with a swoosh of air following it across the stereo field.
TStereo Cancel() {
  TStereo s(0.35);
  TRng rng(0xCA9CE1ull);
  Glide(
      s, 0.0, 0.33, 1.0, 0.0, 0.15, 3000.0, [](double t) { return 1000.0 * std::pow(0.3, t / 0.3); }, 0.006, 0.2);
  Noise(
      s, rng, 0.0, 0.33, -0.2, TBand::Pass, 1.5, [](double t) { return 0.5 * std::sin(kPi * t / 0.33); },
      [](double t) { return 3500.0 * std::pow(0.2, t / 0.3); });
  TReverb(0.3, 0.5).Apply(s, 0.2);
  return s;
}

// Two soft, low, slightly buzzy bloops: "nuh-uh".
TStereo UnknownWord() {
  TStereo s(0.4);
  const double f = MidiToHz(53);
  for (int k = 0; k < 2; ++k) {
    const double base = f * (k == 0 ? 1.0 : 0.94);
    Glide(
        s, 0.01 + 0.19 * k, 0.16, 1.0, 0.0, 0.45, 750.0,
        [base](double t) { return base * (1.0 + 0.35 * std::exp(-t / 0.018)); }, 0.006, 0.045);
  }
  TReverb(0.2, 0.6).Apply(s, 0.12);
  return s;
}

// A hollow two-note "uh-oh", the second note sagging.
TStereo InvalidWord() {
  TStereo s(0.35);
  struct TNote {
    double T0, Dur, Freq, Sag;
  };
  for (const TNote n : {TNote{0.0, 0.12, MidiToHz(72), 0.0}, TNote{0.13, 0.2, MidiToHz(67), 0.03}}) {
    const std::size_t start = s.FrameAt(n.T0);
    const std::size_t end = std::min(s.Frames(), s.FrameAt(n.T0 + n.Dur));
    double phase = 0.0;
    for (std::size_t i = start; i < end; ++i) {
      const double t = static_cast<double>(i - start) / kRate;
      phase += n.Freq * (1.0 - n.Sag * t / n.Dur) / kRate;
      const double index = 0.6 + 0.8 * std::exp(-t / 0.05);
      double env = std::min(1.0, t / 0.008);
      const double left = n.Dur - t;
      if (left < 0.05) env *= 0.5 - 0.5 * std::cos(kPi * left / 0.05);
      const double v = env * std::sin(2.0 * kPi * phase + index * std::sin(4.0 * kPi * phase));
      s.Left[i] += v;
      s.Right[i] += v;
    }
  }
  TReverb(0.25, 0.5).Apply(s, 0.15);
  return s;
}

// Two quick rising chime strokes a fifth apart.
TStereo Accept() {
  TStereo s(0.4);
  Strike(s, 0.0, MidiToHz(84), 0.9, -0.25, kChime);
  Strike(s, 0.075, MidiToHz(91), 1.0, 0.25, kChime);
  TReverb(0.45, 0.4).Apply(s, 0.3);
  return s;
}

// "Ta-ta-ta-taaa": a brass pickup into a held major chord, a timpani hit and
// a sprinkle of bells on top.
TStereo BestWord() {
  TStereo s(1.5);
  TRng rng(0xFA2FA2Eull);
  TSawVoice brass;
  brass.Brightness = 6.0;
  brass.VibratoStart = 0.35;
  const std::array<int, 3> pickup{67, 72, 76};
  for (std::size_t i = 0; i < pickup.size(); ++i)
    Saws(s, rng, 0.12 * static_cast<double>(i), 0.09, MidiToHz(pickup[i]), 0.55, 0.1, brass);
  brass.VibratoStart = 0.3;
  Saws(s, rng, 0.36, 0.85, MidiToHz(79), 0.6, 0.1, brass);
  TSawVoice low = brass;
  low.Brightness = 4.0;
  low.VibratoDepth = 0.0;
  for (const int m : {60, 64, 67})
    Saws(s, rng, 0.36, 0.85, MidiToHz(m), 0.3, m == 64 ? -0.4 : 0.4 - 0.1 * (m - 60), low);
  Thump(s, 0.36, 140.0, 98.0, 0.6, 0.25);
  Noise(
      s, rng, 0.36, 0.08, 0.0, TBand::Low, 0.7, [](double t) { return 0.8 * std::exp(-t / 0.02); },
      [](double) { return 900.0; });
  for (int k = 0; k < 9; ++k) {
    const int m = std::array<int, 3>{96, 100, 103}[static_cast<std::size_t>(rng.Below(3))];
    Strike(s, 0.42 + 0.07 * k, MidiToHz(m), 0.18 * std::exp(-k / 6.0), rng.Range(-0.7, 0.7), kGlock);
  }
  TReverb(0.6, 0.35).Apply(s, 0.35);
  return s;
}

// Ding-dong of a clear bell, a major third down.
TStereo OneMinute() {
  TStereo s(0.8);
  Strike(s, 0.0, MidiToHz(76), 1.0, -0.15, kBell);
  Strike(s, 0.32, MidiToHz(72), 1.0, 0.15, kBell);
  TReverb(0.5, 0.4).Apply(s, 0.3);
  return s;
}

// Lub-dub.
TStereo HeartBeat() {
  TStereo s(0.3);
  Thump(s, 0.005, 95.0, 52.0, 1.0, 0.045);
  Thump(s, 0.135, 120.0, 62.0, 0.75, 0.035);
  return s;
}

// A struck gong: inharmonic partials blooming after the mallet, spread across
// the stereo field, with a long tail.
TStereo TimeUp() {
  TStereo s(1.2);
  TRng rng(0x60A6ull);
  const double f = MidiToHz(55);
  const std::vector<TPartial> gong = {{0.5, 0.35, 0.9},   {1.0, 1.0, 0.8},   {1.51, 0.6, 0.6}, {2.02, 0.5, 0.5},
                                      {2.46, 0.45, 0.45}, {2.93, 0.35, 0.4}, {3.58, 0.3, 0.3}, {4.2, 0.25, 0.25},
                                      {5.1, 0.18, 0.2},   {6.3, 0.12, 0.15}, {7.6, 0.08, 0.1}, {9.1, 0.06, 0.08},
                                      {11.3, 0.04, 0.06}, {13.7, 0.03, 0.05}};
  for (std::size_t i = 0; i < gong.size(); ++i) {
    const double pan = (i % 2 == 0 ? -0.3 : 0.3) * rng.Uniform();
    const double bloom = 0.002 + 0.012 * static_cast<double>(i);
    Partial(s, 0.0, f * gong[i].Ratio * rng.Range(0.997, 1.003), gong[i].Amp, gong[i].Decay, pan, bloom);
  }
  Noise(
      s, rng, 0.0, 0.05, 0.0, TBand::Low, 0.7, [](double t) { return 1.5 * std::exp(-t / 0.012); },
      [](double) { return 1500.0; });
  TReverb(0.75, 0.4).Apply(s, 0.4);
  return s;
}

// A sparkling run up a major arpeggio, a soft string chord and glitter.
TStereo Cheer() {
  TStereo s(1.8);
  TRng rng(0xC4EE2ull);
  const std::array<int, 7> run{72, 76, 79, 84, 88, 91, 96};
  for (std::size_t i = 0; i < run.size(); ++i)
    Strike(s, 0.07 * static_cast<double>(i), MidiToHz(run[i]), 0.8, -0.5 + static_cast<double>(i) / 6.0, kGlock);
  for (const int m : {84, 88, 91}) Strike(s, 0.5, MidiToHz(m), 0.6, (m - 88) / 8.0, kGlock);
  TSawVoice strings;
  strings.Attack = 0.25;
  strings.Release = 0.3;
  strings.Brightness = 2.5;
  strings.Swell = 0.3;
  strings.DetuneCents = 9.0;
  strings.VibratoStart = 0.5;
  strings.VibratoDepth = 0.003;
  for (const int m : {60, 64, 67, 72}) Saws(s, rng, 0.45, 0.9, MidiToHz(m), 0.28, (m - 66) / 12.0, strings);
  for (int k = 0; k < 14; ++k) {
    const int m = std::array<int, 4>{96, 100, 103, 108}[static_cast<std::size_t>(rng.Below(4))];
    Strike(s, 0.55 + 0.065 * k + rng.Range(0.0, 0.02), MidiToHz(m), 0.25 * std::exp(-k / 8.0), rng.Range(-0.7, 0.7),
           kGlock);
  }
  TReverb(0.7, 0.35).Apply(s, 0.4);
  return s;
}

struct TEffectDef {
  std::string Name;
  std::function<TStereo()> Render;
  double FadeOut;
};

const std::vector<TEffectDef>& Definitions() {
  static const std::vector<TEffectDef> defs = {
      {"dieroll", DieRoll, 0.06},     {"sellet", SelectLetter, 0.02}, {"cancel", Cancel, 0.03},
      {"unknown", UnknownWord, 0.03}, {"invalid", InvalidWord, 0.03}, {"accept", Accept, 0.08},
      {"bestword", BestWord, 0.25},   {"onemin", OneMinute, 0.15},    {"beat", HeartBeat, 0.03},
      {"timeout", TimeUp, 0.3},       {"cheer", Cheer, 0.3},
  };
  return defs;
}

}  // namespace

const std::vector<std::string>& EffectNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const TEffectDef& d : Definitions()) n.push_back(d.Name);
    return n;
  }();
  return names;
}

std::vector<std::uint8_t> EffectWav(std::string_view name) {
  for (const TEffectDef& d : Definitions()) {
    if (d.Name == name) {
      TFinishOptions options;
      options.FadeOutSeconds = d.FadeOut;
      return FinishEffect(d.Render(), options);
    }
  }
  throw std::invalid_argument("unknown sound effect '" + std::string(name) + "'");
}

}  // namespace glimmo::soundgen

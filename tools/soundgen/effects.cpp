// The eleven game effects, each built from a few physical-ish voices: struck
// resonances for bells, dice and chimes, filtered saws for brass and pads,
// filtered noise for swooshes and mallet hits.
#include "dsp.hpp"
#include "soundgen.hpp"
#include "wav.hpp"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

namespace glimmo::soundgen {

namespace {

constexpr double kRate = kEffectRate;

struct Partial {
    double ratio, amp, decay;
};

// One exponentially decaying sine; the building block of everything struck.
void partial(Stereo& s, double t0, double freq, double amp, double decay, double pan, double attack = 0.001)
{
    if (freq >= kRate * 0.45)
        return;
    const Pan p(pan);
    const std::size_t start = s.frameAt(t0);
    const double w = 2.0 * kPi * freq / kRate;
    for (std::size_t i = start; i < s.frames(); ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        const double env = std::exp(-t / decay) * std::min(1.0, t / attack);
        if (t > attack && env < 1e-5)
            break;
        const double v = amp * env * std::sin(w * static_cast<double>(i - start));
        s.left[i] += v * p.l;
        s.right[i] += v * p.r;
    }
}

void strike(Stereo& s, double t0, double freq, double amp, double pan, const std::vector<Partial>& partials,
            double attack = 0.001)
{
    for (const Partial& pt : partials)
        partial(s, t0, freq * pt.ratio, amp * pt.amp, pt.decay, pan, attack);
}

enum class Band { Low, Pass, High };

// Noise through a state-variable filter whose level and cutoff follow curves of time.
void noise(Stereo& s, Rng& rng, double t0, double dur, double pan, Band band, double q,
           const std::function<double(double)>& level, const std::function<double(double)>& cutoff)
{
    const Pan p(pan);
    Svf filter;
    const std::size_t start = s.frameAt(t0);
    const std::size_t end = std::min(s.frames(), s.frameAt(t0 + dur));
    for (std::size_t i = start; i < end; ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        const Svf::Out o = filter.process(rng.noise(), cutoff(t), q, kRate);
        const double y = band == Band::Low ? o.low : band == Band::Pass ? o.band : o.high;
        const double v = y * level(t);
        s.left[i] += v * p.l;
        s.right[i] += v * p.r;
    }
}

struct SawVoice {
    double attack = 0.02;
    double release = 0.12;
    double brightness = 5.0; // cutoff peak as a multiple of the pitch
    double swell = 0.04;     // time for the filter to open
    double detuneCents = 6.0;
    double vibratoStart = 10.0;
    double vibratoDepth = 0.004;
};

// Three slightly detuned band-limited saws through a low-pass that opens at
// the attack: brass when it opens fast and bright, strings when slow and dark.
void saws(Stereo& s, Rng& rng, double t0, double dur, double freq, double amp, double pan, const SawVoice& v)
{
    const Pan p(pan);
    Svf filter;
    const std::size_t start = s.frameAt(t0);
    const std::size_t end = std::min(s.frames(), s.frameAt(t0 + dur + v.release * 6.0));
    std::array<double, 3> phase{rng.uniform(), rng.uniform(), rng.uniform()};
    const std::array<double, 3> detune{std::pow(2.0, -v.detuneCents / 1200.0), 1.0,
                                       std::pow(2.0, v.detuneCents / 1200.0)};
    for (std::size_t i = start; i < end; ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        double vib = 1.0;
        if (t > v.vibratoStart) {
            const double depth = v.vibratoDepth * std::min(1.0, (t - v.vibratoStart) / 0.2);
            vib += depth * std::sin(2.0 * kPi * 5.5 * (t - v.vibratoStart));
        }
        double x = 0.0;
        for (std::size_t k = 0; k < 3; ++k) {
            const double dt = freq * detune[k] * vib / kRate;
            x += 2.0 * phase[k] - 1.0 - polyBlep(phase[k], dt);
            phase[k] += dt;
            if (phase[k] >= 1.0)
                phase[k] -= 1.0;
        }
        const double open = t < v.swell ? t / v.swell : 0.65 + 0.35 * std::exp(-(t - v.swell) / 0.3);
        const double cutoff = freq * (1.0 + v.brightness * open);
        const double y = filter.process(x / 3.0, cutoff, 0.8, kRate).low;
        double env = std::min(1.0, t / v.attack);
        if (t > dur)
            env *= std::exp(-(t - dur) / v.release);
        const double out = y * env * amp;
        s.left[i] += out * p.l;
        s.right[i] += out * p.r;
    }
}

// A tone whose pitch follows a curve; shape mixes sine (0) towards a
// band-limited square (1), then a low-pass softens it.
void glide(Stereo& s, double t0, double dur, double amp, double pan, double squareMix, double cutoff,
           const std::function<double(double)>& freqAt, double attack, double release)
{
    const Pan p(pan);
    Svf filter;
    double phase = 0.0;
    const std::size_t start = s.frameAt(t0);
    const std::size_t end = std::min(s.frames(), s.frameAt(t0 + dur));
    for (std::size_t i = start; i < end; ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        const double dt = freqAt(t) / kRate;
        double sq = phase < 0.5 ? 1.0 : -1.0;
        sq += polyBlep(phase, dt);
        sq -= polyBlep(std::fmod(phase + 0.5, 1.0), dt);
        const double x = (1.0 - squareMix) * std::sin(2.0 * kPi * phase) + squareMix * 0.7 * sq;
        const double y = filter.process(x, cutoff, 0.7, kRate).low;
        double env = std::min(1.0, t / attack);
        const double left = dur - t;
        if (left < release)
            env *= 0.5 - 0.5 * std::cos(kPi * left / release);
        const double v = y * env * amp;
        s.left[i] += v * p.l;
        s.right[i] += v * p.r;
        phase += dt;
        if (phase >= 1.0)
            phase -= 1.0;
    }
}

// A low thump whose pitch drops as it sounds, with a touch of its octave so it
// still reads on small speakers.
void thump(Stereo& s, double t0, double fStart, double fEnd, double amp, double decay)
{
    double phase = 0.0;
    const std::size_t start = s.frameAt(t0);
    for (std::size_t i = start; i < s.frames(); ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        const double f = fEnd + (fStart - fEnd) * std::exp(-t / 0.025);
        phase += f / kRate;
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / decay);
        const double v = amp * env * (std::sin(2.0 * kPi * phase) + 0.35 * std::sin(4.0 * kPi * phase));
        s.left[i] += v;
        s.right[i] += v;
    }
}

const std::vector<Partial> kChime = {{1.0, 1.0, 0.28}, {2.0, 0.35, 0.12}, {3.0, 0.12, 0.06}, {4.16, 0.07, 0.04}};
const std::vector<Partial> kGlock = {{1.0, 1.0, 0.45}, {2.76, 0.3, 0.15}, {5.4, 0.12, 0.06}};
const std::vector<Partial> kBell = {{0.5, 0.15, 0.6}, {1.0, 1.0, 0.55}, {2.0, 0.45, 0.35},
                                    {3.0, 0.18, 0.2}, {4.2, 0.1, 0.1},  {5.4, 0.05, 0.06}};

// Dice tumbling on a board: each die bounces with shrinking gaps and force,
// now and then tipping over an edge with a harder knock, until it settles.
Stereo dieRoll()
{
    Stereo s(0.8);
    Rng rng(0xD1CE5EEDull);
    constexpr int kDice = 4;
    for (int d = 0; d < kDice; ++d) {
        const double pan = -0.6 + 1.2 * d / (kDice - 1) + rng.range(-0.1, 0.1);
        const double body = rng.range(1900.0, 2600.0);
        const std::array<double, 4> ratios{1.0, rng.range(1.55, 1.7), rng.range(2.3, 2.45), rng.range(3.0, 3.2)};
        double t = 0.012 * d + rng.range(0.0, 0.05);
        double gap = rng.range(0.07, 0.1);
        double force = rng.range(0.75, 1.0);
        while (t < 0.7 && gap > 0.01 && force > 0.05) {
            static constexpr std::array<double, 4> kAmp{1.0, 0.7, 0.5, 0.35};
            static constexpr std::array<double, 4> kDecay{0.018, 0.012, 0.008, 0.006};
            for (std::size_t k = 0; k < 4; ++k)
                partial(s, t, body * ratios[k] * rng.range(0.98, 1.02), force * kAmp[k] * rng.range(0.4, 1.0),
                        kDecay[k], pan, 0.0003);
            noise(s, rng, t, 0.004, pan, Band::Pass, 0.7, [force](double x) { return force * 1.2 * std::exp(-x / 0.0008); },
                  [](double) { return 5000.0; });
            partial(s, t, rng.range(160.0, 220.0), force * 0.3, 0.02, pan, 0.0005);
            t += gap * rng.range(0.7, 1.3);
            gap *= 0.8;
            force *= 0.82;
            if (rng.chance(0.15)) {
                gap = rng.range(0.05, 0.08);
                force = std::min(1.0, force * 1.6);
            }
        }
    }
    // Tame the sharpest knocks so the rattle as a whole can sit as loud as
    // the other effects.
    double peak = 0.0;
    for (std::size_t i = 0; i < s.frames(); ++i)
        peak = std::max({peak, std::abs(s.left[i]), std::abs(s.right[i])});
    OnePole smoothLeft(9000.0, kRate), smoothRight(9000.0, kRate);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        s.left[i] = smoothLeft.process(std::tanh(1.6 * s.left[i] / peak));
        s.right[i] = smoothRight.process(std::tanh(1.6 * s.right[i] / peak));
    }
    Reverb(0.2, 0.5).apply(s, 0.2);
    return s;
}

// A soft wooden tock.
Stereo selectLetter()
{
    Stereo s(0.12);
    Rng rng(0x5E1Eull);
    strike(s, 0.002, midiToHz(81), 1.0, 0.0, {{1.0, 1.0, 0.03}, {2.0, 0.12, 0.015}, {3.93, 0.22, 0.008}}, 0.0008);
    noise(s, rng, 0.002, 0.01, 0.0, Band::Low, 0.7, [](double t) { return 0.35 * std::exp(-t / 0.0015); },
          [](double) { return 3000.0; });
    return s;
}

// A falling blip with a swoosh of air following it across the stereo field.
Stereo cancel()
{
    Stereo s(0.35);
    Rng rng(0xCA9CE1ull);
    glide(s, 0.0, 0.33, 1.0, 0.0, 0.15, 3000.0, [](double t) { return 1000.0 * std::pow(0.3, t / 0.3); }, 0.006, 0.2);
    noise(s, rng, 0.0, 0.33, -0.2, Band::Pass, 1.5, [](double t) { return 0.5 * std::sin(kPi * t / 0.33); },
          [](double t) { return 3500.0 * std::pow(0.2, t / 0.3); });
    Reverb(0.3, 0.5).apply(s, 0.2);
    return s;
}

// Two soft, low, slightly buzzy bloops: "nuh-uh".
Stereo unknownWord()
{
    Stereo s(0.4);
    const double f = midiToHz(53);
    for (int k = 0; k < 2; ++k) {
        const double base = f * (k == 0 ? 1.0 : 0.94);
        glide(s, 0.01 + 0.19 * k, 0.16, 1.0, 0.0, 0.45, 750.0,
              [base](double t) { return base * (1.0 + 0.35 * std::exp(-t / 0.018)); }, 0.006, 0.045);
    }
    Reverb(0.2, 0.6).apply(s, 0.12);
    return s;
}

// A hollow two-note "uh-oh", the second note sagging.
Stereo invalidWord()
{
    Stereo s(0.35);
    struct Note {
        double t0, dur, freq, sag;
    };
    for (const Note n : {Note{0.0, 0.12, midiToHz(72), 0.0}, Note{0.13, 0.2, midiToHz(67), 0.03}}) {
        const std::size_t start = s.frameAt(n.t0);
        const std::size_t end = std::min(s.frames(), s.frameAt(n.t0 + n.dur));
        double phase = 0.0;
        for (std::size_t i = start; i < end; ++i) {
            const double t = static_cast<double>(i - start) / kRate;
            phase += n.freq * (1.0 - n.sag * t / n.dur) / kRate;
            const double index = 0.6 + 0.8 * std::exp(-t / 0.05);
            double env = std::min(1.0, t / 0.008);
            const double left = n.dur - t;
            if (left < 0.05)
                env *= 0.5 - 0.5 * std::cos(kPi * left / 0.05);
            const double v = env * std::sin(2.0 * kPi * phase + index * std::sin(4.0 * kPi * phase));
            s.left[i] += v;
            s.right[i] += v;
        }
    }
    Reverb(0.25, 0.5).apply(s, 0.15);
    return s;
}

// Two quick rising chime strokes a fifth apart.
Stereo accept()
{
    Stereo s(0.4);
    strike(s, 0.0, midiToHz(84), 0.9, -0.25, kChime);
    strike(s, 0.075, midiToHz(91), 1.0, 0.25, kChime);
    Reverb(0.45, 0.4).apply(s, 0.3);
    return s;
}

// "Ta-ta-ta-taaa": a brass pickup into a held major chord, a timpani hit and
// a sprinkle of bells on top.
Stereo bestWord()
{
    Stereo s(1.5);
    Rng rng(0xFA2FA2Eull);
    SawVoice brass;
    brass.brightness = 6.0;
    brass.vibratoStart = 0.35;
    const std::array<int, 3> pickup{67, 72, 76};
    for (std::size_t i = 0; i < pickup.size(); ++i)
        saws(s, rng, 0.12 * static_cast<double>(i), 0.09, midiToHz(pickup[i]), 0.55, 0.1, brass);
    brass.vibratoStart = 0.3;
    saws(s, rng, 0.36, 0.85, midiToHz(79), 0.6, 0.1, brass);
    SawVoice low = brass;
    low.brightness = 4.0;
    low.vibratoDepth = 0.0;
    for (const int m : {60, 64, 67})
        saws(s, rng, 0.36, 0.85, midiToHz(m), 0.3, m == 64 ? -0.4 : 0.4 - 0.1 * (m - 60), low);
    thump(s, 0.36, 140.0, 98.0, 0.6, 0.25);
    noise(s, rng, 0.36, 0.08, 0.0, Band::Low, 0.7, [](double t) { return 0.8 * std::exp(-t / 0.02); },
          [](double) { return 900.0; });
    for (int k = 0; k < 9; ++k) {
        const int m = std::array<int, 3>{96, 100, 103}[static_cast<std::size_t>(rng.below(3))];
        strike(s, 0.42 + 0.07 * k, midiToHz(m), 0.18 * std::exp(-k / 6.0), rng.range(-0.7, 0.7), kGlock);
    }
    Reverb(0.6, 0.35).apply(s, 0.35);
    return s;
}

// Ding-dong of a clear bell, a major third down.
Stereo oneMinute()
{
    Stereo s(0.8);
    strike(s, 0.0, midiToHz(76), 1.0, -0.15, kBell);
    strike(s, 0.32, midiToHz(72), 1.0, 0.15, kBell);
    Reverb(0.5, 0.4).apply(s, 0.3);
    return s;
}

// Lub-dub.
Stereo heartBeat()
{
    Stereo s(0.3);
    thump(s, 0.005, 95.0, 52.0, 1.0, 0.045);
    thump(s, 0.135, 120.0, 62.0, 0.75, 0.035);
    return s;
}

// A struck gong: inharmonic partials blooming after the mallet, spread across
// the stereo field, with a long tail.
Stereo timeUp()
{
    Stereo s(1.2);
    Rng rng(0x60A6ull);
    const double f = midiToHz(55);
    const std::vector<Partial> gong = {{0.5, 0.35, 0.9},   {1.0, 1.0, 0.8},    {1.51, 0.6, 0.6},  {2.02, 0.5, 0.5},
                                       {2.46, 0.45, 0.45}, {2.93, 0.35, 0.4},  {3.58, 0.3, 0.3},  {4.2, 0.25, 0.25},
                                       {5.1, 0.18, 0.2},   {6.3, 0.12, 0.15},  {7.6, 0.08, 0.1},  {9.1, 0.06, 0.08},
                                       {11.3, 0.04, 0.06}, {13.7, 0.03, 0.05}};
    for (std::size_t i = 0; i < gong.size(); ++i) {
        const double pan = (i % 2 == 0 ? -0.3 : 0.3) * rng.uniform();
        const double bloom = 0.002 + 0.012 * static_cast<double>(i);
        partial(s, 0.0, f * gong[i].ratio * rng.range(0.997, 1.003), gong[i].amp, gong[i].decay, pan, bloom);
    }
    noise(s, rng, 0.0, 0.05, 0.0, Band::Low, 0.7, [](double t) { return 1.5 * std::exp(-t / 0.012); },
          [](double) { return 1500.0; });
    Reverb(0.75, 0.4).apply(s, 0.4);
    return s;
}

// A sparkling run up a major arpeggio, a soft string chord and glitter.
Stereo cheer()
{
    Stereo s(1.8);
    Rng rng(0xC4EE2ull);
    const std::array<int, 7> run{72, 76, 79, 84, 88, 91, 96};
    for (std::size_t i = 0; i < run.size(); ++i)
        strike(s, 0.07 * static_cast<double>(i), midiToHz(run[i]), 0.8, -0.5 + static_cast<double>(i) / 6.0, kGlock);
    for (const int m : {84, 88, 91})
        strike(s, 0.5, midiToHz(m), 0.6, (m - 88) / 8.0, kGlock);
    SawVoice strings;
    strings.attack = 0.25;
    strings.release = 0.3;
    strings.brightness = 2.5;
    strings.swell = 0.3;
    strings.detuneCents = 9.0;
    strings.vibratoStart = 0.5;
    strings.vibratoDepth = 0.003;
    for (const int m : {60, 64, 67, 72})
        saws(s, rng, 0.45, 0.9, midiToHz(m), 0.28, (m - 66) / 12.0, strings);
    for (int k = 0; k < 14; ++k) {
        const int m = std::array<int, 4>{96, 100, 103, 108}[static_cast<std::size_t>(rng.below(4))];
        strike(s, 0.55 + 0.065 * k + rng.range(0.0, 0.02), midiToHz(m), 0.25 * std::exp(-k / 8.0),
               rng.range(-0.7, 0.7), kGlock);
    }
    Reverb(0.7, 0.35).apply(s, 0.4);
    return s;
}

struct EffectDef {
    std::string name;
    std::function<Stereo()> render;
    double fadeOut;
};

const std::vector<EffectDef>& definitions()
{
    static const std::vector<EffectDef> defs = {
        {"dieroll", dieRoll, 0.06},     {"sellet", selectLetter, 0.02}, {"cancel", cancel, 0.03},
        {"unknown", unknownWord, 0.03}, {"invalid", invalidWord, 0.03}, {"accept", accept, 0.08},
        {"bestword", bestWord, 0.25},   {"onemin", oneMinute, 0.15},    {"beat", heartBeat, 0.03},
        {"timeout", timeUp, 0.3},       {"cheer", cheer, 0.3},
    };
    return defs;
}

} // namespace

const std::vector<std::string>& effectNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const EffectDef& d : definitions())
            n.push_back(d.name);
        return n;
    }();
    return names;
}

std::vector<std::uint8_t> effectWav(std::string_view name)
{
    for (const EffectDef& d : definitions()) {
        if (d.name == name) {
            FinishOptions options;
            options.fadeOutSeconds = d.fadeOut;
            return finishEffect(d.render(), options);
        }
    }
    throw std::invalid_argument("unknown sound effect '" + std::string(name) + "'");
}

} // namespace glimmo::soundgen

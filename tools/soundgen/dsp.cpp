#include "dsp.hpp"

namespace glimmo::soundgen {

namespace {
// Delay lengths (in samples at 44.1 kHz) chosen mutually prime so the echoes
// do not pile up into a metallic ring.
constexpr std::array<std::size_t, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllPassLengths = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
constexpr double kInputGain = 0.015;
} // namespace

Reverb::Reverb(double roomSize, double damping)
    : feedback_(0.7 + 0.28 * roomSize), damping_(damping)
{
    for (std::size_t ch = 0; ch < 2; ++ch) {
        for (std::size_t i = 0; i < kCombLengths.size(); ++i)
            combs_[ch][i].buf.assign(kCombLengths[i] + ch * kStereoSpread, 0.0);
        for (std::size_t i = 0; i < kAllPassLengths.size(); ++i)
            allPasses_[ch][i].buf.assign(kAllPassLengths[i] + ch * kStereoSpread, 0.0);
    }
}

void Reverb::apply(Stereo& s, double wet)
{
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double input = (s.left[i] + s.right[i]) * kInputGain;
        std::array<double, 2> out{0.0, 0.0};
        for (std::size_t ch = 0; ch < 2; ++ch) {
            for (Comb& c : combs_[ch]) {
                const double y = c.buf[c.pos];
                c.store = y * (1.0 - damping_) + c.store * damping_;
                c.buf[c.pos] = input + c.store * feedback_;
                c.pos = (c.pos + 1) % c.buf.size();
                out[ch] += y;
            }
            for (AllPass& a : allPasses_[ch]) {
                const double b = a.buf[a.pos];
                const double y = b - out[ch];
                a.buf[a.pos] = out[ch] + b * 0.5;
                a.pos = (a.pos + 1) % a.buf.size();
                out[ch] = y;
            }
        }
        s.left[i] += wet * out[0];
        s.right[i] += wet * out[1];
    }
}

} // namespace glimmo::soundgen

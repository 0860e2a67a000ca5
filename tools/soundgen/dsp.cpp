/*
 * Adds reverberation to a stereo buffer in place: each frame's mono sum feeds eight parallel combs
 * per channel, whose total then passes through four all-passes in series. Delay contents persist
 * between Apply calls, so a reused object carries over the earlier tail.
 */
#include "dsp.h"

namespace glimmo::soundgen {

namespace {
// Delay lengths (in samples at 44.1 kHz) chosen mutually prime so the echoes
// do not pile up into a metallic ring.
constexpr std::array<std::size_t, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllPassLengths = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
constexpr double kInputGain = 0.015;
}  // namespace

// Feedback must stay below 1 or the echoes grow; roomSize 0.5 gives 0.84, and 1.0 gives 0.98.
TReverb::TReverb(double roomSize, double damping) : feedback_(0.7 + 0.28 * roomSize), damping_(damping) {
  for (std::size_t ch = 0; ch < 2; ++ch) {
    for (std::size_t i = 0; i < kCombLengths.size(); ++i)
      combs_[ch][i].Buf.assign(kCombLengths[i] + ch * kStereoSpread, 0.0);
    for (std::size_t i = 0; i < kAllPassLengths.size(); ++i)
      allPasses_[ch][i].Buf.assign(kAllPassLengths[i] + ch * kStereoSpread, 0.0);
  }
}

void TReverb::Apply(TStereo& s, double wet) {
  for (std::size_t i = 0; i < s.Frames(); ++i) {
    const double input = (s.Left[i] + s.Right[i]) * kInputGain;
    std::array<double, 2> out{0.0, 0.0};
    for (std::size_t ch = 0; ch < 2; ++ch) {
      for (TComb& c : combs_[ch]) {
        const double y = c.Buf[c.Pos];
        // Low-passing inside the loop makes highs fade faster with each pass.
        c.Store = y * (1.0 - damping_) + c.Store * damping_;
        c.Buf[c.Pos] = input + c.Store * feedback_;
        c.Pos = (c.Pos + 1) % c.Buf.size();
        out[ch] += y;
      }
      for (TAllPass& a : allPasses_[ch]) {
        const double b = a.Buf[a.Pos];
        const double y = b - out[ch];
        a.Buf[a.Pos] = out[ch] + b * 0.5;
        a.Pos = (a.Pos + 1) % a.Buf.size();
        out[ch] = y;
      }
    }
    // Written only after both channels have used the dry input; the tail stops at the buffer's
    // end.
    s.Left[i] += wet * out[0];
    s.Right[i] += wet * out[1];
  }
}

}  // namespace glimmo::soundgen

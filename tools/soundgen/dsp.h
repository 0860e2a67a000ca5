// Small signal-processing toolbox shared by the effect synthesiser and the
// tracker instrument builder. Everything is deterministic: the random source is
// our own generator because the standard distributions differ between libraries.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace glimmo::soundgen {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr int kEffectRate = 44100;

inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// SplitMix64: tiny, fast and bit-identical everywhere.
class TRng {
 public:
  explicit TRng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  // Uniform in [-1, 1).
  double Noise() { return 2.0 * Uniform() - 1.0; }
  // Uniform integer in [0, n).
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // Uniform integer in [lo, hi].
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Chance(double p) { return Uniform() < p; }
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(Below(static_cast<int>(v.size())))];
  }

 private:
  std::uint64_t state_;
};

// Topology-preserving state-variable filter: stays stable while the cutoff
// sweeps, which the swooshes and brass voices rely on.
class TSvf {
 public:
  struct TOut {
    double Low, Band, High;
  };
  TOut Process(double x, double cutoff, double q, double rate) {
    const double g = std::tan(kPi * std::min(cutoff, rate * 0.49) / rate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
  }

 private:
  double ic1_ = 0.0, ic2_ = 0.0;
};

// One-pole low-pass; cheap smoothing for noise colour.
class TOnePole {
 public:
  TOnePole(double cutoff, double rate) : a_(std::exp(-2.0 * kPi * cutoff / rate)) {}
  double Process(double x) { return y_ = x * (1.0 - a_) + y_ * a_; }

 private:
  double a_;
  double y_ = 0.0;
};

// Band-limited step correction for naive saw and pulse oscillators.
inline double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A stereo buffer of floating-point samples at the effect rate.
struct TStereo {
  std::vector<double> Left, Right;

  explicit TStereo(double seconds)
      : Left(static_cast<std::size_t>(seconds * kEffectRate + 0.5), 0.0), Right(Left.size(), 0.0) {}
  std::size_t Frames() const { return Left.size(); }
  std::size_t FrameAt(double seconds) const {
    return static_cast<std::size_t>(std::max(0.0, seconds) * kEffectRate + 0.5);
  }
};

// Equal-power pan: -1 is hard left, 1 hard right.
struct TPan {
  double L, R;
  explicit TPan(double pan) : L(std::cos((pan + 1.0) * kPi / 4.0)), R(std::sin((pan + 1.0) * kPi / 4.0)) {}
};

// A compact stereo room (parallel damped combs into all-passes) to give the
// effects a little air; the left and right delay sets differ for width.
class TReverb {
 public:
  TReverb(double roomSize, double damping);
  // Adds the reverberated mix of the buffer to itself.
  void Apply(TStereo& s, double wet);

 private:
  struct TComb {
    std::vector<double> Buf;
    std::size_t Pos = 0;
    double Store = 0.0;
  };
  struct TAllPass {
    std::vector<double> Buf;
    std::size_t Pos = 0;
  };
  std::array<std::array<TComb, 8>, 2> combs_;
  std::array<std::array<TAllPass, 4>, 2> allPasses_;
  double feedback_, damping_;
};

}  // namespace glimmo::soundgen

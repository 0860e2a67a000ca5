// The 8-bit sample bank the tunes draw their instruments from.
#pragma once

#include "modfile.h"

#include <cstdint>

namespace glimmo::soundgen {

enum class TInst {
  // Drums, played at a fixed note.
  Kick,
  Snare,
  HatClosed,
  HatOpen,
  Rim,
  Shaker,
  Clap,
  KickClap,
  Tom,
  // Bass.
  BassSynth,
  BassSquare,
  BassPick,
  // Melody.
  LeadSquare,
  LeadPulse,
  LeadSaw,
  LeadFlute,
  LeadOrgan,
  LeadPluck,
  LeadBell,
  LeadMarimba,
  LeadEPiano,
  // Accompaniment; the pads and stabs hold a whole triad in one sample.
  ChordArp,
  ChordPluck,
  PadMajor,
  PadMinor,
  StabMajor,
  StabMinor,
};
inline constexpr int kInstrumentCount = static_cast<int>(TInst::StabMinor) + 1;

struct TInstrumentInfo {
  const char* Name;
  int Base;              // MIDI pitch sounding at note C-1 (pitched instruments)
  int DrumNote;          // note index a drum is played at (drums only, else -1)
  int Volume;            // default volume 0..64
  bool Looped;           // sustains until cut
  std::uint8_t Vibrato;  // 4xy parameter for held notes, 0 for none
};

const TInstrumentInfo& InstrumentInfo(TInst inst);

// Renders the sample; the result is the same on every call.
TModSample BuildInstrument(TInst inst);

}  // namespace glimmo::soundgen

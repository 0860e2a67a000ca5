// The 8-bit sample bank the tunes draw their instruments from.
#pragma once

#include "modfile.hpp"

#include <cstdint>

namespace glimmo::soundgen {

enum class Inst {
    // Drums, played at a fixed note.
    Kick, Snare, HatClosed, HatOpen, Rim, Shaker, Clap, KickClap, Tom,
    // Bass.
    BassSynth, BassSquare, BassPick,
    // Melody.
    LeadSquare, LeadPulse, LeadSaw, LeadFlute, LeadOrgan, LeadPluck, LeadBell, LeadMarimba, LeadEPiano,
    // Accompaniment; the pads and stabs hold a whole triad in one sample.
    ChordArp, ChordPluck, PadMajor, PadMinor, StabMajor, StabMinor,
};
inline constexpr int kInstrumentCount = static_cast<int>(Inst::StabMinor) + 1;

struct InstrumentInfo {
    const char* name;
    int base;              // MIDI pitch sounding at note C-1 (pitched instruments)
    int drumNote;          // note index a drum is played at (drums only, else -1)
    int volume;            // default volume 0..64
    bool looped;           // sustains until cut
    std::uint8_t vibrato;  // 4xy parameter for held notes, 0 for none
};

const InstrumentInfo& instrumentInfo(Inst inst);

// Renders the sample; the result is the same on every call.
ModSample buildInstrument(Inst inst);

} // namespace glimmo::soundgen

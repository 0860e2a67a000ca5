/*
 * Turns a tune index into a finished four-channel module song, working from one row of style
 * settings and a random generator seeded from the index. The sections are planned first, because
 * that lays down the chord of each bar, which the melody, bass and chord writers then read. The
 * writers append timed events to one track per channel; a last step lays the events on a grid of
 * rows, cuts it into patterns and builds the samples used. The random picks share one generator,
 * so adding, dropping or moving a draw changes what is drawn after it.
 */
#include "composer.h"

#include "dsp.h"
#include "instruments.h"
#include "soundgen.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace glimmo::soundgen {

namespace {

// The values index the tables in ScaleOf and PhraseBook, so their order must match the rows there.
enum class TMode { Major, Minor, Dorian, Mixolydian };
// Ordered from slow to lively: the value indexes the rhythm books and the drum levels, and
// WriteMelodies subtracts one to get the next calmer feel.
enum class TFeel { Calm, Medium, Upbeat };
enum class TChords { Pad, ArpHeld, ArpPulse, Broken, Offbeat, Backbeat, Waltz };
enum class TBass { Whole, Half, Eighths, Octaves, Walk, Funk, Waltz };
// Indexes the table in Groove, so a new set needs a row at the same position there.
enum class TDrums { Soft, Pop, Dance, Rock, Funk, Halftime, Waltz };

// The A settings serve the intro, A and outro, the B ones the B part. Part C plays pads, or
// ChordsB when ChordsA is already Pad. Bass is heard in A and B; the other parts fall back to
// whole or half notes.
struct TStyle {
  const char* Title;
  int Bpm;    // quarter notes per minute; a row is a sixteenth
  int Beats;  // per bar
  int Key;    // pitch class of the tonic, 0 = C
  TMode Mode;
  TFeel Feel;
  TInst Lead, LeadB;
  TChords ChordsA, ChordsB;
  TBass Bass;
  TInst BassInst;
  TDrums Drums;
  bool Pentatonic;  // keep passing notes off the two restless scale degrees
};

using I = TInst;
using C = TChords;
using B = TBass;
using D = TDrums;
using M = TMode;
using F = TFeel;

// clang-format off
const std::array<TStyle, kTuneCount> kStyles = {{
    {"morning dice",       124, 4,  0, M::Major,      F::Upbeat, I::LeadSquare,  I::LeadPulse,   C::ArpPulse, C::Offbeat,  B::Eighths, I::BassSquare, D::Pop,      true},
    {"quiet library",       88, 4,  5, M::Major,      F::Calm,   I::LeadFlute,   I::LeadBell,    C::Broken,   C::Pad,      B::Half,    I::BassPick,   D::Soft,     true},
    {"neon letters",       138, 4,  9, M::Minor,      F::Upbeat, I::LeadSaw,     I::LeadSquare,  C::Offbeat,  C::ArpHeld,  B::Octaves, I::BassSynth,  D::Dance,    false},
    {"garden waltz",        96, 3,  7, M::Major,      F::Calm,   I::LeadBell,    I::LeadFlute,   C::Waltz,    C::Broken,   B::Waltz,   I::BassPick,   D::Waltz,    true},
    {"funky vowels",       108, 4,  2, M::Dorian,     F::Medium, I::LeadPulse,   I::LeadOrgan,   C::Backbeat, C::Pad,      B::Funk,    I::BassSynth,  D::Funk,     false},
    {"slow sunday",         80, 4,  3, M::Major,      F::Calm,   I::LeadEPiano,  I::LeadFlute,   C::Pad,      C::Broken,   B::Half,    I::BassPick,   D::Soft,     true},
    {"race the clock",     132, 4,  4, M::Minor,      F::Upbeat, I::LeadSquare,  I::LeadSaw,     C::ArpPulse, C::Offbeat,  B::Eighths, I::BassSquare, D::Rock,     false},
    {"lazy river",         100, 4, 10, M::Mixolydian, F::Medium, I::LeadOrgan,   I::LeadPluck,   C::Backbeat, C::Pad,      B::Walk,    I::BassPick,   D::Pop,      false},
    {"marimba market",     116, 4,  7, M::Major,      F::Medium, I::LeadMarimba, I::LeadFlute,   C::Broken,   C::Pad,      B::Eighths, I::BassPick,   D::Pop,      true},
    {"moonlit board",       72, 4,  0, M::Minor,      F::Calm,   I::LeadFlute,   I::LeadBell,    C::Pad,      C::Broken,   B::Whole,   I::BassPick,   D::Soft,     false},
    {"pixel parade",       146, 4,  5, M::Major,      F::Upbeat, I::LeadPulse,   I::LeadSquare,  C::ArpPulse, C::ArpHeld,  B::Octaves, I::BassSquare, D::Dance,    true},
    {"winter ballroom",    104, 3,  2, M::Minor,      F::Medium, I::LeadSaw,     I::LeadPluck,   C::Waltz,    C::Pad,      B::Waltz,   I::BassSynth,  D::Waltz,    false},
    {"bright idea",        120, 4,  9, M::Major,      F::Upbeat, I::LeadPluck,   I::LeadSquare,  C::Offbeat,  C::ArpPulse, B::Eighths, I::BassSynth,  D::Pop,      true},
    {"tea and crosswords",  84, 4,  4, M::Dorian,     F::Calm,   I::LeadEPiano,  I::LeadFlute,   C::Pad,      C::Broken,   B::Half,    I::BassPick,   D::Halftime, false},
    {"sunny side",         128, 4,  0, M::Mixolydian, F::Upbeat, I::LeadOrgan,   I::LeadPulse,   C::Backbeat, C::ArpPulse, B::Funk,    I::BassSynth,  D::Funk,     false},
    {"rainy window",        92, 4,  7, M::Minor,      F::Medium, I::LeadBell,    I::LeadSaw,     C::Broken,   C::Pad,      B::Half,    I::BassPick,   D::Halftime, false},
    {"high score hopes",   112, 4,  3, M::Major,      F::Medium, I::LeadSquare,  I::LeadMarimba, C::Pad,      C::Backbeat, B::Walk,    I::BassPick,   D::Pop,      false},
    {"lullaby lane",        76, 3,  5, M::Major,      F::Calm,   I::LeadFlute,   I::LeadPluck,   C::Broken,   C::Pad,      B::Whole,   I::BassPick,   D::Waltz,    true},
    {"night drive",        140, 4, 11, M::Minor,      F::Upbeat, I::LeadSaw,     I::LeadPulse,   C::ArpPulse, C::Offbeat,  B::Octaves, I::BassSquare, D::Rock,     false},
    {"word picnic",         98, 4,  2, M::Major,      F::Medium, I::LeadMarimba, I::LeadOrgan,   C::Backbeat, C::Broken,   B::Funk,    I::BassPick,   D::Funk,     true},
    {"autumn letters",      86, 4,  9, M::Minor,      F::Calm,   I::LeadEPiano,  I::LeadBell,    C::Broken,   C::Pad,      B::Half,    I::BassPick,   D::Soft,     false},
    {"victory lap",        134, 4, 10, M::Major,      F::Upbeat, I::LeadPulse,   I::LeadPluck,   C::ArpPulse, C::Pad,      B::Eighths, I::BassSquare, D::Pop,      true},
    {"carousel",           118, 3,  4, M::Major,      F::Medium, I::LeadOrgan,   I::LeadMarimba, C::Waltz,    C::Broken,   B::Waltz,   I::BassPick,   D::Waltz,    true},
    {"midnight puzzle",    110, 4,  6, M::Minor,      F::Medium, I::LeadSquare,  I::LeadBell,    C::Pad,      C::ArpHeld,  B::Walk,    I::BassSynth,  D::Halftime, false},
}};
// clang-format on

const std::array<int, 7>& ScaleOf(TMode m) {
  // Semitones above the tonic, one row per mode in enum order. The table is static because the
  // composer keeps the returned reference for its whole life.
  static const std::array<std::array<int, 7>, 4> scales = {{
      {0, 2, 4, 5, 7, 9, 11},  // major
      {0, 2, 3, 5, 7, 8, 10},  // natural minor
      {0, 2, 3, 5, 7, 9, 10},  // dorian
      {0, 2, 4, 5, 7, 9, 10},  // mixolydian
  }};
  return scales[static_cast<std::size_t>(m)];
}

// Four-bar chord phrases as scale degrees (0 = tonic), "a,b" splits a bar at
// its third beat. "Open" phrases end away from home, "close" ones come home;
// none uses a diminished triad, which the pad samples cannot play.
struct TPhraseBook {
  std::vector<const char*> Open, Close;
};

// The triad to keep out differs by mode: degree 6 in major, 1 in minor, 5 in Dorian and 2 in
// Mixolydian have a fifth of six semitones, and PlanSections throws when a phrase uses one.
const TPhraseBook& PhraseBook(TMode m) {
  static const std::array<TPhraseBook, 4> books = {{
      {{"0 4 5 3", "0 5 3 4", "0 3 0 4", "0 2 3 4", "5 3 0 4", "0 4 3 4", "3 4 2 5", "0 1 3 4", "0 3 1 4", "0 5 1 4"},
       {"0 4 3,4 0", "0 5 1,4 0", "3 4 0 0", "5 3 4 0", "0 3 4 0", "1 4 0 0", "3 0 1,4 0", "5 1 4 0", "3 4 5,4 0"}},
      {{"0 5 2 6", "0 3 6 2", "0 6 5 6", "0 5 3 6", "0 3 5 4", "0 2 3 4", "5 6 2 3", "0 4 5 6"},
       {"0 5 6 0", "5 6 0 0", "3 4 0 0", "5 3 6 0", "0 3 4 0", "3 6 2,5 0", "5 6 4 0", "2 6 5,6 0"}},
      {{"0 3 0 3", "0 1 2 3", "0 3 6 3", "0 4 3 6", "0 6 3 3", "2 3 0 6"},
       {"0 3 6 0", "2 3 0 0", "1 3 0 0", "6 3 0 0", "0 6 3,6 0", "4 3 6 0"}},
      {{"0 6 3 3", "0 4 6 3", "0 6 0 3", "0 1 6 3", "0 5 6 3", "3 6 0 4"},
       {"0 6 3 0", "3 6 0 0", "6 3 0 0", "0 4 3,6 0", "1 6 0 0", "5 6 3,6 0"}},
  }};
  return books[static_cast<std::size_t>(m)];
}

struct TBarChords {
  int First = 0;
  int Second = -1;  // chord from the split row on, -1 when the bar has one chord
};
// With four rows to a beat, row 8 is the third beat. In a bar of three beats the second chord
// therefore gets the last 4 rows only.
constexpr int kSplitRow = 8;

// The phrase "0 5 1,4 0" gives four bars, the third with First 1 and Second 4. A token without a
// comma is taken whole, because substr with npos runs to the end, and Second stays -1.
std::vector<TBarChords> ParsePhrase(const char* text) {
  std::vector<TBarChords> bars;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    TBarChords b;
    const auto comma = token.find(',');
    b.First = std::stoi(token.substr(0, comma));
    if (comma != std::string::npos) b.Second = std::stoi(token.substr(comma + 1));
    bars.push_back(b);
  }
  if (bars.size() != 4) throw std::logic_error(std::string("phrase needs four bars: ") + text);
  return bars;
}

// One-bar rhythm cells: 'x' starts a note, '-' holds it, '.' rests.
struct TRhythmBook {
  std::vector<const char*> Motifs, Open, Close;
};

// A cell must be 16 characters long in four and 12 in three, or ParseRhythm throws. Each needs at
// least one 'x' too, since the bar writers read the first or last note without testing for an
// empty list.
const TRhythmBook& RhythmBook(int beats, TFeel feel) {
  static const std::array<TRhythmBook, 3> fourFour = {{
      {{"x-------x-------", "x-----x-x-------", "x---x---x-------", "x-----------x---", "x---x-x-x-------",
        "....x---x---x---", "x-------x---x---", "x---x---x---x---", "x-x-x---x-------", "x-----x---x-x---"},
       {"x---x---x-------", "x-------x-------", "x-----x-x-------", "x---x-----------"},
       {"x---------------", "x---x-----------", "x-----x---------"}},
      {{"x---x-x-x---x---", "x-x-x---x-x-x---", "x---x---x-x-x-x-", "x-----x---x-x---", "..x-x-x-x---x---",
        "x-x---x-x---x---", "x-----x-----x---", "x-x-x-x-x---x---", "x---x---x---x-x-"},
       {"x-x-x---x-------", "x---x-x-x-------", "x-----x-x-------", "x---x---x-------"},
       {"x---x-----------", "x-x-x-----------", "x-----x---------", "x---------------"}},
      {{"x-x-x-x-x-x-x---", "x--x--x-x-x-x---", "x-x-..x-x-x-x---", "x-x-x---x-xxx---", "..x-x-x-x-x-x-x-",
        "x---x-x--xx-x---", "x-x-x-x-x---x---", "x--x--x---x-x-x-"},
       {"x-x-x-x-x-------", "x--x--x-x-------", "x-x-x---x-------", "x-x-x---x---x---"},
       {"x-x-x-----------", "x--x--x---------", "x-x-x-x-x-------", "x---x-----------"}},
  }};
  static const std::array<TRhythmBook, 3> threeFour = {{
      {{"x-------x---", "x-----x-x---", "x---x---x---", "x---x-------", "....x---x---", "x-----x---x-"},
       {"x---x---x---", "x---x-------", "x-------x---"},
       {"x-----------", "x---x-------"}},
      {{"x---x-x-x---", "x-x-x---x---", "x-----x-x-x-", "x---x-x-x-x-", "x-x-x-x-x---"},
       {"x---x---x---", "x-x-x-------", "x---x-------"},
       {"x-----------", "x---x-------", "x-x-x-------"}},
      {{"x-x-x-x-x-x-", "x-xxx-x-x---", "x-x-x-x-x---", "x--x--x-x-x-"},
       {"x-x-x-x-x---", "x-x-x-------"},
       {"x-x-x-------", "x---x-------"}},
  }};
  return (beats == 3 ? threeFour : fourFour)[static_cast<std::size_t>(feel)];
}

struct TSlot {
  int Row;  // absolute song row
  int Len;
};

// Lengths count the 'x' and the dashes behind it. With the bar starting at row 32,
// "x-----x---------" yields row 32 with length 6 and row 38 with length 10. Rests produce no slot,
// so a gap shows up as a note ending before the next one starts.
std::vector<TSlot> ParseRhythm(const char* text, int barStartRow, int barRows) {
  const std::string s(text);
  if (static_cast<int>(s.size()) != barRows) throw std::logic_error("rhythm '" + s + "' does not fill a bar");
  std::vector<TSlot> slots;
  for (int i = 0; i < barRows; ++i) {
    if (s[static_cast<std::size_t>(i)] != 'x') continue;
    int len = 1;
    while (i + len < barRows && s[static_cast<std::size_t>(i + len)] == '-') ++len;
    slots.push_back({barStartRow + i, len});
  }
  return slots;
}

// Drum grooves for levels 1 to 3 and fills for the second half of a bar.
// K kick, k soft kick, S snare, s ghost snare, h hat, H accented hat,
// o open hat, m shaker, r rim, X kick with clap, c clap, T/t/u toms high to low.
struct TGroove {
  // DrumBar reads these by row, so each string spans a full bar and each fill half of one: 16 and
  // 8 characters for four beats, 12 and 6 for the waltz set, which goes with three.
  std::array<const char*, 3> Levels;
  std::vector<const char*> Fills;
};

const TGroove& Groove(TDrums d) {
  static const std::array<TGroove, 7> grooves = {{
      {{"k.......m.......", "k...m...r...m...", "k.m.m.m.r.m.mkm."}, {}},
      {{"K.h.h.h.K.h.h.h.", "K.h.S.h.K.h.S.h.", "K.h.S.hKK.h.S.ho"}, {"S.S.SSSS", "SsSsSSSS", "S.S.T.tu"}},
      {{"K...K...K...K...", "K.o.X.o.K.o.X.o.", "K.ohX.ohK.ohX.oh"}, {"X.X.XXXX", "c.c.cccc"}},
      {{"K.h.h.h.K.h.h.h.", "K.h.S.h.K.K.S.h.", "K.H.S.HKK.H.S.Ho"}, {"S.S.SSSS", "S.SST.tu", "T.T.t.u."}},
      {{"K.h.h.h.K.h.h.h.", "K.hsS.h.K.KhS.hs", "K.hsS.hsK.KhS.ho"}, {"SsSsS.SS", "S.sSS.u."}},
      {{"K.h.h.h.h.h.h.h.", "K.h.h.h.S.h.h.h.", "K.h.h.hKS.h.h.hs"}, {"S.S.t.u.", "S.SSS.S."}},
      {{"K...........", "K...h...h...", "K.h.S.h.S.h."}, {"S.S.SS", "T.t.u."}},
  }};
  return grooves[static_cast<std::size_t>(d)];
}

struct THit {
  TInst Inst;
  int Note;
  int Vol;
};

// False means nothing is struck on that row, as for '.'. The note is a direct note index and not a
// MIDI pitch; the three toms share one sample at falling notes 24, 21 and 17. A volume of -1
// leaves the sample's own and lets a fill set its own swell.
bool HitFor(char c, THit& hit) {
  switch (c) {
    case 'K': hit = {TInst::Kick, 24, -1}; return true;
    case 'k': hit = {TInst::Kick, 24, 36}; return true;
    case 'S': hit = {TInst::Snare, 24, -1}; return true;
    case 's': hit = {TInst::Snare, 24, 14}; return true;
    case 'h': hit = {TInst::HatClosed, 35, -1}; return true;
    case 'H': hit = {TInst::HatClosed, 35, 36}; return true;
    case 'o': hit = {TInst::HatOpen, 35, -1}; return true;
    case 'm': hit = {TInst::Shaker, 35, -1}; return true;
    case 'r': hit = {TInst::Rim, 24, -1}; return true;
    case 'X': hit = {TInst::KickClap, 24, -1}; return true;
    case 'c': hit = {TInst::Clap, 24, -1}; return true;
    case 'T': hit = {TInst::Tom, 24, -1}; return true;
    case 't': hit = {TInst::Tom, 21, -1}; return true;
    case 'u': hit = {TInst::Tom, 17, -1}; return true;
    default: return false;
  }
}

// Indexes the level table, the occurrence counters and the stored melodies, each of which has five
// places in this order.
enum class TPart { Intro, A, B, C, Outro };

struct TSection {
  TPart Part;
  int Occurrence;  // 0 for the first time the part is heard
  int StartBar;
  int Bars;
  int DrumLevel;  // 0 = no drums
  TChords Chords;
  TBass Bass;
  TInst Lead;
};

struct TMelNote {
  int Row;  // absolute song row
  int Len;
  int Deg;  // scale degree relative to the melody's tonic
};

// A note to be written into a channel.
struct TEv {
  int Row;
  int Len;
  TInst Inst;
  int Pitch;     // MIDI pitch, or the note index for drums
  int Vol = -1;  // Cxx volume at the start, -1 = the sample's own
  int Arp = 0;   // 0xy arpeggio held for the whole note
  bool Vib = false;
  bool Cut = false;  // silence the channel when the note ends
};

// Plain division rounds towards zero, which would put degree -1 in octave 0. This gives -((1 + 6)
// / 7) = -1, so notes below the tonic land in the octave below.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Moves by octaves, so the pitch class is kept. The range must span at least 12 semitones, or the
// second loop could lift the result above hi again. With 34 to 45, pitch 48 becomes 36.
int FoldInto(int p, int lo, int hi) {
  while (p > hi) p -= 12;
  while (p < lo) p += 12;
  return p;
}

class TComposer {
 public:
  // The seed depends on the index alone. The members are initialised in declaration order, and
  // barRows_ and scale_ read style_, so style_ has to stay declared before them.
  explicit TComposer(int index)
      : style_(kStyles.at(static_cast<std::size_t>(index))),
        rng_(0x51A7E000ull + 7919ull * static_cast<unsigned>(index)),
        barRows_(style_.Beats * 4),
        scale_(ScaleOf(style_.Mode)) {
    // Keeps the tonic between 55 and 66: key 6 stays at 66, while key 7 would be 67 and drops to
    // 55.
    melodyTonic_ = 60 + style_.Key;
    if (melodyTonic_ > 66) melodyTonic_ -= 12;
    // The melody may go 5 semitones below the tonic and 21 above it, but not past pitch 83. In C
    // major that is degrees -3 (pitch 55) to 12 (pitch 81).
    lo_ = 0;
    while (Pitch(melodyTonic_, lo_ - 1) >= melodyTonic_ - 5) --lo_;
    hi_ = 0;
    while (Pitch(melodyTonic_, hi_ + 1) <= std::min(83, melodyTonic_ + 21)) ++hi_;
  }

  TModSong Compose() {
    // Fills sections_, harmony_ and totalRows_, which the steps after it depend on. The melodies
    // come before the accompaniment and each bar goes bass, chords, drums; changing that order
    // shifts the random draws and so the tune.
    PlanSections();
    WriteMelodies();
    for (const TSection& s : sections_) {
      for (int b = 0; b < s.Bars; ++b) {
        const int bar = s.StartBar + b;
        BassBar(bar, s.Bass);
        ChordBar(bar, s.Chords);
        const bool last = b == s.Bars - 1;
        DrumBar(bar, s.DrumLevel, last && WantsFill(s));
      }
    }
    return Render();
  }

 private:
  // ---- harmony -------------------------------------------------------

  int Semis(int deg) const {
    // The octave is floored so that the remainder is a valid index for negative degrees too. In
    // major, degree -1 gives octave -1 and scale step 6, so -12 + 11 = -1; degree 9 gives 12 + 4 =
    // 16.
    const int oct = FloorDiv(deg, 7);
    return 12 * oct + scale_[static_cast<std::size_t>(deg - 7 * oct)];
  }
  int Pitch(int tonic, int deg) const { return tonic + Semis(deg); }

  // Stacks scale thirds on the root and measures them. The fifth must be 7 semitones, an
  // assumption that the arpeggio parameter and the broken chords build in as a fixed number; the
  // third then decides between minor (3) and major (4).
  bool MinorChord(int root) const {
    const int third = Semis(root + 2) - Semis(root);
    const int fifth = Semis(root + 4) - Semis(root);
    if (fifth != 7) throw std::logic_error(std::string(style_.Title) + ": diminished chord in a progression");
    return third == 3;
  }

  // Maps an absolute row to the chord sounding there; at() throws for a row past the planned bars.
  int RootAt(int row) const {
    const TBarChords& b = harmony_.at(static_cast<std::size_t>(row / barRows_));
    return (b.Second >= 0 && row % barRows_ >= kSplitRow) ? b.Second : b.First;
  }

  // Compares scale steps regardless of octave. The remainder is taken twice because % keeps the
  // sign: over root 0, degree -3 gives -3 + 7 = 4, the fifth.
  bool ChordTone(int deg, int row) const {
    const int rel = ((deg - RootAt(row)) % 7 + 7) % 7;
    return rel == 0 || rel == 2 || rel == 4;
  }

  // ---- form ----------------------------------------------------------

  static const char* PickOther(TRng& rng, const std::vector<const char*>& from, const std::vector<const char*>& avoid) {
    std::vector<const char*> left;
    // Compares addresses, not text, which works because the phrases or cells to avoid were drawn
    // from the same book.
    for (const char* p : from)
      if (std::find(avoid.begin(), avoid.end(), p) == avoid.end()) left.push_back(p);
    // When nothing else is left, a repeat is accepted. In Dorian only "2 3 0 6" starts off the
    // tonic, so if the A part holds it the B part gets it as well.
    return left.empty() ? rng.Pick(from) : rng.Pick(left);
  }

  int LevelFor(TPart p, int occurrence) const {
    // intro, A, B, C, outro; a repeat of A may lift.
    static const std::array<std::array<int, 5>, 3> levels = {{{0, 1, 2, 1, 1}, {1, 2, 3, 1, 1}, {1, 2, 3, 1, 2}}};
    const auto& l = levels[static_cast<std::size_t>(style_.Feel)];
    int level = l[static_cast<std::size_t>(p)];
    // An upbeat A goes from level 2 to 3 on its repeat and a calm one from 1 to 2, while a medium
    // A stays at 2.
    if (p == TPart::A && occurrence > 0 && style_.Feel != TFeel::Medium) ++level;
    return level;
  }

  void PlanSections() {
    const TPhraseBook& book = PhraseBook(style_.Mode);
    const char* aOpen = rng_.Pick(book.Open);
    const char* aClose = rng_.Pick(book.Close);
    // The B part should start away from the tonic to stand apart from A, so its first phrase is
    // drawn from this shorter list when it has entries.
    std::vector<const char*> nonTonicOpen;
    for (const char* p : book.Open)
      if (p[0] != '0') nonTonicOpen.push_back(p);
    const char* bOpen = PickOther(rng_, nonTonicOpen.empty() ? book.Open : nonTonicOpen, {aOpen});
    const char* bClose = PickOther(rng_, book.Close, {aClose});
    const char* cOne = PickOther(rng_, book.Open, {aOpen, bOpen});
    const char* cTwo = PickOther(rng_, book.Open, {aOpen, bOpen, cOne});

    std::vector<TPart> form = {TPart::Intro, TPart::A, TPart::B, TPart::A, TPart::C, TPart::B, TPart::Outro};
    const auto barsOf = [](TPart p) { return (p == TPart::Intro || p == TPart::Outro) ? 4 : 8; };
    // A row lasts 15 / Bpm seconds. The basic form has 48 bars, or 768 rows in four, which is 96
    // seconds at 120. Extra A parts go in before the outro only when the tempo brings this under
    // 64 seconds: above 180 in four, above 135 in three.
    const auto seconds = [&] {
      int bars = 0;
      for (TPart p : form) bars += barsOf(p);
      return bars * barRows_ * 15.0 / style_.Bpm;
    };
    while (seconds() < 64.0) form.insert(form.end() - 1, TPart::A);

    std::array<int, 5> seen{};
    int bar = 0;
    for (TPart p : form) {
      // Starts with the settings of an A part, which the switch below changes where needed. The
      // counter is read before it goes up, so a part's first section gets occurrence 0, and that
      // value feeds LevelFor.
      TSection s{p, seen[static_cast<std::size_t>(p)]++, bar, barsOf(p), 0, style_.ChordsA, style_.Bass, style_.Lead};
      s.DrumLevel = LevelFor(p, s.Occurrence);
      // Each phrase covers four bars, so a part of 4 bars needs one and a part of 8 needs two.
      // That keeps one harmony_ entry per bar, which lets later code index it by bar number.
      std::vector<const char*> phrases;
      switch (p) {
        case TPart::Intro:
          phrases = {aOpen};
          s.Bass = style_.Feel == TFeel::Calm ? TBass::Whole : TBass::Half;
          break;
        case TPart::A: phrases = {aOpen, aClose}; break;
        case TPart::B:
          phrases = {bOpen, bClose};
          s.Chords = style_.ChordsB;
          s.Lead = style_.LeadB;
          break;
        case TPart::C:
          phrases = {cOne, cTwo};
          // Part C should sound different from A, so a tune that already has pads in A borrows the
          // chords of B.
          s.Chords = style_.ChordsA != TChords::Pad ? TChords::Pad : style_.ChordsB;
          s.Bass = style_.Feel == TFeel::Calm ? TBass::Whole : TBass::Half;
          break;
        case TPart::Outro:
          phrases = {aClose};
          s.Bass = style_.Feel == TFeel::Calm ? TBass::Whole : TBass::Half;
          break;
      }
      for (const char* ph : phrases)
        for (const TBarChords& b : ParsePhrase(ph)) {
          // The result is dropped; the call is here for its exception, which stops a tune with a
          // diminished triad before any notes are written.
          MinorChord(b.First);
          if (b.Second >= 0) MinorChord(b.Second);
          harmony_.push_back(b);
        }
      sections_.push_back(s);
      bar += s.Bars;
    }
    totalRows_ = bar * barRows_;
  }

  bool WantsFill(const TSection& s) const {
    if (style_.Feel == TFeel::Calm) return false;
    // The next section is the one starting where this one ends. A fill leads into a section with
    // drums at level 2 or more, and also closes the song. In a medium tune the intro fills into A
    // at level 2, but A runs into C at level 1 without one.
    const auto it = std::find_if(sections_.begin(), sections_.end(),
                                 [&](const TSection& x) { return x.StartBar == s.StartBar + s.Bars; });
    const TSection& next = it == sections_.end() ? sections_.front() : *it;
    return next.DrumLevel >= 2 || it == sections_.end();
  }

  // ---- melody --------------------------------------------------------

  struct TLine {
    int Prev;
    int PrevPrev;
    // Set when the last note lay outside its chord. ChooseDegree and Refit then look for a
    // following note one step away, so that the dissonance resolves.
    bool PrevNct;
  };

  // Strong positions are the start of the bar and, in four, row 8. A note of 6 rows or more counts
  // as well, as a clash held that long would stand out.
  bool NeedsChordTone(const TSlot& s) const {
    const int pos = s.Row % barRows_;
    return pos == 0 || (style_.Beats == 4 && pos == 8) || s.Len >= 6;
  }

  // In major and Mixolydian these are the fourth and seventh degrees, otherwise the second and
  // sixth. The caller asks only about notes outside the chord and lowers their score, so they stay
  // possible.
  bool Avoided(int deg) const {
    if (!style_.Pentatonic) return false;
    const int d = ((deg % 7) + 7) % 7;
    const bool majorish = style_.Mode == TMode::Major || style_.Mode == TMode::Mixolydian;
    return majorish ? (d == 3 || d == 6) : (d == 1 || d == 5);
  }

  // Call this once after each note and in order of time: the leap and repeat rules compare the
  // last two degrees, and the dissonance flag must be judged by the chord on that note's own row.
  void Advance(TLine& line, int deg, int row) const {
    line.PrevPrev = line.Prev;
    line.Prev = deg;
    line.PrevNct = !ChordTone(deg, row);
  }

  // Scans upwards and replaces only on a strictly smaller distance, so of two equally near notes
  // the lower wins. INT_MIN marks that none has been found and is tested before it can enter the
  // subtraction.
  int NearestChordTone(int around, int row) const {
    int best = INT_MIN;
    for (int d = lo_; d <= hi_; ++d)
      if (ChordTone(d, row) && (best == INT_MIN || std::abs(d - around) < std::abs(best - around))) best = d;
    return best;
  }

  // Weighs every reachable degree: chord tones on strong beats and long
  // notes, passing notes only by step and resolving by step, mostly steps
  // and small leaps, a leap answered by a step back, and a pull towards the
  // phrase's contour.
  int ChooseDegree(const TSlot& s, const TLine& line, double goal, int near = INT_MIN) {
    const bool needs = NeedsChordTone(s);
    // Indexed by the distance in scale steps, from a repeat (0) to an octave (7). A single step
    // scores highest. The loop reaches at most 7 steps either way, which keeps the index inside
    // the table.
    static constexpr std::array<double, 8> kInterval{0.1, 1.5, 0.9, 0.4, 0.2, -0.4, -1.0, -0.6};
    std::vector<std::pair<int, double>> options;
    for (int d = std::max(lo_, line.Prev - 7); d <= std::min(hi_, line.Prev + 7); ++d) {
      const bool ct = ChordTone(d, s.Row);
      const int iv = std::abs(d - line.Prev);
      // Three hard rules come before any scoring: a strong or long note must be in the chord, a
      // note outside it must be one step from the last, and after such a note the melody must move
      // by exactly one step.
      if ((needs && !ct) || (!ct && iv != 1) || (line.PrevNct && iv != 1)) continue;
      // For the note before a cadence: it must lie one or two degrees from the target and may not
      // be the target itself, so that the last note is heard as an arrival.
      if (near != INT_MIN && (std::abs(d - near) < 1 || std::abs(d - near) > 2)) continue;
      // The pull towards the goal costs half a point per degree. With the last note on 4 and the
      // goal at 5, moving to 5 scores 0 + 1.5, while repeating 4 scores -0.5 + 0.1.
      double score = -0.5 * std::abs(d - goal) + kInterval[static_cast<std::size_t>(iv)];
      if (iv == 0 && line.Prev == line.PrevPrev) score -= 1.5;
      const int lastMove = line.Prev - line.PrevPrev;
      // The product of the two moves is positive when they go the same way, so going on in the
      // direction of a leap of three or more degrees costs points and turning back does not.
      if (std::abs(lastMove) >= 3 && iv > 0 && (d - line.Prev) * lastMove > 0) score -= 1.2;
      if (iv >= 2 && d == line.PrevPrev) score -= 1.0;  // see-sawing between two notes
      if (iv == 1 && std::abs(lastMove) == 1 && (d - line.Prev) * lastMove > 0)
        score += 0.4;  // a scale run carrying on
      if (ct) score += 0.5;
      else if (Avoided(d)) score -= 2.0;
      // Six semitones is a tritone, an awkward melodic leap.
      if (std::abs(Semis(d) - Semis(line.Prev)) == 6) score -= 2.0;
      // A long note can reach into the second chord of a split bar, so its last row is checked
      // too. A note on row 6 with length 10 ends on row 15, under the other chord.
      if (s.Len >= 6 && !ChordTone(d, s.Row + s.Len - 1)) score -= 1.0;
      options.push_back({d, score});
    }
    // With no candidate left the step rules are given up, and the chord tone nearest to the
    // target, or else to the last note, is used.
    if (options.empty()) return NearestChordTone(near != INT_MIN ? near : line.Prev, s.Row);
    double best = -1e9;
    for (const auto& o : options) best = std::max(best, o.second);
    double total = 0.0;
    // Scores become weights relative to the best, which gets exactly 1, so the exponential cannot
    // overflow and the total is at least 1. An option one point behind gets exp(-2.5), about 0.08,
    // and is still picked now and then.
    for (auto& o : options) total += (o.second = std::exp(2.5 * (o.second - best)));
    double r = rng_.Uniform() * total;
    for (const auto& o : options) {
      r -= o.second;
      if (r <= 0.0) return o.first;
    }
    // Rounding may leave a sliver of r after the last subtraction; the last option takes it.
    return options.back().first;
  }

  // Spreads the goal evenly over the notes: four notes from 4 to 5 aim at 4, 4.33, 4.67 and 5. A
  // single note aims at goalFrom. The line state is passed on by reference, so the next bar
  // carries on from this one's last note.
  std::vector<TMelNote> FreeBar(const std::vector<TSlot>& slots, TLine& line, double goalFrom, double goalTo) {
    std::vector<TMelNote> out;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const double f = slots.size() > 1 ? static_cast<double>(i) / static_cast<double>(slots.size() - 1) : 0.0;
      const int d = ChooseDegree(slots[i], line, goalFrom + (goalTo - goalFrom) * f);
      out.push_back({slots[i].Row, slots[i].Len, d});
      Advance(line, d, slots[i].Row);
    }
    return out;
  }

  // Heads for the target on the last note, arriving by step or a third.
  std::vector<TMelNote> CadenceBar(const std::vector<TSlot>& slots, TLine& line, int target) {
    std::vector<TMelNote> out;
    const double from = line.Prev;
    // Covers every note but the last, which is set to the target without a choice. With three
    // notes the goal moves a third and then two thirds of the way. A bar of one note jumps
    // straight to the target, and the list must not be empty.
    for (std::size_t i = 0; i + 1 < slots.size(); ++i) {
      const double f = static_cast<double>(i + 1) / static_cast<double>(slots.size());
      const bool penultimate = i + 2 == slots.size();
      const int d = ChooseDegree(slots[i], line, from + (target - from) * f, penultimate ? target : INT_MIN);
      out.push_back({slots[i].Row, slots[i].Len, d});
      Advance(line, d, slots[i].Row);
    }
    out.push_back({slots.back().Row, slots.back().Len, target});
    Advance(line, target, slots.back().Row);
    return out;
  }

  // Picks the tonic of the nearest octave within the range. With degrees -3 to 12 that is 0 or 7:
  // from 4 it goes up to 7, from 3 down to 0.
  int TonicTarget(int around) const {
    int best = INT_MIN;
    for (int d = lo_; d <= hi_; ++d)
      if (d % 7 == 0 && (best == INT_MIN || std::abs(d - around) < std::abs(best - around))) best = d;
    return best;
  }

  // Prefers the second or fifth scale degree for a half close, near the
  // centre and within reach of where the melody is.
  int OpenTarget(int row, int center, int from) {
    int best = INT_MIN;
    double bestScore = 1e9;
    for (int d = lo_; d <= hi_; ++d) {
      if (!ChordTone(d, row)) continue;
      const int m = ((d % 7) + 7) % 7;
      // This is a cost, so the lowest wins. Over a chord on degree 4, with centre 4 and the melody
      // at 5, degree 4 costs 0.7 and degree 6 costs 1.0 + 0.7 + 1.0 = 2.7 before the random part.
      // One draw is made per chord tone in the range.
      const double score = 0.5 * std::abs(d - center) + 0.7 * std::abs(d - from) + ((m == 1 || m == 4) ? 0.0 : 1.0) +
                           rng_.Uniform() * 0.8;
      if (score < bestScore) {
        bestScore = score;
        best = d;
      }
    }
    return best;
  }

  // Moves notes that clash with the harmony onto the neighbouring chord tone.
  void Refit(std::vector<TMelNote>& notes, TLine& line) {
    // Used for notes copied from another bar, whose chord may differ. A note outside the new chord
    // survives if it is short, on a weak position and reached by one step from a chord tone. The
    // corrected degree goes into the line state, so later notes are judged against what will be
    // heard.
    for (TMelNote& n : notes) {
      const TSlot s{n.Row, n.Len};
      n.Deg = std::clamp(n.Deg, lo_, hi_);
      const bool ct = ChordTone(n.Deg, n.Row);
      if (!ct && (NeedsChordTone(s) || std::abs(n.Deg - line.Prev) != 1 || line.PrevNct)) {
        const bool upOk = n.Deg + 1 <= hi_ && ChordTone(n.Deg + 1, n.Row);
        const bool downOk = n.Deg - 1 >= lo_ && ChordTone(n.Deg - 1, n.Row);
        // A note between root and third, or third and fifth, has a chord tone on both sides and
        // takes the one nearer to the previous note, upwards on a tie. One step above the fifth
        // only the lower side fits, one step below the root only the upper. The nearest search
        // remains for the edges of the range.
        if (upOk && downOk) n.Deg += std::abs(n.Deg + 1 - line.Prev) <= std::abs(n.Deg - 1 - line.Prev) ? 1 : -1;
        else if (upOk) n.Deg += 1;
        else if (downOk) n.Deg -= 1;
        else n.Deg = NearestChordTone(n.Deg, n.Row);
      }
      Advance(line, n.Deg, n.Row);
    }
  }

  // Takes its own copy, so the source bar stays as written. Moving by whole bars keeps each note
  // on the same position in the bar, and with it the strong and weak beats.
  std::vector<TMelNote> Moved(std::vector<TMelNote> notes, int bars, int shift) const {
    for (TMelNote& n : notes) {
      n.Row += bars * barRows_;
      n.Deg += shift;
    }
    return notes;
  }

  // Repeats a bar's shape a step or so higher or lower (a sequence), landing
  // its first note on a chord tone of the new bar.
  std::vector<TMelNote> SequenceBar(const std::vector<TMelNote>& src, int bars, TLine& line, bool preferDown) {
    std::vector<int> shifts =
        preferDown ? std::vector<int>{-1, -2, 1, 0, 2, -3, 3} : std::vector<int>{1, 2, -1, 0, -2, 3, -3};
    if (rng_.Chance(0.3)) std::swap(shifts[0], shifts[1]);
    // Stays 0 if no shift fits, which copies the bar at its old height and leaves the mending to
    // Refit.
    int chosen = 0;
    for (int s : shifts) {
      // A shift counts only if the first note meets the chord of the new bar and no note leaves
      // the range; the first in order of preference that passes is taken.
      bool ok = ChordTone(src.front().Deg + s, src.front().Row + bars * barRows_);
      for (const TMelNote& n : src) ok = ok && n.Deg + s >= lo_ && n.Deg + s <= hi_;
      if (ok) {
        chosen = s;
        break;
      }
    }
    std::vector<TMelNote> out = Moved(src, bars, chosen);
    Refit(out, line);
    return out;
  }

  std::vector<TMelNote> CopyBar(const std::vector<TMelNote>& src, int bars, TLine& line) {
    std::vector<TMelNote> out = Moved(src, bars, 0);
    Refit(out, line);
    return out;
  }

  // An eight-bar period: a motif, its repeat or sequence, a contrasting bar
  // rising to the peak and a half close; then the opening again and a
  // close, on the tonic when the period should come home.
  std::vector<TMelNote> Period(int startBar, const TRhythmBook& book, int center, bool closeOnTonic) {
    const char* m1 = rng_.Pick(book.Motifs);
    const char* m2 = PickOther(rng_, book.Motifs, {m1});
    std::array<const char*, 8> rhythm{};
    // The second half opens with the rhythms of the first, because bars 4 and 5 are copies of bars
    // 0 and 1 and must agree with them.
    rhythm[0] = rhythm[4] = m1;
    rhythm[1] = rhythm[5] = rng_.Chance(0.7) ? m1 : PickOther(rng_, book.Motifs, {m1, m2});
    rhythm[2] = m2;
    rhythm[3] = rng_.Pick(book.Open);
    rhythm[6] = rng_.Chance(0.6) ? m2 : PickOther(rng_, book.Motifs, {m1, m2});
    rhythm[7] = closeOnTonic ? rng_.Pick(book.Close) : rng_.Pick(book.Open);
    const auto slots = [&](int bar) {
      return ParseRhythm(rhythm[static_cast<std::size_t>(bar)], (startBar + bar) * barRows_, barRows_);
    };

    // Both earlier notes start at the centre, so the first choice sees no previous leap and no
    // pending dissonance.
    TLine line{center, center, false};
    std::array<std::vector<TMelNote>, 8> bars;
    bars[0] = FreeBar(slots(0), line, center, center + 1);
    // Sharing the same rhythm cell, compared by address, means the bar is a sequence of the first;
    // another cell needs freshly chosen notes. Bars 2 and 6 work the same way.
    bars[1] =
        rhythm[1] == rhythm[0] ? SequenceBar(bars[0], 1, line, false) : FreeBar(slots(1), line, center + 1, center + 2);
    bars[2] = FreeBar(slots(2), line, center + 1, center + 3);
    const std::vector<TSlot> half = slots(3);
    bars[3] = CadenceBar(half, line, OpenTarget(half.back().Row, center, line.Prev));
    // The second four bars may have other chords than the first, so even a plain repeat is
    // refitted.
    bars[4] = CopyBar(bars[0], 4, line);
    bars[5] = CopyBar(bars[1], 4, line);
    bars[6] =
        rhythm[6] == rhythm[2] ? SequenceBar(bars[2], 4, line, true) : FreeBar(slots(6), line, center + 2, center + 1);
    const std::vector<TSlot> end = slots(7);
    bars[7] =
        CadenceBar(end, line, closeOnTonic ? TonicTarget(line.Prev) : OpenTarget(end.back().Row, center, line.Prev));

    std::vector<TMelNote> out;
    for (const auto& b : bars) out.insert(out.end(), b.begin(), b.end());
    return out;
  }

  // Ornaments for a repeat: passing notes filling thirds, and turns around
  // long notes, always on weak sixteenths so the harmony stays clear.
  std::vector<TMelNote> Embellish(const std::vector<TMelNote>& line) {
    std::vector<TMelNote> out;
    for (std::size_t i = 0; i < line.size(); ++i) {
      TMelNote n = line[i];
      // True when the next note follows without a rest, so a passing note would really connect the
      // two.
      const bool joined = i + 1 < line.size() && line[i + 1].Row == n.Row + n.Len;
      if (n.Len >= 8 && joined && std::abs(line[i + 1].Deg - n.Deg) == 2 && rng_.Chance(0.5)) {
        // Takes the last 2 rows for the note in between and leaves the total length alone: degree
        // 4 for 8 rows before degree 6 becomes 4 for 6 rows and then 5 for 2.
        n.Len -= 2;
        out.push_back(n);
        out.push_back({n.Row + n.Len, 2, (n.Deg + line[i + 1].Deg) / 2});
      } else if (n.Len >= 8 && n.Deg + 1 <= hi_ && rng_.Chance(0.3)) {
        // The turn splits off the last 4 rows, 2 on the upper neighbour and 2 back on the note
        // itself, so 8 rows become 4 + 2 + 2.
        n.Len -= 4;
        out.push_back(n);
        out.push_back({n.Row + n.Len, 2, n.Deg + 1});
        out.push_back({n.Row + n.Len + 2, 2, n.Deg});
      } else {
        out.push_back(n);
      }
    }
    return out;
  }

  void WriteMelodies() {
    const TRhythmBook& main = RhythmBook(style_.Beats, style_.Feel);
    // The C part uses the rhythms one feel lower to give the tune a rest. Calm is the lowest and
    // stays as it is, since subtracting one would leave the table.
    const TRhythmBook& calmer = RhythmBook(
        style_.Beats, style_.Feel == TFeel::Calm ? TFeel::Calm : static_cast<TFeel>(static_cast<int>(style_.Feel) - 1));
    std::array<std::vector<TMelNote>, 5> first;
    std::array<int, 5> firstBar{};
    for (const TSection& s : sections_) {
      const auto p = static_cast<std::size_t>(s.Part);
      if (s.Part == TPart::Intro) continue;
      std::vector<TMelNote> line;
      int shiftBars = 0;
      if (s.Part == TPart::Outro) {
        // The outro replays the close of the A melody.
        const std::vector<TMelNote>& a = first[static_cast<std::size_t>(TPart::A)];
        // Bars 4 to 7 of A were written over the closing phrase, which is also the harmony of the
        // outro, so the notes fit after a plain shift in rows.
        const int from = (firstBar[static_cast<std::size_t>(TPart::A)] + 4) * barRows_;
        for (const TMelNote& n : a)
          if (n.Row >= from) line.push_back({n.Row - from + s.StartBar * barRows_, n.Len, n.Deg});
      } else if (s.Occurrence == 0) {
        // B sits highest and C lowest. The clamp leaves 3 degrees above the centre, as far as
        // Period aims its goals.
        const int center = s.Part == TPart::A ? 4 : s.Part == TPart::B ? 6 : 3;
        first[p] = Period(s.StartBar, s.Part == TPart::C ? calmer : main, std::clamp(center, lo_ + 2, hi_ - 3),
                          s.Part != TPart::C);
        firstBar[p] = s.StartBar;
        line = first[p];
      } else {
        // Repeats of a part have the same chords, so moving the first version by whole bars needs
        // no refitting. The ornaments are added to a copy, so each repeat starts from the plain
        // melody and draws its own.
        shiftBars = s.StartBar - firstBar[p];
        line = Embellish(first[p]);
      }
      AddMelody(line, shiftBars * barRows_, s.Lead);
    }
  }

  void AddMelody(const std::vector<TMelNote>& line, int rowShift, TInst inst) {
    const TInstrumentInfo& info = InstrumentInfo(inst);
    for (std::size_t i = 0; i < line.size(); ++i) {
      const TMelNote& n = line[i];
      TEv e{n.Row + rowShift, n.Len, inst, Pitch(melodyTonic_, n.Deg)};
      e.Vib = info.Looped && info.Vibrato && n.Len >= 8;
      // A looped sample sounds until something stops it, so it is cut where a rest follows or the
      // section's melody ends. Notes that join up need no cut, because the next one takes over the
      // channel.
      e.Cut = info.Looped && (i + 1 == line.size() || line[i + 1].Row > n.Row + n.Len);
      tracks_[3].push_back(e);
    }
  }

  // ---- bass ----------------------------------------------------------

  int BassRoot(int deg) const { return FoldInto(Pitch(36 + style_.Key, deg), 34, 45); }
  // Adds the interval measured in the scale to the folded root, so the result stays above the root
  // even where that passes 45. Over C at 36, four steps give 36 + 7 = 43.
  int BassInterval(int root, int steps) const { return BassRoot(root) + Semis(root + steps) - Semis(root); }

  void BassBar(int bar, TBass style) {
    const TBarChords& ch = harmony_[static_cast<std::size_t>(bar)];
    // The last bar looks ahead to the first, because the song starts over from there.
    const int next = harmony_[static_cast<std::size_t>((bar + 1) % static_cast<int>(harmony_.size()))].First;
    const int r1 = ch.First;
    const int r2 = ch.Second >= 0 ? ch.Second : ch.First;
    const int row0 = bar * barRows_;
    const int nextRoot = BassRoot(next);
    // One scale step above or below the coming root. In C major before a G at 43 that is 45 or 41.
    // The draw is made in every bar, even for styles that do not use it.
    const int approach =
        rng_.Chance(0.5) ? nextRoot + Semis(next + 1) - Semis(next) : nextRoot - (Semis(next) - Semis(next - 1));
    const TInst inst = style_.BassInst;
    const bool looped = InstrumentInfo(inst).Looped;
    const auto add = [&](int offset, int len, int p, bool detached) {
      TEv e{row0 + offset, len, inst, std::clamp(p, 24, 59)};
      // A detached note gives up its last row to silence: length 4 sounds for 3 rows and is cut on
      // the fourth. Samples that do not loop are left at full length.
      if (looped && detached && len >= 3) {
        e.Len = len - 1;
        e.Cut = true;
      }
      tracks_[1].push_back(e);
    };
    const int half = std::min(kSplitRow, barRows_);
    switch (style) {
      case TBass::Whole:
        if (ch.Second >= 0) {
          add(0, half, BassRoot(r1), false);
          add(half, barRows_ - half, BassRoot(r2), false);
        } else {
          add(0, barRows_, BassRoot(r1), false);
        }
        break;
      case TBass::Half:
        add(0, half, BassRoot(r1), false);
        // Without a second chord the second half takes the fifth or repeats the root, at even
        // odds.
        add(half, barRows_ - half,
            ch.Second >= 0 ? BassRoot(r2) : (rng_.Chance(0.5) ? BassInterval(r1, 4) : BassRoot(r1)), false);
        break;
      case TBass::Eighths:
      case TBass::Octaves:
        // One note every two rows. Eighths may jump up an octave on k 3 and 6, which are rows 6
        // and 12. If the next bar has another root, the last note often becomes the approach note,
        // overriding an octave.
        for (int k = 0; k < barRows_ / 2; ++k) {
          const int root = k * 2 < half ? r1 : r2;
          int p = BassRoot(root);
          if (style == TBass::Octaves && k % 2 == 1) p += 12;
          else if (style == TBass::Eighths && (k == 3 || k == 6) && rng_.Chance(0.3)) p += 12;
          if (k == barRows_ / 2 - 1 && next != r2 && rng_.Chance(0.6)) p = approach;
          add(2 * k, 2, p, false);
        }
        break;
      // Four quarter notes, from the root by way of third, fifth or sixth to a note that leads on.
      // The offsets reach row 12, so Walk, like Funk, needs bars of four beats; in a 12-row bar
      // the last note would fall on the next bar's first row and Render would throw.
      case TBass::Walk: {
        const bool third = rng_.Chance(0.5);
        add(0, 4, BassRoot(r1), true);
        add(4, 4, third ? BassInterval(r1, 2) : BassInterval(r1, 4), true);
        add(8, 4, ch.Second >= 0 ? BassRoot(r2) : (third ? BassInterval(r1, 4) : BassInterval(r1, 5)), true);
        add(12, 4, next == r2 ? BassInterval(r2, 4) : approach, true);
        break;
      }
      case TBass::Funk: {
        add(0, 3, BassRoot(r1), true);
        add(3, 3, BassRoot(r1), false);
        add(6, 2, BassRoot(r1) + 12, false);
        add(8, 2, BassRoot(r2), false);
        add(10, 2, BassInterval(r2, 4), false);
        add(12, 2, BassRoot(r2) + 12, false);
        add(14, 2, approach, false);
        break;
      }
      case TBass::Waltz:
        // Bars with one chord alternate between the root and the fifth below it. Where the bar
        // splits, the root always sounds first and the second chord gets its own note on row 8.
        add(0, 4, bar % 2 == 0 || ch.Second >= 0 ? BassRoot(r1) : BassInterval(r1, 4) - 12, true);
        if (ch.Second >= 0) add(8, 4, BassRoot(r2), true);
        break;
    }
  }

  // ---- chords --------------------------------------------------------

  int ChordRoot(int deg, int lo) const { return FoldInto(Pitch(48 + style_.Key, deg), lo, lo + 11); }
  // Packs the third and the fifth into the two digits of a 0xy arpeggio: 0x37 for minor, 0x47 for
  // major. The player cycles through the note, x semitones up and y semitones up.
  int ArpParam(int root) const { return ((MinorChord(root) ? 3 : 4) << 4) | 7; }
  TInst PadFor(int root) const { return MinorChord(root) ? TInst::PadMinor : TInst::PadMajor; }
  TInst StabFor(int root) const { return MinorChord(root) ? TInst::StabMinor : TInst::StabMajor; }

  void ChordBar(int bar, TChords style) {
    const TBarChords& ch = harmony_[static_cast<std::size_t>(bar)];
    const int row0 = bar * barRows_;
    const auto rootFor = [&](int offset) { return ch.Second >= 0 && offset >= kSplitRow ? ch.Second : ch.First; };
    struct TSpan {
      int Offset, Len, Root;
    };
    std::vector<TSpan> spans;
    if (ch.Second >= 0) spans = {{0, kSplitRow, ch.First}, {kSplitRow, barRows_ - kSplitRow, ch.Second}};
    else spans = {{0, barRows_, ch.First}};
    auto& track = tracks_[2];
    const auto hits = [&](std::initializer_list<int> offsets, int len) {
      for (int o : offsets) {
        // Offsets past the end of a three-beat bar are skipped, so Offbeat gives three stabs there
        // (2, 6, 10) instead of four.
        if (o >= barRows_) continue;
        const int r = rootFor(o);
        TEv e{row0 + o, len, StabFor(r), ChordRoot(r, 45)};
        e.Cut = true;
        track.push_back(e);
      }
    };
    switch (style) {
      case TChords::Pad:
        for (const TSpan& s : spans) track.push_back({row0 + s.Offset, s.Len, PadFor(s.Root), ChordRoot(s.Root, 45)});
        break;
      case TChords::ArpHeld:
        for (const TSpan& s : spans) {
          TEv e{row0 + s.Offset, s.Len, TInst::ChordArp, ChordRoot(s.Root, 45)};
          e.Arp = ArpParam(s.Root);
          track.push_back(e);
        }
        break;
      case TChords::ArpPulse:
        // One pulse per beat, 3 rows of sound and a cut on the fourth.
        for (int o = 0; o < barRows_; o += 4) {
          const int r = rootFor(o);
          TEv e{row0 + o, 3, TInst::ChordArp, ChordRoot(r, 45)};
          e.Arp = ArpParam(r);
          e.Cut = true;
          track.push_back(e);
        }
        break;
      case TChords::Broken: {
        const auto& shape = BrokenShape();
        for (int k = 0; k < barRows_ / 2; ++k) {
          const int r = rootFor(2 * k);
          // Folded two semitones lower than the other styles, because the figure climbs up to an
          // octave and a third above the root. In C the tones are 48, 52, 55, 60 and 64, and the
          // shape holds indexes into these five.
          const int root = ChordRoot(r, 43);
          const int third = Semis(r + 2) - Semis(r);
          const std::array<int, 5> tones{root, root + third, root + 7, root + 12, root + 12 + third};
          track.push_back({row0 + 2 * k, 2, TInst::ChordPluck,
                           tones[static_cast<std::size_t>(shape[static_cast<std::size_t>(k)])]});
        }
        break;
      }
      case TChords::Offbeat: hits({2, 6, 10, 14}, 2); break;
      case TChords::Backbeat: hits({4, 12}, 3); break;
      case TChords::Waltz: hits({4, 8}, 3); break;
    }
  }

  // Drawn at the first broken bar and then kept, so the figure is the same through the whole song.
  // A shape has one entry per two rows, 8 in four and 6 in three, with values from 0 to 4.
  const std::vector<int>& BrokenShape() {
    if (brokenShape_.empty()) {
      static const std::vector<std::vector<int>> four = {
          {0, 2, 1, 2, 0, 2, 1, 2}, {0, 1, 2, 3, 4, 3, 2, 1}, {0, 2, 3, 4, 3, 2, 3, 2}};
      static const std::vector<std::vector<int>> three = {{0, 2, 3, 2, 4, 2}, {0, 1, 2, 3, 2, 1}};
      brokenShape_ = rng_.Pick(style_.Beats == 3 ? three : four);
    }
    return brokenShape_;
  }

  // ---- drums ---------------------------------------------------------

  void DrumBar(int bar, int level, bool fill) {
    if (level <= 0) return;
    const TGroove& g = Groove(style_.Drums);
    std::string pattern = g.Levels[static_cast<std::size_t>(std::min(level, 3) - 1)];
    const int fillFrom = barRows_ / 2;
    if (fill && !g.Fills.empty()) {
      // The starting fill is drawn once and the bar number then moves through the list. With three
      // fills and a choice of 1, bar 3 takes fill 1, bar 11 takes fill 0 and bar 19 takes fill 2.
      if (fillChoice_ < 0) fillChoice_ = rng_.Below(static_cast<int>(g.Fills.size()));
      const std::string f = g.Fills[static_cast<std::size_t>((fillChoice_ + bar) % static_cast<int>(g.Fills.size()))];
      pattern.replace(static_cast<std::size_t>(fillFrom), f.size(), f);
    }
    // The hits have to be counted before any are written, since the size of each volume step
    // depends on how many there are.
    int fillHits = 0, fillIndex = 0;
    for (int i = fillFrom; fill && i < barRows_; ++i) fillHits += pattern[static_cast<std::size_t>(i)] != '.';
    for (int i = 0; i < barRows_; ++i) {
      THit hit{};
      if (!HitFor(pattern[static_cast<std::size_t>(i)], hit)) continue;
      TEv e{bar * barRows_ + i, 1, hit.Inst, hit.Note, hit.Vol};
      // Volumes run from 24 to 64, the loudest a module cell can hold: the six hits of "S.S.SSSS"
      // get 24, 32, 40, 48, 56 and 64. Hits with a fixed soft volume keep it. The max() avoids
      // dividing by zero when there is a single hit.
      if (fill && i >= fillFrom && hit.Vol < 0) {
        // The fill swells into the next section.
        e.Vol = 24 + 40 * fillIndex / std::max(1, fillHits - 1);
        ++fillIndex;
      }
      tracks_[0].push_back(e);
    }
  }

  // ---- output --------------------------------------------------------

  TModSong Render() {
    using TRow = std::array<TModCell, kModChannels>;
    std::vector<TRow> grid(static_cast<std::size_t>(totalRows_));
    std::vector<TInst> used;
    // Numbers the instruments in the order they are first met, starting from 1 because 0 in a cell
    // means no sample. The sample list at the end is built from the same vector, so the numbers
    // match.
    const auto slotOf = [&](TInst inst) {
      auto it = std::find(used.begin(), used.end(), inst);
      if (it == used.end()) {
        used.push_back(inst);
        it = used.end() - 1;
      }
      return static_cast<std::uint8_t>(it - used.begin() + 1);
    };
    // Each channel takes three passes: the notes, then the effects that run on under them, then
    // the cuts. The later two test for notes already in the grid, so the notes must go in first.
    for (int ch = 0; ch < kModChannels; ++ch) {
      auto& track = tracks_[static_cast<std::size_t>(ch)];
      std::stable_sort(track.begin(), track.end(), [](const TEv& a, const TEv& b) { return a.Row < b.Row; });
      for (const TEv& e : track) {
        TModCell& c = grid.at(static_cast<std::size_t>(e.Row))[static_cast<std::size_t>(ch)];
        // A channel plays one note at a time, so a second note on the same row would silently
        // replace the first; a clash between the writers ends in an exception instead.
        if (c.Note) throw std::logic_error(std::string(style_.Title) + ": two notes at once on one channel");
        const TInstrumentInfo& info = InstrumentInfo(e.Inst);
        // Drum events already carry a note index. For the others the sample's base pitch is
        // subtracted from the MIDI pitch.
        const int index = info.DrumNote >= 0 ? e.Pitch : e.Pitch - info.Base;
        if (index < 0 || index >= kModNotes)
          throw std::logic_error(std::string(style_.Title) + ": note out of range for " + info.Name);
        // Stored one higher, because 0 marks a cell without a note.
        c.Note = static_cast<std::uint8_t>(index + 1);
        c.Sample = slotOf(e.Inst);
        // A cell has room for one effect, so an arpeggio takes the place of a start volume.
        if (e.Arp) {
          c.Effect = 0x0;
          c.Param = static_cast<std::uint8_t>(e.Arp);
        } else if (e.Vol >= 0) {
          c.Effect = 0xC;
          c.Param = static_cast<std::uint8_t>(e.Vol);
        }
      }
      for (const TEv& e : track) {
        // A module effect lasts only for its own row, so the arpeggio is written again on each row
        // the note covers. Vibrato waits until the fifth row to let the note settle. A new note on
        // the channel ends the run early.
        for (int r = e.Row + 1; r < e.Row + e.Len && r < totalRows_; ++r) {
          TModCell& c = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(ch)];
          if (c.Note) break;
          if (e.Arp) {
            c.Effect = 0x0;
            c.Param = static_cast<std::uint8_t>(e.Arp);
          } else if (e.Vib && r - e.Row >= 4) {
            c.Effect = 0x4;
            c.Param = InstrumentInfo(e.Inst).Vibrato;
          }
        }
      }
      for (const TEv& e : track) {
        if (!e.Cut) continue;
        // A note running off the end is stopped on the last row, so it
        // cannot ring on into the top of the song when it starts over.
        const int r = std::min(e.Row + e.Len, totalRows_ - 1);
        TModCell& c = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(ch)];
        // The cut sets the volume to 0 and goes only into a free cell after the note's own row. If
        // a new note starts there, it replaces the old one anyway.
        if (r > e.Row && !c.Note && !c.HasEffect()) {
          c.Effect = 0xC;
          c.Param = 0;
        }
      }
    }

    // Song start: drums and bass to the centre (the format's default puts
    // them hard to one side), then the tempo.
    grid[0][0].Effect = 0x8;
    grid[0][0].Param = 0x80;
    grid[0][1].Effect = 0x8;
    grid[0][1].Param = 0x80;
    bool tempoSet = false;
    // The intro has no melody, so the lead channel is tried first. The chord channel comes second
    // because an arpeggio may need its effect column.
    for (const int ch : {3, 2}) {
      TModCell& c = grid[0][static_cast<std::size_t>(ch)];
      if (!c.HasEffect()) {
        c.Effect = 0xF;
        // In the module format F sets the tempo for values from 32 up and the ticks per row below
        // that, so Bpm must stay between 32 and 255. At the default 6 ticks, a row is then a
        // sixteenth.
        c.Param = static_cast<std::uint8_t>(style_.Bpm);
        tempoSet = true;
        break;
      }
    }
    if (!tempoSet) throw std::logic_error(std::string(style_.Title) + ": no room for the tempo");

    TModSong song;
    song.Title = style_.Title;
    // Four bars, so 64 rows in four and 48 in three. Sections are 4 or 8 bars long, which makes
    // the total a multiple of this and keeps the copy below inside the grid.
    const int patternRows = 4 * barRows_;
    for (int start = 0; start < totalRows_; start += patternRows) {
      TModPattern p;
      for (int r = 0; r < patternRows; ++r)
        p.Rows[static_cast<std::size_t>(r)] = grid[static_cast<std::size_t>(start + r)];
      if (patternRows < kModRows) {
        // Short bars: break to the next pattern after the last row.
        auto& last = p.Rows[static_cast<std::size_t>(patternRows - 1)];
        // The break goes into the first channel without an effect, from the lead down to the
        // drums. If all are taken it replaces the drum channel's effect, because without it the
        // empty rows at the end of the pattern would be played.
        TModCell* slot = &last[0];
        for (const int ch : {3, 2, 1, 0})
          if (!last[static_cast<std::size_t>(ch)].HasEffect()) {
            slot = &last[static_cast<std::size_t>(ch)];
            break;
          }
        slot->Effect = 0xD;
        slot->Param = 0;
      }
      // A pattern equal to an earlier one is stored once and listed again in the order. The
      // comparison comes after the break is added, so it covers the finished cells.
      const auto it = std::find(song.Patterns.begin(), song.Patterns.end(), p);
      if (it == song.Patterns.end()) {
        song.Order.push_back(static_cast<int>(song.Patterns.size()));
        song.Patterns.push_back(p);
      } else {
        song.Order.push_back(static_cast<int>(it - song.Patterns.begin()));
      }
    }
    // Must follow the order of used, since the cells refer to samples by their position in it.
    for (TInst inst : used) song.Samples.push_back(BuildInstrument(inst));
    return song;
  }

  const TStyle& style_;
  TRng rng_;
  int barRows_;
  const std::array<int, 7>& scale_;
  int melodyTonic_ = 60;
  int lo_ = 0, hi_ = 0;  // melody range in scale degrees
  std::vector<TSection> sections_;
  // One entry per bar of the whole song, filled by PlanSections and only read afterwards.
  std::vector<TBarChords> harmony_;
  int totalRows_ = 0;
  // Channel 0 holds the drums, 1 the bass, 2 the chords and 3 the melody. Render relies on this
  // when it centres the first two and looks for a free effect column.
  std::array<std::vector<TEv>, kModChannels> tracks_;
  std::vector<int> brokenShape_;
  // -1 until the first fill is needed; DrumBar then draws the starting fill.
  int fillChoice_ = -1;
};

}  // namespace

// Builds a new composer for each call, because Compose appends to the composer's tracks and
// sections and so works once per object. Indexes outside the table are refused here with a message
// that names the valid range.
TModSong ComposeTune(int index) {
  if (index < 0 || index >= kTuneCount)
    throw std::out_of_range("tune index " + std::to_string(index) + " is outside 0.." + std::to_string(kTuneCount - 1));
  return TComposer(index).Compose();
}

}  // namespace glimmo::soundgen

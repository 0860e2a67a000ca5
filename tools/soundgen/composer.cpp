#include "composer.hpp"

#include "dsp.hpp"
#include "instruments.hpp"
#include "soundgen.hpp"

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

enum class Mode { Major, Minor, Dorian, Mixolydian };
enum class Feel { Calm, Medium, Upbeat };
enum class Chords { Pad, ArpHeld, ArpPulse, Broken, Offbeat, Backbeat, Waltz };
enum class Bass { Whole, Half, Eighths, Octaves, Walk, Funk, Waltz };
enum class Drums { Soft, Pop, Dance, Rock, Funk, Halftime, Waltz };

struct Style {
    const char* title;
    int bpm;   // quarter notes per minute; a row is a sixteenth
    int beats; // per bar
    int key;   // pitch class of the tonic, 0 = C
    Mode mode;
    Feel feel;
    Inst lead, leadB;
    Chords chordsA, chordsB;
    Bass bass;
    Inst bassInst;
    Drums drums;
    bool pentatonic; // keep passing notes off the two restless scale degrees
};

using I = Inst;
using C = Chords;
using B = Bass;
using D = Drums;
using M = Mode;
using F = Feel;

// clang-format off
const std::array<Style, kTuneCount> kStyles = {{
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

const std::array<int, 7>& scaleOf(Mode m)
{
    static const std::array<std::array<int, 7>, 4> scales = {{
        {0, 2, 4, 5, 7, 9, 11}, // major
        {0, 2, 3, 5, 7, 8, 10}, // natural minor
        {0, 2, 3, 5, 7, 9, 10}, // dorian
        {0, 2, 4, 5, 7, 9, 10}, // mixolydian
    }};
    return scales[static_cast<std::size_t>(m)];
}

// Four-bar chord phrases as scale degrees (0 = tonic), "a,b" splits a bar at
// its third beat. "Open" phrases end away from home, "close" ones come home;
// none uses a diminished triad, which the pad samples cannot play.
struct PhraseBook {
    std::vector<const char*> open, close;
};

const PhraseBook& phraseBook(Mode m)
{
    static const std::array<PhraseBook, 4> books = {{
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

struct BarChords {
    int first = 0;
    int second = -1; // chord from the split row on, -1 when the bar has one chord
};
constexpr int kSplitRow = 8;

std::vector<BarChords> parsePhrase(const char* text)
{
    std::vector<BarChords> bars;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        BarChords b;
        const auto comma = token.find(',');
        b.first = std::stoi(token.substr(0, comma));
        if (comma != std::string::npos)
            b.second = std::stoi(token.substr(comma + 1));
        bars.push_back(b);
    }
    if (bars.size() != 4)
        throw std::logic_error(std::string("phrase needs four bars: ") + text);
    return bars;
}

// One-bar rhythm cells: 'x' starts a note, '-' holds it, '.' rests.
struct RhythmBook {
    std::vector<const char*> motifs, open, close;
};

const RhythmBook& rhythmBook(int beats, Feel feel)
{
    static const std::array<RhythmBook, 3> fourFour = {{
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
    static const std::array<RhythmBook, 3> threeFour = {{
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

struct Slot {
    int row; // absolute song row
    int len;
};

std::vector<Slot> parseRhythm(const char* text, int barStartRow, int barRows)
{
    const std::string s(text);
    if (static_cast<int>(s.size()) != barRows)
        throw std::logic_error("rhythm '" + s + "' does not fill a bar");
    std::vector<Slot> slots;
    for (int i = 0; i < barRows; ++i) {
        if (s[static_cast<std::size_t>(i)] != 'x')
            continue;
        int len = 1;
        while (i + len < barRows && s[static_cast<std::size_t>(i + len)] == '-')
            ++len;
        slots.push_back({barStartRow + i, len});
    }
    return slots;
}

// Drum grooves for levels 1 to 3 and fills for the second half of a bar.
// K kick, k soft kick, S snare, s ghost snare, h hat, H accented hat,
// o open hat, m shaker, r rim, X kick with clap, c clap, T/t/u toms high to low.
struct Groove {
    std::array<const char*, 3> levels;
    std::vector<const char*> fills;
};

const Groove& groove(Drums d)
{
    static const std::array<Groove, 7> grooves = {{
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

struct Hit {
    Inst inst;
    int note;
    int vol;
};

bool hitFor(char c, Hit& hit)
{
    switch (c) {
    case 'K': hit = {Inst::Kick, 24, -1}; return true;
    case 'k': hit = {Inst::Kick, 24, 36}; return true;
    case 'S': hit = {Inst::Snare, 24, -1}; return true;
    case 's': hit = {Inst::Snare, 24, 14}; return true;
    case 'h': hit = {Inst::HatClosed, 35, -1}; return true;
    case 'H': hit = {Inst::HatClosed, 35, 36}; return true;
    case 'o': hit = {Inst::HatOpen, 35, -1}; return true;
    case 'm': hit = {Inst::Shaker, 35, -1}; return true;
    case 'r': hit = {Inst::Rim, 24, -1}; return true;
    case 'X': hit = {Inst::KickClap, 24, -1}; return true;
    case 'c': hit = {Inst::Clap, 24, -1}; return true;
    case 'T': hit = {Inst::Tom, 24, -1}; return true;
    case 't': hit = {Inst::Tom, 21, -1}; return true;
    case 'u': hit = {Inst::Tom, 17, -1}; return true;
    default: return false;
    }
}

enum class Part { Intro, A, B, C, Outro };

struct Section {
    Part part;
    int occurrence; // 0 for the first time the part is heard
    int startBar;
    int bars;
    int drumLevel; // 0 = no drums
    Chords chords;
    Bass bass;
    Inst lead;
};

struct MelNote {
    int row; // absolute song row
    int len;
    int deg; // scale degree relative to the melody's tonic
};

// A note to be written into a channel.
struct Ev {
    int row;
    int len;
    Inst inst;
    int pitch;     // MIDI pitch, or the note index for drums
    int vol = -1;  // Cxx volume at the start, -1 = the sample's own
    int arp = 0;   // 0xy arpeggio held for the whole note
    bool vib = false;
    bool cut = false; // silence the channel when the note ends
};

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int foldInto(int p, int lo, int hi)
{
    while (p > hi)
        p -= 12;
    while (p < lo)
        p += 12;
    return p;
}

class Composer {
public:
    explicit Composer(int index)
        : style_(kStyles.at(static_cast<std::size_t>(index))), rng_(0x51A7E000ull + 7919ull * static_cast<unsigned>(index)),
          barRows_(style_.beats * 4), scale_(scaleOf(style_.mode))
    {
        melodyTonic_ = 60 + style_.key;
        if (melodyTonic_ > 66)
            melodyTonic_ -= 12;
        lo_ = 0;
        while (pitch(melodyTonic_, lo_ - 1) >= melodyTonic_ - 5)
            --lo_;
        hi_ = 0;
        while (pitch(melodyTonic_, hi_ + 1) <= std::min(83, melodyTonic_ + 21))
            ++hi_;
    }

    ModSong compose()
    {
        planSections();
        writeMelodies();
        for (const Section& s : sections_) {
            for (int b = 0; b < s.bars; ++b) {
                const int bar = s.startBar + b;
                bassBar(bar, s.bass);
                chordBar(bar, s.chords);
                const bool last = b == s.bars - 1;
                drumBar(bar, s.drumLevel, last && wantsFill(s));
            }
        }
        return render();
    }

private:
    // ---- harmony -------------------------------------------------------

    int semis(int deg) const
    {
        const int oct = floorDiv(deg, 7);
        return 12 * oct + scale_[static_cast<std::size_t>(deg - 7 * oct)];
    }
    int pitch(int tonic, int deg) const { return tonic + semis(deg); }

    bool minorChord(int root) const
    {
        const int third = semis(root + 2) - semis(root);
        const int fifth = semis(root + 4) - semis(root);
        if (fifth != 7)
            throw std::logic_error(std::string(style_.title) + ": diminished chord in a progression");
        return third == 3;
    }

    int rootAt(int row) const
    {
        const BarChords& b = harmony_.at(static_cast<std::size_t>(row / barRows_));
        return (b.second >= 0 && row % barRows_ >= kSplitRow) ? b.second : b.first;
    }

    bool chordTone(int deg, int row) const
    {
        const int rel = ((deg - rootAt(row)) % 7 + 7) % 7;
        return rel == 0 || rel == 2 || rel == 4;
    }

    // ---- form ----------------------------------------------------------

    static const char* pickOther(Rng& rng, const std::vector<const char*>& from, const std::vector<const char*>& avoid)
    {
        std::vector<const char*> left;
        for (const char* p : from)
            if (std::find(avoid.begin(), avoid.end(), p) == avoid.end())
                left.push_back(p);
        return left.empty() ? rng.pick(from) : rng.pick(left);
    }

    int levelFor(Part p, int occurrence) const
    {
        // intro, A, B, C, outro; a repeat of A may lift.
        static const std::array<std::array<int, 5>, 3> levels = {{{0, 1, 2, 1, 1}, {1, 2, 3, 1, 1}, {1, 2, 3, 1, 2}}};
        const auto& l = levels[static_cast<std::size_t>(style_.feel)];
        int level = l[static_cast<std::size_t>(p)];
        if (p == Part::A && occurrence > 0 && style_.feel != Feel::Medium)
            ++level;
        return level;
    }

    void planSections()
    {
        const PhraseBook& book = phraseBook(style_.mode);
        const char* aOpen = rng_.pick(book.open);
        const char* aClose = rng_.pick(book.close);
        std::vector<const char*> nonTonicOpen;
        for (const char* p : book.open)
            if (p[0] != '0')
                nonTonicOpen.push_back(p);
        const char* bOpen = pickOther(rng_, nonTonicOpen.empty() ? book.open : nonTonicOpen, {aOpen});
        const char* bClose = pickOther(rng_, book.close, {aClose});
        const char* cOne = pickOther(rng_, book.open, {aOpen, bOpen});
        const char* cTwo = pickOther(rng_, book.open, {aOpen, bOpen, cOne});

        std::vector<Part> form = {Part::Intro, Part::A, Part::B, Part::A, Part::C, Part::B, Part::Outro};
        const auto barsOf = [](Part p) { return (p == Part::Intro || p == Part::Outro) ? 4 : 8; };
        const auto seconds = [&] {
            int bars = 0;
            for (Part p : form)
                bars += barsOf(p);
            return bars * barRows_ * 15.0 / style_.bpm;
        };
        while (seconds() < 64.0)
            form.insert(form.end() - 1, Part::A);

        std::array<int, 5> seen{};
        int bar = 0;
        for (Part p : form) {
            Section s{p, seen[static_cast<std::size_t>(p)]++, bar, barsOf(p), 0, style_.chordsA, style_.bass, style_.lead};
            s.drumLevel = levelFor(p, s.occurrence);
            std::vector<const char*> phrases;
            switch (p) {
            case Part::Intro:
                phrases = {aOpen};
                s.bass = style_.feel == Feel::Calm ? Bass::Whole : Bass::Half;
                break;
            case Part::A:
                phrases = {aOpen, aClose};
                break;
            case Part::B:
                phrases = {bOpen, bClose};
                s.chords = style_.chordsB;
                s.lead = style_.leadB;
                break;
            case Part::C:
                phrases = {cOne, cTwo};
                s.chords = style_.chordsA != Chords::Pad ? Chords::Pad : style_.chordsB;
                s.bass = style_.feel == Feel::Calm ? Bass::Whole : Bass::Half;
                break;
            case Part::Outro:
                phrases = {aClose};
                s.bass = style_.feel == Feel::Calm ? Bass::Whole : Bass::Half;
                break;
            }
            for (const char* ph : phrases)
                for (const BarChords& b : parsePhrase(ph)) {
                    minorChord(b.first);
                    if (b.second >= 0)
                        minorChord(b.second);
                    harmony_.push_back(b);
                }
            sections_.push_back(s);
            bar += s.bars;
        }
        totalRows_ = bar * barRows_;
    }

    bool wantsFill(const Section& s) const
    {
        if (style_.feel == Feel::Calm)
            return false;
        const auto it = std::find_if(sections_.begin(), sections_.end(),
                                     [&](const Section& x) { return x.startBar == s.startBar + s.bars; });
        const Section& next = it == sections_.end() ? sections_.front() : *it;
        return next.drumLevel >= 2 || it == sections_.end();
    }

    // ---- melody --------------------------------------------------------

    struct Line {
        int prev;
        int prevPrev;
        bool prevNct;
    };

    bool needsChordTone(const Slot& s) const
    {
        const int pos = s.row % barRows_;
        return pos == 0 || (style_.beats == 4 && pos == 8) || s.len >= 6;
    }

    bool avoided(int deg) const
    {
        if (!style_.pentatonic)
            return false;
        const int d = ((deg % 7) + 7) % 7;
        const bool majorish = style_.mode == Mode::Major || style_.mode == Mode::Mixolydian;
        return majorish ? (d == 3 || d == 6) : (d == 1 || d == 5);
    }

    void advance(Line& line, int deg, int row) const
    {
        line.prevPrev = line.prev;
        line.prev = deg;
        line.prevNct = !chordTone(deg, row);
    }

    int nearestChordTone(int around, int row) const
    {
        int best = INT_MIN;
        for (int d = lo_; d <= hi_; ++d)
            if (chordTone(d, row) && (best == INT_MIN || std::abs(d - around) < std::abs(best - around)))
                best = d;
        return best;
    }

    // Weighs every reachable degree: chord tones on strong beats and long
    // notes, passing notes only by step and resolving by step, mostly steps
    // and small leaps, a leap answered by a step back, and a pull towards the
    // phrase's contour.
    int chooseDegree(const Slot& s, const Line& line, double goal, int near = INT_MIN)
    {
        const bool needs = needsChordTone(s);
        static constexpr std::array<double, 8> kInterval{0.1, 1.5, 0.9, 0.4, 0.2, -0.4, -1.0, -0.6};
        std::vector<std::pair<int, double>> options;
        for (int d = std::max(lo_, line.prev - 7); d <= std::min(hi_, line.prev + 7); ++d) {
            const bool ct = chordTone(d, s.row);
            const int iv = std::abs(d - line.prev);
            if ((needs && !ct) || (!ct && iv != 1) || (line.prevNct && iv != 1))
                continue;
            if (near != INT_MIN && (std::abs(d - near) < 1 || std::abs(d - near) > 2))
                continue;
            double score = -0.5 * std::abs(d - goal) + kInterval[static_cast<std::size_t>(iv)];
            if (iv == 0 && line.prev == line.prevPrev)
                score -= 1.5;
            const int lastMove = line.prev - line.prevPrev;
            if (std::abs(lastMove) >= 3 && iv > 0 && (d - line.prev) * lastMove > 0)
                score -= 1.2;
            if (iv >= 2 && d == line.prevPrev)
                score -= 1.0; // see-sawing between two notes
            if (iv == 1 && std::abs(lastMove) == 1 && (d - line.prev) * lastMove > 0)
                score += 0.4; // a scale run carrying on
            if (ct)
                score += 0.5;
            else if (avoided(d))
                score -= 2.0;
            if (std::abs(semis(d) - semis(line.prev)) == 6)
                score -= 2.0;
            if (s.len >= 6 && !chordTone(d, s.row + s.len - 1))
                score -= 1.0;
            options.push_back({d, score});
        }
        if (options.empty())
            return nearestChordTone(near != INT_MIN ? near : line.prev, s.row);
        double best = -1e9;
        for (const auto& o : options)
            best = std::max(best, o.second);
        double total = 0.0;
        for (auto& o : options)
            total += (o.second = std::exp(2.5 * (o.second - best)));
        double r = rng_.uniform() * total;
        for (const auto& o : options) {
            r -= o.second;
            if (r <= 0.0)
                return o.first;
        }
        return options.back().first;
    }

    std::vector<MelNote> freeBar(const std::vector<Slot>& slots, Line& line, double goalFrom, double goalTo)
    {
        std::vector<MelNote> out;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const double f = slots.size() > 1 ? static_cast<double>(i) / static_cast<double>(slots.size() - 1) : 0.0;
            const int d = chooseDegree(slots[i], line, goalFrom + (goalTo - goalFrom) * f);
            out.push_back({slots[i].row, slots[i].len, d});
            advance(line, d, slots[i].row);
        }
        return out;
    }

    // Heads for the target on the last note, arriving by step or a third.
    std::vector<MelNote> cadenceBar(const std::vector<Slot>& slots, Line& line, int target)
    {
        std::vector<MelNote> out;
        const double from = line.prev;
        for (std::size_t i = 0; i + 1 < slots.size(); ++i) {
            const double f = static_cast<double>(i + 1) / static_cast<double>(slots.size());
            const bool penultimate = i + 2 == slots.size();
            const int d = chooseDegree(slots[i], line, from + (target - from) * f, penultimate ? target : INT_MIN);
            out.push_back({slots[i].row, slots[i].len, d});
            advance(line, d, slots[i].row);
        }
        out.push_back({slots.back().row, slots.back().len, target});
        advance(line, target, slots.back().row);
        return out;
    }

    int tonicTarget(int around) const
    {
        int best = INT_MIN;
        for (int d = lo_; d <= hi_; ++d)
            if (d % 7 == 0 && (best == INT_MIN || std::abs(d - around) < std::abs(best - around)))
                best = d;
        return best;
    }

    // Prefers the second or fifth scale degree for a half close, near the
    // centre and within reach of where the melody is.
    int openTarget(int row, int center, int from)
    {
        int best = INT_MIN;
        double bestScore = 1e9;
        for (int d = lo_; d <= hi_; ++d) {
            if (!chordTone(d, row))
                continue;
            const int m = ((d % 7) + 7) % 7;
            const double score = 0.5 * std::abs(d - center) + 0.7 * std::abs(d - from) + ((m == 1 || m == 4) ? 0.0 : 1.0) +
                                 rng_.uniform() * 0.8;
            if (score < bestScore) {
                bestScore = score;
                best = d;
            }
        }
        return best;
    }

    // Moves notes that clash with the harmony onto the neighbouring chord tone.
    void refit(std::vector<MelNote>& notes, Line& line)
    {
        for (MelNote& n : notes) {
            const Slot s{n.row, n.len};
            n.deg = std::clamp(n.deg, lo_, hi_);
            const bool ct = chordTone(n.deg, n.row);
            if (!ct && (needsChordTone(s) || std::abs(n.deg - line.prev) != 1 || line.prevNct)) {
                const bool upOk = n.deg + 1 <= hi_ && chordTone(n.deg + 1, n.row);
                const bool downOk = n.deg - 1 >= lo_ && chordTone(n.deg - 1, n.row);
                if (upOk && downOk)
                    n.deg += std::abs(n.deg + 1 - line.prev) <= std::abs(n.deg - 1 - line.prev) ? 1 : -1;
                else if (upOk)
                    n.deg += 1;
                else if (downOk)
                    n.deg -= 1;
                else
                    n.deg = nearestChordTone(n.deg, n.row);
            }
            advance(line, n.deg, n.row);
        }
    }

    std::vector<MelNote> moved(std::vector<MelNote> notes, int bars, int shift) const
    {
        for (MelNote& n : notes) {
            n.row += bars * barRows_;
            n.deg += shift;
        }
        return notes;
    }

    // Repeats a bar's shape a step or so higher or lower (a sequence), landing
    // its first note on a chord tone of the new bar.
    std::vector<MelNote> sequenceBar(const std::vector<MelNote>& src, int bars, Line& line, bool preferDown)
    {
        std::vector<int> shifts = preferDown ? std::vector<int>{-1, -2, 1, 0, 2, -3, 3} : std::vector<int>{1, 2, -1, 0, -2, 3, -3};
        if (rng_.chance(0.3))
            std::swap(shifts[0], shifts[1]);
        int chosen = 0;
        for (int s : shifts) {
            bool ok = chordTone(src.front().deg + s, src.front().row + bars * barRows_);
            for (const MelNote& n : src)
                ok = ok && n.deg + s >= lo_ && n.deg + s <= hi_;
            if (ok) {
                chosen = s;
                break;
            }
        }
        std::vector<MelNote> out = moved(src, bars, chosen);
        refit(out, line);
        return out;
    }

    std::vector<MelNote> copyBar(const std::vector<MelNote>& src, int bars, Line& line)
    {
        std::vector<MelNote> out = moved(src, bars, 0);
        refit(out, line);
        return out;
    }

    // An eight-bar period: a motif, its repeat or sequence, a contrasting bar
    // rising to the peak and a half close; then the opening again and a
    // close, on the tonic when the period should come home.
    std::vector<MelNote> period(int startBar, const RhythmBook& book, int center, bool closeOnTonic)
    {
        const char* m1 = rng_.pick(book.motifs);
        const char* m2 = pickOther(rng_, book.motifs, {m1});
        std::array<const char*, 8> rhythm{};
        rhythm[0] = rhythm[4] = m1;
        rhythm[1] = rhythm[5] = rng_.chance(0.7) ? m1 : pickOther(rng_, book.motifs, {m1, m2});
        rhythm[2] = m2;
        rhythm[3] = rng_.pick(book.open);
        rhythm[6] = rng_.chance(0.6) ? m2 : pickOther(rng_, book.motifs, {m1, m2});
        rhythm[7] = closeOnTonic ? rng_.pick(book.close) : rng_.pick(book.open);
        const auto slots = [&](int bar) { return parseRhythm(rhythm[static_cast<std::size_t>(bar)], (startBar + bar) * barRows_, barRows_); };

        Line line{center, center, false};
        std::array<std::vector<MelNote>, 8> bars;
        bars[0] = freeBar(slots(0), line, center, center + 1);
        bars[1] = rhythm[1] == rhythm[0] ? sequenceBar(bars[0], 1, line, false) : freeBar(slots(1), line, center + 1, center + 2);
        bars[2] = freeBar(slots(2), line, center + 1, center + 3);
        const std::vector<Slot> half = slots(3);
        bars[3] = cadenceBar(half, line, openTarget(half.back().row, center, line.prev));
        bars[4] = copyBar(bars[0], 4, line);
        bars[5] = copyBar(bars[1], 4, line);
        bars[6] = rhythm[6] == rhythm[2] ? sequenceBar(bars[2], 4, line, true) : freeBar(slots(6), line, center + 2, center + 1);
        const std::vector<Slot> end = slots(7);
        bars[7] = cadenceBar(end, line, closeOnTonic ? tonicTarget(line.prev) : openTarget(end.back().row, center, line.prev));

        std::vector<MelNote> out;
        for (const auto& b : bars)
            out.insert(out.end(), b.begin(), b.end());
        return out;
    }

    // Ornaments for a repeat: passing notes filling thirds, and turns around
    // long notes, always on weak sixteenths so the harmony stays clear.
    std::vector<MelNote> embellish(const std::vector<MelNote>& line)
    {
        std::vector<MelNote> out;
        for (std::size_t i = 0; i < line.size(); ++i) {
            MelNote n = line[i];
            const bool joined = i + 1 < line.size() && line[i + 1].row == n.row + n.len;
            if (n.len >= 8 && joined && std::abs(line[i + 1].deg - n.deg) == 2 && rng_.chance(0.5)) {
                n.len -= 2;
                out.push_back(n);
                out.push_back({n.row + n.len, 2, (n.deg + line[i + 1].deg) / 2});
            } else if (n.len >= 8 && n.deg + 1 <= hi_ && rng_.chance(0.3)) {
                n.len -= 4;
                out.push_back(n);
                out.push_back({n.row + n.len, 2, n.deg + 1});
                out.push_back({n.row + n.len + 2, 2, n.deg});
            } else {
                out.push_back(n);
            }
        }
        return out;
    }

    void writeMelodies()
    {
        const RhythmBook& main = rhythmBook(style_.beats, style_.feel);
        const RhythmBook& calmer = rhythmBook(style_.beats, style_.feel == Feel::Calm ? Feel::Calm : static_cast<Feel>(static_cast<int>(style_.feel) - 1));
        std::array<std::vector<MelNote>, 5> first;
        std::array<int, 5> firstBar{};
        for (const Section& s : sections_) {
            const auto p = static_cast<std::size_t>(s.part);
            if (s.part == Part::Intro)
                continue;
            std::vector<MelNote> line;
            int shiftBars = 0;
            if (s.part == Part::Outro) {
                // The outro replays the close of the A melody.
                const std::vector<MelNote>& a = first[static_cast<std::size_t>(Part::A)];
                const int from = (firstBar[static_cast<std::size_t>(Part::A)] + 4) * barRows_;
                for (const MelNote& n : a)
                    if (n.row >= from)
                        line.push_back({n.row - from + s.startBar * barRows_, n.len, n.deg});
            } else if (s.occurrence == 0) {
                const int center = s.part == Part::A ? 4 : s.part == Part::B ? 6 : 3;
                first[p] = period(s.startBar, s.part == Part::C ? calmer : main, std::clamp(center, lo_ + 2, hi_ - 3),
                                  s.part != Part::C);
                firstBar[p] = s.startBar;
                line = first[p];
            } else {
                shiftBars = s.startBar - firstBar[p];
                line = embellish(first[p]);
            }
            addMelody(line, shiftBars * barRows_, s.lead);
        }
    }

    void addMelody(const std::vector<MelNote>& line, int rowShift, Inst inst)
    {
        const InstrumentInfo& info = instrumentInfo(inst);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const MelNote& n = line[i];
            Ev e{n.row + rowShift, n.len, inst, pitch(melodyTonic_, n.deg)};
            e.vib = info.looped && info.vibrato && n.len >= 8;
            e.cut = info.looped && (i + 1 == line.size() || line[i + 1].row > n.row + n.len);
            tracks_[3].push_back(e);
        }
    }

    // ---- bass ----------------------------------------------------------

    int bassRoot(int deg) const { return foldInto(pitch(36 + style_.key, deg), 34, 45); }
    int bassInterval(int root, int steps) const { return bassRoot(root) + semis(root + steps) - semis(root); }

    void bassBar(int bar, Bass style)
    {
        const BarChords& ch = harmony_[static_cast<std::size_t>(bar)];
        const int next = harmony_[static_cast<std::size_t>((bar + 1) % static_cast<int>(harmony_.size()))].first;
        const int r1 = ch.first;
        const int r2 = ch.second >= 0 ? ch.second : ch.first;
        const int row0 = bar * barRows_;
        const int nextRoot = bassRoot(next);
        const int approach = rng_.chance(0.5) ? nextRoot + semis(next + 1) - semis(next) : nextRoot - (semis(next) - semis(next - 1));
        const Inst inst = style_.bassInst;
        const bool looped = instrumentInfo(inst).looped;
        const auto add = [&](int offset, int len, int p, bool detached) {
            Ev e{row0 + offset, len, inst, std::clamp(p, 24, 59)};
            if (looped && detached && len >= 3) {
                e.len = len - 1;
                e.cut = true;
            }
            tracks_[1].push_back(e);
        };
        const int half = std::min(kSplitRow, barRows_);
        switch (style) {
        case Bass::Whole:
            if (ch.second >= 0) {
                add(0, half, bassRoot(r1), false);
                add(half, barRows_ - half, bassRoot(r2), false);
            } else {
                add(0, barRows_, bassRoot(r1), false);
            }
            break;
        case Bass::Half:
            add(0, half, bassRoot(r1), false);
            add(half, barRows_ - half, ch.second >= 0 ? bassRoot(r2) : (rng_.chance(0.5) ? bassInterval(r1, 4) : bassRoot(r1)), false);
            break;
        case Bass::Eighths:
        case Bass::Octaves:
            for (int k = 0; k < barRows_ / 2; ++k) {
                const int root = k * 2 < half ? r1 : r2;
                int p = bassRoot(root);
                if (style == Bass::Octaves && k % 2 == 1)
                    p += 12;
                else if (style == Bass::Eighths && (k == 3 || k == 6) && rng_.chance(0.3))
                    p += 12;
                if (k == barRows_ / 2 - 1 && next != r2 && rng_.chance(0.6))
                    p = approach;
                add(2 * k, 2, p, false);
            }
            break;
        case Bass::Walk: {
            const bool third = rng_.chance(0.5);
            add(0, 4, bassRoot(r1), true);
            add(4, 4, third ? bassInterval(r1, 2) : bassInterval(r1, 4), true);
            add(8, 4, ch.second >= 0 ? bassRoot(r2) : (third ? bassInterval(r1, 4) : bassInterval(r1, 5)), true);
            add(12, 4, next == r2 ? bassInterval(r2, 4) : approach, true);
            break;
        }
        case Bass::Funk: {
            add(0, 3, bassRoot(r1), true);
            add(3, 3, bassRoot(r1), false);
            add(6, 2, bassRoot(r1) + 12, false);
            add(8, 2, bassRoot(r2), false);
            add(10, 2, bassInterval(r2, 4), false);
            add(12, 2, bassRoot(r2) + 12, false);
            add(14, 2, approach, false);
            break;
        }
        case Bass::Waltz:
            add(0, 4, bar % 2 == 0 || ch.second >= 0 ? bassRoot(r1) : bassInterval(r1, 4) - 12, true);
            if (ch.second >= 0)
                add(8, 4, bassRoot(r2), true);
            break;
        }
    }

    // ---- chords --------------------------------------------------------

    int chordRoot(int deg, int lo) const { return foldInto(pitch(48 + style_.key, deg), lo, lo + 11); }
    int arpParam(int root) const { return ((minorChord(root) ? 3 : 4) << 4) | 7; }
    Inst padFor(int root) const { return minorChord(root) ? Inst::PadMinor : Inst::PadMajor; }
    Inst stabFor(int root) const { return minorChord(root) ? Inst::StabMinor : Inst::StabMajor; }

    void chordBar(int bar, Chords style)
    {
        const BarChords& ch = harmony_[static_cast<std::size_t>(bar)];
        const int row0 = bar * barRows_;
        const auto rootFor = [&](int offset) { return ch.second >= 0 && offset >= kSplitRow ? ch.second : ch.first; };
        struct Span {
            int offset, len, root;
        };
        std::vector<Span> spans;
        if (ch.second >= 0)
            spans = {{0, kSplitRow, ch.first}, {kSplitRow, barRows_ - kSplitRow, ch.second}};
        else
            spans = {{0, barRows_, ch.first}};
        auto& track = tracks_[2];
        const auto hits = [&](std::initializer_list<int> offsets, int len) {
            for (int o : offsets) {
                if (o >= barRows_)
                    continue;
                const int r = rootFor(o);
                Ev e{row0 + o, len, stabFor(r), chordRoot(r, 45)};
                e.cut = true;
                track.push_back(e);
            }
        };
        switch (style) {
        case Chords::Pad:
            for (const Span& s : spans)
                track.push_back({row0 + s.offset, s.len, padFor(s.root), chordRoot(s.root, 45)});
            break;
        case Chords::ArpHeld:
            for (const Span& s : spans) {
                Ev e{row0 + s.offset, s.len, Inst::ChordArp, chordRoot(s.root, 45)};
                e.arp = arpParam(s.root);
                track.push_back(e);
            }
            break;
        case Chords::ArpPulse:
            for (int o = 0; o < barRows_; o += 4) {
                const int r = rootFor(o);
                Ev e{row0 + o, 3, Inst::ChordArp, chordRoot(r, 45)};
                e.arp = arpParam(r);
                e.cut = true;
                track.push_back(e);
            }
            break;
        case Chords::Broken: {
            const auto& shape = brokenShape();
            for (int k = 0; k < barRows_ / 2; ++k) {
                const int r = rootFor(2 * k);
                const int root = chordRoot(r, 43);
                const int third = semis(r + 2) - semis(r);
                const std::array<int, 5> tones{root, root + third, root + 7, root + 12, root + 12 + third};
                track.push_back({row0 + 2 * k, 2, Inst::ChordPluck, tones[static_cast<std::size_t>(shape[static_cast<std::size_t>(k)])]});
            }
            break;
        }
        case Chords::Offbeat:
            hits({2, 6, 10, 14}, 2);
            break;
        case Chords::Backbeat:
            hits({4, 12}, 3);
            break;
        case Chords::Waltz:
            hits({4, 8}, 3);
            break;
        }
    }

    const std::vector<int>& brokenShape()
    {
        if (brokenShape_.empty()) {
            static const std::vector<std::vector<int>> four = {{0, 2, 1, 2, 0, 2, 1, 2}, {0, 1, 2, 3, 4, 3, 2, 1}, {0, 2, 3, 4, 3, 2, 3, 2}};
            static const std::vector<std::vector<int>> three = {{0, 2, 3, 2, 4, 2}, {0, 1, 2, 3, 2, 1}};
            brokenShape_ = rng_.pick(style_.beats == 3 ? three : four);
        }
        return brokenShape_;
    }

    // ---- drums ---------------------------------------------------------

    void drumBar(int bar, int level, bool fill)
    {
        if (level <= 0)
            return;
        const Groove& g = groove(style_.drums);
        std::string pattern = g.levels[static_cast<std::size_t>(std::min(level, 3) - 1)];
        const int fillFrom = barRows_ / 2;
        if (fill && !g.fills.empty()) {
            if (fillChoice_ < 0)
                fillChoice_ = rng_.below(static_cast<int>(g.fills.size()));
            const std::string f = g.fills[static_cast<std::size_t>((fillChoice_ + bar) % static_cast<int>(g.fills.size()))];
            pattern.replace(static_cast<std::size_t>(fillFrom), f.size(), f);
        }
        int fillHits = 0, fillIndex = 0;
        for (int i = fillFrom; fill && i < barRows_; ++i)
            fillHits += pattern[static_cast<std::size_t>(i)] != '.';
        for (int i = 0; i < barRows_; ++i) {
            Hit hit{};
            if (!hitFor(pattern[static_cast<std::size_t>(i)], hit))
                continue;
            Ev e{bar * barRows_ + i, 1, hit.inst, hit.note, hit.vol};
            if (fill && i >= fillFrom && hit.vol < 0) {
                // The fill swells into the next section.
                e.vol = 24 + 40 * fillIndex / std::max(1, fillHits - 1);
                ++fillIndex;
            }
            tracks_[0].push_back(e);
        }
    }

    // ---- output --------------------------------------------------------

    ModSong render()
    {
        using Row = std::array<ModCell, kModChannels>;
        std::vector<Row> grid(static_cast<std::size_t>(totalRows_));
        std::vector<Inst> used;
        const auto slotOf = [&](Inst inst) {
            auto it = std::find(used.begin(), used.end(), inst);
            if (it == used.end()) {
                used.push_back(inst);
                it = used.end() - 1;
            }
            return static_cast<std::uint8_t>(it - used.begin() + 1);
        };
        for (int ch = 0; ch < kModChannels; ++ch) {
            auto& track = tracks_[static_cast<std::size_t>(ch)];
            std::stable_sort(track.begin(), track.end(), [](const Ev& a, const Ev& b) { return a.row < b.row; });
            for (const Ev& e : track) {
                ModCell& c = grid.at(static_cast<std::size_t>(e.row))[static_cast<std::size_t>(ch)];
                if (c.note)
                    throw std::logic_error(std::string(style_.title) + ": two notes at once on one channel");
                const InstrumentInfo& info = instrumentInfo(e.inst);
                const int index = info.drumNote >= 0 ? e.pitch : e.pitch - info.base;
                if (index < 0 || index >= kModNotes)
                    throw std::logic_error(std::string(style_.title) + ": note out of range for " + info.name);
                c.note = static_cast<std::uint8_t>(index + 1);
                c.sample = slotOf(e.inst);
                if (e.arp) {
                    c.effect = 0x0;
                    c.param = static_cast<std::uint8_t>(e.arp);
                } else if (e.vol >= 0) {
                    c.effect = 0xC;
                    c.param = static_cast<std::uint8_t>(e.vol);
                }
            }
            for (const Ev& e : track) {
                for (int r = e.row + 1; r < e.row + e.len && r < totalRows_; ++r) {
                    ModCell& c = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(ch)];
                    if (c.note)
                        break;
                    if (e.arp) {
                        c.effect = 0x0;
                        c.param = static_cast<std::uint8_t>(e.arp);
                    } else if (e.vib && r - e.row >= 4) {
                        c.effect = 0x4;
                        c.param = instrumentInfo(e.inst).vibrato;
                    }
                }
            }
            for (const Ev& e : track) {
                if (!e.cut)
                    continue;
                // A note running off the end is stopped on the last row, so it
                // cannot ring on into the top of the song when it starts over.
                const int r = std::min(e.row + e.len, totalRows_ - 1);
                ModCell& c = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(ch)];
                if (r > e.row && !c.note && !c.hasEffect()) {
                    c.effect = 0xC;
                    c.param = 0;
                }
            }
        }

        // Song start: drums and bass to the centre (the format's default puts
        // them hard to one side), then the tempo.
        grid[0][0].effect = 0x8;
        grid[0][0].param = 0x80;
        grid[0][1].effect = 0x8;
        grid[0][1].param = 0x80;
        bool tempoSet = false;
        for (const int ch : {3, 2}) {
            ModCell& c = grid[0][static_cast<std::size_t>(ch)];
            if (!c.hasEffect()) {
                c.effect = 0xF;
                c.param = static_cast<std::uint8_t>(style_.bpm);
                tempoSet = true;
                break;
            }
        }
        if (!tempoSet)
            throw std::logic_error(std::string(style_.title) + ": no room for the tempo");

        ModSong song;
        song.title = style_.title;
        const int patternRows = 4 * barRows_;
        for (int start = 0; start < totalRows_; start += patternRows) {
            ModPattern p;
            for (int r = 0; r < patternRows; ++r)
                p.rows[static_cast<std::size_t>(r)] = grid[static_cast<std::size_t>(start + r)];
            if (patternRows < kModRows) {
                // Short bars: break to the next pattern after the last row.
                auto& last = p.rows[static_cast<std::size_t>(patternRows - 1)];
                ModCell* slot = &last[0];
                for (const int ch : {3, 2, 1, 0})
                    if (!last[static_cast<std::size_t>(ch)].hasEffect()) {
                        slot = &last[static_cast<std::size_t>(ch)];
                        break;
                    }
                slot->effect = 0xD;
                slot->param = 0;
            }
            const auto it = std::find(song.patterns.begin(), song.patterns.end(), p);
            if (it == song.patterns.end()) {
                song.order.push_back(static_cast<int>(song.patterns.size()));
                song.patterns.push_back(p);
            } else {
                song.order.push_back(static_cast<int>(it - song.patterns.begin()));
            }
        }
        for (Inst inst : used)
            song.samples.push_back(buildInstrument(inst));
        return song;
    }

    const Style& style_;
    Rng rng_;
    int barRows_;
    const std::array<int, 7>& scale_;
    int melodyTonic_ = 60;
    int lo_ = 0, hi_ = 0; // melody range in scale degrees
    std::vector<Section> sections_;
    std::vector<BarChords> harmony_;
    int totalRows_ = 0;
    std::array<std::vector<Ev>, kModChannels> tracks_;
    std::vector<int> brokenShape_;
    int fillChoice_ = -1;
};

} // namespace

ModSong composeTune(int index)
{
    if (index < 0 || index >= kTuneCount)
        throw std::out_of_range("tune index " + std::to_string(index) + " is outside 0.." + std::to_string(kTuneCount - 1));
    return Composer(index).compose();
}

} // namespace glimmo::soundgen

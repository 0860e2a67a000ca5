#include "modfile.hpp"

#include <algorithm>
#include <stdexcept>

namespace glimmo::soundgen {

const std::array<std::uint16_t, kModNotes> kModPeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, // C-1
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226, // C-2
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113, // C-3
};

double modNoteRate(int note)
{
    // PAL Amiga: the sample clock is the colour clock divided by the period.
    return 3546895.0 / kModPeriods.at(static_cast<std::size_t>(note));
}

namespace {

void putName(std::vector<std::uint8_t>& out, const std::string& name, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        out.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
}

void putWord(std::vector<std::uint8_t>& out, std::size_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void check(bool ok, const std::string& what)
{
    if (!ok)
        throw std::invalid_argument("module: " + what);
}

} // namespace

std::vector<std::uint8_t> encodeMod(const ModSong& song)
{
    check(song.samples.size() <= kModMaxSamples, "more than 31 samples");
    check(!song.order.empty() && song.order.size() <= kModMaxOrders, "order list must hold 1 to 128 entries");
    check(!song.patterns.empty() && song.patterns.size() <= kModMaxPatterns, "pattern count must be 1 to 64");
    const int highest = *std::max_element(song.order.begin(), song.order.end());
    check(*std::min_element(song.order.begin(), song.order.end()) >= 0 &&
              highest + 1 == static_cast<int>(song.patterns.size()),
          "the order list must use every pattern up to the last one");

    std::vector<std::uint8_t> out;
    putName(out, song.title, 20);
    for (std::size_t i = 0; i < kModMaxSamples; ++i) {
        if (i >= song.samples.size()) {
            putName(out, "", 22);
            putWord(out, 0);
            out.push_back(0);
            out.push_back(0);
            putWord(out, 0);
            putWord(out, 1);
            continue;
        }
        const ModSample& s = song.samples[i];
        check(s.data.size() % 2 == 0 && s.data.size() / 2 <= 0xFFFF, "sample '" + s.name + "' has a bad length");
        check(s.volume >= 0 && s.volume <= 64, "sample '" + s.name + "' has a bad volume");
        check(s.loopStart % 2 == 0 && s.loopLength % 2 == 0 && s.loopStart + s.loopLength <= s.data.size(),
              "sample '" + s.name + "' has a bad loop");
        putName(out, s.name, 22);
        putWord(out, s.data.size() / 2);
        out.push_back(0); // finetune
        out.push_back(static_cast<std::uint8_t>(s.volume));
        putWord(out, s.loopLength ? s.loopStart / 2 : 0);
        putWord(out, s.loopLength ? s.loopLength / 2 : 1);
    }
    out.push_back(static_cast<std::uint8_t>(song.order.size()));
    out.push_back(0x7F); // no restart position: play from the top again
    for (std::size_t i = 0; i < kModMaxOrders; ++i)
        out.push_back(i < song.order.size() ? static_cast<std::uint8_t>(song.order[i]) : 0);
    out.insert(out.end(), {'M', '.', 'K', '.'});

    for (const ModPattern& p : song.patterns) {
        for (const auto& row : p.rows) {
            for (const ModCell& c : row) {
                check(c.note <= kModNotes && c.sample <= song.samples.size() && c.effect <= 0xF,
                      "a pattern cell is out of range");
                const unsigned period = c.note ? kModPeriods[c.note - 1u] : 0u;
                out.push_back(static_cast<std::uint8_t>((c.sample & 0xF0) | (period >> 8)));
                out.push_back(static_cast<std::uint8_t>(period & 0xFF));
                out.push_back(static_cast<std::uint8_t>(((c.sample & 0x0F) << 4) | c.effect));
                out.push_back(c.param);
            }
        }
    }
    for (const ModSample& s : song.samples)
        for (const std::int8_t v : s.data)
            out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

} // namespace glimmo::soundgen

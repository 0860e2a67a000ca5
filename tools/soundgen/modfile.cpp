/*
 * Turns an in-memory song into the bytes of a four-channel tracker module. EncodeMod appends
 * strictly front to back: title, sample headers, order list, signature, pattern cells, then sample
 * data, so the order of its steps is the file layout. Limits are checked as each part is reached,
 * and a failed check throws, so no partial module is returned. The note-to-rate conversion and the
 * cell encoding share one period table.
 */
#include "modfile.h"

#include <algorithm>
#include <stdexcept>

namespace glimmo::soundgen {

const std::array<std::uint16_t, kModNotes> kModPeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,  // C-1
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,  // C-2
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,  // C-3
};

// Index 0 gives 3546895 / 856, about 4143.6 Hz. An index outside 0..35 throws std::out_of_range; a
// negative one does too, as the cast makes it huge.
double ModNoteRate(int note) {
  // PAL Amiga: the sample clock is the colour clock divided by the period.
  return 3546895.0 / kModPeriods.at(static_cast<std::size_t>(note));
}

namespace {

// Zero-pads a short name and cuts a long one, so the field keeps its width; a name that fills it
// has no terminating zero.
void PutName(std::vector<std::uint8_t>& out, const std::string& name, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) out.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
}

// High byte first, the opposite of the WAV writer's order.
void PutWord(std::vector<std::uint8_t>& out, std::size_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::invalid_argument("module: " + what);
}

}  // namespace

std::vector<std::uint8_t> EncodeMod(const TModSong& song) {
  Check(song.Samples.size() <= kModMaxSamples, "more than 31 samples");
  Check(!song.Order.empty() && song.Order.size() <= kModMaxOrders, "order list must hold 1 to 128 entries");
  Check(!song.Patterns.empty() && song.Patterns.size() <= kModMaxPatterns, "pattern count must be 1 to 64");
  // The emptiness check has to come first: on an empty list max_element returns end(), which must
  // not be dereferenced.
  const int highest = *std::max_element(song.Order.begin(), song.Order.end());
  // The module stores no pattern count; readers take the highest order entry plus one, so a
  // pattern beyond that would be read as sample data.
  Check(*std::min_element(song.Order.begin(), song.Order.end()) >= 0 &&
            highest + 1 == static_cast<int>(song.Patterns.size()),
        "the order list must use every pattern up to the last one");

  std::vector<std::uint8_t> out;
  PutName(out, song.Title, 20);
  for (std::size_t i = 0; i < kModMaxSamples; ++i) {
    // Unused slots still take 30 bytes each, which keeps the order count at offset 20 + 31 * 30 =
    // 950.
    if (i >= song.Samples.size()) {
      PutName(out, "", 22);
      PutWord(out, 0);
      out.push_back(0);
      out.push_back(0);
      PutWord(out, 0);
      PutWord(out, 1);
      continue;
    }
    const TModSample& s = song.Samples[i];
    Check(s.Data.size() % 2 == 0 && s.Data.size() / 2 <= 0xFFFF, "sample '" + s.Name + "' has a bad length");
    Check(s.Volume >= 0 && s.Volume <= 64, "sample '" + s.Name + "' has a bad volume");
    Check(s.LoopStart % 2 == 0 && s.LoopLength % 2 == 0 && s.LoopStart + s.LoopLength <= s.Data.size(),
          "sample '" + s.Name + "' has a bad loop");
    PutName(out, s.Name, 22);
    // Lengths and loop points are stored in 16-bit words, so 1000 bytes become 500; this is why
    // they must be even.
    PutWord(out, s.Data.size() / 2);
    out.push_back(0);  // finetune
    out.push_back(static_cast<std::uint8_t>(s.Volume));
    PutWord(out, s.LoopLength ? s.LoopStart / 2 : 0);
    // A loop length of one word is the format's mark for a sample that does not loop.
    PutWord(out, s.LoopLength ? s.LoopLength / 2 : 1);
  }
  out.push_back(static_cast<std::uint8_t>(song.Order.size()));
  out.push_back(0x7F);  // no restart position: play from the top again
  for (std::size_t i = 0; i < kModMaxOrders; ++i)
    out.push_back(i < song.Order.size() ? static_cast<std::uint8_t>(song.Order[i]) : 0);
  out.insert(out.end(), {'M', '.', 'K', '.'});

  for (const TModPattern& p : song.Patterns) {
    for (const auto& row : p.Rows) {
      for (const TModCell& c : row) {
        Check(c.Note <= kModNotes && c.Sample <= song.Samples.size() && c.Effect <= 0xF,
              "a pattern cell is out of range");
        const unsigned period = c.Note ? kModPeriods[c.Note - 1u] : 0u;
        // The sample number is split around the 12-bit period. Sample 0x12, note 1 (period 856 =
        // 0x358), effect 0xC and parameter 0x20 give 13 58 2C 20.
        out.push_back(static_cast<std::uint8_t>((c.Sample & 0xF0) | (period >> 8)));
        out.push_back(static_cast<std::uint8_t>(period & 0xFF));
        out.push_back(static_cast<std::uint8_t>(((c.Sample & 0x0F) << 4) | c.Effect));
        out.push_back(c.Param);
      }
    }
  }
  for (const TModSample& s : song.Samples)
    for (const std::int8_t v : s.Data) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

}  // namespace glimmo::soundgen

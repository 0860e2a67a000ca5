// Checks the synthesised sound files the way the game and its players will
// read them: WAV headers and levels, module structure, and that the mixer
// library loads every module (their names carry no usable extension) and that
// each plays for at least a minute before it starts over.
#include "soundgen.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace sg = glimmo::soundgen;

// Throws when the file can't be opened, so a missing file is reported by its path instead of
// looking like an empty one. A file that exists but is empty gives an empty vector. Binary mode
// keeps the bytes unchanged for the exact comparisons made later.
std::vector<std::uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian, as WAV headers store numbers: the bytes 44 AC 00 00 give 0xAC44 = 44100. The top
// byte is widened to unsigned before its shift, because a value of 0x80 or more shifted by 24
// would not fit a signed int. Reading past the end throws from at().
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) | (static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}
// Module headers store their 16-bit words high byte first, the opposite of WAV, so the two readers
// must not be swapped.
std::uint16_t be16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>((b.at(at) << 8) | b.at(at + 1));
}
// The size test comes first so that memcmp stays inside the buffer. Exactly four characters are
// compared, which is why the tag "fmt " carries its trailing space.
bool tagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
  return b.size() >= at + 4 && std::memcmp(b.data() + at, tag, 4) == 0;
}

// A private scratch folder, removed again when the test ends.
struct ScratchDir {
  fs::path path;
  // The process id keeps test programs running side by side apart. Two live objects with the same
  // tag in one process would share, and clear, the same folder.
  explicit ScratchDir(const std::string& tag)
      : path(fs::temp_directory_path() / ("glimmo-soundgen-" + tag + "-" + std::to_string(::getpid()))) {
    // Clears what an earlier process with the same id may have left, since stray files would upset
    // the directory listings.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchDir() {
    // The error_code overload doesn't throw on a filesystem error; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// ---- effects -------------------------------------------------------------

struct EffectCase {
  const char* name;
  // Playing time in seconds, both ends included.
  double minSeconds, maxSeconds;
};

// Also the full list of files expected in wavs/: the directory comparison below fails for an
// effect that is generated but has no row here, and for a row without a file.
const EffectCase kEffects[] = {
    {"dieroll", 0.6, 1.0},   {"sellet", 0.05, 0.15}, {"cancel", 0.25, 0.45}, {"unknown", 0.3, 0.5},
    {"invalid", 0.25, 0.45}, {"accept", 0.3, 0.5},   {"bestword", 1.2, 1.8}, {"onemin", 0.6, 1.0},
    {"beat", 0.2, 0.4},      {"timeout", 1.0, 1.5},  {"cheer", 1.5, 2.1},
};

struct Pcm {
  int channels = 0;
  int rate = 0;
  std::vector<std::int16_t> samples;  // interleaved
};

// Walks the RIFF chunks rather than assuming the canonical 44-byte layout.
Pcm parseWav(const std::vector<std::uint8_t>& b) {
  // The checks here are EXPECT, as a fatal ASSERT can't be used in a function that returns a
  // value. The caller therefore gets whatever was parsed and must test it before relying on it.
  Pcm pcm;
  EXPECT_TRUE(tagAt(b, 0, "RIFF") && tagAt(b, 8, "WAVE")) << "not a RIFF/WAVE file";
  // The RIFF size leaves out the tag and the size field itself: a file of 1044 bytes must state
  // 1036.
  EXPECT_EQ(le32(b, 4), b.size() - 8) << "RIFF size does not match the file";
  bool haveFormat = false;
  // The first chunk follows "RIFF", the size and "WAVE", 12 bytes in. A chunk header takes 8
  // bytes, so a shorter remainder ends the walk.
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = le32(b, at + 4);
    const std::size_t body = at + 8;
    // Without this stop, a wrong size would send the sample loop past the end of the buffer.
    if (body + size > b.size()) {
      ADD_FAILURE() << "chunk runs past the end of the file";
      break;
    }
    if (tagAt(b, at, "fmt ")) {
      EXPECT_GE(size, 16u);
      EXPECT_EQ(le16(b, body), 1) << "not integer PCM";
      pcm.channels = le16(b, body + 2);
      pcm.rate = static_cast<int>(le32(b, body + 4));
      EXPECT_EQ(le16(b, body + 14), 16) << "not 16-bit";
      // Both derived fields must agree with the channel count: stereo at 44100 gives 4 bytes a
      // frame and 176400 bytes a second.
      EXPECT_EQ(le16(b, body + 12), pcm.channels * 2) << "block align";
      EXPECT_EQ(le32(b, body + 8), static_cast<std::uint32_t>(pcm.rate * pcm.channels * 2)) << "byte rate";
      haveFormat = true;
    } else if (tagAt(b, at, "data")) {
      EXPECT_TRUE(haveFormat) << "data before fmt";
      EXPECT_EQ(size % 4, 0u) << "data is not whole stereo/mono frames";
      for (std::size_t i = body; i + 1 < body + size; i += 2)
        pcm.samples.push_back(static_cast<std::int16_t>(le16(b, i)));
    }
    // RIFF pads an odd-sized chunk with one byte that its size doesn't count, so a chunk of 5
    // bytes moves the walk on by 6.
    at = body + size + (size & 1);
  }
  return pcm;
}

class SoundgenEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(SoundgenEffect, IsANormalisedCleanPcmWav) {
  const EffectCase& c = GetParam();
  const Pcm pcm = parseWav(sg::EffectWav(c.name));
  // Fatal, as is the emptiness check below: the channel count and the sample count are divisors
  // further down, and the edge checks index the samples.
  ASSERT_TRUE(pcm.channels == 1 || pcm.channels == 2);
  EXPECT_EQ(pcm.rate, 44100);
  ASSERT_FALSE(pcm.samples.empty());

  // Samples are interleaved, so 88200 of them in stereo are 44100 frames, or one second.
  const double seconds = static_cast<double>(pcm.samples.size()) / pcm.channels / pcm.rate;
  EXPECT_GE(seconds, c.minSeconds);
  EXPECT_LE(seconds, c.maxSeconds);

  int peak = 0;
  double energy = 0.0;
  for (const std::int16_t s : pcm.samples) {
    // Widened to int because the magnitude of -32768 is 32768, one more than 16 bits can hold.
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    energy += static_cast<double>(s) * s;
  }
  // Relative to full scale: a peak of 16384 is about -6.02 dB and just fails the lower limit,
  // while the upper limit lies near 30935.
  const double peakDb = 20.0 * std::log10(peak / 32768.0);
  // The mean is already a square, hence the factor 10 where the peak takes 20.
  const double rmsDb = 10.0 * std::log10(energy / static_cast<double>(pcm.samples.size()) / (32768.0 * 32768.0));
  EXPECT_LT(peakDb, -0.5) << "too close to full scale: clipping risk";
  EXPECT_GT(peakDb, -6.0) << "not normalised";
  EXPECT_GT(rmsDb, -30.0) << "nearly silent";

  // Edges fade to silence, so starting or stopping the sound cannot click.
  const auto frameSize = static_cast<std::size_t>(pcm.channels);
  // Checks the first and the last frame in each channel. With 1000 stereo samples the last frame
  // is at 998 and 999.
  for (std::size_t ch = 0; ch < frameSize; ++ch) {
    EXPECT_LE(std::abs(pcm.samples[ch]), 64) << "abrupt start";
    EXPECT_LE(std::abs(pcm.samples[pcm.samples.size() - frameSize + ch]), 64) << "abrupt end";
  }
}

INSTANTIATE_TEST_SUITE_P(AllEffects, SoundgenEffect, ::testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundgenFiles, WritesEveryEffectAndTuneAsGenerated) {
  const ScratchDir scratch("all");
  // The "game" folder doesn't exist yet, so the generator has to create it along with its
  // subfolders.
  sg::GenerateAll(scratch.path / "game");

  std::set<std::string> wavs, tunes;
  for (const auto& entry : fs::directory_iterator(scratch.path / "game" / "wavs"))
    wavs.insert(entry.path().filename().string());
  for (const auto& entry : fs::directory_iterator(scratch.path / "game" / "music"))
    tunes.insert(entry.path().filename().string());
  std::set<std::string> expectedWavs, expectedTunes;
  for (const EffectCase& c : kEffects) expectedWavs.insert(std::string(c.name) + ".wav");
  for (int i = 0; i < sg::kTuneCount; ++i) expectedTunes.insert(sg::TuneFileName(i));
  // Fatal, so the byte comparisons below run only once every expected file is known to be there.
  // Set equality rejects extra files as well as missing ones.
  ASSERT_EQ(wavs, expectedWavs);
  ASSERT_EQ(tunes, expectedTunes);

  // A second, in-memory rendering gives the same bytes: the output depends
  // on nothing but the generator, so the build need not rerun it.
  for (const EffectCase& c : kEffects)
    EXPECT_EQ(readFile(scratch.path / "game" / "wavs" / (std::string(c.name) + ".wav")), sg::EffectWav(c.name))
        << c.name;
  for (int i = 0; i < sg::kTuneCount; ++i)
    EXPECT_EQ(readFile(scratch.path / "game" / "music" / sg::TuneFileName(i)), sg::TuneModule(i))
        << sg::TuneFileName(i);
}

// ---- modules -------------------------------------------------------------

const std::array<std::uint16_t, 36> kPeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, 428, 404, 381, 360, 339, 320,
    302, 285, 269, 254, 240, 226, 214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
};

struct ModInfo {
  int songLength = 0;
  // Patterns stored in the file: the highest order entry plus one.
  int patterns = 0;
  // In bytes, although the file counts in two-byte words.
  std::array<std::size_t, 31> sampleBytes{};
  // Only the entries that are played, the first songLength of the 128.
  std::vector<int> order;
};

// Structural checks a player relies on; returns what later checks need.
ModInfo checkModule(const std::vector<std::uint8_t>& b) {
  ModInfo m;
  EXPECT_GE(b.size(), 1084u);
  // EXPECT doesn't stop the function, so this return keeps the fixed offsets below inside the
  // buffer. The empty order list then trips the caller's own assertion.
  if (b.size() < 1084) return m;
  EXPECT_TRUE(tagAt(b, 1080, "M.K.")) << "no M.K. signature";
  std::size_t sampleTotal = 0;
  for (std::size_t i = 0; i < 31; ++i) {
    // Sample headers follow the 20-byte title, 30 bytes each. The last one ends at 949, right
    // before the song length at 950.
    const std::size_t at = 20 + 30 * i;
    const std::size_t length = 2u * be16(b, at + 22);
    const int finetune = b[at + 24];
    const int volume = b[at + 25];
    const std::size_t repeatStart = 2u * be16(b, at + 26);
    const std::size_t repeatLength = 2u * be16(b, at + 28);
    EXPECT_LE(finetune, 15) << "sample " << i + 1;
    EXPECT_LE(volume, 64) << "sample " << i + 1;
    // A repeat length of one word (2 bytes) or less means the sample doesn't loop, so its repeat
    // start is not checked.
    if (repeatLength > 2) {
      EXPECT_LE(repeatStart + repeatLength, length) << "loop of sample " << i + 1 << " runs past its end";
    }
    m.sampleBytes[i] = length;
    sampleTotal += length;
  }
  m.songLength = b[950];
  EXPECT_GE(m.songLength, 1);
  EXPECT_LE(m.songLength, 128);
  int highest = 0;
  // Scans the whole table, including entries beyond the song length, because the number of stored
  // patterns follows from the highest entry anywhere in it.
  for (std::size_t i = 0; i < 128; ++i) {
    EXPECT_LT(b[952 + i], 64) << "order entry " << i;
    highest = std::max(highest, static_cast<int>(b[952 + i]));
    if (static_cast<int>(i) < m.songLength) m.order.push_back(b[952 + i]);
  }
  m.patterns = highest + 1;
  // A pattern is 64 rows of 4 channels at 4 bytes, 1024 bytes. With 5 as the highest entry, 6
  // patterns put the sample data at 1084 + 6144 = 7228.
  EXPECT_EQ(b.size(), 1084u + 1024u * static_cast<std::size_t>(m.patterns) + sampleTotal)
      << "file size disagrees with the pattern count and sample lengths";

  // The second condition keeps the reads in bounds when the size check above has already failed.
  for (int p = 0; p < m.patterns && 1084u + 1024u * (p + 1u) <= b.size(); ++p) {
    for (std::size_t cell = 0; cell < 256; ++cell) {
      const std::size_t at = 1084 + 1024 * static_cast<std::size_t>(p) + 4 * cell;
      // A cell packs its fields across bytes: 11 AC 2C 40 holds sample 0x12 = 18, period 0x1AC =
      // 428 and effect 0xC with parameter 0x40.
      const int sample = (b[at] & 0xF0) | (b[at + 2] >> 4);
      const int period = ((b[at] & 0x0F) << 8) | b[at + 1];
      const int effect = b[at + 2] & 0x0F;
      // Period 0 means no note in this cell, just as sample 0 below means that no sample is named.
      if (period) {
        EXPECT_NE(std::find(kPeriods.begin(), kPeriods.end(), period), kPeriods.end())
            << "pattern " << p << " uses period " << period << " outside three octaves";
      }
      // Numbers above 31 must be caught first, since the next branch uses the number as an index
      // into the 31 lengths.
      if (sample > 31) {
        ADD_FAILURE() << "pattern " << p << " names sample " << sample;
      } else if (sample) {
        EXPECT_GT(m.sampleBytes[static_cast<std::size_t>(sample - 1)], 2u)
            << "pattern " << p << " plays empty sample " << sample;
      }
      // A jump would make the song leave the order list, which the checks on the notes walk
      // straight through.
      EXPECT_NE(effect, 0xB) << "pattern " << p << " has a position jump";
    }
  }
  return m;
}

class SoundgenModule : public ::testing::TestWithParam<int> {};

TEST_P(SoundgenModule, IsAStructurallyValidFourChannelModule) {
  const std::vector<std::uint8_t> bytes = sg::TuneModule(GetParam());
  const ModInfo m = checkModule(bytes);
  ASSERT_FALSE(m.order.empty());

  // Every channel takes part (drums, bass, chords, melody), and the melody
  // moves over a real range of pitches.
  std::array<int, 4> notes{};
  std::set<int> melodyPitches;
  // Goes through the song in playing order, so a pattern used twice counts its notes twice.
  for (const int p : m.order)
    for (std::size_t row = 0; row < 64; ++row)
      for (std::size_t ch = 0; ch < 4; ++ch) {
        // A row is 16 bytes, 4 for each channel.
        const std::size_t at = 1084 + 1024 * static_cast<std::size_t>(p) + 16 * row + 4 * ch;
        const int period = ((bytes[at] & 0x0F) << 8) | bytes[at + 1];
        if (!period) continue;
        ++notes[ch];
        if (ch == 3) melodyPitches.insert(period);
      }
  for (std::size_t ch = 0; ch < 4; ++ch) EXPECT_GT(notes[ch], 20) << "channel " << ch + 1 << " is nearly silent";
  EXPECT_GE(melodyPitches.size(), 7u) << "the melody hardly moves";
}

INSTANTIATE_TEST_SUITE_P(AllTunes, SoundgenModule, ::testing::Range(0, sg::kTuneCount),
                         [](const auto& info) { return "tune" + std::to_string(info.param); });

TEST(SoundgenMusic, TunesDifferInTempoAndContent) {
  std::set<std::vector<std::uint8_t>> patternData;
  std::set<int> tempos;
  for (int i = 0; i < sg::kTuneCount; ++i) {
    const std::vector<std::uint8_t> b = sg::TuneModule(i);
    ASSERT_GT(b.size(), 1084u + 1024u);
    // Finds the pattern that is played first, which need not be the first one stored: an order
    // entry of 3 puts it at 1084 + 3072 = 4156.
    const std::size_t first = 1084 + 1024 * static_cast<std::size_t>(b[952]);
    ASSERT_LE(first + 1024, b.size());
    patternData.insert(
        std::vector<std::uint8_t>(b.begin() + static_cast<long>(first), b.begin() + static_cast<long>(first) + 1024));
    // Looks only at the four cells of the opening row. Effect F sets the tempo in beats per minute
    // from 0x20 up; lower values set the ticks per row and are passed over.
    for (std::size_t at = first; at < first + 16; at += 4)
      if ((b[at + 2] & 0x0F) == 0xF && b[at + 3] >= 0x20) tempos.insert(b[at + 3]);
  }
  EXPECT_EQ(patternData.size(), static_cast<std::size_t>(sg::kTuneCount)) << "two tunes open identically";
  // Fatal because the set is dereferenced next. It is sorted, so its first element is the slowest
  // tempo and its last the fastest.
  ASSERT_GE(tempos.size(), 12u) << "tempos barely vary";
  EXPECT_LE(*tempos.begin(), 90) << "no calm tune";
  EXPECT_GE(*tempos.rbegin(), 130) << "no lively tune";
}

TEST(SoundgenNames, TuneFileNamesUseTwoDigitNumbers) {
  const std::pair<int, const char*> cases[] = {
      {0, "qor.tune"}, {1, "qor.tune01"}, {9, "qor.tune09"}, {10, "qor.tune10"}, {23, "qor.tune23"}};
  // Index 0 is the exception, a bare name without a number.
  for (const auto& [index, name] : cases) EXPECT_EQ(sg::TuneFileName(index), name);
}

TEST(SoundgenErrors, RejectsBadRequests) {
  EXPECT_THROW(sg::TuneModule(-1), std::out_of_range);
  // Valid indices run from 0 to kTuneCount - 1, so this is the first one too high.
  EXPECT_THROW(sg::TuneModule(sg::kTuneCount), std::out_of_range);
  EXPECT_THROW(sg::TuneFileName(24), std::out_of_range);
  EXPECT_THROW(sg::EffectWav("applause"), std::invalid_argument);
}

TEST(SoundgenErrors, UnwritableOutputNamesThePath) {
  // A regular file where the output folder should be.
  const fs::path blocker = fs::temp_directory_path() / ("glimmo-soundgen-blocker-" + std::to_string(::getpid()));
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // generator runs.
  std::ofstream(blocker) << "in the way";
  try {
    sg::GenerateAll(blocker / "game");
    ADD_FAILURE() << "expected a failure";
  } catch (const std::runtime_error& e) {
    // The message has to contain the path, so whoever runs the generator can tell which location
    // failed.
    EXPECT_NE(std::string(e.what()).find(blocker.string()), std::string::npos) << e.what();
  }
  fs::remove(blocker);
}

// ---- through the mixer ---------------------------------------------------

class SoundgenMixer : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    // The dummy driver lets these tests run on machines without a sound device. It must be chosen
    // before the audio subsystem starts, which is when SDL reads the variable.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MOD);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    // Shuts down in the reverse order of the setup.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

TEST_P(SoundgenMixer, LoadsAsModuleAndLastsAMinute) {
  // Loaded by file name as the game does; "qor.tune07" gives the mixer no
  // extension to go by, so this also proves its content sniffing picks MOD.
  const ScratchDir scratch("mixer");
  const fs::path path = scratch.path / sg::TuneFileName(GetParam());
  writeFile(path, sg::TuneModule(GetParam()));
  Mix_Music* music = Mix_LoadMUS(path.string().c_str());
  ASSERT_NE(music, nullptr) << path << ": " << Mix_GetError();
  EXPECT_EQ(Mix_GetMusicType(music), MUS_MOD);
  // The duration is negative when the mixer can't work it out, so that case fails here too.
  EXPECT_GE(Mix_MusicDuration(music), 60.0);
  // Freed within the test, while the mixer is still open; the suite closes it only after the last
  // tune.
  Mix_FreeMusic(music);
}

INSTANTIATE_TEST_SUITE_P(AllTunes, SoundgenMixer, ::testing::Range(0, sg::kTuneCount),
                         [](const auto& info) { return "tune" + std::to_string(info.param); });

}  // namespace

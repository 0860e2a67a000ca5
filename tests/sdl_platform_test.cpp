// The SDL platform pieces that need no window: WAV lengths, effects and music over the silent audio
// driver, and the guards of the system calls.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio.h"
#include "platform/headless_backend.h"
#include "platform/linux_system.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_backend.h"
#include "platform/sdl_sound_files.h"
#include "platform/silent_output.h"

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// The C library of Windows sets its environment under another name.
int setenv(const char* name, const char* value, int) { return _putenv_s(name, value); }
#endif

void Put16(std::string& s, unsigned v) {
  s += char(v & 255);
  s += char((v >> 8) & 255);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
void Put16Be(std::string& s, unsigned v) {
  s += char((v >> 8) & 255);
  s += char(v & 255);
}

struct TWavFormat {
  int Rate = 22050, Channels = 1, Bits = 16, Frames = 2205;
  bool OddChunkFirst = false;  // an odd-sized chunk before "fmt ", padded to even length as the format says
  int Format = 1;              // 1 PCM, 3 float, 0x31 GSM
  int ByteRate = -1;           // -1: what the rest says
  bool DataFirst = false;      // the data chunk before the format chunk
  int Level = 2000;            // of 32767
};

// A WAV holding a quiet square wave (PCM) or silence (other formats).
std::string WavBytes(const TWavFormat& w) {
  const int frameBytes = w.Channels * (w.Bits / 8);
  std::string fmt = "fmt ";
  Put32(fmt, 16);
  Put16(fmt, unsigned(w.Format));
  Put16(fmt, unsigned(w.Channels));
  Put32(fmt, uint32_t(w.Rate));
  Put32(fmt, uint32_t(w.ByteRate >= 0 ? w.ByteRate : w.Rate * frameBytes));
  Put16(fmt, unsigned(frameBytes));
  Put16(fmt, unsigned(w.Bits));
  std::string data = "data";
  Put32(data, uint32_t(w.Frames * frameBytes));
  for (int i = 0; i < w.Frames; ++i)
    for (int c = 0; c < w.Channels; ++c) {
      int level = (i / 50) % 2 ? w.Level : -w.Level;
      if (w.Format != 1) data += std::string(size_t(w.Bits / 8), '\0');
      else if (w.Bits == 8) data += char(128 + level / 256);
      else Put16(data, unsigned(level) & 0xFFFF);
    }
  std::string body = "WAVE";
  if (w.OddChunkFirst) {
    body += "LIST";
    Put32(body, 3);
    body += "abc";
    body += '\0';  // padding byte
  }
  body += w.DataFirst ? data + fmt : fmt + data;
  std::string file = "RIFF";
  Put32(file, uint32_t(body.size()));
  return file + body;
}

// A four-channel module: one looping square-wave sample struck on every row of one pattern; `level` is the
// sample's amplitude (of 127), `channels` how many of the four channels strike it together.
std::string ModBytes(int level = 60, int channels = 1) {
  std::string m(20, '\0');
  m.replace(0, 4, "test");
  const unsigned sampleWords = 64;
  for (int s = 0; s < 31; ++s) {
    std::string header(22, '\0');
    header += '\0';
    header += '\0';
    unsigned words = s == 0 ? sampleWords : 0;
    header[22] = char(words >> 8);
    header[23] = char(words & 255);
    header += char(0);                          // finetune
    header += char(s == 0 ? 64 : 0);            // volume
    Put16Be(header, 0);                         // loop start
    Put16Be(header, s == 0 ? sampleWords : 1);  // loop length
    m += header;
  }
  m += char(1);  // song length: one order
  m += char(127);
  std::string orders(128, '\0');
  m += orders;
  m += "M.K.";
  const unsigned period = 428;  // C-2
  for (int row = 0; row < 64; ++row)
    for (int ch = 0; ch < 4; ++ch) {
      if (ch < channels) {
        m += char(0x00 | (period >> 8));
        m += char(period & 255);
        m += char(0x10);
        m += char(0x00);
      } else {
        m += std::string(4, '\0');
      }
    }
  for (unsigned i = 0; i < sampleWords * 2; ++i) m += char(i % 32 < 16 ? level : -level);
  return m;
}

class TTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("sdl_platform_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  fs::path dir_;
};

// ---- WAV length ----

using WavDuration = TTempDir;

TEST_F(WavDuration, ReadsTheLengthFromTheHeader) {
  struct TCase {
    TWavFormat Format;
    int Ms;
  } cases[] = {
      {{22050, 1, 16, 22050}, 1000},    {{44100, 2, 16, 4410}, 100},
      {{11025, 1, 8, 2756}, 250},        // 249.98 ms rounds to 250
      {{48000, 2, 16, 0}, 0},            // an empty sound
      {{8000, 1, 16, 4000, true}, 500},  // an odd chunk ahead of the format
  };
  for (const auto& c : cases) {
    std::string path = Write("a.wav", WavBytes(c.Format));
    EXPECT_EQ(WavDurationMs(path), c.Ms) << c.Format.Rate << " Hz, " << c.Format.Channels << " ch, " << c.Format.Bits
                                         << " bits, " << c.Format.Frames << " frames";
  }
}

TEST_F(WavDuration, ACutOffDataChunkCountsWhatIsThere) {
  std::string bytes = WavBytes({22050, 1, 16, 22050});  // 1 s declared
  EXPECT_EQ(WavDurationMs(Write("cut.wav", bytes.substr(0, bytes.size() - 22050))), 500);
}

TEST_F(WavDuration, NotAReadableWavGivesMinusOne) {
  const std::string good = WavBytes({22050, 1, 16, 2205});
  std::string notRiff = good;
  notRiff.replace(0, 4, "RIFX");
  std::string notWave = good;
  notWave.replace(8, 4, "AVI ");
  std::string noChannels = good;
  noChannels[22] = noChannels[23] = 0;
  std::string noData = good;
  noData.replace(36, 4, "junk");
  struct TCase {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"empty", ""},
      {"cut inside the RIFF header", good.substr(0, 10)},
      {"cut inside the format chunk", good.substr(0, 28)},
      {"cut before the data chunk", good.substr(0, 36)},
      {"not RIFF", notRiff},
      {"not WAVE", notWave},
      {"no channels", noChannels},
      {"no data chunk", noData},
      {"text", "this is not a sound at all, just some words in a file"},
  };
  for (const auto& c : cases) EXPECT_EQ(WavDurationMs(Write("bad.wav", c.Bytes)), -1) << c.Name;
  EXPECT_EQ(WavDurationMs((dir_ / "missing.wav").string()), -1);
  EXPECT_EQ(WavDurationMs(dir_.string()), -1) << "a folder";
}

// ---- Effects and music on the silent driver ----

class SdlAudio : public TTempDir {
 protected:
  void SetUp() override {
    TTempDir::SetUp();
    ReleaseSilentOutput();  // an earlier test's windows of this process may hold SDL's audio
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio_.Init(44100));
  }
  void TearDown() override {
    audio_.Free();
    TTempDir::TearDown();
  }
  TSdlAudio audio_;
};

TEST_F(SdlAudio, AWaitedEffectHasEndedWhenPlayWavReturns) {
  std::string shortWav = Write("short.wav", WavBytes({22050, 1, 16, 4410}));  // 200 ms
  audio_.PlayWav(shortWav, true);
  EXPECT_FALSE(audio_.EffectPlaying());
}

TEST_F(SdlAudio, AnEffectNotWaitedForPlaysOnWhileTheCallerGoesOn) {
  std::string longWav = Write("long.wav", WavBytes({22050, 2, 16, 66150}));  // 3 s
  audio_.PlayWav(longWav, false);
  EXPECT_TRUE(audio_.EffectPlaying());
  Mix_Chunk* first = Mix_GetChunk(0);
  ASSERT_NE(first, nullptr);

  // A new effect replaces the one still sounding, and waiting for it waits for the new one only.
  std::string shortWav = Write("short.wav", WavBytes({22050, 1, 8, 2205}));  // 100 ms
  audio_.PlayWav(shortWav, false);
  EXPECT_TRUE(audio_.EffectPlaying());
  EXPECT_NE(Mix_GetChunk(0), first);
  audio_.PlayWav(shortWav, true);
  EXPECT_FALSE(audio_.EffectPlaying());
}

TEST_F(SdlAudio, AMissingOrBrokenEffectPlaysNothing) {
  std::string broken = Write("broken.wav", "RIFF....WAVEnothing useful");
  std::string missing = (dir_ / "missing.wav").string();
  for (int i = 0; i < 2; ++i) {
    audio_.PlayWav(missing, true);
    EXPECT_FALSE(audio_.EffectPlaying());
    audio_.PlayWav(broken, false);
    EXPECT_FALSE(audio_.EffectPlaying());
  }
}

TEST_F(SdlAudio, MusicCallsAreHarmlessWithoutAModule) {
  audio_.SetVolume(60);
  audio_.MusicSetPosition(0);
  audio_.MusicPlay();
  audio_.MusicPause();
  audio_.MusicStop();
  audio_.MusicFree();
  EXPECT_FALSE(audio_.MusicLoaded());
  EXPECT_FALSE(audio_.MusicPlaying());

  EXPECT_FALSE(audio_.MusicLoad((dir_ / "music" / "qor.tune07").string()));
  EXPECT_FALSE(audio_.MusicLoaded());
  audio_.MusicSetPosition(0);
  audio_.MusicPlay();
  EXPECT_FALSE(audio_.MusicPlaying());
  audio_.MusicPause();
  audio_.MusicStop();
  audio_.MusicFree();
  EXPECT_FALSE(audio_.MusicPaused());
}

TEST_F(SdlAudio, AModuleLoadsSilentThenPlaysPausesResumesAndStops) {
  // No extension, as the game's tunes are named: the player must recognise the module by its contents.
  std::string tune = Write("qor.tune", ModBytes());
  ASSERT_TRUE(audio_.MusicLoad(tune)) << SDL_GetError();
  audio_.MusicSetPosition(0);
  EXPECT_TRUE(audio_.MusicLoaded());
  EXPECT_FALSE(audio_.MusicPlaying()) << "loading must not start the music";

  audio_.MusicPlay();
  EXPECT_TRUE(audio_.MusicPlaying());
  audio_.MusicPause();
  EXPECT_TRUE(audio_.MusicPaused());
  EXPECT_FALSE(audio_.MusicPlaying());
  audio_.MusicPlay();
  EXPECT_TRUE(audio_.MusicPlaying()) << "play after pause continues";
  EXPECT_FALSE(audio_.MusicPaused());

  audio_.MusicStop();
  EXPECT_FALSE(audio_.MusicPlaying());
  EXPECT_FALSE(audio_.MusicPaused());
  audio_.MusicPlay();
  EXPECT_TRUE(audio_.MusicPlaying()) << "play after stop starts again";

  // Rewound while paused: the next play starts it, from the beginning.
  audio_.MusicPause();
  audio_.MusicSetPosition(0);
  audio_.MusicPlay();
  EXPECT_TRUE(audio_.MusicPlaying());

  // A new module replaces the old one, loaded and silent.
  ASSERT_TRUE(audio_.MusicLoad(tune));
  EXPECT_FALSE(audio_.MusicPlaying());
  audio_.MusicPlay();
  audio_.MusicFree();
  EXPECT_FALSE(audio_.MusicLoaded());
  EXPECT_FALSE(audio_.MusicPlaying());
  EXPECT_FALSE(Mix_PlayingMusic());
}

// Polls the output until it may rest, for at most two seconds.
bool QuietUntilRest(const TSdlAudio& audio) {
  for (int i = 0; i < 200 && audio.MsUntilRest() != 0; ++i) SDL_Delay(10);
  return audio.MsUntilRest() == 0;
}

TEST_F(SdlAudio, AQuietOutputRestsWithoutAnAudioThreadAndTheNextEffectOpensItAgain) {
  audio_.RestAfterMs = 100;
  std::string shortWav = Write("short.wav", WavBytes({22050, 1, 8, 2205}));  // 100 ms
  audio_.PlayWav(shortWav, false);
  const int first = audio_.MsUntilRest();
  EXPECT_GT(first, 100) << "not before the effect has ended and the quiet has lasted";
  EXPECT_LE(first, 200);
  ASSERT_TRUE(QuietUntilRest(audio_));
  audio_.Rest();
  EXPECT_TRUE(audio_.Resting());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio thread is gone";
  EXPECT_EQ(audio_.MsUntilRest(), -1);
  EXPECT_FALSE(audio_.EffectPlaying());

  audio_.PlayWav(shortWav, false);
  EXPECT_FALSE(audio_.Resting());
  EXPECT_TRUE(audio_.EffectPlaying());
  audio_.PlayWav(shortWav, true);
  EXPECT_FALSE(audio_.EffectPlaying());
}

TEST_F(SdlAudio, MusicInUseKeepsTheOutputAwakeAndAStoppedTuneStartsAgainAfterARest) {
  audio_.RestAfterMs = 50;
  std::string tune = Write("qor.tune02", ModBytes());
  ASSERT_TRUE(audio_.MusicLoad(tune));
  audio_.MusicPlay();
  ASSERT_TRUE(audio_.MusicPlaying());
  SDL_Delay(120);
  EXPECT_EQ(audio_.MsUntilRest(), -1) << "playing";
  audio_.MusicPause();
  SDL_Delay(120);
  EXPECT_EQ(audio_.MsUntilRest(), -1) << "paused: a resume must go on where it was";

  audio_.MusicStop();
  ASSERT_TRUE(QuietUntilRest(audio_));
  audio_.Rest();
  ASSERT_TRUE(audio_.Resting());
  EXPECT_TRUE(audio_.MusicLoaded());
  EXPECT_FALSE(audio_.MusicPlaying());
  audio_.MusicSetPosition(0);
  audio_.MusicPlay();
  EXPECT_FALSE(audio_.Resting());
  EXPECT_TRUE(audio_.MusicPlaying());

  // A tune freed while resting is gone: play then has nothing to start.
  audio_.MusicStop();
  ASSERT_TRUE(QuietUntilRest(audio_));
  audio_.Rest();
  audio_.MusicFree();
  EXPECT_FALSE(audio_.MusicLoaded());
  audio_.MusicPlay();
  EXPECT_TRUE(audio_.Resting());
  EXPECT_FALSE(audio_.MusicPlaying());
}

TEST_F(SdlAudio, PausingMusicThatNeverStartedKeepsItSilentUntilPlay) {
  std::string tune = Write("qor.tune01", ModBytes());
  ASSERT_TRUE(audio_.MusicLoad(tune));
  audio_.MusicPause();
  EXPECT_FALSE(audio_.MusicPlaying());
  audio_.MusicPlay();
  EXPECT_TRUE(audio_.MusicPlaying());
}

// The headless player judges files through the same loaders: what the real one refuses, it refuses with
// the same words, and what the real one plays takes its length of virtual time.
TEST_F(SdlAudio, TheHeadlessPlayerRefusesAndTimesFilesAsTheRealOneDoes) {
  // A 56-byte PCM file whose data chunk claims 2.5 GB.
  std::string claimsMore = WavBytes({22050, 1, 16, 6});
  claimsMore.replace(40, 4, "\x40\x43\x44\x99");
  struct TCase {
    const char* Name;
    std::string Bytes;
    int Ms;                // -1: refused
    const char* Why = "";  // part of the reason given, where it is the loader's own
  } effects[] = {
      {"pcm 16-bit", WavBytes({22050, 1, 16, 5512}), 250},
      {"pcm 8-bit stereo", WavBytes({11025, 2, 8, 11025}), 1000},
      {"float 32-bit", WavBytes({22050, 1, 32, 11025, false, 3}), 500},
      {"pcm with byte rate 0", WavBytes({22050, 1, 16, 2205, false, 1, 0}), 100},  // SDL works it out
      {"a-law", WavBytes({8000, 1, 8, 800, false, 6}), 100},
      {"gsm with byte rate 0", WavBytes({8000, 1, 8, 800, false, 0x31, 0}), -1, "gives no byte rate"},
      {"a-law with byte rate 0", WavBytes({8000, 1, 8, 800, false, 6, 0}), -1, "gives no byte rate"},
      {"data chunk larger than the file", claimsMore, -1, "claims 2571387712 bytes, more than the 12"},
      {"WAVE without RIFF", WavBytes({22050, 1, 16, 2205}).substr(8), -1, "is not a WAV file (RIFF/WAVE)"},
      {"FLAC", "fLaC" + std::string(60, '\0'), -1, "is not a WAV file (RIFF/WAVE)"},
      {"gsm", WavBytes({8000, 1, 8, 800, false, 0x31}), -1},
      {"float 64-bit", WavBytes({22050, 1, 64, 2205, false, 3}), -1},
      {"data before format", WavBytes({22050, 1, 16, 2205, false, 1, -1, true}), -1},
      {"no frames", WavBytes({22050, 1, 16, 0}), -1},
      {"text", "this is not a sound at all, just some words in a file", -1},
  };
  std::vector<std::string> real, headless;
  audio_.Report = [&](const std::string& m) { real.push_back(m); };
  THeadlessBackend backend;
  THeadlessAudio judge(backend);
  judge.Report = [&](const std::string& m) { headless.push_back(m); };
  for (const TCase& c : effects) {
    const std::string file = Write(std::string(c.Name) + ".wav", c.Bytes);
    real.clear();
    headless.clear();
    audio_.PlayWav(file, false);
    const uint64_t before = backend.Ticks();
    judge.PlayWav(file, true);
    EXPECT_EQ(headless, real) << c.Name;
    EXPECT_EQ(real.size(), c.Ms < 0 ? 1u : 0u) << c.Name << ": " << testing::PrintToString(real);
    if (!real.empty()) {
      EXPECT_NE(real[0].find(c.Why), std::string::npos) << c.Name << ": " << real[0];
    }
    if (c.Ms >= 0) EXPECT_NEAR(double(backend.Ticks() - before), c.Ms, 1.0) << c.Name;
    else EXPECT_EQ(backend.Ticks(), before) << c.Name;
  }
  struct TModule {
    const char* Name;
    std::string Bytes;
    bool Plays;
    const char* Why = "";
  } modules[] = {
      {"module", ModBytes(), true},
      {"garbage", std::string(3000, '\x5A'), false, "is not a module the game plays (MOD, XM, S3M or IT)"},
      {"text", "not a module", false, "is not a module the game plays"},
      // Formats the mixer knows but the game does not take as music.
      {"FLAC", "fLaC" + std::string(3000, '\0'), false, "is not a module the game plays"},
      {"effect", WavBytes({22050, 1, 16, 2205}), false, "is not a module the game plays"},
      {"module of another tag", ModBytes().replace(1080, 4, "FLT4"), true},
  };
  for (const TModule& m : modules) {
    const std::string file = Write(std::string(m.Name) + ".mod", m.Bytes);
    real.clear();
    headless.clear();
    EXPECT_EQ(audio_.MusicLoad(file), m.Plays) << m.Name;
    EXPECT_EQ(judge.MusicLoad(file), m.Plays) << m.Name;
    EXPECT_EQ(headless, real) << m.Name;
    EXPECT_EQ(real.size(), m.Plays ? 0u : 1u) << m.Name;
    if (!real.empty()) {
      EXPECT_NE(real[0].find(m.Why), std::string::npos) << m.Name << ": " << real[0];
    }
  }
  audio_.MusicFree();
}

TEST(HeadlessAudio, AWaitedEffectOfThirtyMinutesWaitsNoLongerThanTheCap) {
  const fs::path file = fs::path(::testing::TempDir()) / ("long_" + std::to_string(::getpid()) + ".wav");
  std::ofstream(file, std::ios::binary) << WavBytes({8000, 1, 8, 8000 * 60 * 30});
  THeadlessBackend backend;
  THeadlessAudio audio(backend);
  audio.PlayWav(file.string(), true);
  EXPECT_EQ(backend.Ticks(), uint64_t(kMaxEffectWaitMs));
  audio.PlayWav(file.string(), false);  // not waited for: no time at all
  EXPECT_EQ(backend.Ticks(), uint64_t(kMaxEffectWaitMs));
  fs::remove(file);
}

// Decoding a long file whole would hold the window for seconds: only its first seconds are loaded, and
// cutting it changes nothing of what SDL accepts.
TEST_F(SdlAudio, ALongEffectIsLoadedOnlyUpToItsLongestLength) {
  std::string why;
  const std::string thirtyMinutes = Write("long.wav", WavBytes({8000, 1, 8, 8000 * 60 * 30, true}));
  Mix_Chunk* chunk = LoadEffect(thirtyMinutes, why);
  ASSERT_NE(chunk, nullptr) << why;
  EXPECT_EQ(EffectMs(chunk), kLongestEffectS * 1000);
  Mix_FreeChunk(chunk);

  const std::string shortStereo = Write("short.wav", WavBytes({22050, 2, 16, 22050 * 3}));
  chunk = LoadEffect(shortStereo, why);
  ASSERT_NE(chunk, nullptr) << why;
  EXPECT_EQ(EffectMs(chunk), 3000);
  Mix_FreeChunk(chunk);

  const std::string dataFirst = Write("first.wav", WavBytes({8000, 1, 8, 8000 * 60, false, 1, -1, true}));
  EXPECT_EQ(LoadEffect(dataFirst, why), nullptr);
}

// SIGTERM, SIGINT and the window manager's close all reach SDL's queue as a quit request.
TEST_F(SdlAudio, AQuitRequestEndsAWaitedEffectAndStaysQueuedForTheGame) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  const std::string longWav = Write("long.wav", WavBytes({8000, 1, 8, 80000}));  // 10 s
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  audio_.PlayWav(longWav, true);
  // Had the wait gone on, it would have ended at the cap with the sound still playing.
  EXPECT_FALSE(audio_.EffectPlaying());
  EXPECT_TRUE(SDL_HasEvent(SDL_QUIT));
  SDL_FlushEvent(SDL_QUIT);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(SdlAudioOutput, WithoutAUsableDeviceItFallsBackToTheSilentDriver) {
  ReleaseSilentOutput();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  TSdlAudio audio;
  ASSERT_TRUE(audio.Init(44100));
  EXPECT_TRUE(audio.Silent());
  audio.Free();
  EXPECT_FALSE(audio.Open());

  // The fallback does not stick: a later start asks for the configured driver again.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(audio.Init(22050));
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  audio.Free();
}

// ---- Headroom: effects over music ----

// The output stream as the mixer hands it to the sound card, over SDL's disk driver running as fast as it
// can (no real time passes while the test waits for samples).
class MixedOutput : public TTempDir {
 protected:
  void SetUp() override {
    TTempDir::SetUp();
    ReleaseSilentOutput();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir_ / "out.raw").string().c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    if (!audio_.Init(44100) || audio_.Silent()) GTEST_SKIP() << "SDL's disk audio driver is not available";
    Mix_SetPostMix(&MixedOutput::Tap, this);
  }
  void TearDown() override {
    if (audio_.Open()) Mix_SetPostMix(nullptr, nullptr);
    audio_.Free();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TTempDir::TearDown();
  }
  static void Tap(void* self, Uint8* stream, int len) {
    auto* me = static_cast<MixedOutput*>(self);
    std::lock_guard<std::mutex> lock(me->mutex_);
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    for (int i = 0; i < len / 2; ++i) {
      const int level = std::abs(int(samples[i]));
      me->peak_ = std::max(me->peak_, level);
      me->fullScale_ += level >= 32767;
    }
    me->samples_ += len / 2;
    me->arrived_.notify_all();
  }
  // Runs `start`, then counts afresh until `ms` of output have gone by. Counting starts once `start` has
  // returned: the mixer runs ahead while an effect is loaded, and what it mixed meanwhile is not heard
  // with the effect.
  void Listen(const std::function<void()>& start, int ms) {
    start();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      peak_ = 0;
      fullScale_ = 0;
      samples_ = 0;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    arrived_.wait(lock, [&] { return samples_ >= int64_t(44100) * 2 * ms / 1000; });
  }
  TSdlAudio audio_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  int peak_ = 0;
  int64_t fullScale_ = 0, samples_ = 0;
};

TEST_F(MixedOutput, TheLoudestEffectOverTheLoudestMusicNeverClipsYetStandsOut) {
  // A module of four channels of square waves at full amplitude, and an effect at full scale.
  ASSERT_TRUE(audio_.MusicLoad(Write("qor.tune", ModBytes(127, 4)))) << SDL_GetError();
  const std::string effect =
      Write("loud.wav", WavBytes({.Rate = 44100, .Channels = 2, .Bits = 16, .Frames = 44100, .Level = 32767}));
  for (int volume : {60, 100}) {
    audio_.SetVolume(volume);
    audio_.MusicPlay();
    Listen([] {}, 500);
    const int musicPeak = peak_;
    Listen([&] { audio_.PlayWav(effect, false); }, 1500);  // the effect lasts 1 s
    EXPECT_EQ(fullScale_, 0) << "music at " << volume << ": samples at full scale, peak " << peak_;
    EXPECT_GT(peak_, musicPeak + 12000) << "music at " << volume << ": the effect should stand well above the music";
    audio_.MusicStop();
  }
}

// ---- System call guards ----

TEST(LinuxSystem, OnlyPlainWebAddressesAreOpened) {
  struct TCase {
    const char* Url;
    bool Opened;
  } cases[] = {
      {"http://www.example.org/", true},
      {"https://www.example.org/update.html?lang=en", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"http://", false},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/", false},
      {"-http://example.org", false},
      {"www.example.org", false},
      {"http://example.org/a b", false},
      {"http://example.org/\nrm", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.Url), c.Opened) << c.Url;
}

#ifndef _WIN32  // Linux's routing tables; Windows asks its adapters instead
TEST(LinuxSystem, OnlineMeansADefaultRouteOnALiveInterface) {
  const std::string v4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  const std::string v4Default = "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
  const std::string v4Local = "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
  const std::string v4DefaultDown = "eth0\t00000000\t0100A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
  const std::string v6Default =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
      "00000400 00000001 00000000 00000003 wlan0\n";
  const std::string v6Rejected =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
      "ffffffff 00000001 00000000 00200200       lo\n";
  const std::string v6Local =
      "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 00000000000000000000000000000000 "
      "00000100 00000001 00000000 00000001 wlan0\n";
  auto allUp = [](const std::string&) { return true; };
  auto allDown = [](const std::string&) { return false; };
  auto onlyWlan = [](const std::string& name) { return name == "wlan0"; };

  struct TCase {
    const char* Name;
    std::string V4, V6;
    std::function<bool(const std::string&)> Up;
    bool Online;
  } cases[] = {
      {"IPv4 default route", v4Header + v4Local + v4Default, "", allUp, true},
      {"its interface is down", v4Header + v4Default, "", allDown, false},
      {"the route is not up", v4Header + v4DefaultDown, "", allUp, false},
      {"only the local network", v4Header + v4Local, v6Local, allUp, false},
      {"no routes at all", v4Header, "", allUp, false},
      {"IPv6 default route only", v4Header, v6Rejected + v6Local + v6Default, onlyWlan, true},
      {"IPv6 unreachable route on loopback", v4Header, v6Rejected, allUp, false},
      {"garbage", "nonsense\n\n00000000\n", "zz\n", allUp, false},
  };
  for (const auto& c : cases) {
    std::istringstream v4(c.V4), v6(c.V6);
    EXPECT_EQ(HasDefaultRoute(v4, v6, c.Up), c.Online) << c.Name;
  }
}

// The opener is looked for on the PATH: without one the call says so; with one it gets the address.
TEST(LinuxSystem, AnAddressGoesToXdgOpenAndNoOpenerIsReported) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / ("glimmo_opener_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "bin");
  const char* old = std::getenv("PATH");
  const std::string saved = old ? old : "";
  ::setenv("PATH", (dir / "bin").c_str(), 1);
  EXPECT_FALSE(SystemOpenUrl("https://en.wiktionary.org/wiki/cat"));
  // An opener that is not executable is none either.
  const fs::path opener = dir / "bin/xdg-open";
  std::ofstream(opener) << "#!/bin/sh\necho \"$1\" > \"" << (dir / "opened.part").string() << "\" && /bin/mv \""
                        << (dir / "opened.part").string() << "\" \"" << (dir / "opened").string() << "\"\n";
  EXPECT_FALSE(SystemOpenUrl("https://en.wiktionary.org/wiki/cat"));
  fs::permissions(opener, fs::perms::owner_all);
  EXPECT_TRUE(SystemOpenUrl("https://en.wiktionary.org/wiki/cat"));
  ::setenv("PATH", saved.c_str(), 1);
  for (int i = 0; i < 500 && !fs::exists(dir / "opened"); ++i) usleep(10000);
  std::ifstream in(dir / "opened");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "https://en.wiktionary.org/wiki/cat");
  fs::remove_all(dir);
}

#endif

}  // namespace

namespace {

// The keys of the real window as the game gets them: command keys by name, the edit box's control
// characters left alone, letters outside ASCII as letters.
TEST(SdlKeys, CommandKeysAreNamedAndTheEditBoxKeepsItsControlCharacters) {
  struct {
    int sym, mod;
    const char* name;
  } cases[] = {
      {SDLK_F1, 0, "F1"},
      {SDLK_F12, 0, "F12"},
      {SDLK_LEFT, 0, "LEFT"},
      {SDLK_RIGHT, KMOD_LSHIFT, "RIGHT"},
      {SDLK_q, KMOD_LCTRL, "CTRL+Q"},
      {SDLK_END, KMOD_RCTRL, "CTRL+END"},
      {SDLK_END, 0, ""},                     // End moves the review's list
      {SDLK_a, KMOD_LCTRL, ""},              // select all, in the name box
      {SDLK_c, KMOD_LCTRL, ""},              // copy
      {SDLK_v, KMOD_LCTRL, ""},              // paste
      {SDLK_q, 0, ""},                       // a letter types
      {SDLK_q, KMOD_LCTRL | KMOD_LALT, ""},  // the desktop's
      {SDLK_UP, 0, ""},
  };
  for (auto& c : cases) EXPECT_EQ(ShortcutName(c.sym, c.mod), c.name) << c.sym << " " << c.mod;
}

TEST(SdlKeys, TypedTextGivesAKeyForEachAsciiCharacterAndALetterForEachOther) {
  // "aØ", a tab, "é", a cut-off sequence.
  std::vector<TInputEvent> events = TextInputEvents("a\xC3\x98\t\xC3\xA9\xC3");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].Type, TInputEvent::Key);
  EXPECT_EQ(events[0].Char, 'a');
  EXPECT_EQ(events[1].Type, TInputEvent::Letter);
  EXPECT_EQ(events[1].Text, "\xC3\x98");
  EXPECT_EQ(events[2].Type, TInputEvent::Letter);
  EXPECT_EQ(events[2].Text, "\xC3\xA9");
}

}  // namespace

#include "platform/sdl_sound_files.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "platform/files.h"

namespace {

uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
void SetLe32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char((v >> (8 * i)) & 255);
}

// Why the bytes are no effect to hand the mixer, or "" when they may go: only a RIFF/WAVE file, whose
// every data chunk the file holds whole. The mixer would take other formats it knows too (and leak on
// some), and read a WAVE with no RIFF header; SDL sets aside all the memory a data chunk claims, so a
// 56-byte file claiming 2.5 GB would have it allocate 2.5 GB.
std::string EffectFault(const std::string& file) {
  if (file.size() < 12 || file.compare(0, 4, "RIFF") != 0 || file.compare(8, 4, "WAVE") != 0)
    return "is not a WAV file (RIFF/WAVE)";
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  for (uint64_t pos = 12; pos + 8 <= file.size();) {
    const uint32_t size = Le32(bytes + pos + 4);
    const uint64_t body = pos + 8, present = file.size() - body;
    if (file.compare(size_t(pos), 4, "data") == 0 && size > present)
      return "its data chunk claims " + std::to_string(size) + " bytes, more than the " + std::to_string(present) +
             " the file holds";
    pos = body + uint64_t(size) + (size & 1);
  }
  return {};
}

// The bytes of a WAV file cut after kLongestEffectS seconds of sound, with its sizes set to match; empty
// when there is nothing to cut, or the file is not laid out plainly (format chunk, then data chunk), and
// SDL is to read it as it is. EffectFault has passed it; SDL still decides whether the (cut) file is a
// sound. A compressed format's length is known only by its byte rate: one of 0 cannot be cut, and
// `refused` says so.
std::string CutLongWav(const std::string& file, std::string& refused) {
  std::istringstream in(file, std::ios::binary);
  in.seekg(0, std::ios::end);
  const std::streamoff fileSize = in.tellg();
  unsigned char riff[12];
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
    return {};
  uint16_t format = 0, blockAlign = 0;
  uint32_t rate = 0, byteRate = 0;
  bool haveFormat = false;
  for (std::streamoff pos = 12; pos + 8 <= fileSize;) {
    unsigned char head[8];
    in.seekg(pos);
    if (!in.read(reinterpret_cast<char*>(head), 8)) return {};
    const std::string id(reinterpret_cast<char*>(head), 4);
    const uint32_t size = Le32(head + 4);
    const std::streamoff body = pos + 8;
    if (id == "fmt " && size >= 16) {
      unsigned char f[16];
      if (!in.read(reinterpret_cast<char*>(f), 16)) return {};
      format = Le16(f);
      rate = Le32(f + 4);
      byteRate = Le32(f + 8);
      blockAlign = Le16(f + 12);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat || blockAlign == 0) return {};
      const bool plain = format == 1 || format == 3 || format == 0xFFFE;
      // Plain samples: the rate and the frame tell the length, whatever the byte rate says (SDL works a
      // byte rate of 0 out for them).
      uint64_t keep = plain ? uint64_t(rate) * blockAlign : byteRate;
      if (keep == 0) {
        if (!plain)
          refused = "its format (" + std::to_string(format) + ") gives no byte rate, so its length is unknown";
        return {};
      }
      keep = keep * kLongestEffectS / blockAlign * blockAlign;
      if (keep == 0 || keep >= size) return {};
      std::string bytes(size_t(body + std::streamoff(keep)), '\0');
      in.seekg(0);
      if (!in.read(bytes.data(), std::streamsize(bytes.size()))) return {};
      SetLe32(bytes, size_t(pos) + 4, uint32_t(keep));
      SetLe32(bytes, 4, uint32_t(bytes.size() - 8));
      return bytes;
    }
    pos = body + std::streamoff(size) + (size & 1);
  }
  return {};
}

int FrameBytes() {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return 0;
  return SDL_AUDIO_BITSIZE(format) / 8 * channels;
}
}  // namespace

namespace {
// The checked bytes of a sound file, or empty with the reason: SDL is never given the path, so nothing
// reaches it that the check has not seen.
bool ReadSoundFile(const std::string& file, uint64_t bound, std::string& bytes, std::string& why) {
  try {
    bytes = ReadCheckedFile(file, bound);
    return true;
  } catch (const std::runtime_error& e) {
    // The caller names the file; the reason is what follows the name.
    std::string what = e.what();
    why = what.compare(0, file.size() + 2, file + ": ") == 0 ? what.substr(file.size() + 2) : what;
    return false;
  }
}
}  // namespace

Mix_Chunk* LoadEffect(const std::string& file, std::string& why) {
  std::string bytes;
  if (!ReadSoundFile(file, kEffectFileBound, bytes, why)) return nullptr;
  why = EffectFault(bytes);
  if (!why.empty()) return nullptr;
  const std::string cut = CutLongWav(bytes, why);
  if (!why.empty()) return nullptr;
  const std::string& sound = cut.empty() ? bytes : cut;
  SDL_RWops* in = SDL_RWFromConstMem(sound.data(), int(sound.size()));
  // Closed here, not by the mixer: some of its decoders leave the stream open when they refuse a file.
  Mix_Chunk* chunk = in ? Mix_LoadWAV_RW(in, 0) : nullptr;
  if (in) SDL_RWclose(in);
  if (!chunk) {
    why = SDL_GetError();
    return nullptr;
  }
  // The mixer refuses to play less than one whole frame, with a message on every try.
  const int frame = FrameBytes();
  if (frame <= 0 || chunk->alen < Uint32(frame)) {
    Mix_FreeChunk(chunk);
    why = "holds no sound";
    return nullptr;
  }
  return chunk;
}

namespace {
// The tracker format the module's own header names (MOD, XM, S3M or IT), or null: the mixer is told which
// it is and never guesses, for its guess takes any file it has a decoder for (FLAC, Ogg, MP3 ...).
const char* ModuleType(const std::string& m) {
  auto at = [&](size_t pos, const char* magic) { return m.compare(pos, std::strlen(magic), magic) == 0; };
  if (at(0, "Extended Module: ")) return "XM";
  if (at(0, "IMPM")) return "IT";
  if (m.size() >= 48 && at(44, "SCRM")) return "S3M";
  if (m.size() >= 1084) {
    const std::string tag = m.substr(1080, 4);
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (const char* known : {"M.K.", "M!K!", "M&K!", "FLT4", "FLT8", "CD81", "OKTA", "OCTA"})
      if (tag == known) return "MOD";
    if (digit(tag[0]) && tag.compare(1, 3, "CHN") == 0) return "MOD";                  // 6CHN
    if (digit(tag[0]) && digit(tag[1]) && tag.compare(2, 2, "CH") == 0) return "MOD";  // 16CH
  }
  return nullptr;
}
}  // namespace

Mix_Music* LoadModule(const std::string& file, std::string& bytes, std::string& why) {
  if (!ReadSoundFile(file, kModuleFileBound, bytes, why)) return nullptr;
  if (!ModuleType(bytes)) {
    why = "is not a module the game plays (MOD, XM, S3M or IT)";
    return nullptr;
  }
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  // Every tracker format goes to the mixer's one tracker decoder, which reads the header itself.
  Mix_Music* music = in ? Mix_LoadMUSType_RW(in, MUS_MOD, 1) : nullptr;
  if (!music) {
    why = SDL_GetError();
    return nullptr;
  }
  // A decoder that cannot tell the length answers -1: only a known length of nothing is refused.
  const double seconds = Mix_MusicDuration(music);
  if (seconds >= 0 && seconds < 0.001) {
    Mix_FreeMusic(music);
    why = "holds no music to play";
    return nullptr;
  }
  return music;
}

int EffectMs(const Mix_Chunk* chunk) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!chunk || !Mix_QuerySpec(&freq, &format, &channels) || freq <= 0) return 0;
  const Uint64 frame = Uint64(FrameBytes());
  if (frame == 0) return 0;
  return int(Uint64(chunk->alen) / frame * 1000 / Uint64(freq));
}

#include "platform/sdl_sound_files.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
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

// The bytes of a WAV file cut after kLongestEffectS seconds of sound, or after the sound it really holds
// when its data chunk claims more, with its sizes set to match; empty when there is nothing to cut, or
// the file is not laid out plainly (format chunk, then data chunk), and SDL is to read it as it is. Nothing is judged
// here: SDL still decides whether the (cut) file is a sound.
std::string CutLongWav(const std::string& file) {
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
      uint64_t keep = plain ? uint64_t(rate) * blockAlign : byteRate;
      keep = keep * kLongestEffectS / blockAlign * blockAlign;
      if (keep == 0) return {};
      // A data chunk that claims more than the file holds is cut to what is there: SDL would otherwise set
      // aside memory for all it claims (a 92-byte file claiming 1.2 GB took the fuzzer 15 s to load).
      const uint64_t present = uint64_t(fileSize - body) / blockAlign * blockAlign;
      keep = std::min<uint64_t>(keep, present);
      if (keep >= size) return {};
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
  const std::string cut = CutLongWav(bytes);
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

Mix_Music* LoadModule(const std::string& file, std::string& bytes, std::string& why) {
  if (!ReadSoundFile(file, kModuleFileBound, bytes, why)) return nullptr;
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  Mix_Music* music = in ? Mix_LoadMUS_RW(in, 1) : nullptr;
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

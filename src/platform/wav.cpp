// Reads a WAV file's header to learn how long its sound lasts, without opening any sound device.
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/audio.h"
#include "platform/files.h"

namespace {

uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

constexpr uint16_t kFormatPcm = 1, kFormatFloat = 3, kFormatExtensible = 0xFFFE;

}  // namespace

int WavDurationMs(const std::string& file) {
  std::string bytes;
  try {
    bytes = ReadCheckedFile(file, kEffectFileBound);
  } catch (const std::runtime_error&) {
    return -1;
  }
  std::istringstream in(bytes, std::ios::binary);
  in.seekg(0, std::ios::end);
  const std::streamoff fileSize = in.tellg();
  in.seekg(0);

  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12)) return -1;
  if (std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
    return -1;

  bool haveFormat = false, haveData = false;
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0, byteRate = 0;
  uint64_t dataBytes = 0;
  std::streamoff pos = 12;
  while (pos + 8 <= fileSize && !(haveFormat && haveData)) {
    unsigned char head[8];
    in.seekg(pos);
    if (!in.read(reinterpret_cast<char*>(head), 8)) return -1;
    const std::string id(reinterpret_cast<char*>(head), 4);
    const uint32_t size = Le32(head + 4);
    const std::streamoff body = pos + 8;
    if (id == "fmt ") {
      if (size < 16) return -1;
      unsigned char f[16];
      if (!in.read(reinterpret_cast<char*>(f), 16)) return -1;
      format = Le16(f);
      channels = Le16(f + 2);
      rate = Le32(f + 4);
      byteRate = Le32(f + 8);
      bits = Le16(f + 14);
      haveFormat = true;
    } else if (id == "data") {
      // A cut-off file plays what it holds, and writers that stream may leave the size unset.
      const uint64_t present = uint64_t(fileSize - body);
      dataBytes = size < present ? size : present;
      haveData = true;
    }
    pos = body + std::streamoff(size) + (size & 1);  // chunks are padded to an even length
  }
  if (!haveFormat || !haveData || channels == 0 || rate == 0) return -1;

  uint64_t ms;
  if (format == kFormatPcm || format == kFormatFloat || format == kFormatExtensible) {
    if (bits == 0) return -1;
    const uint64_t frameBytes = uint64_t(channels) * ((bits + 7u) / 8u);
    const uint64_t frames = dataBytes / frameBytes;
    ms = (frames * 1000 + rate / 2) / rate;
  } else {
    // Compressed formats: only the average byte rate tells the length.
    if (byteRate == 0) return -1;
    ms = (dataBytes * 1000 + byteRate / 2) / byteRate;
  }
  return ms > uint64_t(INT32_MAX) ? INT32_MAX : int(ms);
}

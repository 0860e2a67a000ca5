/*
 * Looks pictures up by name in the embedded table, one entry after another, and decodes a PNG only
 * when it is first asked for.
 */
#include "platform/sheets.h"

#include <map>
#include <stdexcept>

extern const TEmbeddedFile kEmbeddedPictures[];
extern const int kEmbeddedPictureCount;

const TEmbeddedFile* EmbeddedPicture(const std::string& name) {
  for (int i = 0; i < kEmbeddedPictureCount; ++i)
    if (kEmbeddedPictures[i].Name && name == kEmbeddedPictures[i].Name) return &kEmbeddedPictures[i];
  return nullptr;
}

const TPicture& Sheet(const std::string& name) {
  // Later calls reuse the decoded picture; map entries stay put as others are added, so references
  // already returned remain valid.
  static std::map<std::string, TPicture> decoded;
  auto it = decoded.find(name);
  if (it != decoded.end()) return it->second;
  for (int i = 0; i < kEmbeddedPictureCount; ++i) {
    const TEmbeddedFile& f = kEmbeddedPictures[i];
    if (name == f.Name)
      return decoded[name] = TPicture::FromPng(f.Begin, size_t(f.End - f.Begin), "assets/" + name + ".png");
  }
  throw std::runtime_error("assets/" + name + ".png: this picture is not built into the program");
}

// The update page's answer: any bytes from the network give an inner markup and a line of at most 20
// characters, never a crash or a hang. The line is typed into the message panel, so it must stay whole
// UTF-8 characters when the page's were whole.
#include <cstdlib>
#include <string>

#include "net/page.h"

namespace {
bool ValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

size_t Characters(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) >> 6) != 2;
  return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string page(reinterpret_cast<const char*>(data), size);
  const std::string inner = BodyInnerHtml(page);
  const std::string text = UpdateText(inner);
  if (!HasUpdateMarker(inner) && text != "Update Error") std::abort();
  if (Characters(text) > 20) std::abort();
  if (ValidUtf8(inner) && !ValidUtf8(text)) std::abort();
  return 0;
}

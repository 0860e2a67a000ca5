// Which addresses the system calls hand to a browser, the same on every system.
#include "platform/linux_system.h"

#include <cctype>

bool IsWebAddress(const std::string& url) {
  auto startsWith = [&](const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  for (unsigned char c : url)
    if (c <= 32 || c == 127) return false;  // no spaces or control characters inside an address
  return true;
}
